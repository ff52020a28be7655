// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pair {

// A decimal fraction with two places, held in hundredths: {737} is 7.37.
struct DecimalFactor {
    int hundredths;
};

// A value in the x87 80-bit extended format: mantissa × 2^(exponent − 63),
// the mantissa's top bit set.
struct ExtendedValue {
    std::uint64_t mantissa;
    int exponent;
};

// The extended value nearest to the factor (ties to even). The factor must be
// positive.
ExtendedValue nearestExtended(DecimalFactor factor);

// value × factor as the x87 unit works it out with its default control word:
// the value taken exactly, the factor as nearestExtended gives it, the
// product rounded to nearest-even at 64 bits of mantissa, then truncated
// toward zero. Done in integers, so that every build of the game derives the
// same match key whatever its compiler makes of long double.
std::int64_t extendedProductTruncated(int value, DecimalFactor factor);

} // namespace pair
