// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"
#include "datafolder.h"
#include "guard.h"
#include "helpwindow.h"
#include "texts.h"
#include "windowdesign.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

namespace shared {

// What the entry of a game needs to know about it.
struct GameInfo {
    const char* program;   // the executable's name: "solotoss"
    const char* desktopId; // the launcher's id: "org.knb.solotoss"
    const char* summary;   // one line saying what the game is, for --help (a msgid)
    HelpDesign help;
};

// The language the standard locale settings of the environment ask for
// (texts::languageOf: LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
texts::Language localeLanguage();

// Reads the command line before any window exists, so that --help and
// --version need no display: prints the usage or the version to out and
// returns 0, or prints a one-line error to err and returns 2 for anything
// else, in the language. Returns -1 when there are no arguments and the game
// is to start.
int handleCommandLine(int argc, char* argv[], const GameInfo& game, std::FILE* out, std::FILE* err,
                      const texts::Language& language = {});

// Sets what every window of the game shares: the application title that
// captions error boxes (in the language), the launcher the desktop matches
// the windows with.
void prepareApplication(const GameInfo& game, const texts::Language& language = {});

// The entry of either game: the language of the locale settings, the
// command line, the title, the main window (whose creation runs its
// start-up) and the design of its help window, the message loop. Both
// windows read their files from the data folder. Whatever follows game is
// handed on to the main window after the data folder, and the language last.
template <class MainWindow, class... Extra>
int runGame(int argc, char* argv[], const GameInfo& game, const Extra&... extra) {
    const texts::Language language = localeLanguage();
    if (const int status = handleCommandLine(argc, argv, game, stdout, stderr, language);
        status >= 0)
        return status;
    QApplication app(argc, argv);
    prepareApplication(game, language);
    const QString folder =
        dataFolder(gameFiles(game.help.fileName), QCoreApplication::applicationDirPath());
    MainWindow mainWindow(folder, extra..., language);
    mainWindow.setHelpDesign(game.help);
    // The cup of the won picture serves as the window icon; its pixels are
    // decoded here, and a failure to hold them is reported like any other.
    if (const toolkit::Picture* won = mainWindow.pictures.get(Pictures::Won);
        won && !won->isEmpty())
        toolkit::guarded([won] { QApplication::setWindowIcon(QPixmap::fromImage(won->image())); });
    mainWindow.show();
    return app.exec();
}

} // namespace shared
