// SPDX-License-Identifier: MIT
// The checks of a saved match: whether the model can go on with it. What
// each step requires comes from the table of steps.
#include "matchcheck.h"
#include "conv.h"
#include "exchange.h"
#include "text.h"

#include <string>
#include <utility>

namespace pair {
namespace {

using rules::Move;
using rules::Role;

// A number as this program shows it in the send box: classic digits, or a
// fair number in groups of four.
bool isShownNumber(const std::string& number, Play play, Role role) {
    // In fair play Player 1's numbers are shown as sixteen digits in groups of four, nineteen
    // characters with the three blanks. Player 2's fair numbers fall through to the classic rule
    // below.
    if (play == Play::Fair && role == Role::Player1) {
        // Parsing alone would let other spacing through, so the digits are grouped again and must
        // give back the very same text.
        const std::optional<std::string> digits = fair::parseNumber(number);
        return number.size() == limits::groupedFairNumber && digits &&
               fair::grouped(*digits) == number;
    }
    // The empty test comes first because number[0] is read at the end. The length handed to
    // isDigits is the text's own, so the limit of ten is the one bound on length here.
    return !number.empty() && number.size() <= 10 && core::isDigits(number, number.size()) &&
           number[0] != '0';
}

// An empty name passes, since a score may hold no move yet. The names are compared as
// rules::moveName gives them, without a language; the screen translates them when it draws.
bool isMoveName(const std::string& name) {
    return name.empty() || name == rules::moveName(Move::Rock) ||
           name == rules::moveName(Move::Scissors) || name == rules::moveName(Move::Paper);
}

// Looser than isShownNumber: a leading "0" is accepted, and there is no test of its own for an
// empty text.
bool isMoveNumber(const std::string& number) {
    return number.size() <= 10 && core::isDigits(number, number.size());
}

// Wraps a finding so that each check below can report it in a single return statement.
std::optional<Inconsistency> wrong(const char* field, std::string reason) {
    return Inconsistency{field, std::move(reason)};
}

} // namespace

// The checks run in order and the first failure is returned. Later ones lean on earlier ones: the
// step is looked up once the role is known to be a player's, and the halves are converted once
// their digits are checked. Keep that order when adding a check.
std::optional<Inconsistency> inconsistencyOf(const MatchState& s, const texts::Language& language) {
    // Why, in the player's language: the catalogues' context "saved match
    // refused".
    const auto say = [&language](const char* msgid,
                                 std::initializer_list<std::string_view> arguments = {}) {
        // The arguments are views, often into std::to_string temporaries. Those live until the end
        // of the full expression that calls say, so pass them in the call itself and don't keep
        // the list.
        return texts::trf(language, "saved match refused", msgid, arguments);
    };
    const std::string sixteenDigits =
        say("на этом шаге ожидаются %1 цифр подряд", {std::to_string(fair::numberDigits)});
    // Role::None is refused too: a state records the side chosen, and the steps and messages below
    // depend on it.
    if (s.role != Role::Player1 && s.role != Role::Player2)
        return wrong("role", say("ожидается \"player1\" или \"player2\""));
    const bool fairPlay = s.play == Play::Fair;
    if (!reaches(s.role, s.play, s.step))
        return wrong("step",
                     say(s.role == Role::Player1
                             ? (fairPlay ? "у Игрока 1 в честной игре такого шага нет"
                                         : "у Игрока 1 в классической игре такого шага нет")
                             : (fairPlay ? "у Игрока 2 в честной игре такого шага нет"
                                         : "у Игрока 2 в классической игре такого шага нет")));
    const StepMeaning& meaning = meaningOf(s.step);
    // The first digit tells the two ways of play apart: "0123" fits fair play, "1234" classic. In
    // the classic branch isDigits has to come before the look at ownHalf[0].
    const bool halfFits = fairPlay ? fair::isFairHalf(s.ownHalf) && s.ownHalf.size() == 4
                                   : core::isDigits(s.ownHalf, 4) && s.ownHalf[0] != '0';
    if (!halfFits)
        return wrong("ownHalf", say(fairPlay ? "в честной игре ожидаются четыре цифры, первая — 0"
                                             : "в классической игре ожидаются четыре цифры, "
                                               "первая — не 0"));
    const rules::GameState& g = s.game;
    // The message count may have wrapped round past 2^31 - 1 (its field in
    // a number is read from its digits alone); the rounds cannot have.
    const std::pair<const char*, int> counters[] = {{"game.round", g.roundNo},
                                                    {"scoreboard.wins1", g.wins1},
                                                    {"scoreboard.wins2", g.wins2},
                                                    {"scoreboard.round", s.shownRound}};
    for (const auto& [field, n] : counters)
        if (n < 0)
            return wrong(field, say("ожидается число не меньше 0"));
    // The sum is made in 64 bits, because two large win counts could overflow an int. Fewer wins
    // than rounds is fine: 2 and 1 pass with 3 or 4 rounds shown, and are refused with 2.
    if (std::int64_t{g.wins1} + g.wins2 > s.shownRound)
        return wrong("scoreboard",
                     say("побед (\"wins1\" и \"wins2\") больше, чем туров (\"round\")"));
    // Equality isn't required, as Player 2's shown counter may lag: 2 shown of 3 counted passes, 4
    // of 3 does not. With the check above, this also keeps the wins within the rounds counted.
    if (s.shownRound > g.roundNo)
        return wrong("scoreboard.round", say("больше, чем сыграно туров (\"game.round\")"));
    if (!isMoveName(g.moveName1))
        return wrong("scoreboard.move1", say("ожидается название хода"));
    if (!isMoveName(g.moveName2))
        return wrong("scoreboard.move2", say("ожидается название хода"));
    const std::string longest = say("больше %1 символов", {std::to_string(core::longestTyped)});
    if (core::length(s.peerHalfBox) > core::longestTyped)
        return wrong("peerHalfText", longest);
    if (core::length(s.receiveBox) > core::longestTyped)
        return wrong("received", longest);
    if (core::length(s.sentNumber) > limits::groupedFairNumber)
        return wrong("outNumber",
                     say("больше %1 символов", {std::to_string(limits::groupedFairNumber)}));
    // During the key exchange the other half has not been taken and no key exists, so peerHalf,
    // key and judged are checked from the next step on.
    if (s.step != Step::KeyExchange) {
        if (s.peerHalf < lowestHalf || s.peerHalf > highestHalf)
            return wrong("peerHalf",
                         say("ожидается число от %1 до %2",
                             {std::to_string(lowestHalf), std::to_string(highestHalf)}));
        // A fair half is "0" and three digits.
        if (fairPlay && (s.peerHalf < 0 || s.peerHalf > 999))
            return wrong("peerHalf", say("в честной игре ожидается число от 0 до 999"));
        // A throwaway generator: the exchange is built just to work the key out again, and the
        // saved generator must stay as it was to go on with the same numbers.
        core::Random unused;
        Exchange check(unused);
        // ownHalf has passed the four-digit check above, so the conversion gets digits; a fair
        // "0123" becomes 123.
        check.ownHalf = core::strToInt(s.ownHalf);
        check.peerHalf = s.peerHalf;
        // Both halves must be set before this call. The key is recomputed and compared, so a state
        // whose halves and key disagree is refused.
        check.combineKey(s.role);
        if (check.key != s.key)
            return wrong("key", say("не тот ключ, что дают половины"));
        if (!s.judged)
            return wrong("scoreboard.judged", say("после обмена половинами ожидается true"));
    }
    const Offer offer = fairPlay ? meaning.offerFair : meaning.offerClassic;
    // Where the step offers the sent number, it must be there and well formed. At other steps it
    // may be empty, but a text left in it still has to have the right shape.
    if ((offer == Offer::SentNumber || !s.sentNumber.empty()) &&
        !isShownNumber(s.sentNumber, s.play, s.role))
        return wrong(
            "outNumber",
            say(offer == Offer::SentNumber ? "на этом шаге ожидается отправленное число: %1"
                                           : "ожидается пустой текст или число: %1",
                {say(fairPlay && s.role == Role::Player1 ? "16 цифр группами по четыре через пробел"
                                                         : "до 10 цифр, первая — не 0")}));
    if (fairPlay && s.step != Step::KeyExchange) {
        const FairRound& f = s.fair;
        // Both halves are checked on either side's copy. The pairs hold references, so the strings
        // aren't copied.
        for (const auto& [field, half] :
             {std::pair<const char*, const std::string&>{"fair.player1Half", f.player1Half},
              {"fair.player2Half", f.player2Half}})
            if (!fair::isFairHalf(half) || half.size() != 4)
                return wrong(field, say("ожидаются четыре цифры, первая — 0"));
        // The table of steps says what a step needs. The pick and the secret go together, as the
        // commitment hash is made from both; at steps without the flag they aren't looked at.
        if (meaning.holdsSecret && !rules::isMove(f.pick))
            return wrong("fair.pick",
                         say("на этом шаге ожидается \"rock\", \"scissors\" или \"paper\""));
        if (meaning.holdsSecret &&
            !core::isDigits(f.secret, static_cast<std::size_t>(fair::secretDigits)))
            return wrong("fair.secret", say("на этом шаге ожидаются %1 цифр подряд",
                                            {std::to_string(fair::secretDigits)}));
        if (meaning.holdsCommitment &&
            !core::isDigits(f.commitment, static_cast<std::size_t>(fair::numberDigits)))
            return wrong("fair.commitment", sixteenDigits);
        if (meaning.holdsOpening &&
            !core::isDigits(f.opening, static_cast<std::size_t>(fair::numberDigits)))
            return wrong("fair.opening", sixteenDigits);
        // Unlike the fields above, the two move numbers are checked at each fair step after the
        // key exchange, whatever the table says.
        if (!isMoveNumber(f.previous))
            return wrong("fair.previous", say("ожидается не больше 10 цифр"));
        if (!isMoveNumber(f.current))
            return wrong("fair.current", say("ожидается не больше 10 цифр"));
    }
    return std::nullopt;
}

std::string Match::inconsistency(const MatchState& s, const texts::Language& language) {
    // The reason is already in the player's language; here it is set into a sentence that names
    // the field. An empty result means the match can go on.
    const std::optional<Inconsistency> found = inconsistencyOf(s, language);
    return found ? texts::trf(language, "saved match refused", "поле \"%1\": %2",
                              {found->field, found->reason})
                 : std::string();
}

} // namespace pair
