// SPDX-License-Identifier: MIT
#pragma once

#include "texts.h"

#include <string>

// What a pairtoss window says during a match: the captions of the buttons
// that move it on, its prompts and its messages. Each is the msgid of its
// entry in the catalogues (po/*.po, context "pairtoss"): the Russian text
// exactly as the player reads it, blanks included. The match keeps these
// and its screen shows them in its language (say()).
namespace pair::text {

inline constexpr const char* context = "pairtoss";

// A text of the match in a language.
inline std::string say(const texts::Language& language, const std::string& msgid) {
    return texts::tr(language, context, msgid);
}

// Captions of the buttons that move the match on.
inline const std::string newMatch = " новая ";
inline const std::string endMatch = " конец ";
inline const std::string count = " подсчет ";
inline const std::string countNextRound = "подсчет / новый тур";

// Prompts and messages.
inline const std::string receiveCaption = "   полученное число:";
inline const std::string player1Pick = "      Игрок 1, выбирайте 1, 2 или 3. ";
inline const std::string player2Pick = "       Игрок 2, выбирайте 1, 2 или 3. ";
inline const std::string sendPrompt = "высылайте число: ";
inline const std::string onClipboard = "  это число уже в буфере клавиатуры  (Ctrl-V).";
inline const std::string halfOnClipboard = "это число уже в буфере клавиатуры (Ctrl-V).";
// The message line with nothing to say: blanks over whatever it said (no
// entry of the catalogues: the same in every language).
inline const std::string blankMessage(39, ' ');
inline const std::string inputError = "                         ОШИБКА ВВОДА !  ";
inline const std::string sendHalfTo2 = "вышлите Игроку2 это число:";
inline const std::string sendHalfTo1 = "вышлите Игроку1 это число:";
inline const std::string takeHalfFrom2 = "примите число от Игрока2:";
inline const std::string takeHalfFrom1 = "примите число от Игрока1:";
inline const std::string commitmentCaption = "залог Игрока 1:";
inline const std::string openingCaption = "раскрытие Игрока 1:";
// The prompt while this copy works out a commitment or checks an opening.
inline const std::string working = "   идёт расчёт, подождите...";
// A commitment or an opening whose check digit does not fit: a slip of the
// finger, not a cheat; the box stays open for the number typed again.
inline const std::string mistyped = "опечатка в числе: наберите его снова.";
// Player 1 has the result and sends his opening: how the next round starts.
inline const std::string nextRound = "затем нажмите «подсчет / новый тур».";
inline const std::string unopened = "тур ещё не раскрыт: ждём раскрытие.";
inline const std::string openingMismatch = "ход Игрока 1 не совпадает с залогом! конец игры!";
inline const std::string peerNotFair = "у другого игрока нет «честной игры»!";
inline const std::string peerFair = "другой игрок играет «честную игру»!";
// In the message line when a saved match goes on after the program stopped.
inline const std::string resumed = "партия продолжается с того же места.";
// The score lines: their captions before any round is judged, and the start
// of each line after (the caption and a blank).
inline const std::string player1Caption = "Игрок1 :";
inline const std::string player2Caption = "Игрок2 :";
inline const std::string player1Score = player1Caption + " ";
inline const std::string player2Score = player2Caption + " ";
// The round counter before any round is judged (a number: no entry).
inline const std::string noRounds = "0";

} // namespace pair::text
