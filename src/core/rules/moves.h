// SPDX-License-Identifier: MIT
#pragma once

// Who plays and what is played: the words every part of both games speaks.
// Plain C++ with no Qt, so that the exchange core of pairtoss can use them
// as well as the rules and the windows.
namespace rules {

// The side a copy plays. solotoss always plays as Player1; a pairtoss copy
// plays None while no match is on.
enum class Role { None, Player1, Player2 };

// A move, by the digit that picks it on the board: 1 rock, 2 scissors,
// 3 paper. None stands for no move yet.
enum class Move { None = 0, Rock = 1, Scissors = 2, Paper = 3 };

constexpr bool isMove(Move move) {
    return move == Move::Rock || move == Move::Scissors || move == Move::Paper;
}

// The move a digit 1..3 picks; None for any other value.
constexpr Move moveForDigit(int digit) {
    return digit >= 1 && digit <= 3 ? static_cast<Move>(digit) : Move::None;
}

// The digit 1..3 of a move; 0 for None.
constexpr int digitOf(Move move) {
    return static_cast<int>(move);
}

// The side across the table; None stays None.
constexpr Role otherRole(Role role) {
    return role == Role::Player1   ? Role::Player2
           : role == Role::Player2 ? Role::Player1
                                   : Role::None;
}

} // namespace rules
