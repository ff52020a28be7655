#pragma once

#include "helpwindow.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

// Fixed places, texts and colours of the exchange game.
namespace pair::design {

inline const QString caption = QStringLiteral("Игра Камень-Ножницы-Бумага On-line");
constexpr QRect outer(304, 170, 379, 551); // left, top, width, height
inline const QColor windowColor(0xC0, 0xC0, 0xC0);
inline const QColor red(0xFF, 0x00, 0x00);
inline const QColor green(0x00, 0x80, 0x00);
inline const QColor navy(0x00, 0x00, 0x80);
constexpr int windowFontHeight = 11; // 8 pt

// Captions of the buttons that carry the match state.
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
inline const QString player1Score = QStringLiteral("Игрок1 : ");
inline const QString player2Score = QStringLiteral("Игрок2 : ");
inline const QString credit = QStringLiteral("К-Н-Б на двоих, по числам   ver 2.0");

// The verdict picture, beside the score lines.
constexpr QPoint verdictPlace(280, 430);

// A peer half must be worth more than this before the count button wakes.
constexpr int smallestHalf = 1100;

extern const shared::HelpDesign help;

} // namespace pair::design
