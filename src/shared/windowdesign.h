// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"

#include <QColor>

// The design values that both games' windows share.
namespace shared::design {

inline const QColor windowColor(0xC0, 0xC0, 0xC0); // silver
constexpr toolkit::FontSpec windowFont{11};        // 8 pt: the window's and the canvas's first font
constexpr toolkit::FontSpec buttonFont{16};
inline const QString helpCaption = QStringLiteral("помощь");
inline const QString applicationTitle = QStringLiteral("K-H-Б lorvask");

// The help window: its caption, colour and font are the same for both games.
inline const QString helpWindowCaption = QStringLiteral("Помощь К-Н-Б");
inline const QColor helpWindowColor(0xF0, 0xF0, 0xF0);
constexpr toolkit::FontSpec helpWindowFont{16};
constexpr toolkit::FontSpec helpCloseFont{15};

} // namespace shared::design
