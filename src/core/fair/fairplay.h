// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// The cryptographic core of pairtoss's fair play mode: a commit–reveal round
// carried by hand as short decimal numbers. Player 1 shows a commitment
// number before Player 2 picks and an opening number after it; Player 2's
// copy checks the one against the other. Both numbers end in a check digit,
// so that a slip of the finger can be told from a cheat. docs/fair-play.md
// gives the message formats, the exact encodings and the security margins.
//
// Plain C++ with no Qt. Every function may be called from any thread; the
// hashing ones take about half a second at the protocol's cost, so the
// window runs them off its own thread.
namespace pair::fair {

// The cost of one commitment hash (Argon2id): passes over memoryBytes of
// memory. Both copies of a match must use the same cost, so the protocol fixes
// it; the argument exists so that tests can hash cheaply.
struct HashCost {
    unsigned long long operations;
    std::size_t memoryBytes;
};

// The protocol's cost: 64 MiB and protocolOperations passes, chosen so that
// one commitment takes about half a second on one core. Never tuned per
// machine: a copy with another cost cannot verify its partner's openings.
inline constexpr unsigned long long protocolOperations = 14;
inline constexpr std::size_t protocolMemoryBytes = std::size_t{64} * 1024 * 1024;
extern const HashCost protocolCost;

// Lengths of the numbers players carry: the commitment and the opening have
// numberDigits digits, the last of them a check digit; the secret inside the
// opening has secretDigits, between the pick digit and the check digit.
inline constexpr int numberDigits = 16;
inline constexpr int secretDigits = 14;

// Thrown when libsodium cannot start or a hash cannot be computed (the
// memory for it could not be had). The round cannot go on.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a round's commitment is tied to besides the pick and the secret, the
// same on both copies of the match:
// - the two key halves as the key exchange took them ("0000".."0999"; blanks
//   around them are ignored);
// - the round number, 1 for a match's first round;
// - Player 2's move number of the round before, as decimal digits (leading
//   zeros are ignored, so a typed "012345678" counts as "12345678"); empty in
//   round 1.
// Player 2's half is unknown before the match and his previous number before
// the round, so no commitment can be worked out ahead of its round.
struct RoundInputs {
    std::string player1Half;
    std::string player2Half;
    int round = 1;
    std::string player2Previous;
};

// Where fair play's halves and secrets come from: a uniform draw below
// upperBound (at least 1). By default libsodium's randombytes_uniform, the
// operating system's random source; a program that must replay a match the
// same way everywhere (the transcript) puts a seeded one in its place.
// Returns the source that was in place.
using UniformSource = std::uint32_t (*)(std::uint32_t upperBound);
UniformSource setUniformSource(UniformSource source);

// A fresh secret of secretDigits decimal digits, uniform over all of them,
// drawn from the random source.
std::string drawSecret();

// The commitment number to the pick '1' rock, '2' scissors or '3' paper and
// the secret under this round's inputs: numberDigits - 1 digits of the hash
// (leading zeros kept), then their check digit. Throws std::invalid_argument
// for a pick, secret or round input out of its format, and CryptoError when
// the hash fails.
std::string commitment(const RoundInputs& inputs, char pick, const std::string& secret,
                       const HashCost& cost = protocolCost);

// The opening number: the pick digit, the secret, then their check digit.
// Throws std::invalid_argument for a pick or secret out of its format.
std::string opening(char pick, const std::string& secret);

// Whether the opening (as parseNumber gives it) opens the commitment (as
// parseNumber gives it) under this round's inputs: both check digits fit, the
// opening's pick is '1'..'3' and its hash equals the commitment. A commitment
// or opening that is not numberDigits digits does not. The opened pick is
// then the opening's first digit. Throws std::invalid_argument for round
// inputs out of their format and CryptoError when the hash fails.
bool verifyOpening(const std::string& commitment, const std::string& opening,
                   const RoundInputs& inputs, const HashCost& cost = protocolCost);

// Whether a text of decimal digits (as parseNumber gives it) ends in the
// check digit of the digits before it, by Damm's algorithm. Every change of
// one digit and every swap of two neighbouring different digits makes it
// false, so a number that still fits was not mistyped that way. False for an
// empty text and for any character but a digit.
bool checkDigitFits(const std::string& digits);

// Digits in groups of four from the left, one blank between groups:
// "4821993011750062" becomes "4821 9930 1175 0062".
std::string grouped(const std::string& digits);

// The numberDigits digits of a typed or pasted commitment or opening, or
// nothing when the text is not one. Blanks (core::isBlank: control
// characters and Unicode's spaces included) at both ends are dropped;
// inside, runs of blanks and '-' may stand between digits.
std::optional<std::string> parseNumber(const std::string& text);

// A key half for fair play: "0" and three random digits ("0000".."0999").
// Classic copies draw 1000..9999, so each side can tell the other's mode.
std::string drawFairHalf();

// Whether a typed half is a fair one: after dropping blanks (core::isBlank)
// characters at both ends, four digits, the first '0'.
bool isFairHalf(const std::string& text);

} // namespace pair::fair
