// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"
#include "matchtexts.h"

#include <string>

// What a pairtoss session tells the player of the kept match, in a box.
namespace pair::text {

// A saved match that cannot go on: why, and the name its bytes are kept under.
inline std::string refusedSaved(const std::string& problem, const std::string& asideName) {
    return "Сохранённую партию не удаётся продолжить: " + problem +
           ". Она сохранена в хранилище браузера как «" + asideName + "», начинается новая партия";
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

// The text the share button sends with this copy's half, for a friend who
// may never have seen the game: what it is, where it opens (when the shell
// knows its address), what to choose there, and the half last, under the
// words the friend's own window shows beside the box it goes into.
inline std::string invitation(rules::Role sender, Play play, const std::string& address,
                              const std::string& half) {
    const bool player1 = sender == rules::Role::Player1;
    std::string text = "Сыграем в «Камень-Ножницы-Бумага» на двоих, по числам!\n";
    if (!address.empty())
        text += "Игра открывается здесь: " + address + "\n";
    text += std::string("Отметьте «Игрок ") + (player1 ? "2" : "1") + "»" +
            (play == Play::Fair ? " и «честная игра»" : "") + ", нажмите «новая» и " +
            (player1 ? takeHalfFrom1 : takeHalfFrom2) + " " + half;
    return text;
}
// A text pasted or shared that holds no number of the kind the box takes.
inline std::string noNumberIn(int digits) {
    return "во вставленном тексте нет числа из " + std::to_string(digits) + " цифр.";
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
