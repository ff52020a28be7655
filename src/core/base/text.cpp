// SPDX-License-Identifier: MIT
#include "text.h"

namespace core {
namespace {

// Decodes UTF-8 and builds trimming, counting and cutting on it. Decoding goes through
// characterAt, and the other functions move by the byte length it reports. That length is at least
// 1 even for a malformed byte, so their loops always advance and cuts never split a well-formed
// character.
bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

} // namespace

Utf8Character characterAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t bytes = 0;
    char32_t code = 0;
    char32_t least = 0;
    // Lead bytes 0xc0 and 0xc1 could only begin overlong forms, and those above 0xf4 only values
    // past U+10FFFF, so they are left to the last branch.
    if (lead >= 0xc2 && lead <= 0xdf) {
        bytes = 2, code = lead & 0x1f, least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        bytes = 3, code = lead & 0x0f, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        bytes = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {noCharacter, 1};
    }
    if (text.size() - at < bytes)
        return {noCharacter, 1};
    for (std::size_t i = 1; i < bytes; ++i) {
        if (!isContinuation(byte(at + i)))
            return {noCharacter, 1};
        // Each continuation byte adds six bits: 0xc3 0xa9 starts with 3 and becomes 3 * 64 + 0x29
        // = 0xe9.
        code = code << 6 | (byte(at + i) & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no characters.
    if (code < least || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
        return {noCharacter, 1};
    return {code, bytes};
}

Utf8Character characterBefore(const std::string& text, std::size_t end) {
    // A character is at most four bytes long, and no byte of one can start
    // another: the character that ends here, if any, starts within the last
    // four bytes.
    for (std::size_t bytes = 1; bytes <= 4 && bytes <= end; ++bytes) {
        const Utf8Character c = characterAt(text, end - bytes);
        // The length must match too: for "a" followed by a stray 0x80, two bytes back decodes as
        // "a", which ends one byte too early.
        if (c.code != noCharacter && c.bytes == bytes)
            return c;
    }
    return {noCharacter, 1};
}

std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        const Utf8Character c = characterAt(text, begin);
        if (c.code == noCharacter || !isBlank(c.code))
            break;
        begin += c.bytes;
    }
    while (end > begin) {
        const Utf8Character c = characterBefore(text, end);
        // characterBefore knows nothing of begin, so the length test keeps end from moving below
        // it.
        if (c.code == noCharacter || !isBlank(c.code) || c.bytes > end - begin)
            break;
        end -= c.bytes;
    }
    return text.substr(begin, end - begin);
}

std::size_t length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterAt(text, at).bytes)
        ++count;
    return count;
}

std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    for (; at < text.size() && count > 0; --count)
        at += characterAt(text, at).bytes;
    return text.substr(0, at);
}

std::string fitToBox(const std::string& text, std::size_t limit) {
    if (length(text) <= limit)
        return text;
    const std::string trimmed = trim(text);
    // With a limit of 4, " 1234 " becomes "1234", but "12345" keeps all five characters.
    return length(trimmed) <= limit ? trimmed : firstCharacters(trimmed, longestTyped);
}

} // namespace core
