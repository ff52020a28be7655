// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"

#include <optional>
#include <string>

namespace pair {

// The kinds of number a box waits for from the other copy.
enum class Wanted {
    Half,       // a key half: four digits
    MoveNumber, // a move number: eight digits
    FairNumber, // fair play's commitment or opening: sixteen digits, often in groups
};

// The number of the kind wanted in a text pasted or shared from a chat, or
// nothing when it holds none. A chat message holds more than the number:
// words around it, the invitation's lines, the page's address, a time or a
// date. The rule:
// - A word (cut at blanks, core::isBlank) that holds '/' or '@' is an
//   address, of a page or of mail: its digits are never the game's.
// - A run is digits standing together; in fair play's numbers blanks and
//   '-' may stand between them, as the groups of the send box do.
// - A run joined to other digits by '.', ',' or ':' (or '-', outside fair
//   play's numbers) is part of a time, a date or a longer number, and is
//   left out.
// - A run counts when it has exactly the digits the box takes: a number
//   cut to fit could be another number, so a longer run never counts.
// - Of the runs that count, the last is the number: an invitation and a
//   chat's own lines put what is to be taken last.
// The number comes back as the box takes it: its digits, fair play's in
// groups of four (fair::grouped).
std::optional<std::string> numberIn(const std::string& text, Wanted wanted);

// How many digits a number of the kind has.
int digitsOf(Wanted wanted);

// The page's address as an invitation gives it: without its query and its
// fragment, which say how this copy was opened (a shared text, a test's
// setting) and nothing the other player needs.
std::string pageAddress(const std::string& url);

} // namespace pair
