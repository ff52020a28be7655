// SPDX-License-Identifier: MIT
#pragma once

#include "moves.h"

#include <QString>

namespace rules {

// The last round, from the local player's side; None before any round and
// after a new game or a failed exchange.
enum class Verdict { None, Draw, Won, Lost };

// The score and the moves of the running game. Values before the window's
// start-up are None, zero and empty.
struct GameState {
    Move pick = Move::None; // the local pick; None before any and after a match ended
    Role role = Role::None; // solotoss always Player1; judged as Player2 unless Player1
    Verdict verdict = Verdict::None;
    Move move1 = Move::None; // Player 1's move (solotoss: the player's)
    Move move2 = Move::None; // Player 2's move (solotoss: the computer's)
    int wins1 = 0, wins2 = 0, roundNo = 0;
    QString moveName1, moveName2; // nine characters, as the score line shows them
};

// The name of a move padded to nine characters; empty for anything but rock,
// scissors and paper.
QString moveName(Move move);

// Judges move1 against move2: sets both move names, the verdict from the
// local player's side and the winner's counter. A side with no move leaves
// the verdict, the counters and its own name as they were.
void judgeRound(GameState& state);

} // namespace rules
