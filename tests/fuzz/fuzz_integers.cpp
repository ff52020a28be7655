// SPDX-License-Identifier: MIT
// The integer conversions and trim, for std::string and for QString,
// against std::from_chars and std::to_chars with the same rules.
//
// Input: the text to convert and trim; its first four bytes also give a
// value to write out. Promises checked:
// - strToInt reads an optional sign and decimal digits, nothing else, within
//   the 32-bit range, and gives the value std::from_chars gives; it refuses
//   everything else with a ConversionError whose message holds the text
//   whole (a NUL character included), and with nothing else;
// - intToStr and intToQString write what std::to_chars writes, and
//   strToInt reads it back; incremented() wraps round only at the top;
// - trim removes exactly the characters up to the blank and DEL at both
//   ends.

#include "conv.h"
#include "errors.h"
#include "fuzzqt.h"
#include "qtconv.h"

#include <charconv>
#include <climits>
#include <exception>
#include <optional>
#include <string>

namespace {

using fuzzcheck::shown;

// The value the rules allow for text, or nothing.
std::optional<int> expectedValue(const std::string& text) {
    std::string digits = text;
    // from_chars takes a minus sign but no plus sign.
    if (!digits.empty() && digits[0] == '+') {
        digits.erase(0, 1);
        if (digits.empty() || digits[0] == '-')
            return std::nullopt;
    }
    if (digits.empty() || digits == "-")
        return std::nullopt;
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, 10);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

template <class Text> void checkStrToInt(const Text& text, const std::string& asBytes) {
    const std::optional<int> want = expectedValue(asBytes);
    try {
        const int got = toolkit::strToInt(text);
        FUZZ_CHECK(want.has_value(), "strToInt read [%s] as %d", shown(asBytes).c_str(), got);
        FUZZ_CHECK(got == *want, "strToInt read [%s] as %d, not %d", shown(asBytes).c_str(), got,
                   *want);
    } catch (const toolkit::ConversionError& e) {
        FUZZ_CHECK(!want.has_value(), "strToInt refused [%s], which is %d", shown(asBytes).c_str(),
                   want.value_or(0));
        FUZZ_CHECK(e.message().find(asBytes) != std::string::npos,
                   "the message [%s] does not hold the text [%s] whole", shown(e.message()).c_str(),
                   shown(asBytes).c_str());
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "strToInt of [%s] threw something else: %s", shown(asBytes).c_str(),
                   e.what());
    }
}

void checkWritten(int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    FUZZ_CHECK(error == std::errc(), "to_chars failed");
    const std::string want(buffer, end);
    const std::string got = toolkit::intToStr(value);
    FUZZ_CHECK(got == want, "intToStr(%d) is [%s]", value, shown(got).c_str());
    const QString gotQ = toolkit::intToQString(value);
    FUZZ_CHECK(gotQ == QString::fromStdString(want), "intToQString(%d) is [%s]", value,
               shown(gotQ).c_str());
    FUZZ_CHECK(toolkit::strToInt(got) == value, "intToStr(%d) does not read back", value);
    FUZZ_CHECK(toolkit::strToInt(gotQ) == value, "intToQString(%d) does not read back", value);
    const int next = toolkit::incremented(value);
    FUZZ_CHECK(value == INT_MAX ? next == INT_MIN : next == value + 1, "incremented(%d) is %d",
               value, next);
}

void checkTrim(const std::string& bytes) {
    const std::string got = toolkit::trim(bytes);
    // The blank and the control characters, DEL included; no others.
    static const std::string dropped("\0\1\2\3\4\5\6\7\10\11\12\13\14\15"
                                     "\16\17\20\21\22\23\24\25\26\27"
                                     "\30\31\32\33\34\35\36\37 \177",
                                     34);
    const std::size_t begin = bytes.find_first_not_of(dropped);
    std::string want;
    if (begin != std::string::npos)
        want = bytes.substr(begin, bytes.find_last_not_of(dropped) + 1 - begin);
    FUZZ_CHECK(got == want, "trim of [%s] is [%s], not [%s]", shown(bytes).c_str(),
               shown(got).c_str(), shown(want).c_str());

    // The QString version works on UTF-16 units: the bytes taken as UTF-8,
    // and taken pairwise as units (lone surrogates included).
    const QString utf8 = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    for (const QString& text : {utf8, units}) {
        const auto unit = [](const QString& t, qsizetype i) -> unsigned { return t[i].unicode(); };
        qsizetype b = 0, e = text.size();
        const auto isDropped = [&](qsizetype i) {
            return unit(text, i) <= 0x20 || unit(text, i) == 0x7f;
        };
        while (b < e && isDropped(b))
            ++b;
        while (e > b && isDropped(e - 1))
            --e;
        const QString wantQ = text.mid(b, e - b);
        const QString gotQ = toolkit::trim(text);
        FUZZ_CHECK(gotQ == wantQ, "trim of the QString [%s] is [%s]", shown(text).c_str(),
                   shown(gotQ).c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkStrToInt(bytes, bytes);

    // The QString version reads the text's UTF-8 form.
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    checkStrToInt(text, text.toStdString());
    QString units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    checkStrToInt(units, units.toStdString());

    fuzzcheck::Bytes input(data, size);
    checkWritten(static_cast<int>(input.u32()));
    checkTrim(bytes);
    return 0;
}
