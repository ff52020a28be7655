// SPDX-License-Identifier: MIT
#include "gamewindow.h"

#include "helpwindow.h"
#include "windowdesign.h"

namespace shared {

GameWindow::GameWindow(const toolkit::FormSpec& design, const QString& dataFolder)
    : dataFolder_(dataFolder) {
    setDesign(design);
}

void GameWindow::makeHelpButton(const QRect& rect) {
    Button2 = toolkit::makeButton(this, {design::helpCaption, rect, design::buttonFont},
                                  [this] { Button2Click(); });
}

void GameWindow::Button2Click() {
    if (Form2)
        Form2->showModal();
}

void GameWindow::procik4() {
    drawGrid(canvas(), geometry);
}

void GameWindow::drawBoard() {
    if (const toolkit::Picture* board = pictures.get(Pictures::Board))
        canvas().draw(geometry.picturePos().x(), geometry.picturePos().y(), *board);
    procik4();
}

void GameWindow::drawVerdict(QPoint at) {
    shared::drawVerdict(canvas(), pictures, state.verdict, at);
}

} // namespace shared
