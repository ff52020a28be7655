// SPDX-License-Identifier: MIT
#include "gamewindow.h"

#include "windowdesign.h"
#include "windowtexts.h"

namespace shared {

GameWindow::GameWindow(const toolkit::FormSpec& design, const char* context,
                       const QString& dataFolder, const texts::Language& language)
    : language_(language), dataFolder_(dataFolder) {
    // Only the caption is translated, in a copy of the design; language_ is already set here, as
    // members are initialised before the body.
    setDesign(inLanguage(language_, context, design));
}

void GameWindow::makeHelpButton(const QRect& rect) {
    helpButton = toolkit::makeButton(
        this, {say(language_, bothWindowsContext, design::helpCaption), rect, design::buttonFont},
        [this] { showHelp(); });
}

void GameWindow::showHelp() {
    // A window given by setHelpWindow() wins over the design; one made here is kept, so a later
    // setHelpDesign() changes nothing.
    if (!helpWindow_ && helpDesign_) {
        HelpDesign help = *helpDesign_;
        help.buttonCaption = say(language_, bothWindowsContext, help.buttonCaption);
        // Stays a bare name, such as "knb2b.en.txt" for "knb2b.txt", since HelpWindow joins the
        // folder itself.
        help.fileName = helpFileIn(language_, dataFolder_, help.fileName);
        madeHelpWindow_ = std::make_unique<HelpWindow>(
            help, dataFolder_, say(language_, bothWindowsContext, design::helpWindowCaption));
        // madeHelpWindow_ owns the window; helpWindow_ only points to it.
        helpWindow_ = madeHelpWindow_.get();
    }
    if (helpWindow_)
        helpWindow_->showModal();
}

void GameWindow::drawBoard() {
    if (const toolkit::Picture* board = pictures.get(Pictures::Board))
        canvas().draw(geometry.picturePos().x, geometry.picturePos().y, *board);
    // Drawn last, or the picture would cover it.
    drawGrid(canvas(), geometry);
}

void GameWindow::drawVerdict(rules::Verdict verdict, QPoint at) {
    // Qualified because this method's name hides the free function.
    shared::drawVerdict(canvas(), pictures, verdict, at);
}

} // namespace shared
