// SPDX-License-Identifier: MIT
#include "exchange.h"

#include "conv.h"

#include <cstdint>

namespace pair {

namespace {

// Every plain number is this much above its checksum and body.
constexpr int plainOffset = 3000000;
constexpr int checksumWeight = 100000;

} // namespace

void Exchange::zwb13() {
    int half = 0;
    do {
        half = random_.below(10000);
    } while (half < 1000);
    ownHalf = half;
}

void Exchange::zwb14(const std::string& role) {
    ownHalf = role == "5" ? combinedKey(ownHalf, peerHalf) : combinedKey(peerHalf, ownHalf);
}

void Exchange::zwb11(const std::string& role) {
    zwb00();
    zwb01();
    bodyText = std::string(1, static_cast<char>('0' + noiseDigit)) + moveCode + counterText;
    const int checksum = digitSum(bodyText) + senderTag(role);
    const int plain = toolkit::strToInt(bodyText) + checksum * checksumWeight + plainOffset;
    plainText = toolkit::intToStr(plain);

    digits.convText = plainText;
    digits.sodin3();
    digits.convText = digits.workText;
    digits.sp2v8();
    // The octal digits read as a decimal number, moved by the key.
    const std::int64_t sent = std::int64_t{toolkit::strToInt(digits.workText)} + matchKey();
    digits.workText = std::to_string(sent);
}

void Exchange::zwb00() {
    msgCount = toolkit::incremented(msgCount);
    counterText = counterField(msgCount);
}

void Exchange::zwb01() {
    noiseDigit = random_.below(10);
    const char move = moveDigit.size() == 1 ? moveDigit[0] : '\0';
    moveCode = std::string(1, encodedMoveDigit(noiseDigit, move));
}

DecodeResult Exchange::zwb12(const std::string& role, int& roundNo, int& move1, int& move2) {
    msgCount = toolkit::incremented(msgCount);
    roundNo = toolkit::incremented(roundNo);

    const std::int64_t received = toolkit::strToInt(digits.workText);
    digits.workText = std::to_string(received - matchKey());
    if (digits.workText.find_first_of("89") != std::string::npos)
        return failed(DecodeResult::NotDecodable);

    digits.convText = digits.workText;
    digits.sp8v2();
    digits.convText = digits.workText;
    digits.sdva3();
    plainText = toolkit::trim(digits.workText);
    // A number equal to the key reads as zero and leaves an empty text; it
    // carries no move, like any other number the key cannot open.
    if (plainText.empty())
        return failed(DecodeResult::NotDecodable);

    // Even a ten-character received text gives at most 30 bits, so the
    // plain number fits an int.
    const int offsetPlain = toolkit::strToInt(plainText) - plainOffset;
    const int checksumField = offsetPlain / checksumWeight;
    std::string body =
        toolkit::intToStr((offsetPlain < 0 ? -offsetPlain : offsetPlain) % checksumWeight);
    body.insert(0, 5 - body.size(), '0');
    bodyText = body;
    // The sender was the other player, so their tag is expected.
    const std::string senderRole = role == "5" ? "6" : "5";
    const int expected = digitSum(bodyText) + senderTag(senderRole);
    if (checksumField != expected)
        return failed(DecodeResult::BadChecksum);

    zbwb00();
    // A code outside its column can only come from another key or a changed
    // digit; there is no move to store.
    if (decodedMove.empty())
        return failed(DecodeResult::NotDecodable);
    const int move = decodedMove[0] - '0';
    if (role == "5")
        move2 = move;
    else
        move1 = move;
    return DecodeResult::Ok;
}

void Exchange::zbwb00() {
    // The checksum passed, so the plain number has its seven digits.
    noiseDigit = plainText[2] - '0';
    moveCode = plainText.substr(3, 1);
    zwb02();
}

void Exchange::zwb02() {
    const char move = decodedMoveDigit(noiseDigit, moveCode.empty() ? '\0' : moveCode[0]);
    decodedMove = move == '\0' ? std::string() : std::string(1, move);
}

DecodeResult Exchange::failed(DecodeResult result) {
    decodeFailed = 1;
    return result;
}

} // namespace pair
