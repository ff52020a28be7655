// SPDX-License-Identifier: MIT
#pragma once

#include "gamestate.h"
#include "texts.h"

#include <string>

// What the board says to a player who hears it rather than sees it: the
// names a screen reader gives the web page's cells and verdict picture
// (handed over in boardLayoutJson), in the player's language.
namespace rules::text {

inline constexpr const char* boardContext = "board";

// A cell by the move it picks: the move's name as a word.
inline std::string cellName(Move move, const texts::Language& language) {
    switch (move) {
    case Move::Rock:
        return texts::tr(language, boardContext, "камень");
    case Move::Scissors:
        return texts::tr(language, boardContext, "ножницы");
    case Move::Paper:
        return texts::tr(language, boardContext, "бумага");
    case Move::None:
        break;
    }
    return {};
}

// What a verdict picture shows, from the local player's side.
inline std::string verdictName(Verdict verdict, const texts::Language& language) {
    switch (verdict) {
    case Verdict::Draw:
        return texts::tr(language, boardContext, "ничья");
    case Verdict::Won:
        return texts::tr(language, boardContext, "вы выиграли");
    case Verdict::Lost:
        return texts::tr(language, boardContext, "вы проиграли");
    case Verdict::None:
        break;
    }
    return texts::tr(language, boardContext, "тур ещё не сыгран");
}

} // namespace rules::text
