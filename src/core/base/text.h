// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// Text as the game reads what a player typed or pasted: UTF-8, counted in
// characters (code points), as the player sees them, never in bytes.
namespace core {

// Whether a character is a blank wherever typed or pasted text is read: at
// both ends of every number and half, and between the groups of fair play's
// numbers. A number copied from a chat or a mail often carries blanks the
// player cannot see; all of these count:
// - the control characters U+0000..U+001F, the space U+0020 and DEL U+007F;
// - the no-break space U+00A0, the Ogham space mark U+1680, the spaces
//   U+2000..U+200A (figure space U+2007 and thin space U+2009 among them),
//   the narrow no-break space U+202F, the medium mathematical space U+205F
//   and the ideographic space U+3000;
// - the zero-width space U+200B, the word joiner U+2060 and the byte-order
//   mark (zero-width no-break space) U+FEFF;
// - the line separator U+2028 and the paragraph separator U+2029.
constexpr bool isBlank(char32_t c) {
    return c <= 0x20 || c == 0x7f || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200b) ||
           c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x2060 || c == 0x3000 ||
           c == 0xfeff;
}

// One character of UTF-8 text: its code point and its length in bytes. A
// byte that starts no well-formed character is a character of its own,
// with no code point (noCharacter), so that no text is ever misread.
struct Utf8Character {
    char32_t code;
    std::size_t bytes;
};
inline constexpr char32_t noCharacter = 0xffffffff;
Utf8Character characterAt(const std::string& text, std::size_t at);
// The character that ends at byte end (exclusive).
Utf8Character characterBefore(const std::string& text, std::size_t end);

// The text without blanks at either end; what is between stays as it is.
std::string trim(const std::string& text);

// How many characters the text has.
std::size_t length(const std::string& text);

// The first count characters of the text.
std::string firstCharacters(const std::string& text, std::size_t count);

// What a box that takes limit characters holds after the player typed or
// pasted text into it: the text itself when it fits; otherwise it loses its
// blanks at both ends first, so that a number pasted with blanks around it
// keeps every digit. A text still too long then stays as it is, up to
// longestTyped characters, for the game to refuse as it is: a number cut
// to fit could be another number, and a slip of the finger must never end a
// match.
inline constexpr std::size_t longestTyped = 64;
std::string fitToBox(const std::string& text, std::size_t limit);

} // namespace core
