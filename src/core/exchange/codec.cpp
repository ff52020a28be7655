// SPDX-License-Identifier: MIT
#include "codec.h"

#include "conv.h"

#include <stdexcept>

namespace pair {

// Supplies the digit-level steps from which Exchange builds and checks a message number. A noise
// digit picks a class, and the class picks the column that encodedMoveDigit writes through and
// decodedMove searches, so the two undo each other. The counter field and the digit sum with the
// sender's tag then tie the number to its place and its sender. No state is kept here.
int senderTag(rules::Role sender) {
    return sender == rules::Role::Player1 ? 3 : 2;
}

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

std::string counterField(int count) {
    std::string text = core::intToStr(count);
    // A sign can only appear once the count has wrapped past 2^31 messages.
    if (text[0] == '-')
        text.erase(0, 1);
    while (text.size() < 3)
        text.insert(0, 1, '0');
    // Longer counts keep their leading digits: 1234 becomes "123".
    text.resize(3);
    // Each position has its own substitution, so count 7, padded to "007", becomes "746".
    for (std::size_t i = 0; i < 3; ++i)
        text[i] = counterPermutations[i][static_cast<std::size_t>(text[i] - '0')];
    return text;
}

char encodedMoveDigit(int noiseDigit, rules::Move move) {
    const int noiseClass = noiseClassOf(noiseDigit);
    if (noiseClass < 0 || !rules::isMove(move))
        throw std::invalid_argument("no move to encode");
    // Noise digit 5 lies in class 1, whose column is "058", so a move with digit 2 is carried as
    // '5'.
    return moveColumns[static_cast<std::size_t>(noiseClass)]
                      [static_cast<std::size_t>(rules::digitOf(move) - 1)];
}

rules::Move decodedMove(int noiseDigit, char encoded) {
    const int noiseClass = noiseClassOf(noiseDigit);
    if (noiseClass < 0)
        return rules::Move::None;
    // The index in the column is the move's digit less one: '5' in "058" is at 1, giving digit 2.
    const std::size_t position = moveColumns[static_cast<std::size_t>(noiseClass)].find(encoded);
    return position == std::string_view::npos ? rules::Move::None
                                              : rules::moveForDigit(static_cast<int>(position) + 1);
}

int digitSum(const std::string& digits) {
    int sum = 0;
    for (char c : digits)
        sum += c - '0';
    return sum;
}

std::string decodeMessage(DecodeResult result, const texts::Language& language) {
    switch (result) {
    case DecodeResult::NotDecodable:
        return texts::tr(language, "pairtoss", "число не расшифровывается! конец игры!");
    case DecodeResult::BadChecksum:
        return texts::tr(language, "pairtoss", "неверная контрольная сумма! конец игры!");
    case DecodeResult::Ok:
        break;
    }
    return {};
}

} // namespace pair
