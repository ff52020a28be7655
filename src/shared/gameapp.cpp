// SPDX-License-Identifier: MIT
#include "gameapp.h"

#include <cstring>

namespace shared {

int handleCommandLine(int argc, char* argv[], const GameInfo& game, std::FILE* out,
                      std::FILE* err) {
    // The negative value lets runGame carry on; it returns anything from 0 up as the exit status.
    if (argc <= 1)
        return -1;
    const char* option = argv[1];
    // An option counts only when it stands alone; with a further argument it falls through to the
    // errors below.
    if (argc == 2 && (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0)) {
        std::fprintf(out,
                     "Использование: %s [--help] [--version]\n"
                     "%s\n"
                     "\n"
                     "  --help     показать эту справку и выйти\n"
                     "  --version  показать версию и выйти\n"
                     "\n"
                     "Картинки и текст помощи игра берёт из текущей папки, если в ней есть\n"
                     "хотя бы один из её файлов, иначе из папки данных установленной игры.\n",
                     game.program, game.summary);
        return 0;
    }
    if (argc == 2 && std::strcmp(option, "--version") == 0) {
        std::fprintf(out, "%s (knb) %s\n", game.program, KNB_VERSION);
        return 0;
    }
    // A known option that gets this far must have something after it, because both branches above
    // took the case of argc being 2. That makes argv[2] valid in the message: "--version x" names
    // x as the extra argument and returns 2.
    const bool knownFirst = std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0 ||
                            std::strcmp(option, "--version") == 0;
    if (knownFirst)
        std::fprintf(err, "%s: лишний параметр «%s»; справка: %s --help\n", game.program, argv[2],
                     game.program);
    else
        std::fprintf(err, "%s: неизвестный параметр «%s»; справка: %s --help\n", game.program,
                     option, game.program);
    return 2;
}

// runGame calls this after creating the QApplication and before the main window, so the title and
// desktop name are in place when the window's start-up runs.
void prepareApplication(const GameInfo& game) {
    toolkit::setApplicationTitle(design::applicationTitle);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(game.desktopId));
}

} // namespace shared
