// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"
#include "matchtexts.h"
#include "texts.h"

#include <string>

// What a pairtoss session tells the player of the kept match, in a box. Each
// text is the msgid of its entry in the catalogues (po/*.po, context
// "pairtoss storage"); the session says it in its language (say()).
namespace pair::text {

inline constexpr const char* storageContext = "pairtoss storage";

inline std::string sayStorage(const texts::Language& language, const std::string& msgid) {
    return texts::tr(language, storageContext, msgid);
}

// A saved match that cannot go on: why, and the name its bytes are kept under.
inline std::string refusedSaved(const std::string& problem, const std::string& asideName,
                                const texts::Language& language = {}) {
    return texts::trf(language, storageContext,
                      "Сохранённую партию не удаётся продолжить: %1. Она сохранена в хранилище "
                      "браузера как «%2», начинается новая партия",
                      {problem, asideName});
}
// Another copy of the game keeps its match in the same storage.
inline const std::string otherCopyKeeps =
    "Игра уже открыта в другой вкладке: здесь партия идёт без сохранения";
// The storage cannot be used at all.
inline const std::string storageUnusable =
    "Хранилище браузера недоступно: партия идёт без сохранения";
// A write failed, and the storage said nothing of why.
inline const std::string notKept = "Партию не удаётся сохранить: игра идёт без сохранения, "
                                   "пока запись снова не станет возможна";

// What the session itself says: the invitation sent with the half, and the
// notices of pasting and of a touch screen (context "pairtoss session").
inline constexpr const char* sessionContext = "pairtoss session";

// The text the share button sends with this copy's half, for a friend who
// may never have seen the game: what it is, where it opens (when the shell
// knows its address), what to choose there, and the half last, under the
// words the friend's own window shows beside the box it goes into.
inline std::string invitation(const texts::Language& language, rules::Role sender, Play play,
                              const std::string& address, const std::string& half) {
    const bool player1 = sender == rules::Role::Player1;
    const bool fair = play == Play::Fair;
    std::string text = texts::tr(language, sessionContext,
                                 "Сыграем в «Камень-Ножницы-Бумага» на двоих, по числам!") +
                       "\n";
    if (!address.empty())
        text +=
            texts::trf(language, sessionContext, "Игра открывается здесь: %1", {address}) + "\n";
    const char* choose =
        player1 ? (fair ? "Отметьте «Игрок 2» и «честная игра», нажмите «новая» и %1 %2"
                        : "Отметьте «Игрок 2», нажмите «новая» и %1 %2")
                : (fair ? "Отметьте «Игрок 1» и «честная игра», нажмите «новая» и %1 %2"
                        : "Отметьте «Игрок 1», нажмите «новая» и %1 %2");
    text += texts::trf(language, sessionContext, choose,
                       {say(language, player1 ? takeHalfFrom1 : takeHalfFrom2), half});
    return text;
}
// A text pasted or shared that holds no number of the kind the box takes.
inline std::string noNumberIn(const texts::Language& language, int digits) {
    return texts::trf(language, sessionContext, "во вставленном тексте нет числа из %1 цифр.",
                      {std::to_string(digits)});
}
// The note under the number or half to send on a touch screen, in place of
// the keyboard's (Ctrl-V): the number is on the clipboard, and the buttons
// beside it copy and share it; the other player pastes it into his box.
inline const std::string onClipboardTouch =
    "это число уже скопировано: «отправить» перешлёт его партнёру, а он нажмёт «вставить».";
// The browser would not let the page read the clipboard.
inline const std::string clipboardUnreadable =
    "браузер не даёт игре прочесть буфер обмена: вставьте число в поле сами.";

} // namespace pair::text
