// SPDX-License-Identifier: MIT
#include "gamestate.h"

#include "conv.h"
#include "text.h"

namespace rules {
namespace {

// Rock blunts scissors, scissors cut paper, paper covers rock.
bool beats(Move a, Move b) {
    // Equal moves give false whichever way round they are passed, so a draw has to be ruled out
    // before false can mean that b wins.
    return (a == Move::Rock && b == Move::Scissors) || (a == Move::Scissors && b == Move::Paper) ||
           (a == Move::Paper && b == Move::Rock);
}

} // namespace

std::string moveName(Move move, const texts::Language& language) {
    const char* msgid = nullptr;
    switch (move) {
    case Move::Rock:
        msgid = "КАМЕНЬ";
        break;
    case Move::Scissors:
        msgid = "НОЖНИЦЫ";
        break;
    case Move::Paper:
        msgid = "БУМАГА";
        break;
    default:
        // Returning here keeps the null msgid from reaching texts::tr.
        return {};
    }
    std::string name = texts::tr(language, "move name", msgid);
    const std::size_t shown = core::length(name);
    // КАМЕНЬ has 6 letters and gets 3 blanks. The test also guards the unsigned subtraction, which
    // would wrap for a translation longer than nameLength.
    if (shown < static_cast<std::size_t>(nameLength))
        name.append(static_cast<std::size_t>(nameLength) - shown, ' ');
    return name;
}

std::string shownMoveName(const std::string& stored, const texts::Language& language) {
    // The stored name must match the padded Russian one exactly, blanks included; anything else,
    // the empty name too, comes back unchanged.
    for (const Move move : {Move::Rock, Move::Scissors, Move::Paper})
        if (stored == moveName(move))
            return moveName(move, language);
    return stored;
}

void judgeRound(GameState& state, Role self) {
    // Names are set before the early return, so a lone move is already named while the other side
    // has none.
    if (isMove(state.move2))
        state.moveName2 = moveName(state.move2);
    if (isMove(state.move1))
        state.moveName1 = moveName(state.move1);
    if (!isMove(state.move1) || !isMove(state.move2))
        return;

    const bool player1 = self == Role::Player1;
    // Were equal moves to get past this test, the last branch would credit Player 2.
    if (state.move1 == state.move2) {
        state.verdict = Verdict::Draw;
    } else if (beats(state.move1, state.move2)) {
        state.wins1 = core::incremented(state.wins1);
        state.verdict = player1 ? Verdict::Won : Verdict::Lost;
    } else {
        state.wins2 = core::incremented(state.wins2);
        state.verdict = player1 ? Verdict::Lost : Verdict::Won;
    }
}

} // namespace rules
