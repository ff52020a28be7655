// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace core {

// The integer conversions the game code uses at every turn. They work on
// 32-bit signed values: no leading zeros, no grouping, a minus sign only for
// negative values.

// Reads an optional sign followed by decimal digits, nothing else, and no
// value outside the 32-bit range. Throws ConversionError otherwise.
int strToInt(const std::string& text);

// The same, with fallback for a text it cannot read instead of throwing.
int strToIntOr(const std::string& text, int fallback);

std::string intToStr(int value);

// A counter one further on; past the largest value it wraps round to the
// smallest instead of overflowing, so a very long game never stops counting.
int incremented(int counter);

// A decimal digit: ASCII '0'..'9' only.
constexpr bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Whether text is exactly length decimal digits, and nothing else.
bool isDigits(const std::string& text, std::size_t length);

// How many decimal digits text holds, wherever they stand.
std::size_t digitCount(const std::string& text);

} // namespace core
