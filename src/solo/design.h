// SPDX-License-Identifier: MIT
#pragma once

#include "boardgeometry.h"
#include "form.h"
#include "helpwindow.h"
#include "solotexts.h"
#include "windowdesign.h"

#include <QColor>
#include <QRect>

// The whole design of the versus-computer game's window: caption, places,
// fonts, colours and texts.
namespace solo::design {

using shared::design::buttonFont;

inline const toolkit::FormSpec form{QStringLiteral("Камень-Ножницы-Бумага с компьютером"),
                                    QRect(337, 211, 379, 360), // left, top, outer width, height
                                    shared::design::windowColor, shared::design::windowFont};

inline const toolkit::ButtonSpec newGameButton{QStringLiteral("новая игра"), QRect(16, 11, 129, 33),
                                               buttonFont};
inline const toolkit::ButtonSpec exitButton{QStringLiteral("выход"), QRect(152, 11, 97, 33),
                                            buttonFont};
constexpr QRect helpButton(256, 11, 98, 33);
inline const toolkit::LabelSpec creditLabel{
    QPoint(8, 303), {12, true}, QStringLiteral("К-Н-Б против компьютера   ver 1.0")};

inline const QColor maroon(0x80, 0x00, 0x00);
constexpr int canvasFontPoints = 15;
constexpr int boardOffset = rules::BoardGeometry::soloBoardOffset;
constexpr int scoreOffset = rules::BoardGeometry::soloScoreOffset;

// Score lines: the player's and the computer's, before the score offset.
constexpr int playerLineLeft = 25, playerLineTop = 298;
constexpr int computerLineLeft = 26, computerLineTop = 334;
constexpr int moveNameLeft = 160;
constexpr int roundLeft = 329, roundTop = 296; // never offset
// The verdict picture: the board geometry's place, its top before the score
// offset.
constexpr int verdictLeft = rules::BoardGeometry::soloVerdictPlace.x;
constexpr int verdictTop = rules::BoardGeometry::soloVerdictPlace.y;

// What "новая игра" draws, at fixed places.
constexpr int newGameVerdictLeft = 288, newGameVerdictTop = 205;
constexpr int newGamePlayerTop = 218, newGameComputerTop = 254;

// The score lines' labels, as the session writes them (the page's design
// carries them too).
inline const QString playerLabel = QString::fromStdString(solo::text::playerLabel);
inline const QString computerLabel = QString::fromStdString(solo::text::computerLabel);

inline const shared::HelpDesign help{QRect(613, 276, 387, 335), QRect(259, 262, 105, 25),
                                     QStringLiteral("закрыть"), QStringLiteral("knb2b.txt")};

} // namespace solo::design
