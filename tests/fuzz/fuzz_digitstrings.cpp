// SPDX-License-Identifier: MIT
// The digit-string conversions of the exchange core, against arithmetic of
// their own: unsigned 128-bit integers where the values fit, and the round
// trip decimal -> binary -> octal -> binary -> decimal beyond.
//
// Input: one byte that picks the conversion, then its text; sadd5_ takes
// two texts, split at the first 0xff byte. Promises checked:
// - sodin3 and sadd5_ refuse a text that is not a decimal number (blanks and
//   control characters around it aside) with ConversionError and nothing
//   else; sp2v8, sp8v2 and sdva3 take any text without a failure;
// - the results are the exact values, without leading zeros, in the form
//   each conversion promises ("0" or the empty text for zero).

#include "conv.h"
#include "digitstrings.h"
#include "errors.h"
#include "fuzzcheck.h"

#include <exception>
#include <string>

namespace {

using fuzzcheck::shown;
using pair::DigitStrings;
using u128 = unsigned __int128;

// At most 38 decimal digits fit (10^38 < 2^128); a sum of two such
// values still fits.
constexpr std::size_t maxDecimalDigits = 38;
constexpr std::size_t maxBits = 127;

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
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
    } catch (const toolkit::ConversionError& e) {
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

// Binary digits back to decimal through the octal pair and sdva3, each step
// checked for its form.
std::string binaryToDecimalByOctal(const std::string& bits) {
    DigitStrings d;
    d.convText = bits;
    mustNotThrow("sp2v8", bits, [&] { d.sp2v8(); });
    const std::string octal = d.workText;
    FUZZ_CHECK(octal.find_first_not_of("01234567") == std::string::npos &&
                   (octal.empty() || octal[0] != '0') && d.convText == octal,
               "sp2v8 of %s gave [%s] / [%s]", bits.c_str(), shown(octal).c_str(),
               shown(d.convText).c_str());
    d.convText = octal;
    mustNotThrow("sp8v2", octal, [&] { d.sp8v2(); });
    FUZZ_CHECK(d.workText == withoutLeadingZeros(bits), "binary %s -> octal %s -> binary %s",
               bits.c_str(), octal.c_str(), d.workText.c_str());
    d.convText = d.workText;
    mustNotThrow("sdva3", d.convText, [&] { d.sdva3(); });
    FUZZ_CHECK(d.convText == d.workText, "sdva3 left [%s] and [%s]", shown(d.convText).c_str(),
               shown(d.workText).c_str());
    return d.workText;
}

void checkSodin3(const std::string& text) {
    const std::string value = trimmed(text);
    DigitStrings d;
    d.convText = text;
    if (!refusesWhen(!isDecimal(value), "sodin3", text, [&] { d.sodin3(); }))
        return;
    const std::string bits = d.workText;
    FUZZ_CHECK(d.convText == bits, "sodin3 left [%s] and [%s]", shown(d.convText).c_str(),
               shown(bits).c_str());
    const std::string decimal = withoutLeadingZeros(value);
    FUZZ_CHECK(bits.find_first_not_of("01") == std::string::npos && !bits.empty() &&
                   (bits == "0" || bits[0] == '1') && (bits == "0") == decimal.empty(),
               "sodin3 of %s gave [%s]", value.c_str(), shown(bits).c_str());
    if (decimal.size() <= maxDecimalDigits) {
        const std::string want = decimal.empty() ? "0" : inBase(fromDecimal(decimal), 2);
        FUZZ_CHECK(bits == want, "sodin3 of %s gave %s, not %s", value.c_str(), bits.c_str(),
                   want.c_str());
    }
    const std::string back = binaryToDecimalByOctal(bits);
    FUZZ_CHECK(back == decimal, "decimal %s came back as %s", value.c_str(), back.c_str());
}

void checkSp2v8(const std::string& text) {
    DigitStrings d;
    d.convText = text;
    mustNotThrow("sp2v8", text, [&] { d.sp2v8(); });
    if (text.find_first_not_of("01") != std::string::npos)
        return;
    const std::string bits = withoutLeadingZeros(text);
    FUZZ_CHECK(d.convText == d.workText && (d.workText.empty() || d.workText[0] != '0'),
               "sp2v8 of %s left [%s] and [%s]", text.c_str(), shown(d.convText).c_str(),
               shown(d.workText).c_str());
    if (bits.size() <= maxBits) {
        u128 value = 0;
        for (const char c : bits)
            value = value * 2 + static_cast<unsigned>(c - '0');
        FUZZ_CHECK(d.workText == inBase(value, 8), "sp2v8 of %s gave %s, not %s", text.c_str(),
                   d.workText.c_str(), inBase(value, 8).c_str());
    }
    DigitStrings back;
    back.convText = d.workText;
    mustNotThrow("sp8v2", d.workText, [&] { back.sp8v2(); });
    FUZZ_CHECK(back.workText == bits, "binary %s -> octal %s -> binary %s", text.c_str(),
               d.workText.c_str(), back.workText.c_str());
}

void checkSp8v2(const std::string& text) {
    static const char* const groups[] = {"000", "001", "010", "011", "100", "101", "110", "111"};
    std::string bits;
    for (const char c : text)
        if (c >= '0' && c <= '7')
            bits += groups[c - '0'];
    DigitStrings d;
    d.convText = text;
    mustNotThrow("sp8v2", text, [&] { d.sp8v2(); });
    FUZZ_CHECK(d.convText == bits && d.workText == withoutLeadingZeros(bits),
               "sp8v2 of [%s] left [%s] and [%s], not %s", shown(text).c_str(),
               shown(d.convText).c_str(), shown(d.workText).c_str(), bits.c_str());
}

void checkSdva3(const std::string& text) {
    std::string bits = trimmed(text);
    for (char& c : bits)
        c = c == '0' ? '0' : '1';
    bits = withoutLeadingZeros(bits);
    DigitStrings d;
    d.convText = text;
    mustNotThrow("sdva3", text, [&] { d.sdva3(); });
    FUZZ_CHECK(d.convText == d.workText && (d.workText.empty() || isDecimal(d.workText)) &&
                   (d.workText.empty() || d.workText[0] != '0'),
               "sdva3 of [%s] left [%s] and [%s]", shown(text).c_str(), shown(d.convText).c_str(),
               shown(d.workText).c_str());
    if (bits.size() <= maxBits) {
        u128 value = 0;
        for (const char c : bits)
            value = value * 2 + static_cast<unsigned>(c - '0');
        FUZZ_CHECK(d.workText == inBase(value, 10), "sdva3 of bits %s gave %s, not %s",
                   bits.c_str(), d.workText.c_str(), inBase(value, 10).c_str());
    } else {
        // Back to binary: the same bits.
        DigitStrings back;
        back.convText = d.workText;
        mustNotThrow("sodin3", d.workText, [&] { back.sodin3(); });
        FUZZ_CHECK(back.workText == bits, "bits %s -> decimal %s -> bits %s", bits.c_str(),
                   d.workText.c_str(), back.workText.c_str());
    }
}

void checkSadd5(const std::string& a, const std::string& b) {
    const std::string ta = trimmed(a), tb = trimmed(b);
    const bool refused = (!ta.empty() && !isDecimal(ta)) || (!tb.empty() && !isDecimal(tb));
    DigitStrings d;
    d.convText = a;
    d.addText = b;
    const std::string both = a + "] + [" + b;
    if (!refusesWhen(refused, "sadd5_", both, [&] { d.sadd5_(); }))
        return;
    FUZZ_CHECK(d.convText == ta && d.addText == tb, "sadd5_ left the addends [%s] and [%s]",
               shown(d.convText).c_str(), shown(d.addText).c_str());
    const std::string sum = d.sumText;
    FUZZ_CHECK((sum.empty() || (isDecimal(sum) && sum[0] != '0')), "sadd5_ gave [%s]",
               shown(sum).c_str());
    const std::string za = withoutLeadingZeros(ta), zb = withoutLeadingZeros(tb);
    if (za.size() <= maxDecimalDigits && zb.size() <= maxDecimalDigits) {
        const std::string want = inBase(fromDecimal(za) + fromDecimal(zb), 10);
        FUZZ_CHECK(sum == want, "%s + %s gave %s, not %s", ta.c_str(), tb.c_str(), sum.c_str(),
                   want.c_str());
    }
    // The other way round gives the same; with nothing added the value stays.
    DigitStrings swapped;
    swapped.convText = b;
    swapped.addText = a;
    mustNotThrow("sadd5_", both, [&] { swapped.sadd5_(); });
    FUZZ_CHECK(swapped.sumText == sum, "%s + %s gave %s, the other way round %s", ta.c_str(),
               tb.c_str(), sum.c_str(), swapped.sumText.c_str());
    DigitStrings alone;
    alone.convText = a;
    alone.addText = "";
    mustNotThrow("sadd5_", a, [&] { alone.sadd5_(); });
    FUZZ_CHECK(alone.sumText == za, "%s + nothing gave %s", ta.c_str(), alone.sumText.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::Bytes input(data, size);
    const std::uint8_t which = input.u8();
    std::string text = input.rest();
    switch (which % 6) {
    case 0:
        checkSodin3(text);
        break;
    case 1:
        // Binary texts mostly: one bit of every byte.
        for (char& c : text)
            c = (c & 1) ? '1' : '0';
        checkSp2v8(text);
        break;
    case 2:
        checkSp2v8(text);
        break;
    case 3:
        checkSp8v2(text);
        break;
    case 4:
        checkSdva3(text);
        break;
    default: {
        const std::size_t split = text.find('\xff');
        checkSadd5(text.substr(0, split),
                   split == std::string::npos ? std::string() : text.substr(split + 1));
        break;
    }
    }
    return 0;
}
