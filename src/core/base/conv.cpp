// SPDX-License-Identifier: MIT
#include "conv.h"

#include "coreerrors.h"

#include <climits>

namespace core {

// Converts between decimal text and int, and counts or checks the digits of a text. strToInt does
// the parsing, and strToIntOr runs it and turns its ConversionError into the fallback. Nothing is
// kept between calls.
int strToInt(const std::string& text) {
    const auto fail = [&text]() -> int { throw ConversionError(text); };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return fail();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return fail();
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value from overflowing however long the text is.
        // 2147483648 still passes here because the sign is applied later: "-2147483648" is
        // accepted, while the unsigned form fails the range test below.
        if (value > 2147483648LL)
            return fail();
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL || value < -2147483648LL)
        return fail();
    return static_cast<int>(value);
}

int strToIntOr(const std::string& text, int fallback) {
    try {
        return strToInt(text);
    } catch (const ConversionError&) {
        return fallback;
    }
}

std::string intToStr(int value) {
    return std::to_string(value);
}

int incremented(int counter) {
    return counter == INT_MAX ? INT_MIN : counter + 1;
}

bool isDigits(const std::string& text, std::size_t length) {
    return text.size() == length && digitCount(text) == length;
}

std::size_t digitCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        count += isDigit(static_cast<unsigned char>(c)) ? 1 : 0;
    return count;
}

} // namespace core
