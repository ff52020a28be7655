// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// What the solotoss window writes beside the board, exactly as the player
// reads it (blanks included).
namespace solo::text {

// The start of the score lines: the player's and the computer's.
inline const std::string playerLabel = "  Игрок  : ";
inline const std::string computerLabel = "Компик : ";

} // namespace solo::text
