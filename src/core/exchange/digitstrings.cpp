// SPDX-License-Identifier: MIT
#include "digitstrings.h"

#include "conv.h"
#include "coreerrors.h"
#include "text.h"

#include <algorithm>
#include <array>

namespace pair {

namespace {

bool isDecimalText(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The same complaint the integer conversion raises, so the window shows a
// refused digit text like any other unreadable number.
void requireDecimal(const std::string& text) {
    if (!isDecimalText(text))
        throw core::ConversionError(text);
}

std::string withoutLeadingZeros(const std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool lastDigitOdd(const std::string& decimal) {
    return (decimal.back() - '0') % 2 != 0;
}

// The decimal text of the value halved and truncated, "0" for zero.
std::string halveDecimal(const std::string& decimal) {
    std::string quotient;
    quotient.reserve(decimal.size());
    int remainder = 0;
    for (char c : decimal) {
        const int current = remainder * 10 + (c - '0');
        quotient.push_back(static_cast<char>('0' + current / 2));
        remainder = current % 2;
    }
    quotient = withoutLeadingZeros(quotient);
    return quotient.empty() ? "0" : quotient;
}

// The decimal text of the value doubled, without leading zeros.
std::string doubleDecimal(const std::string& decimal) {
    std::string result(decimal.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = decimal.size(); i-- > 0;) {
        const int d = (decimal[i] - '0') * 2 + carry;
        result[i + 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    result[0] = static_cast<char>('0' + carry);
    return withoutLeadingZeros(result);
}

constexpr std::array<const char*, 8> octalGroups = {"000", "001", "010", "011",
                                                    "100", "101", "110", "111"};

} // namespace

std::string decimalToBinary(const std::string& decimal) {
    std::string value = core::trim(decimal);
    requireDecimal(value);

    // Bits are collected least significant first. The halving stops once the
    // value divided by 2^k is at most 1, that is once the quotient is 0, or
    // is 1 with no one bit below it; for a power of two from 2 up this leaves
    // no "0" in front, for every other value exactly one, which is dropped.
    std::string bitsReversed(1, lastDigitOdd(value) ? '1' : '0');
    bool lowerBitsZero = true;
    for (;;) {
        lowerBitsZero = lowerBitsZero && bitsReversed.back() == '0';
        value = halveDecimal(value);
        bitsReversed.push_back(lastDigitOdd(value) ? '1' : '0');
        if (value == "0" || (value == "1" && lowerBitsZero))
            break;
    }
    std::string bits(bitsReversed.rbegin(), bitsReversed.rend());
    if (bits[0] == '0')
        bits.erase(0, 1);
    return bits;
}

std::string binaryToOctal(const std::string& bits) {
    std::string padded = bits;
    while (padded.size() % 3 != 0)
        padded.insert(0, 1, '0');
    std::string octal;
    for (std::size_t start = padded.size(); start >= 3; start -= 3) {
        const std::string group = padded.substr(start - 3, 3);
        for (std::size_t digit = 0; digit < octalGroups.size(); ++digit) {
            if (group == octalGroups[digit]) {
                octal.insert(0, 1, static_cast<char>('0' + digit));
                break;
            }
        }
    }
    return withoutLeadingZeros(octal);
}

std::string octalDigitsToBits(const std::string& octal) {
    std::string bits;
    bits.reserve(octal.size() * 3);
    for (char c : octal) {
        if (c >= '0' && c <= '7')
            bits += octalGroups[static_cast<std::size_t>(c - '0')];
    }
    return bits;
}

std::string octalToBinary(const std::string& octal) {
    return withoutLeadingZeros(octalDigitsToBits(octal));
}

std::string binaryToDecimal(const std::string& bits) {
    const std::string trimmed = core::trim(bits);
    std::string sum;
    // The power of two for the current position is carried along rather than
    // doubled afresh from 1 for every one bit; the sums are the same.
    std::string power = "1";
    std::size_t powerPosition = 0;
    for (std::size_t position = 0; position < trimmed.size(); ++position) {
        if (trimmed[trimmed.size() - 1 - position] == '0')
            continue;
        for (; powerPosition < position; ++powerPosition)
            power = doubleDecimal(power);
        sum = addDecimal("0" + power, "0" + sum);
    }
    return sum;
}

std::string addDecimal(const std::string& first, const std::string& second) {
    const std::string a = core::trim(first);
    const std::string b = core::trim(second);
    if (!a.empty())
        requireDecimal(a);
    if (!b.empty())
        requireDecimal(b);

    const std::size_t length = std::max(a.size(), b.size());
    std::string sum(length + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum[length - i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return withoutLeadingZeros(sum);
}

} // namespace pair
