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

// Removes blanks and control characters from both ends: every character up to
// the blank (0-32) and DEL (127). The text in between is kept as it is, so
// letters beyond ASCII, in any single- or multi-byte encoding, stay.
std::string trim(const std::string& text);

// Whether trim removes the character with this code (a byte or a UTF-16 unit).
constexpr bool isTrimmed(unsigned code) {
    return code <= 0x20 || code == 0x7f;
}

} // namespace toolkit
