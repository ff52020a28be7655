// SPDX-License-Identifier: MIT
// The digit-string conversions of the exchange core, against arithmetic of
// their own: unsigned 128-bit integers where the values fit, and the round
// trip decimal -> binary -> octal -> binary -> decimal beyond.
//
// Input: one byte that picks the conversion, then its text; addDecimal takes
// two texts, split at the first 0xff byte. Promises checked:
// - decimalToBinary and addDecimal refuse a text that is not a decimal
//   number (blanks and control characters around it aside) with
//   ConversionError and nothing else; binaryToOctal, octalDigitsToBits,
//   octalToBinary and binaryToDecimal take any text without a failure;
// - the results are the exact values, without leading zeros, in the form
//   each conversion promises ("0" or the empty text for zero).

#include "conv.h"
#include "coreerrors.h"
#include "digitstrings.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <exception>
#include <string>

namespace {

using fuzzcheck::shown;
using u128 = unsigned __int128;

// At most 38 decimal digits fit (10^38 < 2^128); a sum of two such
// values still fits.
constexpr std::size_t maxDecimalDigits = 38;
constexpr std::size_t maxBits = 127;

// What the trimming of the conversions drops at both ends: the control
// characters, the space and DEL, and Unicode's spaces and invisible
// separators, as UTF-8 (the list written apart from the game's rule).
const char* const unicodeBlanks[] = {
    "\xc2\xa0",     "\xe1\x9a\x80", "\xe2\x80\x80", "\xe2\x80\x81", "\xe2\x80\x82", "\xe2\x80\x83",
    "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86", "\xe2\x80\x87", "\xe2\x80\x88", "\xe2\x80\x89",
    "\xe2\x80\x8a", "\xe2\x80\x8b", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\x9f",
    "\xe2\x81\xa0", "\xe3\x80\x80", "\xef\xbb\xbf"};

// The length of the blank that text holds at from (forward) or that ends at
// from (backward); 0 for none.
std::size_t blankAt(const std::string& text, std::size_t from, bool backward) {
    if (!backward && from < text.size() &&
        (static_cast<unsigned char>(text[from]) <= ' ' || text[from] == '\x7f'))
        return 1;
    if (backward && from > 0 &&
        (static_cast<unsigned char>(text[from - 1]) <= ' ' || text[from - 1] == '\x7f'))
        return 1;
    for (const char* blank : unicodeBlanks) {
        const std::size_t n = std::char_traits<char>::length(blank);
        const std::size_t start = backward ? from - std::min(from, n) : from;
        if ((backward ? from >= n : from + n <= text.size()) && text.compare(start, n, blank) == 0)
            return n;
    }
    return 0;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && blankAt(text, begin, false) > 0 &&
           begin + blankAt(text, begin, false) <= end)
        begin += blankAt(text, begin, false);
    while (end > begin && blankAt(text, end, true) > 0 && end - blankAt(text, end, true) >= begin)
        end -= blankAt(text, end, true);
    return text.substr(begin, end - begin);
}

bool isDecimal(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string withoutLeadingZeros(const std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

u128 fromDecimal(const std::string& digits) {
    u128 value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
}

// The value in the given base, most significant digit first; empty for 0.
std::string inBase(u128 value, unsigned base) {
    std::string digits;
    for (; value != 0; value /= base)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<unsigned>(value % base)));
    return digits;
}

template <class Run> void mustNotThrow(const char* what, const std::string& text, Run&& run) {
    try {
        run();
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "%s of [%s] threw: %s", what, shown(text).c_str(), e.what());
    }
}

// Runs a conversion that refuses exactly the texts refused says; true when
// it went through.
template <class Run>
bool refusesWhen(bool refused, const char* what, const std::string& text, Run&& run) {
    try {
        run();
    } catch (const core::ConversionError& e) {
        FUZZ_CHECK(refused, "%s refused [%s]: %s", what, shown(text).c_str(),
                   shown(e.message()).c_str());
        return false;
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "%s of [%s] threw something else: %s", what, shown(text).c_str(),
                   e.what());
    }
    FUZZ_CHECK(!refused, "%s took [%s], which is no decimal number", what, shown(text).c_str());
    return true;
}

// Binary digits back to decimal through the octal pair and binaryToDecimal,
// each step checked for its form.
std::string binaryToDecimalByOctal(const std::string& bits) {
    std::string octal;
    mustNotThrow("binaryToOctal", bits, [&] { octal = pair::binaryToOctal(bits); });
    FUZZ_CHECK(octal.find_first_not_of("01234567") == std::string::npos &&
                   (octal.empty() || octal[0] != '0'),
               "binaryToOctal of %s gave [%s]", bits.c_str(), shown(octal).c_str());
    std::string back;
    mustNotThrow("octalToBinary", octal, [&] { back = pair::octalToBinary(octal); });
    FUZZ_CHECK(back == withoutLeadingZeros(bits), "binary %s -> octal %s -> binary %s",
               bits.c_str(), octal.c_str(), back.c_str());
    std::string decimal;
    mustNotThrow("binaryToDecimal", back, [&] { decimal = pair::binaryToDecimal(back); });
    return decimal;
}

void checkDecimalToBinary(const std::string& text) {
    const std::string value = trimmed(text);
    std::string bits;
    if (!refusesWhen(!isDecimal(value), "decimalToBinary", text,
                     [&] { bits = pair::decimalToBinary(text); }))
        return;
    const std::string decimal = withoutLeadingZeros(value);
    FUZZ_CHECK(bits.find_first_not_of("01") == std::string::npos && !bits.empty() &&
                   (bits == "0" || bits[0] == '1') && (bits == "0") == decimal.empty(),
               "decimalToBinary of %s gave [%s]", value.c_str(), shown(bits).c_str());
    if (decimal.size() <= maxDecimalDigits) {
        const std::string want = decimal.empty() ? "0" : inBase(fromDecimal(decimal), 2);
        FUZZ_CHECK(bits == want, "decimalToBinary of %s gave %s, not %s", value.c_str(),
                   bits.c_str(), want.c_str());
    }
    const std::string back = binaryToDecimalByOctal(bits);
    FUZZ_CHECK(back == decimal, "decimal %s came back as %s", value.c_str(), back.c_str());
}

void checkBinaryToOctal(const std::string& text) {
    std::string octal;
    mustNotThrow("binaryToOctal", text, [&] { octal = pair::binaryToOctal(text); });
    if (text.find_first_not_of("01") != std::string::npos)
        return;
    const std::string bits = withoutLeadingZeros(text);
    FUZZ_CHECK(octal.empty() || octal[0] != '0', "binaryToOctal of %s gave [%s]", text.c_str(),
               shown(octal).c_str());
    if (bits.size() <= maxBits) {
        u128 value = 0;
        for (const char c : bits)
            value = value * 2 + static_cast<unsigned>(c - '0');
        FUZZ_CHECK(octal == inBase(value, 8), "binaryToOctal of %s gave %s, not %s", text.c_str(),
                   octal.c_str(), inBase(value, 8).c_str());
    }
    std::string back;
    mustNotThrow("octalToBinary", octal, [&] { back = pair::octalToBinary(octal); });
    FUZZ_CHECK(back == bits, "binary %s -> octal %s -> binary %s", text.c_str(), octal.c_str(),
               back.c_str());
}

void checkOctalToBinary(const std::string& text) {
    static const char* const groups[] = {"000", "001", "010", "011", "100", "101", "110", "111"};
    std::string bits;
    for (const char c : text)
        if (c >= '0' && c <= '7')
            bits += groups[c - '0'];
    std::string allGroups, binary;
    mustNotThrow("octalDigitsToBits", text, [&] { allGroups = pair::octalDigitsToBits(text); });
    mustNotThrow("octalToBinary", text, [&] { binary = pair::octalToBinary(text); });
    FUZZ_CHECK(allGroups == bits && binary == withoutLeadingZeros(bits),
               "octal [%s] gave the groups [%s] and the binary [%s], not %s", shown(text).c_str(),
               shown(allGroups).c_str(), shown(binary).c_str(), bits.c_str());
}

void checkBinaryToDecimal(const std::string& text) {
    std::string bits = trimmed(text);
    for (char& c : bits)
        c = c == '0' ? '0' : '1';
    bits = withoutLeadingZeros(bits);
    std::string decimal;
    mustNotThrow("binaryToDecimal", text, [&] { decimal = pair::binaryToDecimal(text); });
    FUZZ_CHECK((decimal.empty() || isDecimal(decimal)) && (decimal.empty() || decimal[0] != '0'),
               "binaryToDecimal of [%s] gave [%s]", shown(text).c_str(), shown(decimal).c_str());
    if (bits.size() <= maxBits) {
        u128 value = 0;
        for (const char c : bits)
            value = value * 2 + static_cast<unsigned>(c - '0');
        FUZZ_CHECK(decimal == inBase(value, 10), "binaryToDecimal of bits %s gave %s, not %s",
                   bits.c_str(), decimal.c_str(), inBase(value, 10).c_str());
    } else {
        // Back to binary: the same bits.
        std::string back;
        mustNotThrow("decimalToBinary", decimal, [&] { back = pair::decimalToBinary(decimal); });
        FUZZ_CHECK(back == bits, "bits %s -> decimal %s -> bits %s", bits.c_str(), decimal.c_str(),
                   back.c_str());
    }
}

void checkAddDecimal(const std::string& a, const std::string& b) {
    const std::string ta = trimmed(a), tb = trimmed(b);
    const bool refused = (!ta.empty() && !isDecimal(ta)) || (!tb.empty() && !isDecimal(tb));
    const std::string both = a + "] + [" + b;
    std::string sum;
    if (!refusesWhen(refused, "addDecimal", both, [&] { sum = pair::addDecimal(a, b); }))
        return;
    FUZZ_CHECK((sum.empty() || (isDecimal(sum) && sum[0] != '0')), "addDecimal gave [%s]",
               shown(sum).c_str());
    const std::string za = withoutLeadingZeros(ta), zb = withoutLeadingZeros(tb);
    if (za.size() <= maxDecimalDigits && zb.size() <= maxDecimalDigits) {
        const std::string want = inBase(fromDecimal(za) + fromDecimal(zb), 10);
        FUZZ_CHECK(sum == want, "%s + %s gave %s, not %s", ta.c_str(), tb.c_str(), sum.c_str(),
                   want.c_str());
    }
    // The other way round gives the same; with nothing added the value stays.
    std::string swapped;
    mustNotThrow("addDecimal", both, [&] { swapped = pair::addDecimal(b, a); });
    FUZZ_CHECK(swapped == sum, "%s + %s gave %s, the other way round %s", ta.c_str(), tb.c_str(),
               sum.c_str(), swapped.c_str());
    std::string alone;
    mustNotThrow("addDecimal", a, [&] { alone = pair::addDecimal(a, ""); });
    FUZZ_CHECK(alone == za, "%s + nothing gave %s", ta.c_str(), alone.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::Bytes input(data, size);
    const std::uint8_t which = input.u8();
    std::string text = input.rest();
    switch (which % 6) {
    case 0:
        checkDecimalToBinary(text);
        break;
    case 1:
        // Binary texts mostly: one bit of every byte.
        for (char& c : text)
            c = (c & 1) ? '1' : '0';
        checkBinaryToOctal(text);
        break;
    case 2:
        checkBinaryToOctal(text);
        break;
    case 3:
        checkOctalToBinary(text);
        break;
    case 4:
        checkBinaryToDecimal(text);
        break;
    default: {
        const std::size_t split = text.find('\xff');
        checkAddDecimal(text.substr(0, split),
                        split == std::string::npos ? std::string() : text.substr(split + 1));
        break;
    }
    }
    return 0;
}
