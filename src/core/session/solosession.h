// SPDX-License-Identifier: MIT
#pragma once

#include "gamestate.h"
#include "moves.h"
#include "sologame.h"

#include <optional>
#include <string>
#include <variant>

namespace solo {

// Everything a shell shows of the game against the computer beside its
// board: the score lines with the move names, the round counter, the pick
// drawn on the board and the verdict. The shell draws this and decides
// nothing.
struct Screen {
    std::string playerLine;   // "  Игрок  : " and the player's wins
    std::string playerMove;   // the player's move name of the last round
    std::string computerLine; // "Компик : " and the computer's wins
    std::string computerMove;
    std::string round; // the rounds played
    rules::Move pick = rules::Move::None;
    rules::Verdict verdict = rules::Verdict::None;
};

// The screen of a game where it stands, in a language.
Screen screenOf(const rules::GameState& state, const texts::Language& language = {});

namespace act {
struct Show {}; // the shell opens: nothing happens, the screen is shown
struct Pick {
    rules::Move move = rules::Move::None;
};
struct NewGame {}; // "новая игра"
} // namespace act

using Action = std::variant<act::Show, act::Pick, act::NewGame>;

struct Effects {
    Screen screen;
    // A round was played: the board shows its pick, the score and verdict
    // are drawn anew.
    bool played = false;
    // The score went back to nothing ("новая игра").
    bool newGame = false;
    // An error box: the shell's action could not be read.
    std::optional<std::string> error;
};

// The game against the computer as every front-end drives it: one action at
// a time, and what follows.
class SoloSession {
public:
    // Every text it shows is in the language.
    explicit SoloSession(texts::Language language = {}) : language_(language) {}

    // The computer's generator starts from its fixed state until randomize().
    Effects act(const Action& action);
    Screen screen() const { return screenOf(game_.state(), language_); }

    Game& game() { return game_; }
    const Game& game() const { return game_; }

private:
    texts::Language language_;
    Game game_;
};

} // namespace solo
