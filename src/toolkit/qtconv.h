// SPDX-License-Identifier: MIT
#pragma once

#include "conv.h"

#include <QString>

namespace toolkit {

// The same conversions for the texts of controls. trim works on UTF-16 units
// by the same rule as for bytes.
int strToInt(const QString& text);
QString intToQString(int value);
QString trim(const QString& text);

} // namespace toolkit
