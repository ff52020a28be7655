// SPDX-License-Identifier: MIT
#include "digitstrings.h"

#include "conv.h"
#include "errors.h"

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
        throw toolkit::ConversionError("'" + text + "' is not a valid integer value");
}

void dropLeadingZeros(std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

bool lastDigitOdd(const std::string& decimal) {
    return (decimal.back() - '0') % 2 != 0;
}

// The decimal text of the value halved and truncated, "0" for zero.
std::string halved(const std::string& decimal) {
    std::string quotient;
    quotient.reserve(decimal.size());
    int remainder = 0;
    for (char c : decimal) {
        const int current = remainder * 10 + (c - '0');
        quotient.push_back(static_cast<char>('0' + current / 2));
        remainder = current % 2;
    }
    dropLeadingZeros(quotient);
    return quotient.empty() ? "0" : quotient;
}

std::string doubled(const std::string& decimal) {
    std::string result(decimal.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = decimal.size(); i-- > 0;) {
        const int d = (decimal[i] - '0') * 2 + carry;
        result[i + 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    result[0] = static_cast<char>('0' + carry);
    dropLeadingZeros(result);
    return result;
}

constexpr std::array<const char*, 8> octalGroups = {"000", "001", "010", "011",
                                                    "100", "101", "110", "111"};

} // namespace

void DigitStrings::sodin3() {
    std::string value = toolkit::trim(convText);
    requireDecimal(value);

    // Bits are collected least significant first. The halving stops once the
    // value divided by 2^k is at most 1, that is once the quotient is 0, or
    // is 1 with no one bit below it; for a power of two from 2 up this leaves
    // no "0" in front, for every other value exactly one.
    std::string bitsReversed(1, lastDigitOdd(value) ? '1' : '0');
    bool lowerBitsZero = true;
    for (;;) {
        lowerBitsZero = lowerBitsZero && bitsReversed.back() == '0';
        value = halved(value);
        bitsReversed.push_back(lastDigitOdd(value) ? '1' : '0');
        if (value == "0" || (value == "1" && lowerBitsZero))
            break;
    }
    std::string bits(bitsReversed.rbegin(), bitsReversed.rend());
    addText = value;
    sumText = bits;
    if (bits[0] == '0')
        bits.erase(0, 1);
    convText = bits;
    workText = bits;
}

void DigitStrings::sp2v8() {
    workText.clear();
    while (convText.size() % 3 != 0)
        convText.insert(0, 1, '0');
    for (std::size_t start = convText.size(); start >= 3; start -= 3) {
        const std::string group = convText.substr(start - 3, 3);
        for (std::size_t digit = 0; digit < octalGroups.size(); ++digit) {
            if (group == octalGroups[digit]) {
                workText.insert(0, 1, static_cast<char>('0' + digit));
                break;
            }
        }
    }
    convText = workText;
    dropLeadingZeros(convText);
    workText = convText;
}

void DigitStrings::sp8v2() {
    workText.clear();
    for (auto c = convText.rbegin(); c != convText.rend(); ++c) {
        if (*c >= '0' && *c <= '7')
            workText.insert(0, octalGroups[static_cast<std::size_t>(*c - '0')]);
    }
    convText = workText;
    dropLeadingZeros(workText);
}

void DigitStrings::sdva3() {
    const std::string bits = toolkit::trim(convText);
    std::string sum;
    // The power of two for the current position is carried along rather than
    // doubled afresh from 1 for every one bit; the sums are the same.
    std::string power = "1";
    std::size_t powerPosition = 0;
    for (std::size_t position = 0; position < bits.size(); ++position) {
        if (bits[bits.size() - 1 - position] == '0')
            continue;
        for (; powerPosition < position; ++powerPosition)
            power = doubled(power);
        convText = "0" + power;
        addText = "0" + toolkit::trim(sum);
        sadd5_();
        sum = sumText;
    }
    convText = sum;
    workText = sum;
}

void DigitStrings::sadd5_() {
    convText = toolkit::trim(convText);
    addText = toolkit::trim(addText);
    if (!convText.empty())
        requireDecimal(convText);
    if (!addText.empty())
        requireDecimal(addText);

    const std::size_t length = std::max(convText.size(), addText.size());
    std::string sum(length + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int a = i < convText.size() ? convText[convText.size() - 1 - i] - '0' : 0;
        const int b = i < addText.size() ? addText[addText.size() - 1 - i] - '0' : 0;
        const int d = a + b + carry;
        sum[length - i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    dropLeadingZeros(sum);
    sumText = sum;
}

} // namespace pair
