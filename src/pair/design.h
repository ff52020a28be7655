// SPDX-License-Identifier: MIT
#pragma once

#include "boardgeometry.h"
#include "form.h"
#include "helpwindow.h"
#include "matchtexts.h"
#include "windowdesign.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

// The whole design of the exchange game's window: caption, places, fonts,
// colours and texts.
namespace pair::design {

using shared::design::buttonFont;
using toolkit::Face;

inline const QColor red(0xFF, 0x00, 0x00);
inline const QColor green(0x00, 0x80, 0x00);
inline const QColor navy(0x00, 0x00, 0x80);
// The role buttons are locked during a match, but the player still reads
// which side this copy plays.
inline const QColor lockedRoleText(0x50, 0x50, 0x50);

inline const toolkit::FormSpec form{QStringLiteral("Игра Камень-Ножницы-Бумага On-line"),
                                    QRect(304, 170, 379, 551), // left, top, outer width, height
                                    shared::design::windowColor, shared::design::windowFont};

// Controls, in the order the window makes them.
inline const toolkit::ButtonSpec player1Radio{
    QStringLiteral(" Игрок 1"), QRect(94, 19, 105, 25), {16, true}};
inline const toolkit::ButtonSpec player2Radio{
    QStringLiteral(" Игрок 2"), QRect(208, 19, 105, 25), {16, true}};
inline const toolkit::LabelSpec youLabel{QPoint(36, 18), {19, true}, QStringLiteral("Вы:")};
// The score lines and the round counter show the match's texts; these are
// what they say before any round is judged.
inline const toolkit::LabelSpec player1ScoreLabel{
    QPoint(24, 433), {16, true}, QString::fromStdString(text::player1Caption)};
inline const toolkit::LabelSpec player2ScoreLabel{
    QPoint(24, 466), {16, true}, QString::fromStdString(text::player2Caption)};
// The prompt and the receive box's caption are red whenever they show.
inline const toolkit::LabelSpec promptLabel{QPoint(25, 248), {17, true}, {}, red};
// Drawn a little tighter so that the clipboard note stays clear of the half box.
inline const toolkit::LabelSpec clipboardNoteLabel{QPoint(20, 275), {13, false, Face::Sans, -0.75}};
inline const toolkit::LabelSpec receiveLabel{QPoint(12, 306), {17, true}, {}, red};
inline const toolkit::LabelSpec takeHalfLabel{QPoint(23, 345), {16, true}, {}, green};
inline const toolkit::LabelSpec errorLabel{QPoint(22, 401), {13, true}, {}, navy};
inline const toolkit::LabelSpec roundLabel{
    QPoint(323, 19), {19, true}, QString::fromStdString(text::noRounds), navy};
inline const toolkit::LabelSpec creditLabel{
    QPoint(8, 495), {12}, QStringLiteral("К-Н-Б на двоих, по числам   ver 2.0")};
inline const toolkit::LabelSpec sendHalfLabel{
    QPoint(20, 246), {16, true}, QStringLiteral(" "), green};
inline const toolkit::ButtonSpec countButton{QStringLiteral("подсчет"), QRect(101, 59, 166, 33),
                                             buttonFont};
constexpr QRect helpButton(280, 59, 82, 33);
inline const toolkit::ButtonSpec matchButton{QStringLiteral("новая"), QRect(8, 59, 82, 33),
                                             buttonFont};
inline const toolkit::EditSpec sendBox{QRect(192, 248, 121, 24), {16, true, Face::Mono}};
inline const toolkit::EditSpec receiveBox{QRect(201, 305, 120, 24), {16, true, Face::Mono}};
inline const toolkit::EditSpec ownHalfBox{QRect(262, 272, 69, 32), {19}};
// Fair play: the check box stands below the half boxes, clear of every
// prompt. Player 1's send box shows, and Player 2's receive box takes, the
// 16-digit numbers in groups; the other two stay the eight-digit boxes.
inline const toolkit::ButtonSpec fairCheck{
    QStringLiteral("честная игра"), QRect(24, 374, 140, 22), {16, true}};
inline const toolkit::EditSpec fairSendBox{QRect(190, 248, 172, 24), {14, true, Face::Mono}};
inline const toolkit::EditSpec fairReceiveBox{QRect(190, 305, 172, 24), {14, true, Face::Mono}};
inline const toolkit::EditSpec peerHalfBox{QRect(262, 339, 69, 32), {19}};
// The send box and the own-half box are disabled while they show a number;
// it stays black on white.
inline const QColor readableBoxBase(0xFF, 0xFF, 0xFF);
inline const QColor readableBoxText(0x00, 0x00, 0x00);

// The verdict picture, beside the score lines: the board geometry's place.
constexpr QPoint verdictPlace(rules::BoardGeometry::pairVerdictPlace.x,
                              rules::BoardGeometry::pairVerdictPlace.y);

inline const shared::HelpDesign help{QRect(606, 247, 427, 561), QRect(299, 486, 105, 25),
                                     QStringLiteral("Закрыть"), QStringLiteral("knb2a.txt")};

} // namespace pair::design
