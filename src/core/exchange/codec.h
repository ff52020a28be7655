// SPDX-License-Identifier: MIT
#pragma once

#include "moves.h"
#include "texts.h"

#include <array>
#include <string>
#include <string_view>

namespace pair {

// The tables that hide a move inside a message number. Both copies must use
// the same ones; changing them makes this build unable to play older builds.

// counterPermutations[i][d] is the digit that replaces d at position i of
// the three-digit counter field.
inline constexpr std::array<std::string_view, 3> counterPermutations = {"7309518264", "4816093725",
                                                                        "2950741683"};

// The four noise classes: the noise digit of a message picks the class that
// holds it, and the class picks the column its move is encoded through.
inline constexpr std::array<std::string_view, 4> noiseClasses = {"16", "357", "048", "29"};

// moveColumns[c][m - 1] is the digit that carries move m under noise class c.
inline constexpr std::array<std::string_view, 4> moveColumns = {"724", "058", "391", "647"};

// The sender's mark added to the checksum: 3 from Player 1, 2 from Player 2
// (and from a copy with no role), so that a number given back to its sender
// fails the check.
int senderTag(rules::Role sender);

// The noise class of a digit 0..9, or -1 for anything else.
int noiseClassOf(int noiseDigit);

// The substituted three-digit counter field of a message count: the count's
// decimal digits, "0"-padded in front to three and cut to the first three.
std::string counterField(int count);

// The digit that carries the move under the noise digit's class; throws
// std::invalid_argument for anything but a move and a noise digit.
char encodedMoveDigit(int noiseDigit, rules::Move move);

// The move an encoded digit stands for under the noise digit's class, or
// Move::None when the digit is not in that class's column.
rules::Move decodedMove(int noiseDigit, char encoded);

// The sum of a text's decimal digits.
int digitSum(const std::string& digits);

enum class DecodeResult { Ok, NotDecodable, BadChecksum };

// What the window shows for a rejected number (UTF-8), empty for Ok: in the
// language, from the catalogues' context "pairtoss".
std::string decodeMessage(DecodeResult result, const texts::Language& language = {});

} // namespace pair
