// SPDX-License-Identifier: MIT
#pragma once

#include "gamestate.h"

#include <QPoint>

#include <array>

namespace rules {

// Where the board, its cells, the pick digits and the verdict picture stand.
// The exchange game's places are the base; the versus-computer game draws its
// board boardOffset higher and its score scoreOffset higher.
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

    QPoint picturePos() const { return {pictureLeft, pictureTop - boardOffset}; }

    // The grid's outline, raised by the board offset.
    int top() const { return gridTop - boardOffset; }
    int bottom() const { return gridBottom - boardOffset; }

    // The cell 1, 2 or 3 whose inside holds (x, y); 0 on a grid line or outside.
    int cellAt(int x, int y) const;

    // The top-left corner of cell 1, 2 or 3's digit; no other cell has one.
    QPoint digitPos(int cell) const;

    // The top-left corner of the verdict picture whose place is at: a draw
    // stands 2 px further left.
    static QPoint verdictPos(Verdict verdict, QPoint at);

    // The cell a key picks: 1, 2, 3 on the digit row or the number pad; 0 for
    // any other key.
    static int cellForKey(int virtualKey);
};

} // namespace rules
