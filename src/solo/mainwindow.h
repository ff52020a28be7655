#pragma once

#include "board.h"
#include "controls.h"
#include "form.h"
#include "gamestate.h"
#include "random.h"

#include <QPushButton>

namespace shared {
class TForm2;
}

namespace solo {

// The window of the game against the computer: every pick is a round.
class TForm1 : public toolkit::Form {
public:
    TForm1();

    // The help window that "помощь" opens; the program's entry creates it.
    void setHelpWindow(shared::TForm2* window) { Form2 = window; }

    toolkit::Label* Label13;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    // Draws the board, the grid, the score and the verdict picture.
    void FormPaint();
    // Start-up: the pictures, the first verdict, the seed, the offsets, the font.
    void FormCreate();
    // "выход": ends the program at once.
    void Button1Click();
    // Judges the round, counts it and shows the score and the verdict picture.
    void procik2();
    // Draws the grid over the board.
    void procik4();
    // Draws the pick digit, then plays the round against the computer.
    void procik9();
    // Esc ends the program; 1, 2, 3 pick a cell.
    void FormKeyDown(int key);
    // A press inside a cell picks it.
    void FormMouseDown(int x, int y);
    // "помощь": shows the help window.
    void Button2Click();
    // "новая игра": the score back to zero and a fresh seed.
    void Button3Click();

    shared::GameState state;
    shared::BoardGeometry geometry;
    shared::Pictures pictures;
    toolkit::Random random;

protected:
    void paintCanvas() override { FormPaint(); }
    void keyDown(int virtualKey) override { FormKeyDown(virtualKey); }
    void mouseDown(Qt::MouseButton, int x, int y) override { FormMouseDown(x, y); }

private:
    void drawScore();
    int moveNameFieldWidth() const;
    QPoint verdictPlace() const;

    shared::TForm2* Form2 = nullptr;
};

} // namespace solo
