// SPDX-License-Identifier: MIT
#include "codec.h"

#include "conv.h"

#include <stdexcept>

namespace pair {

// Converts the parts of a classic message between plain values and their disguised digits. The
// noise digit selects a class through noiseClassOf, and that class selects the column in which a
// move digit is encoded or looked up again, so both directions need the same noise digit.
int senderTag(const std::string& role) {
    return role == "5" ? 3 : 2;
}

// The range test comes before the conversion to one character; 10 would otherwise become ':'. A
// result of -1 means no class.
int noiseClassOf(int noiseDigit) {
    if (noiseDigit < 0 || noiseDigit > 9)
        return -1;
    const char digit = static_cast<char>('0' + noiseDigit);
    for (std::size_t c = 0; c < noiseClasses.size(); ++c) {
        if (noiseClasses[c].find(digit) != std::string_view::npos)
            return static_cast<int>(c);
    }
    return -1;
}

// Pads with zeros to three digits, so 7 becomes 007, then replaces each digit through the
// permutation of its own position.
std::string counterField(int count) {
    std::string text = toolkit::intToStr(count);
    // A sign can only appear once the count has wrapped past 2^31 messages.
    if (text[0] == '-')
        text.erase(0, 1);
    while (text.size() < 3)
        text.insert(0, 1, '0');
    text.resize(3);
    for (std::size_t i = 0; i < 3; ++i)
        text[i] = counterPermutations[i][static_cast<std::size_t>(text[i] - '0')];
    return text;
}

char encodedMoveDigit(int noiseDigit, char move) {
    const int noiseClass = noiseClassOf(noiseDigit);
    if (noiseClass < 0 || move < '1' || move > '3')
        throw std::invalid_argument("no move digit to encode");
    return moveColumns[static_cast<std::size_t>(noiseClass)][static_cast<std::size_t>(move - '1')];
}

// Undoes encodedMoveDigit, but reports a bad digit as '\0' where encoding throws. Position 0 in
// the column stands for move '1'.
char decodedMoveDigit(int noiseDigit, char encoded) {
    const int noiseClass = noiseClassOf(noiseDigit);
    if (noiseClass < 0)
        return '\0';
    const std::size_t position = moveColumns[static_cast<std::size_t>(noiseClass)].find(encoded);
    return position == std::string_view::npos ? '\0' : static_cast<char>('1' + position);
}

// Expects decimal digits only, without checking: "042" gives 6, an empty string 0.
int digitSum(const std::string& digits) {
    int sum = 0;
    for (char c : digits)
        sum += c - '0';
    return sum;
}

std::string decodeMessage(DecodeResult result) {
    switch (result) {
    case DecodeResult::NotDecodable:
        return "число не расшифровывается! конец игры!";
    case DecodeResult::BadChecksum:
        return "неверная контрольная сумма! конец игры!";
    case DecodeResult::Ok:
        break;
    }
    return {};
}

} // namespace pair
