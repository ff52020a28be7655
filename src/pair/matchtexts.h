// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a pairtoss window says during a match: the captions of the buttons
// that move it on, its prompts and its messages, exactly as the player reads
// them (blanks included).
namespace pair::text {

// Captions of the buttons that move the match on.
inline const QString newMatch = QStringLiteral(" новая ");
inline const QString endMatch = QStringLiteral(" конец ");
inline const QString count = QStringLiteral(" подсчет ");
inline const QString countNextRound = QStringLiteral("подсчет / новый тур");

// Prompts and messages.
inline const QString receiveCaption = QStringLiteral("   полученное число:");
inline const QString player1Pick = QStringLiteral("      Игрок 1, выбирайте 1, 2 или 3. ");
inline const QString player2Pick = QStringLiteral("       Игрок 2, выбирайте 1, 2 или 3. ");
inline const QString sendPrompt = QStringLiteral("высылайте число: ");
inline const QString onClipboard = QStringLiteral("  это число уже в буфере клавиатуры  (Ctrl-V).");
inline const QString halfOnClipboard =
    QStringLiteral("это число уже в буфере клавиатуры (Ctrl-V).");
inline const QString noError = QString(39, QLatin1Char(' '));
inline const QString inputError = QStringLiteral("                         ОШИБКА ВВОДА !  ");
inline const QString sendHalfTo2 = QStringLiteral("вышлите Игроку2 это число:");
inline const QString sendHalfTo1 = QStringLiteral("вышлите Игроку1 это число:");
inline const QString takeHalfFrom2 = QStringLiteral("примите число от Игрока2:");
inline const QString takeHalfFrom1 = QStringLiteral("примите число от Игрока1:");
inline const QString commitmentCaption = QStringLiteral("залог Игрока 1:");
inline const QString openingCaption = QStringLiteral("раскрытие Игрока 1:");
// The prompt while this copy works out a commitment or checks an opening.
inline const QString working = QStringLiteral("   идёт расчёт, подождите...");
// A commitment or an opening whose check digit does not fit: a slip of the
// finger, not a cheat; the box stays open for the number typed again.
inline const QString mistyped = QStringLiteral("опечатка в числе: наберите его снова.");
// Player 1 has the result and sends his opening: how the next round starts.
inline const QString nextRound = QStringLiteral("затем нажмите «подсчет / новый тур».");
inline const QString unopened = QStringLiteral("тур ещё не раскрыт: ждём раскрытие.");
inline const QString openingMismatch =
    QStringLiteral("ход Игрока 1 не совпадает с залогом! конец игры!");
inline const QString peerNotFair = QStringLiteral("у другого игрока нет «честной игры»!");
inline const QString peerFair = QStringLiteral("другой игрок играет «честную игру»!");
// In the message line when a saved match goes on after the program stopped.
inline const QString resumed = QStringLiteral("партия продолжается с того же места.");
inline const QString player1Score = QStringLiteral("Игрок1 : ");
inline const QString player2Score = QStringLiteral("Игрок2 : ");

} // namespace pair::text
