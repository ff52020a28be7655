// SPDX-License-Identifier: MIT
#pragma once

#include "moves.h"
#include "texts.h"

#include <string>

namespace rules {

// The last round, from the local player's side; None before any round and
// after a new game or a failed exchange.
enum class Verdict { None, Draw, Won, Lost };

// The score and the moves of the running game. Values before the game's
// start are None, zero and empty.
struct GameState {
    Move pick = Move::None; // the local pick; None before any and after a match ended
    Verdict verdict = Verdict::None;
    Move move1 = Move::None; // Player 1's move (solotoss: the player's)
    Move move2 = Move::None; // Player 2's move (solotoss: the computer's)
    int wins1 = 0, wins2 = 0, roundNo = 0;
    // The moves the score lines name: each move's name in Russian, the
    // source language (moveName(move)), whatever language the screen
    // speaks; empty for none. The screen shows shownMoveName() of it.
    std::string moveName1, moveName2;
};

// The name of a move in a language, padded with blanks to nameLength
// characters so that it covers a longer name shown before; empty for
// anything but rock, scissors and paper. The names are the catalogues'
// entries of the context "move name", without the padding.
inline constexpr int nameLength = 9;
std::string moveName(Move move, const texts::Language& language = {});
// A score line's stored name (GameState) as a language shows it: empty stays
// empty.
std::string shownMoveName(const std::string& stored, const texts::Language& language);

// The words a move and a verdict are written with wherever the game writes
// them for a program to read (the saved match, the web page's answers):
// "none", "rock", "scissors", "paper"; "none", "draw", "won", "lost".
constexpr const char* moveWord(Move move) {
    switch (move) {
    case Move::Rock:
        return "rock";
    case Move::Scissors:
        return "scissors";
    case Move::Paper:
        return "paper";
    case Move::None:
        break;
    }
    return "none";
}
constexpr const char* verdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Draw:
        return "draw";
    case Verdict::Won:
        return "won";
    case Verdict::Lost:
        return "lost";
    case Verdict::None:
        break;
    }
    return "none";
}

// Judges move1 against move2 for the side self (anything but Player1 is
// judged as Player 2): sets both move names, the verdict from that side and
// the winner's counter. A side with no move leaves the verdict, the
// counters and its own name as they were.
void judgeRound(GameState& state, Role self);

} // namespace rules
