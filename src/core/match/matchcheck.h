// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"

#include <optional>
#include <string>

namespace pair {

// What is wrong with a saved match: the field of the saved file it lies in
// (its name in the current version, "game.round" for one inside an object)
// and why, in the player's words and language.
struct Inconsistency {
    std::string field;
    std::string reason;
};

// The first thing the model could not go on with, or nothing when it can
// (Match::inconsistency gives the same as one text).
std::optional<Inconsistency> inconsistencyOf(const MatchState& saved,
                                             const texts::Language& language = {});

} // namespace pair
