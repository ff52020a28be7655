// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"
#include "boardgeometry.h"
#include "form.h"
#include "gamestate.h"
#include "random.h"

#include <QPushButton>

namespace shared {

class TForm2;

// What the main windows of both games have in common: the score and moves,
// the board with its pictures, the random generator, the help window and its
// button, and the routing of paints, keys and presses to the window's
// handlers.
class GameWindow : public toolkit::Form {
public:
    // The help window that "помощь" opens; the program's entry creates it.
    void setHelpWindow(TForm2* window) { Form2 = window; }

    QPushButton* Button2 = nullptr; // "помощь"

    // Paint handler: the whole window drawn again from the stored values.
    virtual void FormPaint() = 0;
    // A key, seen before the focused control: Esc, and the picks 1, 2, 3.
    virtual void FormKeyDown(int key) = 0;
    // A press of any mouse button on the window itself.
    virtual void FormMouseDown(int x, int y) = 0;

    // "помощь": shows the help window.
    void Button2Click();
    // Draws the grid over the board.
    void procik4();

    rules::GameState state;
    rules::BoardGeometry geometry;
    Pictures pictures;
    toolkit::Random random;

protected:
    // dataFolder: where the pictures are read from; the current directory for
    // the empty text.
    GameWindow(const toolkit::FormSpec& design, const QString& dataFolder);

    // Loads the five pictures from the data folder.
    void loadPictures() { pictures.loadAll(dataFolder_); }

    // Makes the help button; each window places it in its own tab order.
    void makeHelpButton(const QRect& rect);

    // The board picture at its place with the grid over it.
    void drawBoard();
    void drawVerdict(QPoint at);

    void paintCanvas() override { FormPaint(); }
    void keyDown(int virtualKey) override { FormKeyDown(virtualKey); }
    void mouseDown(Qt::MouseButton, int x, int y) override { FormMouseDown(x, y); }

private:
    TForm2* Form2 = nullptr;
    QString dataFolder_;
};

} // namespace shared
