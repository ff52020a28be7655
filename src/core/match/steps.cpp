// SPDX-License-Identifier: MIT
#include "steps.h"

#include <array>

namespace pair {
namespace {

// Holds the fixed facts about each step of a match in one constant table and answers questions
// from it. The rows stand in the order of Step, which is checked at compile time, so meaningOf can
// use a step as an index; reaches combines the role and play columns, and stepNamed searches the
// saved names. The short constants keep the rows in columns: a cell shows its column's letter for
// true and "no" for false.
constexpr bool P1 = true, P2 = true, C = true, F = true, no = false;
constexpr Offer none = Offer::Nothing, half = Offer::OwnHalf, sent = Offer::SentNumber,
                last = Offer::LastSent;

// clang-format off
constexpr std::array<StepMeaning, 12> meanings{{
    // step                 saved name          P1  P2  cl  fair busy picks offer: classic fair  secret commit opening
    {Step::Idle,            nullptr,            no, no, no, no,  no,  no,   none, none, no, no, no},
    {Step::KeyExchange,     "keyExchange",      P1, P2, C,  F,   no,  no,   half, half, no, no, no},
    // Player 1's opening may not have reached Player 2 yet.
    {Step::Player1Picks,    "player1Picks",     P1, no, C,  F,   no,  true, none, last, no, no, no},
    {Step::Committing,      "committing",       P1, no, no, F,   true, no,  none, none, true, no, no},
    {Step::AwaitAnswer,     "awaitAnswer",      P1, no, C,  F,   no,  no,   sent, sent, true, no, no},
    {Step::OpeningSent,     "openingSent",      P1, no, no, F,   no,  no,   none, sent, true, no, no},
    // Player 2's number of the round before may not have reached Player 1.
    {Step::AwaitNumber,     "awaitNumber",      no, P2, C,  F,   no,  no,   last, none, no, no, no},
    {Step::Player2Picks,    "player2Picks",     no, P2, C,  F,   no,  true, none, none, no, true, no},
    {Step::Player2Sent,     "player2Sent",      no, P2, C,  no,  no,  no,   sent, none, no, no, no},
    {Step::AwaitOpening,    "awaitOpening",     no, P2, no, F,   no,  no,   none, sent, no, true, no},
    {Step::CheckingOpening, "checkingOpening",  no, P2, no, F,   true, no,  none, sent, no, true, true},
    {Step::Failed,          nullptr,            no, no, no, no,  no,  no,   none, none, no, no, no},
}};
// clang-format on

constexpr bool inOrder() {
    for (std::size_t i = 0; i < meanings.size(); ++i)
        if (static_cast<std::size_t>(meanings[i].step) != i)
            return false;
    return true;
}
// Moving a row or an enumerator alone stops the build here; otherwise meaningOf would hand out the
// facts of another step.
static_assert(inOrder(), "the table of steps lists them in the order of Step");

} // namespace

// There is no bounds check: step must be one of the enumerators that have a row.
const StepMeaning& meaningOf(Step step) {
    return meanings[static_cast<std::size_t>(step)];
}

// Both the role and the play must allow the step: Player 2 reaches Player2Sent in classic play but
// not in fair play. Role::None reaches no step.
bool reaches(rules::Role role, Play play, Step step) {
    const StepMeaning& m = meaningOf(step);
    const bool byRole = role == rules::Role::Player1   ? m.player1
                        : role == rules::Role::Player2 ? m.player2
                                                       : false;
    return byRole && (play == Play::Fair ? m.fair : m.classic);
}

// The null test comes first because comparing a string with a null pointer is undefined. Idle and
// Failed therefore can't be found by name.
std::optional<Step> stepNamed(const std::string& name) {
    for (const StepMeaning& m : meanings)
        if (m.savedName && name == m.savedName)
            return m.step;
    return std::nullopt;
}

} // namespace pair
