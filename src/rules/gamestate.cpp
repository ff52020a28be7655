// SPDX-License-Identifier: MIT
#include "gamestate.h"

#include "conv.h"

namespace rules {
namespace {

// A range test, so it relies on Rock being the lowest of the three moves and Paper the highest,
// with Scissors between.
bool isMove(int move) {
    return move >= Rock && move <= Paper;
}

// Rock blunts scissors, scissors cut paper, paper covers rock.
bool beats(int a, int b) {
    return (a == Rock && b == Scissors) || (a == Scissors && b == Paper) ||
           (a == Paper && b == Rock);
}

} // namespace

QString moveName(int move) {
    switch (move) {
    case Rock:
        return QStringLiteral("КАМЕНЬ   ");
    case Scissors:
        return QStringLiteral("НОЖНИЦЫ  ");
    case Paper:
        return QStringLiteral("БУМАГА   ");
    default:
        return {};
    }
}

void judgeRound(GameState& state) {
    // Each name is set before the early return, so a side that has moved gets its name even while
    // the other has not: Rock against no move sets only moveName1.
    if (isMove(state.move2))
        state.moveName2 = moveName(state.move2);
    if (isMove(state.move1))
        state.moveName1 = moveName(state.move1);
    if (!isMove(state.move1) || !isMove(state.move2))
        return;

    // Every role but "5" is judged from the second side. Rock against Scissors raises wins1 either
    // way, but gives ">" for "5" and "<" otherwise.
    const bool player1 = state.role == QLatin1String("5");
    if (state.move1 == state.move2) {
        state.verdict = QStringLiteral("=");
    } else if (beats(state.move1, state.move2)) {
        state.wins1 = toolkit::incremented(state.wins1);
        state.verdict = player1 ? QStringLiteral(">") : QStringLiteral("<");
    } else {
        state.wins2 = toolkit::incremented(state.wins2);
        state.verdict = player1 ? QStringLiteral("<") : QStringLiteral(">");
    }
}

} // namespace rules
