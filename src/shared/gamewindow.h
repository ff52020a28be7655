// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"
#include "boardgeometry.h"
#include "form.h"
#include "gamestate.h"
#include "helpwindow.h"
#include "texts.h"

#include <QPushButton>

#include <memory>
#include <optional>

namespace shared {

// What the main windows of both games have in common: the board with its
// pictures, the help window and its button, and the routing of paints, keys
// and presses to the window's handlers.
class GameWindow : public toolkit::Form {
public:
    // The help window that "помощь" opens: one of this design, made from the
    // data folder when it is first opened, or one given.
    void setHelpDesign(const HelpDesign& design) { helpDesign_ = design; }
    void setHelpWindow(HelpWindow* window) { helpWindow_ = window; }

    QPushButton* helpButton = nullptr; // "помощь"

    // The whole window drawn again from the stored values.
    virtual void paintWindow() = 0;
    // A key, seen before the focused control.
    virtual void keyPressed(int key) = 0;
    // A press of any mouse button on the window itself.
    virtual void mousePressed(int x, int y) = 0;

    // "помощь": shows the help window over the game until it is closed.
    void showHelp();

    rules::BoardGeometry geometry;
    Pictures pictures;

    // What the window and its session speak.
    const texts::Language& language() const { return language_; }

protected:
    // dataFolder: where the pictures and the help file are read from; the
    // current directory for the empty text. The design's caption is
    // translated in the window's context (windowtexts.h).
    GameWindow(const toolkit::FormSpec& design, const char* context, const QString& dataFolder,
               const texts::Language& language);

    // Loads the five pictures from the data folder.
    void loadPictures() { pictures.loadAll(dataFolder_); }

    // Makes the help button; each window places it in its own tab order.
    void makeHelpButton(const QRect& rect);

    // The board picture at its place with the grid over it.
    void drawBoard();
    // The picture of verdict at its place at (a draw 2 px further left).
    void drawVerdict(rules::Verdict verdict, QPoint at);

    void paintCanvas() override { paintWindow(); }
    void keyDown(int virtualKey) override { keyPressed(virtualKey); }
    void mouseDown(Qt::MouseButton, int x, int y) override { mousePressed(x, y); }

private:
    texts::Language language_;
    HelpWindow* helpWindow_ = nullptr;
    std::optional<HelpDesign> helpDesign_;
    std::unique_ptr<HelpWindow> madeHelpWindow_;
    QString dataFolder_;
};

} // namespace shared
