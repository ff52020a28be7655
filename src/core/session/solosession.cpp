// SPDX-License-Identifier: MIT
#include "solosession.h"

#include "conv.h"
#include "solotexts.h"

#include <type_traits>

namespace solo {

Screen screenOf(const rules::GameState& state) {
    Screen s;
    s.playerLine = text::playerLabel + core::intToStr(state.wins1);
    s.playerMove = state.moveName1;
    s.computerLine = text::computerLabel + core::intToStr(state.wins2);
    s.computerMove = state.moveName2;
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
            if constexpr (std::is_same_v<A, act::Pick>) {
                effects.played = game_.pick(a.move);
            } else if constexpr (std::is_same_v<A, act::NewGame>) {
                game_.startNew();
                effects.newGame = true;
            }
        },
        action);
    effects.screen = screen();
    return effects;
}

} // namespace solo
