// SPDX-License-Identifier: MIT
#include "solosession.h"

#include "conv.h"
#include "solotexts.h"

#include <type_traits>

namespace solo {

// Plays the game against the computer one action at a time and tells the shell what followed.
// act() changes the game through the visitor, and screenOf() then builds the texts from the game's
// state in the session's language.
Screen screenOf(const rules::GameState& state, const texts::Language& language) {
    Screen s;
    s.playerLine = text::say(language, text::playerLabel) + core::intToStr(state.wins1);
    s.playerMove = rules::shownMoveName(state.moveName1, language);
    s.computerLine = text::say(language, text::computerLabel) + core::intToStr(state.wins2);
    s.computerMove = rules::shownMoveName(state.moveName2, language);
    s.round = core::intToStr(state.roundNo);
    s.pick = state.pick;
    s.verdict = state.verdict;
    return s;
}

Effects SoloSession::act(const Action& action) {
    Effects effects;
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            // Show matches neither branch, so both flags stay false and the screen alone is
            // answered.
            if constexpr (std::is_same_v<A, act::Pick>) {
                effects.played = game_.pick(a.move);
            } else if constexpr (std::is_same_v<A, act::NewGame>) {
                game_.startNew();
                effects.newGame = true;
            }
        },
        action);
    // Taken after the visit, so it shows the state the action led to.
    effects.screen = screen();
    return effects;
}

} // namespace solo
