// SPDX-License-Identifier: MIT
#include "sologame.h"

#include "conv.h"

namespace solo {

// Plays rounds against a random opponent: pick refuses a non-move before touching any state, then
// passes the player's move and a drawn one to playRound, which has judgeRound score them and
// counts the round, draws included.
bool Game::pick(rules::Move move) {
    if (!rules::isMove(move))
        return false;
    state_.pick = move;
    playRound(move, rules::moveForDigit(random_.below(3) + 1));
    return true;
}

void Game::playRound(rules::Move player, rules::Move computer) {
    state_.move1 = player;
    state_.move2 = computer;
    rules::judgeRound(state_, rules::Role::Player1);
    state_.roundNo = core::incremented(state_.roundNo);
}

void Game::startNew() {
    state_.wins1 = 0;
    state_.wins2 = 0;
    state_.roundNo = 0;
    state_.verdict = rules::Verdict::None;
    state_.moveName1.clear();
    state_.moveName2.clear();
    random_.randomize();
}

} // namespace solo
