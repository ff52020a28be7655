// SPDX-License-Identifier: MIT
// The checks of a saved match: whether the model can go on with it. What
// each step requires comes from the table of steps.
#include "conv.h"
#include "exchange.h"
#include "match.h"
#include "text.h"

#include <algorithm>

namespace pair {
namespace {

using rules::Move;
using rules::Role;

// A number as this program shows it in the send box: classic digits, or a
// fair number in groups of four.
bool isShownNumber(const std::string& number, Play play, Role role) {
    // Player 1's fair numbers must match exactly what fair::grouped writes, so the text is parsed
    // and grouped again: 16 digits and three separators make 19 characters. Player 2's numbers in
    // fair play take the plain check below.
    if (play == Play::Fair && role == Role::Player1) {
        const std::optional<std::string> digits = fair::parseNumber(number);
        return number.size() == limits::groupedFairNumber && digits &&
               fair::grouped(*digits) == number;
    }
    // Passing the text's own size leaves isDigits to test only the characters. The emptiness test
    // comes first because number[0] is read last.
    return !number.empty() && number.size() <= 10 && core::isDigits(number, number.size()) &&
           number[0] != '0';
}

bool isMoveName(const std::string& name) {
    return name.empty() || name == rules::moveName(Move::Rock) ||
           name == rules::moveName(Move::Scissors) || name == rules::moveName(Move::Paper);
}

bool isMoveNumber(const std::string& number) {
    return number.size() <= 10 && core::isDigits(number, number.size());
}

} // namespace

// Returns the first fault found. The order matters: later checks rely on a valid role, a reachable
// step and an own half that is already known to be digits.
std::string Match::inconsistency(const MatchState& s) {
    if (s.role != Role::Player1 && s.role != Role::Player2)
        return "no role";
    if (!reaches(s.role, s.play, s.step))
        return "a step this role never reaches";
    const StepMeaning& meaning = meaningOf(s.step);
    const bool fairPlay = s.play == Play::Fair;
    // A fair half may start with "0", a classic one may not: "0123" is refused in classic play.
    const bool halfFits = fairPlay ? fair::isFairHalf(s.ownHalf) && s.ownHalf.size() == 4
                                   : core::isDigits(s.ownHalf, 4) && s.ownHalf[0] != '0';
    if (!halfFits)
        return "an own half out of its format";
    const rules::GameState& g = s.game;
    // The message count may have wrapped round past 2^31 - 1 (its field in
    // a number is read from its digits alone); the rounds cannot have.
    const int counters[] = {g.roundNo, g.wins1, g.wins2, s.shownRound};
    if (std::any_of(std::begin(counters), std::end(counters), [](int n) { return n < 0; }))
        return "a negative counter";
    // Widened to 64 bits so that two large win counts cannot overflow the sum. Drawn rounds leave
    // the sum below shownRound: wins of 2 and 1 pass with shownRound 4 and roundNo 5, but fail
    // with shownRound 2.
    if (std::int64_t{g.wins1} + g.wins2 > s.shownRound || s.shownRound > g.roundNo)
        return "a score above the rounds played";
    if (!isMoveName(g.moveName1) || !isMoveName(g.moveName2))
        return "a move name out of its format";
    if (core::length(s.peerHalfBox) > core::longestTyped ||
        core::length(s.receiveBox) > core::longestTyped ||
        core::length(s.sentNumber) > limits::groupedFairNumber)
        return "a box holding more than it takes";
    // Until the key exchange is finished the other half and the key are not settled, so they are
    // checked only after it.
    if (s.step != Step::KeyExchange) {
        if (s.peerHalf < lowestHalf || s.peerHalf > highestHalf)
            return "the other half out of its range";
        // The saved key is not taken on its word: it is derived again from both halves through
        // Exchange, with a throwaway generator so that the saved one stays untouched.
        core::Random unused;
        Exchange check(unused);
        check.ownHalf = core::strToInt(s.ownHalf);
        check.peerHalf = s.peerHalf;
        check.combineKey(s.role);
        if (check.key != s.key)
            return "a key that the halves do not give";
        if (!s.judged)
            return "a match past its key exchange never judged";
    }
    // A step that offers the sent number needs one; at other steps it may be empty, but a text
    // that is there must still be well formed.
    const Offer offer = fairPlay ? meaning.offerFair : meaning.offerClassic;
    if ((offer == Offer::SentNumber || !s.sentNumber.empty()) &&
        !isShownNumber(s.sentNumber, s.play, s.role))
        return "a sent number out of its format";
    if (fairPlay && s.step != Step::KeyExchange) {
        const FairRound& f = s.fair;
        if (!fair::isFairHalf(f.player1Half) || !fair::isFairHalf(f.player2Half) ||
            f.player1Half.size() != 4 || f.player2Half.size() != 4)
            return "fair halves out of their format";
        // The step table says which of these values the step depends on; where a flag is off, the
        // field goes unchecked, since stale or empty contents do no harm to that step.
        if (meaning.holdsSecret &&
            (!rules::isMove(f.pick) ||
             !core::isDigits(f.secret, static_cast<std::size_t>(fair::secretDigits))))
            return "a commitment without its pick and secret";
        if (meaning.holdsCommitment &&
            !core::isDigits(f.commitment, static_cast<std::size_t>(fair::numberDigits)))
            return "a commitment out of its format";
        if (meaning.holdsOpening &&
            !core::isDigits(f.opening, static_cast<std::size_t>(fair::numberDigits)))
            return "an opening out of its format";
        if (!isMoveNumber(f.previous) || !isMoveNumber(f.current))
            return "a move number out of its format";
    }
    return {};
}

} // namespace pair
