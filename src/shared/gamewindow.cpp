// SPDX-License-Identifier: MIT
#include "gamewindow.h"

#include "windowdesign.h"

namespace shared {

GameWindow::GameWindow(const toolkit::FormSpec& design, const QString& dataFolder)
    : dataFolder_(dataFolder) {
    setDesign(design);
}

void GameWindow::makeHelpButton(const QRect& rect) {
    helpButton = toolkit::makeButton(this, {design::helpCaption, rect, design::buttonFont},
                                     [this] { showHelp(); });
}

void GameWindow::showHelp() {
    if (!helpWindow_ && helpDesign_) {
        madeHelpWindow_ = std::make_unique<HelpWindow>(*helpDesign_, dataFolder_);
        helpWindow_ = madeHelpWindow_.get();
    }
    if (helpWindow_)
        helpWindow_->showModal();
}

void GameWindow::drawBoard() {
    if (const toolkit::Picture* board = pictures.get(Pictures::Board))
        canvas().draw(geometry.picturePos().x, geometry.picturePos().y, *board);
    drawGrid(canvas(), geometry);
}

void GameWindow::drawVerdict(rules::Verdict verdict, QPoint at) {
    shared::drawVerdict(canvas(), pictures, verdict, at);
}

} // namespace shared
