// SPDX-License-Identifier: MIT
#pragma once

#include "gamestate.h"
#include "texts.h"

#include <array>
#include <string>

namespace rules {

// A point of a game's window, in pixels from its client area's top-left
// corner.
struct Point {
    int x = 0, y = 0;
};
constexpr bool operator==(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

// The pixels x to x + width - 1 across and y to y + height - 1 down.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// Where the board, its cells, the pick digits and the verdict picture stand,
// and which picture shows which verdict: the one geometry both desktop
// windows draw and pick by, and the web page receives as data
// (boardLayoutJson). The exchange game's places are the base; the
// versus-computer game draws its board boardOffset higher and its score
// scoreOffset higher.
struct BoardGeometry {
    int boardOffset = 0;
    int scoreOffset = 0;

    static constexpr int pictureLeft = 19, pictureTop = 105;
    static constexpr int gridLeft = 17, gridRight = 356, gridTop = 107, gridBottom = 230;
    static constexpr int line1 = 128, line2 = 240;
    static constexpr int digitTop = 120;
    static constexpr std::array<int, 3> digitLeft{30, 140, 255};
    // The draw picture stands this much left of where the others stand.
    static constexpr int drawShift = 2;

    // The versus-computer game's offsets once its start-up is done.
    static constexpr int soloBoardOffset = 40, soloScoreOffset = 80;
    // Where each game's verdict picture stands, before the score offset:
    // beside the score lines.
    static constexpr Point pairVerdictPlace{280, 430};
    static constexpr Point soloVerdictPlace{288, 286};

    // The board of the versus-computer game once its start-up is done.
    static constexpr BoardGeometry solotoss() { return {soloBoardOffset, soloScoreOffset}; }

    Point picturePos() const { return {pictureLeft, pictureTop - boardOffset}; }

    // The grid's outline, raised by the board offset.
    int top() const { return gridTop - boardOffset; }
    int bottom() const { return gridBottom - boardOffset; }

    // The cell 1, 2 or 3 whose inside holds (x, y); 0 on a grid line or outside.
    int cellAt(int x, int y) const;

    // The inside of cell 1, 2 or 3: the points for which cellAt answers it.
    Rect cellRect(int cell) const;

    // The top-left corner of cell 1, 2 or 3's digit; no other cell has one.
    Point digitPos(int cell) const;

    // Where a verdict place given before the score offset stands.
    Point verdictPlace(Point beforeOffset) const {
        return {beforeOffset.x, beforeOffset.y - scoreOffset};
    }

    // The top-left corner of the verdict picture whose place is at: a draw
    // stands 2 px further left.
    static Point verdictPos(Verdict verdict, Point at);

    // The number n of the picture knb<n> that shows a verdict: 1 lost, 2 won,
    // 3 draw, 4 none.
    static int verdictPicture(Verdict verdict);

    // The cell a key picks: 1, 2, 3 on the digit row or the number pad; 0 for
    // any other key.
    static int cellForKey(int virtualKey);
};

// The board of a geometry as JSON, in the window's pixels, for the web page
// to draw and pick by:
//   "picture": [x, y]              the board picture's top-left corner
//   "grid": [left, top, right, bottom]
//                                  the outline's lines
//   "lines": [x, x]                the lines between the cells
//   "cells": [{"cell", "rect": [x, y, width, height], "digit": [x, y],
//              "name"}, ...]       each cell's inside (the points that pick
//                                  it; the lines pick none), its digit's
//                                  top-left corner and its name for a screen
//                                  reader (text::cellName)
//   "verdicts": {"none"|"draw"|"won"|"lost": {"picture": n, "at": [x, y],
//                "name"}}          each verdict's picture knb<n>, its
//                                  top-left corner (the verdict place given
//                                  before the score offset) and what it
//                                  shows in words (text::verdictName)
// The names are in the language given.
std::string boardLayoutJson(const BoardGeometry& geometry, Point verdictPlace,
                            const texts::Language& language);

} // namespace rules
