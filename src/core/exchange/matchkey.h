// SPDX-License-Identifier: MIT
#pragma once

#include "extended.h"

#include <array>

namespace pair {

// The fixed numbers from which both copies derive the same match key out of
// the two key halves. Changing any of them makes this build unable to play
// against older builds.

// Lift a half below 100 (and then, if still needed, below 1000) to four
// digits. twoDigitAddend is at least 1999, so a typed negative half is
// lifted past 999 by it alone, and it outweighs every negative product the
// second half can reach (-4094 at the least), so no key share is negative.
inline constexpr int twoDigitAddend = 4381;
inline constexpr int threeDigitAddend = 6127;

// Character i of the rearranged first half is character halfDigitOrder[i]
// of its four-digit text.
inline constexpr std::array<int, 4> halfDigitOrder = {2, 0, 3, 1};

// Held as the nearest extended values, which lie just below the decimals:
// 100 × 8.23 comes out as 822, not 823.
inline constexpr DecimalFactor firstHalfFactor{823}; // 8.23
inline constexpr DecimalFactor oddHalfFactor{237};   // 2.37
inline constexpr DecimalFactor evenHalfFactor{449};  // 4.49
inline constexpr int oddHalfOffset = 47;
inline constexpr int evenHalfOffset = 86;

// Every half the players can type into the four-character box, as the
// integer conversion reads it ("-999" to "9999"); the drawn halves lie
// inside. The derivation refuses other values with std::out_of_range.
inline constexpr int lowestHalf = -999;
inline constexpr int highestHalf = 9999;

// The half with twoDigitAddend added if it is at most 99, then
// threeDigitAddend if it is still at most 999.
int liftedHalf(int value);

// A four-digit value (1000..9999) with its characters rearranged by
// halfDigitOrder and read back; a leading zero vanishes.
int rearrangedHalf(int fourDigits);

// A value above 9999 cut to the 2nd to 5th characters of its decimal text
// (for five digits, the value modulo 10,000); other values unchanged.
int cutToFourDigits(int value);

// Player 1's half turned into its share of the key, 0..9999.
int firstHalfShare(int half);

// Player 2's half turned into its share of the key, 0..9999. The half is used
// as it stands, not rearranged.
int secondHalfShare(int half);

// The match key, 0..9999, from Player 1's and Player 2's halves.
int combinedKey(int player1Half, int player2Half);

} // namespace pair
