// SPDX-License-Identifier: MIT
#pragma once

#include "gamestate.h"

#include <string>

// What the board says to a player who hears it rather than sees it: the
// names a screen reader gives the web page's cells and verdict picture
// (handed over in boardLayoutJson).
namespace rules::text {

// A cell by the move it picks: the move's name as a word.
inline std::string cellName(Move move) {
    switch (move) {
    case Move::Rock:
        return "камень";
    case Move::Scissors:
        return "ножницы";
    case Move::Paper:
        return "бумага";
    case Move::None:
        break;
    }
    return {};
}

// What a verdict picture shows, from the local player's side.
inline std::string verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Draw:
        return "ничья";
    case Verdict::Won:
        return "вы выиграли";
    case Verdict::Lost:
        return "вы проиграли";
    case Verdict::None:
        break;
    }
    return "тур ещё не сыгран";
}

} // namespace rules::text
