#pragma once

#include "helpwindow.h"

#include <QColor>
#include <QRect>

// Fixed places, texts and colours of the versus-computer game.
namespace solo::design {

inline const QString caption = QStringLiteral("Камень-Ножницы-Бумага с компьютером");
constexpr QRect outer(337, 211, 379, 360); // left, top, width, height
inline const QColor windowColor(0xC0, 0xC0, 0xC0);
inline const QColor maroon(0x80, 0x00, 0x00);
constexpr int windowFontHeight = 11; // 8 pt
constexpr int canvasFontPoints = 15;
constexpr int boardOffset = 40;
constexpr int scoreOffset = 80;

// Score lines: the player's and the computer's, before the score offset.
constexpr int playerLineLeft = 25, playerLineTop = 298;
constexpr int computerLineLeft = 26, computerLineTop = 334;
constexpr int moveNameLeft = 160;
constexpr int roundLeft = 329, roundTop = 296;     // never offset
constexpr int verdictLeft = 288, verdictTop = 286; // top before the score offset

// What "новая игра" draws, at fixed places.
constexpr int newGameVerdictLeft = 288, newGameVerdictTop = 205;
constexpr int newGamePlayerTop = 218, newGameComputerTop = 254;

inline const QString playerLabel = QStringLiteral("  Игрок  : ");
inline const QString computerLabel = QStringLiteral("Компик : ");
inline const QString credit = QStringLiteral("К-Н-Б против компьютера   ver 1.0");

extern const shared::HelpDesign help;

} // namespace solo::design
