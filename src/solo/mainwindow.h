// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "gamewindow.h"

#include <QPushButton>

namespace solo {

// The window of the game against the computer: every pick is a round.
class TForm1 : public shared::GameWindow {
public:
    // dataFolder: where the pictures are read from; the current directory for
    // the empty text.
    explicit TForm1(const QString& dataFolder = QString());

    toolkit::Label* Label13; // credit
    QPushButton* Button1;    // "выход"
    QPushButton* Button3;    // "новая игра"

    // Draws the board, the grid, the score and the verdict picture.
    void FormPaint() override;
    // Start-up: the pictures, the first verdict, the seed, the offsets, the font.
    void FormCreate();
    // "выход": ends the program at once.
    void Button1Click();
    // Judges the round, counts it and shows the score and the verdict picture.
    void procik2();
    // Draws the pick digit, then plays the round against the computer.
    void procik9();
    // Esc ends the program; 1, 2, 3 pick a cell.
    void FormKeyDown(int key) override;
    // A press inside a cell picks it.
    void FormMouseDown(int x, int y) override;
    // "новая игра": the score back to zero and a fresh seed.
    void Button3Click();

private:
    void drawScore();
    int moveNameFieldWidth() const;
    QPoint verdictPlace() const;
};

} // namespace solo
