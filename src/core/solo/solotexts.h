// SPDX-License-Identifier: MIT
#pragma once

#include "texts.h"

#include <string>

// What the solotoss window writes beside the board. Each text is the msgid of
// its entry in the catalogues (po/*.po, context "solotoss"): the Russian text
// exactly as the player reads it, blanks included; the screen shows it in
// its language (say()).
namespace solo::text {

inline std::string say(const texts::Language& language, const std::string& msgid) {
    return texts::tr(language, "solotoss", msgid);
}

// The start of the score lines: the player's and the computer's.
inline const std::string playerLabel = "  Игрок  : ";
inline const std::string computerLabel = "Компик : ";

} // namespace solo::text
