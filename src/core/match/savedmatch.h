// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"

#include <optional>
#include <string>

namespace pair {

// The saved match as a versioned JSON document, UTF-8
// (docs/saved-match.md): the same text on every front-end of the game.
std::string matchToJson(const MatchState& match);

// Reads a saved match. Returns it when the bytes hold one this version can go
// on with, and otherwise nothing with why in problem (in the player's words,
// in his language):
// unreadable, cut short, written by another version, or inconsistent.
std::optional<MatchState> matchFromJson(const std::string& bytes, std::string& problem,
                                        const texts::Language& language = {});

} // namespace pair
