// SPDX-License-Identifier: MIT
#include "extended.h"

#include <stdexcept>

namespace pair {

namespace {

// Multiplies an int by a decimal factor in integers alone. nearestExtended scales the hundredths
// into 128 bits and divides by 100 for a rounded 64-bit mantissa; extendedProductTruncated
// multiplies by that mantissa, rounds to 64 bits again and shifts the fraction away. Wide carries
// the 128-bit values between these steps.
struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr std::uint64_t low32 = 0xffffffffu;

// value × 2^shift, for products below 2^128.
Wide shiftedLeft(std::uint64_t value, int shift) {
    // The next branch would shift right by 64 here, which is undefined.
    if (shift == 0)
        return {0, value};
    if (shift < 64)
        return {value >> (64 - shift), value << shift};
    return {value << (shift - 64), 0};
}

Wide product(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & low32, a1 = a >> 32;
    const std::uint64_t b0 = b & low32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Three terms below 2^32 cannot overflow the sum; its upper half carries into the high word.
    const std::uint64_t middle = (p00 >> 32) + (p01 & low32) + (p10 & low32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & low32)};
}

// Long division by a small divisor, 32 bits at a time.
Wide quotient(Wide n, std::uint32_t divisor, std::uint64_t& remainder) {
    const std::uint64_t limbs[4] = {n.hi >> 32, n.hi & low32, n.lo >> 32, n.lo & low32};
    std::uint64_t q[4];
    remainder = 0;
    for (int i = 0; i < 4; ++i) {
        // The remainder is below the 32-bit divisor, so this fits 64 bits and each quotient digit
        // fits 32.
        const std::uint64_t current = (remainder << 32) | limbs[i];
        q[i] = current / divisor;
        remainder = current % divisor;
    }
    return {(q[0] << 32) | q[1], (q[2] << 32) | q[3]};
}

int bitLength(std::uint64_t value) {
    int length = 0;
    for (; value != 0; value >>= 1)
        ++length;
    return length;
}

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

} // namespace

ExtendedValue nearestExtended(DecimalFactor factor) {
    const std::int64_t n = factor.hundredths;
    if (n <= 0)
        throw std::invalid_argument("an extended factor must be positive");

    // 2^exponent <= n / 100 < 2^(exponent + 1)
    int exponent = 0;
    while ((std::int64_t{100} << (exponent + 1)) <= n)
        ++exponent;
    while (exponent <= 0 && (n << -exponent) < 100)
        --exponent;

    std::uint64_t remainder = 0;
    // The quotient lies in [2^63, 2^64), so q.lo holds it whole with its top bit set. For 823 the
    // exponent is 3 and the shift 60.
    const Wide q =
        quotient(shiftedLeft(static_cast<std::uint64_t>(n), 63 - exponent), 100, remainder);
    std::uint64_t mantissa = q.lo;
    if (remainder * 2 > 100 || (remainder * 2 == 100 && (mantissa & 1) != 0)) {
        ++mantissa;
        // Rounding up a mantissa of all ones wraps to 0; 2^64 is kept as 2^63 with the next
        // exponent.
        if (mantissa == 0) {
            mantissa = topBit;
            ++exponent;
        }
    }
    return {mantissa, exponent};
}

std::int64_t extendedProductTruncated(int value, DecimalFactor factor) {
    const ExtendedValue c = nearestExtended(factor);
    // Widened first, so that negating the lowest int cannot overflow.
    const std::int64_t wideValue = value;
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(wideValue < 0 ? -wideValue : wideValue);
    if (magnitude == 0)
        return 0;

    // The exact product has at most 96 bits; keep its top 64, rounded.
    const Wide exact = product(magnitude, c.mantissa);
    // For 100 × 8.23 the product is 823 × 2^60 − 48 and the high word 51, so 6 bits go. The rest,
    // 16, is below the half, 32: kept is 823 × 2^54 − 1, and the shift by 54 leaves 822.
    int dropped = bitLength(exact.hi);
    std::uint64_t kept = exact.lo;
    if (dropped > 0) {
        kept = (exact.hi << (64 - dropped)) | (exact.lo >> dropped);
        const std::uint64_t rest = exact.lo & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) {
            ++kept;
            if (kept == 0) {
                kept = topBit;
                ++dropped;
            }
        }
    }

    // The rounded product is kept × 2^(dropped + exponent − 63); for an int
    // value and a factor below 2^31 / 100 it is below 2^63, so the shift is
    // to the right and drops the fraction, which is the truncation.
    const int shift = 63 - c.exponent - dropped;
    // 1 × 0.50 needs a shift of 64, undefined for this type, hence the explicit 0.
    const std::uint64_t truncated = shift >= 64 ? 0 : kept >> shift;
    const std::int64_t result = static_cast<std::int64_t>(truncated);
    return wideValue < 0 ? -result : result;
}

} // namespace pair
