// SPDX-License-Identifier: MIT
// Reading a received number: Exchange::decodeReceived on the text of the
// receive box.
//
// Input: two bytes for the match key (0..9999), a byte of flags (this copy's
// role, a move, how far the message counter has gone), then the received
// text. Promises checked:
// - the number is either taken, with the other player's move stored as a
//   move, or refused with the move left as it was and a message to show;
//   the message counter counts it either way;
// - only core::ConversionError escapes, and only for a text that is not a
//   plain digit string the integer conversion reads;
// - a number that encodeMove builds with the same key decodes back to its
//   move on the other player's copy, and is refused when given back to its
//   sender.

#include "codec.h"
#include "conv.h"
#include "coreerrors.h"
#include "exchange.h"
#include "fuzzcheck.h"

#include <climits>
#include <exception>
#include <string>

namespace {

using fuzzcheck::shown;
using pair::DecodeResult;
using pair::Exchange;
using rules::Move;
using rules::Role;

// A value no reading ever stores, to see that a refused number leaves the
// caller's move alone.
const Move unset = static_cast<Move>(-7);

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
    Move move = unset;
};

// Reads text on a copy of the given role and key, checking what must hold
// whatever the text.
Outcome receive(Role role, int key, int msgCount, const std::string& text) {
    core::Random random;
    Exchange exchange(random);
    exchange.key = key;
    exchange.msgCount = msgCount;
    Outcome out;
    try {
        out.result = exchange.decodeReceived(role, text, out.move);
    } catch (const core::ConversionError& e) {
        FUZZ_CHECK(!plainReadableDigits(text),
                   "the plain digit string [%s] was refused with a conversion error: %s",
                   shown(text).c_str(), shown(e.message()).c_str());
        out.threw = true;
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "reading [%s] threw something else than a conversion error: %s",
                   shown(text).c_str(), e.what());
    }
    FUZZ_CHECK(exchange.msgCount == core::incremented(msgCount),
               "the message counter went from %d to %d", msgCount, exchange.msgCount);
    FUZZ_CHECK(exchange.key == key, "reading [%s] changed the key from %d to %d",
               shown(text).c_str(), key, exchange.key);
    if (out.threw) {
        FUZZ_CHECK(out.move == unset, "a text that threw stored the move %d",
                   rules::digitOf(out.move));
        return out;
    }

    if (out.result == DecodeResult::Ok) {
        FUZZ_CHECK(rules::isMove(out.move), "the number [%s] was taken with the move %d",
                   shown(text).c_str(), rules::digitOf(out.move));
        FUZZ_CHECK(pair::decodeMessage(out.result).empty(), "a taken number has a message");
    } else {
        FUZZ_CHECK(out.move == unset, "a refused number stored the move %d",
                   rules::digitOf(out.move));
        FUZZ_CHECK(!pair::decodeMessage(out.result).empty(), "a refused number has no message");
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::Bytes input(data, size);
    const int key = input.u16() % 10000;
    const std::uint8_t flags = input.u8();
    const Role role = (flags & 1) ? Role::Player1 : Role::Player2;
    const Role senderRole = rules::otherRole(role);
    const Move move = rules::moveForDigit(1 + (flags >> 1 & 3) % 3);
    // Counters early in a match, or about to wrap round after 2^31 messages.
    const int counterBase = (flags & 0x80) ? INT_MAX - 3 : 0;
    int msgCount = counterBase;
    for (int i = flags >> 3 & 0xf; i > 0; --i)
        msgCount = core::incremented(msgCount);
    const std::string text = input.rest();

    receive(role, key, msgCount, text);

    // A number built with the same key: taken by the other copy with its
    // move, refused by a copy of the sender's own role.
    core::Random senderRandom;
    senderRandom.seed(fuzzcheck::hashOf(data, size));
    Exchange sender(senderRandom);
    sender.key = key;
    sender.msgCount = core::incremented(msgCount);
    std::string number;
    try {
        number = sender.encodeMove(senderRole, move);
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "building a number for move %d with key %d threw: %s",
                   rules::digitOf(move), key, e.what());
    }
    FUZZ_CHECK(number.size() == 8 && number.find_first_not_of("0123456789") == std::string::npos,
               "the number built for key %d is [%s], not eight digits", key, shown(number).c_str());
    const Outcome taken = receive(role, key, msgCount, number);
    FUZZ_CHECK(!taken.threw && taken.result == DecodeResult::Ok,
               "the number %s (key %d, move %d, from Player %d) was refused", number.c_str(), key,
               rules::digitOf(move), senderRole == Role::Player1 ? 1 : 2);
    FUZZ_CHECK(taken.move == move, "the number %s carries move %d but reads as %d", number.c_str(),
               rules::digitOf(move), rules::digitOf(taken.move));
    const Outcome back = receive(senderRole, key, msgCount, number);
    FUZZ_CHECK(!back.threw && back.result != DecodeResult::Ok,
               "the number %s given back to its sender was taken", number.c_str());
    return 0;
}
