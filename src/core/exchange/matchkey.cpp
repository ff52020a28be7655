// SPDX-License-Identifier: MIT
#include "matchkey.h"

#include "conv.h"

#include <stdexcept>
#include <string>

namespace pair {

namespace {

// Derives one key from two range-checked halves. The first half is lifted to four digits,
// rearranged and then multiplied; the second is multiplied first and its product lifted. Both
// shares are cut to four digits, added, and the sum cut again.
void requireHalf(int half) {
    if (half < lowestHalf || half > highestHalf)
        throw std::out_of_range("a key half has at most four characters: " + core::intToStr(half));
}

int truncatedShare(int value, DecimalFactor factor) {
    // |value| stays below 10,100 and the factors below 10, so the product
    // fits an int with room to spare.
    return static_cast<int>(extendedProductTruncated(value, factor));
}

} // namespace

int liftedHalf(int value) {
    if (value <= 99)
        value += twoDigitAddend;
    // Tests the value already raised above: -4094 becomes 287, then 6414.
    if (value <= 999)
        value += threeDigitAddend;
    return value;
}

int rearrangedHalf(int fourDigits) {
    const std::string text = core::intToStr(fourDigits);
    // The text "-999" also has four characters, so the sign is tested separately.
    if (text.size() != 4 || fourDigits < 0)
        throw std::out_of_range("only a four-digit half is rearranged: " + text);
    std::string rearranged(4, '0');
    for (std::size_t i = 0; i < 4; ++i)
        rearranged[i] = text[static_cast<std::size_t>(halfDigitOrder[i])];
    return core::strToInt(rearranged);
}

int cutToFourDigits(int value) {
    if (value <= 9999)
        return value;
    return core::strToInt(core::intToStr(value).substr(1, 4));
}

int firstHalfShare(int half) {
    requireHalf(half);
    // 1234 needs no lift and becomes 3142; times 8.23 that truncates to 25858, cut to 5858.
    const int rearranged = rearrangedHalf(liftedHalf(half));
    return cutToFourDigits(truncatedShare(rearranged, firstHalfFactor));
}

int secondHalfShare(int half) {
    requireHalf(half);
    // Comparing with 0 also suits negative halves, whose odd remainder is -1.
    const bool even = half % 2 == 0;
    const int product = even ? truncatedShare(half + evenHalfOffset, evenHalfFactor)
                             : truncatedShare(half + oddHalfOffset, oddHalfFactor);
    return cutToFourDigits(liftedHalf(product));
}

int combinedKey(int player1Half, int player2Half) {
    return cutToFourDigits(firstHalfShare(player1Half) + secondHalfShare(player2Half));
}

} // namespace pair
