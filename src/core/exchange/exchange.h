// SPDX-License-Identifier: MIT
#pragma once

#include "codec.h"
#include "matchkey.h"
#include "moves.h"
#include "random.h"

#include <string>

namespace pair {

// What one pairtoss copy keeps for the exchange with the other copy: its key
// half, the other player's half and the match key, and the message counter.
// Each copy owns one; nothing is shared between two of them but what the
// caller passes in.
//
// A message travels as an eight-digit number. Its plain number is
// 3,000,000 + checksum × 100,000 + body, where the body is five digits: the
// noise digit, the move hidden behind it (encodedMoveDigit) and the
// substituted counter field of the sender's message count (counterField);
// the checksum is the body's digit sum plus the sender's tag. The plain
// number's octal digits, read as a decimal number, plus the match key, are
// what the player sends.
//
// Any role but Player1 builds and reads messages as Player 2.
class Exchange {
public:
    explicit Exchange(core::Random& random) : random_(random) {}

    int ownHalf = 0;  // this copy's key half as drawn (or set by the caller)
    int peerHalf = 0; // the other player's half as typed
    int key = 0;      // the match key, once combineKey has run
    int msgCount = 0; // messages built or read; never reset

    // The plain number, in decimal, of the latest message built, or of the
    // latest one read once the key has opened it; empty when reading stopped
    // before. Kept for inspection only: nothing decides by it.
    std::string lastPlainNumber;

    // Draws ownHalf uniformly from 1000..9999, for the player to send.
    void drawOwnHalf();

    // key := the combined key of both halves, Player 1's half first, so both
    // copies of a match get the same key. Throws std::out_of_range for a half
    // outside -999..9999, leaving key as it was.
    void combineKey(rules::Role self);

    // Counts the message in msgCount, draws the noise digit, and returns the
    // eight-digit number that carries move from self. Throws
    // std::invalid_argument when move is not a move (after counting and
    // drawing).
    std::string encodeMove(rules::Role self, rules::Move move);

    // Checks and reads the trimmed digits the other player sent, counting
    // them in msgCount whatever comes of it. On Ok their move goes to move,
    // which is left untouched otherwise. An empty or unconvertible text
    // throws core::ConversionError, as the integer conversion does.
    DecodeResult decodeReceived(rules::Role self, const std::string& digits, rules::Move& move);

private:
    core::Random& random_;
};

} // namespace pair
