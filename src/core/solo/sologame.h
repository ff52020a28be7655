// SPDX-License-Identifier: MIT
#pragma once

#include "gamestate.h"
#include "moves.h"
#include "random.h"

namespace solo {

// The game against the computer, with no shell: every pick of the player is
// a round. The computer draws its move after the player's, from a generator
// of its own that tests can seed; the player plays as Player 1.
class Game {
public:
    // The generator starts from its fixed state; randomize() seeds it from
    // the clock.
    Game() = default;

    // The player picks: the computer draws its move, and the round is
    // judged and counted. Anything but a move is no pick.
    bool pick(rules::Move move);
    // A round of two moves already chosen: judged and counted.
    void playRound(rules::Move player, rules::Move computer);
    // "новая игра": the score, the counter, the verdict and the move names
    // back to nothing, and a fresh seed. The last pick stays on the board.
    void startNew();
    void randomize() { random_.randomize(); }

    const rules::GameState& state() const { return state_; }
    core::Random& random() { return random_; }

private:
    rules::GameState state_;
    core::Random random_;
};

} // namespace solo
