// SPDX-License-Identifier: MIT
#pragma once

#include "boardgeometry.h"
#include "gamestate.h"
#include "picture.h"

#include <QPoint>
#include <QString>

#include <array>
#include <memory>

namespace toolkit {
class WindowCanvas;
}

namespace shared {

// The five pictures, loaded once at start-up from the data folder the program
// chose (see dataFolder()).
class Pictures {
public:
    // knb<n>.bmp; the verdicts' numbers are the board geometry's
    // (BoardGeometry::verdictPicture).
    enum Index { Board = 0, Lost = 1, Won = 2, Draw = 3, NoResult = 4 };

    // Creates and loads knb0.bmp to knb4.bmp from a folder (the current
    // directory for the empty text) in that order. A failure throws: the
    // failing picture stays empty and the later ones are never created.
    void loadAll(const QString& folder);

    // The picture, or nullptr when it was never created.
    const toolkit::Picture* get(Index index) const { return pictures_[index].get(); }

    // The picture of a verdict (None: the no-result picture), or nullptr when
    // it was never created.
    const toolkit::Picture* forVerdict(rules::Verdict verdict) const;

private:
    std::array<std::unique_ptr<toolkit::Picture>, 5> pictures_;
};

// Draws the grid over the board picture.
void drawGrid(toolkit::WindowCanvas& canvas, const rules::BoardGeometry& geometry);

// Draws the digit of pick in its cell and wipes the other cells' digits; with
// no pick all three are wiped.
void drawDigits(toolkit::WindowCanvas& canvas, const rules::BoardGeometry& geometry,
                rules::Move pick);

// The digits on a board picture drawn just now, which holds none: the pick's
// digit and the blanks beside it, as drawDigits draws them; with no pick
// nothing, since the picture's squares under the digits are what the blanks
// would draw, and drawing them would set up the font for nothing.
void drawDigitsOnNewBoard(toolkit::WindowCanvas& canvas, const rules::BoardGeometry& geometry,
                          rules::Move pick);

// Draws the picture of verdict at its place (a draw 2 px further left); a
// picture that is missing or failed to load draws nothing.
void drawVerdict(toolkit::WindowCanvas& canvas, const Pictures& pictures, rules::Verdict verdict,
                 QPoint at);

} // namespace shared
