// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace toolkit {

// The integer conversions the game code uses at every turn. They work on
// 32-bit signed values: no leading zeros, no grouping, a minus sign only for
// negative values.

// Reads an optional sign followed by decimal digits, nothing else, and no
// value outside the 32-bit range. Throws ConversionError otherwise.
int strToInt(const std::string& text);

std::string intToStr(int value);

// A counter one further on; past the largest value it wraps round to the
// smallest instead of overflowing, so a very long game never stops counting.
int incremented(int counter);

// Removes blanks and control characters from both ends.
std::string trim(const std::string& text);

} // namespace toolkit
