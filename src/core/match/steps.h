// SPDX-License-Identifier: MIT
#pragma once

#include "moves.h"

#include <optional>
#include <string>

namespace pair {

// The two ways of play, chosen before a match and the same on both copies:
// classic numbers that hide a move from a casual look, or fair play's
// commitments (docs/fair-play.md).
enum class Play { Classic, Fair };

// Where a match stands on one copy. Player 1's copy cycles Player1Picks →
// AwaitAnswer → Player1Picks (fair: Player1Picks → Committing → AwaitAnswer →
// OpeningSent → Player1Picks); Player 2's AwaitNumber → Player2Picks →
// Player2Sent → AwaitNumber (fair: AwaitNumber → Player2Picks → AwaitOpening
// → CheckingOpening → AwaitNumber).
enum class Step {
    Idle,            // no match on: at start-up and after " конец "
    KeyExchange,     // the halves are being swapped
    Player1Picks,    // Player 1's move is wanted
    Committing,      // fair: Player 1's commitment is being worked out
    AwaitAnswer,     // Player 1's number (or commitment) went out; Player 2's is awaited
    OpeningSent,     // fair: the round is judged on Player 1's copy; his opening goes out
    AwaitNumber,     // Player 2 waits for Player 1's number (or commitment)
    Player2Picks,    // Player 2's move is wanted
    Player2Sent,     // classic: Player 2's number went out; counting judges the round
    AwaitOpening,    // fair: Player 2's number went out; Player 1's opening is awaited
    CheckingOpening, // fair: the opening is being checked against the commitment
    Failed,          // a number was refused; only " конец " leads on
};

// What a copy offers on the clipboard again when its match goes on after a
// stop: nothing, its own half, the number it has just sent, or the number it
// sent last, if any, which the other side may still be waiting for.
enum class Offer { Nothing, OwnHalf, SentNumber, LastSent };

// What each step means, in one table (steps.cpp) from which the rest is
// derived: the checks of a saved match, its file's step names, what a
// resumed copy offers again, when a hash runs and when a move is wanted.
struct StepMeaning {
    Step step;
    const char* savedName; // in a saved match; null for the steps never saved
    bool player1;          // Player 1's copy reaches it
    bool player2;          // Player 2's copy reaches it
    bool classic;          // classic play reaches it
    bool fair;             // fair play reaches it
    bool busy;             // a hash runs: every input waits
    bool picks;            // a move is wanted
    Offer offerClassic;    // offered again after a stop, in classic play
    Offer offerFair;       // and in fair play
    // What the fair round holds at this step: Player 1's pick and secret of
    // the round he committed to, Player 1's commitment, his opening.
    bool holdsSecret;
    bool holdsCommitment;
    bool holdsOpening;
};

const StepMeaning& meaningOf(Step step);

// Whether a copy playing role in the way play ever stands at step.
bool reaches(rules::Role role, Play play, Step step);

// The step a saved match names, if any.
std::optional<Step> stepNamed(const std::string& name);

} // namespace pair
