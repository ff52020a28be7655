// SPDX-License-Identifier: MIT
#include "conv.h"

#include "errors.h"

#include <climits>

namespace toolkit {

// Converts between text and 32-bit integers and trims text, each function working only on its
// arguments. Parsing accumulates digits in a wider type and gives up through one throwing lambda,
// so a bad value never yields a partial result.
int strToInt(const std::string& text) {
    const auto fail = [&text]() -> int {
        throw ConversionError("'" + text + "' is not a valid integer value");
    };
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
        // Tested after each digit, so value stays far too small to overflow long long. 2147483648
        // passes here because "-2147483648" is valid; without the minus, the range check below
        // rejects it.
        if (value > 2147483648LL)
            return fail();
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL || value < -2147483648LL)
        return fail();
    return static_cast<int>(value);
}

std::string intToStr(int value) {
    return std::to_string(value);
}

int incremented(int counter) {
    return counter == INT_MAX ? INT_MIN : counter + 1;
}

std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && isTrimmed(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace toolkit
