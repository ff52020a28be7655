#pragma once

#include "board.h"
#include "guard.h"
#include "helpwindow.h"
#include "windowdesign.h"

#include <QApplication>
#include <QPixmap>

namespace shared {

// The entry of either game: the title, the main window (whose creation runs
// its start-up), the hidden help window, the message loop.
template <class MainForm> int runGame(int argc, char* argv[], const HelpDesign& help) {
    QApplication app(argc, argv);
    toolkit::setApplicationTitle(design::applicationTitle);
    MainForm form1;
    TForm2 form2(help);
    form1.setHelpWindow(&form2);
    // The cup of the won picture serves as the window icon.
    if (const toolkit::Picture* won = form1.pictures.get(Pictures::Won); won && !won->isEmpty())
        QApplication::setWindowIcon(QPixmap::fromImage(won->image()));
    form1.show();
    return app.exec();
}

} // namespace shared
