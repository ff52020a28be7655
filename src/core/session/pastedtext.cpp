// SPDX-License-Identifier: MIT
// The number in a text pasted or shared from a chat.
#include "pastedtext.h"

#include "conv.h"
#include "fairplay.h"
#include "text.h"

#include <cstddef>
#include <vector>

namespace pair {
namespace {

// Stands for every character of an address: no digit, no blank, no joiner.
constexpr char32_t addressCharacter = U'a';

std::vector<char32_t> charactersOf(const std::string& text) {
    std::vector<char32_t> characters;
    // Decoding to one element per character lets numberIn look at neighbours by index, whatever
    // number of bytes each took.
    for (std::size_t at = 0; at < text.size();) {
        const core::Utf8Character c = core::characterAt(text, at);
        characters.push_back(c.code);
        at += c.bytes;
    }
    return characters;
}

// Wipes the words that are addresses.
void dropAddresses(std::vector<char32_t>& characters) {
    const auto blank = [&](std::size_t i) {
        // core::noCharacter is ruled out first, so it counts as part of a word and never cuts one.
        return characters[i] != core::noCharacter && core::isBlank(characters[i]);
    };
    for (std::size_t start = 0; start < characters.size();) {
        if (blank(start)) {
            ++start;
            continue;
        }
        std::size_t end = start;
        bool address = false;
        // The whole word is scanned before anything is wiped, since the mark may follow the
        // digits, as in 12345678@x.
        for (; end < characters.size() && !blank(end); ++end)
            address = address || characters[end] == U'/' || characters[end] == U'@';
        if (address) {
            // Overwriting instead of erasing keeps the digits on either side of an address from
            // running together into one number.
            for (std::size_t i = start; i < end; ++i)
                characters[i] = addressCharacter;
        }
        start = end;
    }
}

} // namespace

int digitsOf(Wanted wanted) {
    switch (wanted) {
    case Wanted::Half:
        return static_cast<int>(limits::halfBox);
    case Wanted::MoveNumber:
        return static_cast<int>(limits::moveDigits);
    case Wanted::FairNumber:
        break;
    }
    return fair::numberDigits;
}

std::optional<std::string> numberIn(const std::string& text, Wanted wanted) {
    std::vector<char32_t> c = charactersOf(text);
    dropAddresses(c);
    const bool groups = wanted == Wanted::FairNumber;
    const std::size_t digits = static_cast<std::size_t>(digitsOf(wanted));
    const std::size_t n = c.size();
    // The bounds check lets the joiner test below ask about the place after the last character.
    const auto digit = [&](std::size_t i) { return i < n && core::isDigit(c[i]); };
    // What may stand between the digits of one run.
    const auto between = [&](char32_t x) {
        // A '-' belongs to a run in fair play's numbers and is a joiner otherwise, never both.
        return groups && x != core::noCharacter && (core::isBlank(x) || x == U'-');
    };
    const auto joiner = [&](char32_t x) {
        return x == U'.' || x == U',' || x == U':' || (!groups && x == U'-');
    };
    std::optional<std::string> found;
    for (std::size_t i = 0; i < n;) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::string run;
        std::size_t end = i; // just past the run's last digit
        // j may run on over trailing blanks or dashes, but end moves only at a digit, so the
        // joiner test looks right behind the number.
        for (std::size_t j = i; j < n && (digit(j) || between(c[j])); ++j) {
            if (digit(j)) {
                run.push_back(static_cast<char>(c[j]));
                end = j + 1;
            }
        }
        // In 12.34567890 the second run has eight digits but is dropped for the "2." before it,
        // while 12345678. at the end of a sentence still counts. The start >= 2 test keeps the
        // index from wrapping below zero.
        const bool joinedBefore = start >= 2 && joiner(c[start - 1]) && digit(start - 2);
        const bool joinedAfter = end < n && joiner(c[end]) && digit(end + 1);
        // Each later match overwrites found, which makes the last one win.
        if (!joinedBefore && !joinedAfter && run.size() == digits)
            found = groups ? fair::grouped(run) : run;
        // The scan goes on behind the whole run, so nine digits are never tried again as their
        // last eight.
        i = end;
    }
    return found;
}

std::string pageAddress(const std::string& url) {
    // With neither mark present find_first_of gives npos, and substr then keeps the whole address.
    return url.substr(0, url.find_first_of("?#"));
}

} // namespace pair
