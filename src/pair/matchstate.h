// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace pair {

// A round of a fair match as one copy sees it (see docs/fair-play.md).
struct FairRound {
    std::string ownHalf;     // this copy's key half, "0000".."0999"
    std::string player1Half; // both halves as the key exchange took them
    std::string player2Half;
    int round = 0;          // the round being played, from 1
    std::string previous;   // Player 2's move number of the round before; empty in round 1
    std::string current;    // Player 2's move number of this round, once known
    std::string commitment; // Player 1's commitment to this round's pick
    char pick = '0';        // Player 1's copy: the pick it committed to
    std::string secret;     // Player 1's copy: the secret it committed with
};

// Where a match of the exchange game stands, apart from the score (the
// window's GameState) and the key and numbers (its Exchange). The match flow
// decides every step by these values, never by what a control shows: a
// desktop may rewrite a button's text, for example to add an accelerator.
struct MatchState {
    // 1 key exchange (also between matches); 2 number sent; 3 Player 1's move
    // wanted, or Player 2 waits for Player 1's number; 4 Player 2's move
    // wanted; 5 in fair play: Player 1 has the result and sends his opening,
    // Player 2 waits for it; 6 failed; 0 until start-up has finished.
    std::uint8_t step = 0;
    QString outNumber;     // the last number sent
    QString matchCaption;  // what the new-match button shows: " новая " or " конец "
    QString countCaption;  // what the count button shows
    bool fairPlay = false; // this match is played fair (the check box when it started)
    bool busy = false;     // a commitment is being worked out or checked
    FairRound fair;
};

} // namespace pair
