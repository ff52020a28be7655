#pragma once

#include <QString>

#include <cstdint>

namespace pair {

// Where a match of the exchange game stands, apart from the score (the
// window's GameState) and the key and numbers (its Exchange). The match flow
// decides every step by these values, never by what a control shows: a
// desktop may rewrite a button's text, for example to add an accelerator.
struct MatchState {
    // 1 key exchange (also between matches); 2 number sent; 3 Player 1's move
    // wanted, or Player 2 waits for Player 1's number; 4 Player 2's move
    // wanted; 6 failed; 0 until start-up has finished.
    std::uint8_t step = 0;
    QString outNumber;    // the last number sent
    QString matchCaption; // what the new-match button shows: " новая " or " конец "
    QString countCaption; // what the count button shows
};

} // namespace pair
