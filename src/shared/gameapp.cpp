// SPDX-License-Identifier: MIT
#include "gameapp.h"

#include "windowtexts.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace shared {

texts::Language localeLanguage() {
    // getenv gives a null pointer for an unset variable, so languageOf receives nulls among its
    // four values. Their order is gettext's usual precedence, LANGUAGE first.
    return texts::languageOf({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                              std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

int handleCommandLine(int argc, char* argv[], const GameInfo& game, std::FILE* out, std::FILE* err,
                      const texts::Language& language) {
    // Also covers an argc of 0, so argv[1] is read below only when it exists.
    if (argc <= 1)
        return -1;
    // The catalogues' context "command line".
    const auto say = [&language](const char* msgid,
                                 std::initializer_list<std::string_view> arguments) {
        return texts::trf(language, "command line", msgid, arguments);
    };
    const char* option = argv[1];
    // Requires exactly one argument: "--help extra" falls through to the error below instead of
    // printing the help.
    if (argc == 2 && (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0)) {
        // The summary is a msgid of its own, so it is translated before it fills %2; the program
        // name goes in untranslated.
        const std::string summary = texts::tr(language, "command line", game.summary);
        std::fputs(say("Использование: %1 [--help] [--version]\n"
                       "%2\n"
                       "\n"
                       "  --help     показать эту справку и выйти\n"
                       "  --version  показать версию и выйти\n"
                       "\n"
                       "Картинки и текст помощи игра берёт из текущей папки, если в ней есть\n"
                       "хотя бы один из её файлов, иначе из папки данных установленной игры.\n",
                       {game.program, summary})
                       .c_str(),
                   out);
        return 0;
    }
    if (argc == 2 && std::strcmp(option, "--version") == 0) {
        // Bypasses the catalogues, so the version line reads the same in every language.
        std::fprintf(out, "%s (knb) %s\n", game.program, KNB_VERSION);
        return 0;
    }
    // A lone known option has already returned, so a known one here means argc is at least 3 and
    // argv[2] exists. "--help x" reports x as superfluous, while "x --help" reports x as unknown.
    const bool knownFirst = std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0 ||
                            std::strcmp(option, "--version") == 0;
    if (knownFirst)
        std::fputs(
            say("%1: лишний параметр «%2»; справка: %1 --help\n", {game.program, argv[2]}).c_str(),
            err);
    else
        std::fputs(
            say("%1: неизвестный параметр «%2»; справка: %1 --help\n", {game.program, option})
                .c_str(),
            err);
    // Not negative, so runGame returns it as the exit status before creating the QApplication.
    return 2;
}

// runGame calls this before it constructs the main window, so the title and desktop id are already
// set during that window's start-up.
void prepareApplication(const GameInfo& game, const texts::Language& language) {
    toolkit::setApplicationTitle(say(language, bothWindowsContext, design::applicationTitle));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(game.desktopId));
}

} // namespace shared
