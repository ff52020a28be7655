// SPDX-License-Identifier: MIT
// Reading a received number: Exchange::zwb12 on the text of the receive box.
//
// Input: two bytes for the match key (0..9999), a byte of flags (this copy's
// role, a move, how far the message counters have gone), then the received
// text. Promises checked:
// - the number is either taken, with the other player's move stored in 1..3
//   in the right place and nothing else changed, or refused with
//   decodeFailed set and a message to show; both counters count it either
//   way;
// - only toolkit::ConversionError escapes, and only for a text that is not a
//   plain digit string the integer conversion reads;
// - a number that zwb11 builds with the same key decodes back to its move on
//   the other player's copy, and is refused when given back to its sender.

#include "codec.h"
#include "conv.h"
#include "errors.h"
#include "exchange.h"
#include "fuzzcheck.h"

#include <climits>
#include <exception>
#include <string>

namespace {

using fuzzcheck::shown;
using pair::DecodeResult;
using pair::Exchange;

constexpr int unset = -7;

// A text that strToInt reads: decimal digits only, no sign, at most INT_MAX.
bool plainReadableDigits(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos)
        return true;
    const std::string significant = text.substr(first);
    return significant.size() < 10 || (significant.size() == 10 && significant <= "2147483647");
}

struct Outcome {
    bool threw = false;
    DecodeResult result = DecodeResult::Ok;
    int move1 = unset, move2 = unset;
};

// Reads text on a copy of the given role and key, checking what must hold
// whatever the text.
Outcome receive(const std::string& role, int key, int msgCount, int roundNo,
                const std::string& text) {
    toolkit::Random random;
    Exchange exchange(random);
    exchange.ownHalf = key;
    exchange.msgCount = msgCount;
    exchange.digits.workText = text;
    Outcome out;
    int round = roundNo;
    try {
        out.result = exchange.zwb12(role, round, out.move1, out.move2);
    } catch (const toolkit::ConversionError& e) {
        FUZZ_CHECK(!plainReadableDigits(text),
                   "the plain digit string [%s] was refused with a conversion error: %s",
                   shown(text).c_str(), shown(e.message()).c_str());
        out.threw = true;
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "reading [%s] threw something else than a conversion error: %s",
                   shown(text).c_str(), e.what());
    }
    FUZZ_CHECK(exchange.msgCount == toolkit::incremented(msgCount),
               "the message counter went from %d to %d", msgCount, exchange.msgCount);
    FUZZ_CHECK(round == toolkit::incremented(roundNo), "the round counter went from %d to %d",
               roundNo, round);
    if (out.threw)
        return out;

    const bool player1 = role == "5";
    int& stored = player1 ? out.move2 : out.move1;
    const int other = player1 ? out.move1 : out.move2;
    FUZZ_CHECK(other == unset, "reading [%s] changed this player's own move to %d",
               shown(text).c_str(), other);
    if (out.result == DecodeResult::Ok) {
        FUZZ_CHECK(exchange.decodeFailed == 0, "a taken number set decodeFailed");
        FUZZ_CHECK(stored >= 1 && stored <= 3, "the number [%s] was taken with the move %d",
                   shown(text).c_str(), stored);
        FUZZ_CHECK(pair::decodeMessage(out.result).empty(), "a taken number has a message");
    } else {
        FUZZ_CHECK(exchange.decodeFailed == 1, "a refused number left decodeFailed at %d",
                   exchange.decodeFailed);
        FUZZ_CHECK(stored == unset, "a refused number stored the move %d", stored);
        FUZZ_CHECK(!pair::decodeMessage(out.result).empty(), "a refused number has no message");
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::Bytes input(data, size);
    const int key = input.u16() % 10000;
    const std::uint8_t flags = input.u8();
    const std::string role = (flags & 1) ? "5" : "6";
    const std::string senderRole = (flags & 1) ? "6" : "5";
    const int move = 1 + (flags >> 1 & 3) % 3;
    // Counters early in a match, or about to wrap round after 2^31 messages.
    const int counterBase = (flags & 0x80) ? INT_MAX - 3 : 0;
    int msgCount = counterBase;
    for (int i = flags >> 3 & 0xf; i > 0; --i)
        msgCount = toolkit::incremented(msgCount);
    const std::string text = input.rest();

    receive(role, key, msgCount, counterBase, text);

    // A number built with the same key: taken by the other copy with its
    // move, refused by a copy of the sender's own role.
    toolkit::Random senderRandom;
    senderRandom.seed(fuzzcheck::hashOf(data, size));
    Exchange sender(senderRandom);
    sender.ownHalf = key;
    sender.msgCount = toolkit::incremented(msgCount);
    sender.moveDigit = std::string(1, static_cast<char>('0' + move));
    try {
        sender.zwb11(senderRole);
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "building a number for move %d with key %d threw: %s", move, key,
                   e.what());
    }
    const std::string number = sender.digits.workText;
    FUZZ_CHECK(number.size() == 8 && number.find_first_not_of("0123456789") == std::string::npos,
               "the number built for key %d is [%s], not eight digits", key, shown(number).c_str());
    const Outcome taken = receive(role, key, msgCount, counterBase, number);
    FUZZ_CHECK(!taken.threw && taken.result == DecodeResult::Ok,
               "the number %s (key %d, move %d, from role %s) was refused", number.c_str(), key,
               move, senderRole.c_str());
    FUZZ_CHECK((role == "5" ? taken.move2 : taken.move1) == move,
               "the number %s carries move %d but reads as %d", number.c_str(), move,
               role == "5" ? taken.move2 : taken.move1);
    const Outcome back = receive(senderRole, key, msgCount, counterBase, number);
    FUZZ_CHECK(!back.threw && back.result != DecodeResult::Ok,
               "the number %s given back to its sender was taken", number.c_str());
    return 0;
}
