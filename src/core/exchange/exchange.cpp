// SPDX-License-Identifier: MIT
#include "exchange.h"

#include "conv.h"
#include "digitstrings.h"

#include <cstdint>

namespace pair {

namespace {

// Every plain number is this much above its checksum and body.
constexpr int plainOffset = 3000000;
constexpr int checksumWeight = 100000;

// The sender of what a copy receives: the other side, with a copy of no role
// counted as Player 2.
rules::Role senderTo(rules::Role self) {
    return self == rules::Role::Player1 ? rules::Role::Player2 : rules::Role::Player1;
}

} // namespace

void Exchange::drawOwnHalf() {
    int half = 0;
    do {
        half = random_.below(10000);
    } while (half < 1000);
    ownHalf = half;
}

void Exchange::combineKey(rules::Role self) {
    key = self == rules::Role::Player1 ? combinedKey(ownHalf, peerHalf)
                                       : combinedKey(peerHalf, ownHalf);
}

std::string Exchange::encodeMove(rules::Role self, rules::Move move) {
    msgCount = core::incremented(msgCount);
    lastPlainNumber.clear();
    const std::string counter = counterField(msgCount);
    const int noiseDigit = random_.below(10);
    const char moveCode = encodedMoveDigit(noiseDigit, move);

    const std::string body =
        std::string(1, static_cast<char>('0' + noiseDigit)) + moveCode + counter;
    const int checksum = digitSum(body) + senderTag(self);
    const int plain = core::strToInt(body) + checksum * checksumWeight + plainOffset;
    lastPlainNumber = core::intToStr(plain);

    const std::string octal = binaryToOctal(decimalToBinary(lastPlainNumber));
    // The octal digits read as a decimal number, moved by the key.
    return std::to_string(std::int64_t{core::strToInt(octal)} + key);
}

DecodeResult Exchange::decodeReceived(rules::Role self, const std::string& digits,
                                      rules::Move& move) {
    msgCount = core::incremented(msgCount);
    lastPlainNumber.clear();

    const std::int64_t received = core::strToInt(digits);
    const std::string opened = std::to_string(received - key);
    if (opened.find_first_of("89") != std::string::npos)
        return DecodeResult::NotDecodable;

    // A number equal to the key reads as zero and leaves an empty text; it
    // carries no move, like any other number the key cannot open.
    const std::string plain = binaryToDecimal(octalToBinary(opened));
    if (plain.empty())
        return DecodeResult::NotDecodable;
    lastPlainNumber = plain;

    // Even a ten-character received text gives at most 30 bits, so the
    // plain number fits an int.
    const int offsetPlain = core::strToInt(plain) - plainOffset;
    const int checksumField = offsetPlain / checksumWeight;
    std::string body =
        core::intToStr((offsetPlain < 0 ? -offsetPlain : offsetPlain) % checksumWeight);
    body.insert(0, 5 - body.size(), '0');
    if (checksumField != digitSum(body) + senderTag(senderTo(self)))
        return DecodeResult::BadChecksum;

    // The checksum passed, so the plain number has its seven digits: two of
    // offset and checksum, then the noise digit and the move code.
    const rules::Move decoded = decodedMove(plain[2] - '0', plain[3]);
    // A code outside its column can only come from another key or a changed
    // digit; there is no move to store.
    if (decoded == rules::Move::None)
        return DecodeResult::NotDecodable;
    move = decoded;
    return DecodeResult::Ok;
}

} // namespace pair
