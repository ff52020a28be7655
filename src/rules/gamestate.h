// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace rules {

// Move codes: 1 rock, 2 scissors, 3 paper.
enum Move { Rock = 1, Scissors = 2, Paper = 3 };

// The score and the moves of the running game. The names are the game's own
// (move1, wins2, roundNo ...), so that each value can be followed through the
// window code. Values before the window's start-up are zero and empty.
struct GameState {
    QString pick;    // the local pick "1", "2", "3"; "0" before any, "8" after a match ended
    QString role;    // "5" Player 1; anything else judges as Player 2
    QString verdict; // "=" draw, ">" local player won, "<" lost, "0" no result
    int move1 = 0;   // Player 1's move (solotoss: the player's)
    int move2 = 0;   // Player 2's move (solotoss: the computer's)
    int wins1 = 0;
    int wins2 = 0;
    int roundNo = 0;
    QString moveName1; // nine characters, as the score line shows it
    QString moveName2;
};

// The name of a move padded to nine characters; empty outside 1 to 3.
QString moveName(int move);

// Judges move1 against move2: sets both move names, the verdict from the
// local player's side and the winner's counter. A move outside 1 to 3 leaves
// the verdict, the counters and its own name as they were.
void judgeRound(GameState& state);

} // namespace rules
