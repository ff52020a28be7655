// SPDX-License-Identifier: MIT
#pragma once

#include "conv.h"

#include <QString>

#include <string>

// The one edge between Qt's texts and the core's: the core speaks UTF-8
// std::string, the controls QString.
namespace toolkit {

inline QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string fromQString(const QString& text) {
    return text.toStdString();
}

// The integer conversions for the texts of controls.
int strToInt(const QString& text);
QString intToQString(int value);
// The core's reading rule (core::trim) for a control's text: blanks dropped
// at both ends, counted in characters, surrogate pairs included.
QString trim(const QString& text);

} // namespace toolkit
