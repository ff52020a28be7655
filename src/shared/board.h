#pragma once

#include "picture.h"

#include <QPoint>
#include <QString>

#include <array>
#include <memory>

namespace toolkit {
class WindowCanvas;
}

namespace shared {

// The five pictures, loaded once at start-up from the current directory.
class Pictures {
public:
    enum Index { Board = 0, Lost = 1, Won = 2, Draw = 3, NoResult = 4 };

    // Creates and loads knb0.bmp to knb4.bmp in that order. A failure throws:
    // the failing picture stays empty and the later ones are never created.
    void loadAll();

    // The picture, or nullptr when it was never created.
    const toolkit::Picture* get(Index index) const { return pictures_[index].get(); }

    // The picture a verdict mark shows, or nullptr for any other text.
    const toolkit::Picture* forVerdict(const QString& verdict) const;

private:
    std::array<std::unique_ptr<toolkit::Picture>, 5> pictures_;
};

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

    // The cell 1, 2 or 3 whose inside holds (x, y); 0 on a grid line or outside.
    int cellAt(int x, int y) const;

    QPoint digitPos(int cell) const { return {digitLeft[cell - 1], digitTop - boardOffset}; }

    // The top-left corner of the verdict picture whose place is at: a draw
    // stands 2 px further left.
    static QPoint verdictPos(const QString& verdict, QPoint at);

    // The cell a key picks: 1, 2, 3 on the digit row or the number pad.
    static int cellForKey(int virtualKey);

    // Draws the grid over the board picture.
    void drawGrid(toolkit::WindowCanvas& canvas) const;

    // Draws the digit of pick in its cell and wipes the other two cells' digits.
    void drawDigits(toolkit::WindowCanvas& canvas, const QString& pick) const;

    // Draws the picture of verdict at its place; other marks draw nothing.
    static void drawVerdict(toolkit::WindowCanvas& canvas, const Pictures& pictures,
                            const QString& verdict, QPoint at);
};

} // namespace shared
