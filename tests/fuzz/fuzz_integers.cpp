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
// - trim removes exactly the blanks at both ends: the control characters,
//   the space and DEL, and Unicode's spaces and invisible separators (the
//   list below, written apart from the game's), whole UTF-8 characters only;
//   the QString version does the same on UTF-16 text.

#include "conv.h"
#include "coreerrors.h"
#include "fuzzqt.h"
#include "qtconv.h"
#include "text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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
        int got = 0;
        if constexpr (std::is_same_v<Text, std::string>)
            got = core::strToInt(text);
        else
            got = toolkit::strToInt(text);
        FUZZ_CHECK(want.has_value(), "strToInt read [%s] as %d", shown(asBytes).c_str(), got);
        FUZZ_CHECK(got == *want, "strToInt read [%s] as %d, not %d", shown(asBytes).c_str(), got,
                   *want);
    } catch (const core::ConversionError& e) {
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
    const std::string got = core::intToStr(value);
    FUZZ_CHECK(got == want, "intToStr(%d) is [%s]", value, shown(got).c_str());
    const QString gotQ = toolkit::intToQString(value);
    FUZZ_CHECK(gotQ == QString::fromStdString(want), "intToQString(%d) is [%s]", value,
               shown(gotQ).c_str());
    FUZZ_CHECK(core::strToInt(got) == value, "intToStr(%d) does not read back", value);
    FUZZ_CHECK(toolkit::strToInt(gotQ) == value, "intToQString(%d) does not read back", value);
    const int next = core::incremented(value);
    FUZZ_CHECK(value == INT_MAX ? next == INT_MIN : next == value + 1, "incremented(%d) is %d",
               value, next);
}

// The blanks, written out apart from the game's rule.
bool blank(char32_t c) {
    static const char32_t spaces[] = {0x20,   0x7f,   0xa0,   0x1680, 0x2000, 0x2001,
                                      0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                      0x2008, 0x2009, 0x200a, 0x200b, 0x2028, 0x2029,
                                      0x202f, 0x205f, 0x2060, 0x3000, 0xfeff};
    return c < 0x20 || std::find(std::begin(spaces), std::end(spaces), c) != std::end(spaces);
}

// Trims text as a list of characters: surrogate pairs joined, a lone
// surrogate a character of its own (and no blank).
QString trimmedCharacters(const QString& text) {
    std::vector<std::pair<qsizetype, char32_t>> characters; // start and code
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            characters.emplace_back(i, QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            characters.emplace_back(i, text[i].unicode());
        }
    }
    std::size_t b = 0, e = characters.size();
    while (b < e && blank(characters[b].second))
        ++b;
    while (e > b && blank(characters[e - 1].second))
        --e;
    if (b == e)
        return {};
    const qsizetype from = characters[b].first;
    const qsizetype to = e < characters.size() ? characters[e].first : text.size();
    return text.mid(from, to - from);
}

void checkTrim(const std::string& bytes) {
    const std::string got = core::trim(bytes);
    const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (decoded.toStdString() == bytes) {
        // Well-formed UTF-8: the same as trimming its characters.
        const std::string want = trimmedCharacters(decoded).toStdString();
        FUZZ_CHECK(got == want, "trim of [%s] is [%s], not [%s]", shown(bytes).c_str(),
                   shown(got).c_str(), shown(want).c_str());
    } else {
        // Anything else: a part of the bytes, with only whole blank
        // characters around it.
        std::size_t at = 0;
        bool found = false;
        for (; !found && at + got.size() <= bytes.size(); ++at) {
            if (bytes.compare(at, got.size(), got) != 0)
                continue;
            const std::string before = bytes.substr(0, at);
            const std::string after = bytes.substr(at + got.size());
            const QString b = QString::fromUtf8(before.data(), qsizetype(before.size()));
            const QString a = QString::fromUtf8(after.data(), qsizetype(after.size()));
            found = b.toStdString() == before && a.toStdString() == after &&
                    trimmedCharacters(b).isEmpty() && trimmedCharacters(a).isEmpty();
        }
        FUZZ_CHECK(found, "trim of [%s] is [%s], which is no part of it between blanks",
                   shown(bytes).c_str(), shown(got).c_str());
    }

    // The QString version: the bytes taken as UTF-8, and taken pairwise as
    // UTF-16 units (lone surrogates included).
    QString units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    for (const QString& text : {decoded, units}) {
        const QString wantQ = trimmedCharacters(text);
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
