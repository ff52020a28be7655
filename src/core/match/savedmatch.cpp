// SPDX-License-Identifier: MIT
#include "savedmatch.h"

#include "conv.h"
#include "jsonwriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pair {
namespace {

using nlohmann::json;
using rules::Move;
using rules::Role;
using rules::Verdict;

// Turns a match state into JSON text and back, and refuses text that does not hold together.
// Writing builds the nested objects first and sets them into the outer one; reading checks format
// and version, then fills a MatchState through one Reader per object. A Reader does not stop at a
// bad field but remembers it, so matchFromJson can judge the reads together after the last one.
// Both directions share the name tables and gameScoreOf, so what is written and what is checked
// follow the same rules.
constexpr int formatVersion = 1;
const std::string formatName = "knb-pairtoss-match";

template <class T> struct Named {
    T value;
    const char* name;
};

// Role::None has no row: nameOf gives an empty string for it, which Reader::named refuses, so a
// saved match must name one of the two players.
const std::array<Named<Role>, 2> roleNames{
    {{Role::Player1, "player1"}, {Role::Player2, "player2"}}};
const std::array<Named<Play>, 2> playNames{{{Play::Classic, "classic"}, {Play::Fair, "fair"}}};
const std::array<Named<Move>, 4> moveNames{{{Move::None, rules::moveWord(Move::None)},
                                            {Move::Rock, rules::moveWord(Move::Rock)},
                                            {Move::Scissors, rules::moveWord(Move::Scissors)},
                                            {Move::Paper, rules::moveWord(Move::Paper)}}};
const std::array<Named<Verdict>, 4> verdictNames{
    {{Verdict::None, rules::verdictWord(Verdict::None)},
     {Verdict::Draw, rules::verdictWord(Verdict::Draw)},
     {Verdict::Won, rules::verdictWord(Verdict::Won)},
     {Verdict::Lost, rules::verdictWord(Verdict::Lost)}}};

template <class T, std::size_t N>
std::string nameOf(const std::array<Named<T>, N>& names, T value) {
    for (const Named<T>& named : names)
        if (named.value == value)
            return named.name;
    return {};
}

// Reads the fields of a JSON object, remembering whether any was missing or
// of the wrong kind.
class Reader {
public:
    // Keeps a pointer into the caller's document, which must outlive the Reader. A value that is
    // not an object leaves the pointer null and ok() false from the start, and every lookup then
    // finds nothing.
    explicit Reader(const json& object) : object_(object.is_object() ? &object : nullptr) {
        ok_ = object_ != nullptr;
    }

    bool ok() const { return ok_; }

    // Whole numbers of 32 bits only, written as integers or as reals with
    // nothing after the point; the range is checked before any conversion.
    int integer(const char* key) {
        const json* value = find(key);
        // is_number_integer() also holds for unsigned values, and the parser stores whole numbers
        // without a minus sign as unsigned, so those are left to the next branch: -5 is taken
        // here, 5 there, and 5.0 as a real.
        if (value && value->is_number_integer() && !value->is_number_unsigned()) {
            const std::int64_t n = value->get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return static_cast<int>(n);
        } else if (value && value->is_number_unsigned()) {
            const std::uint64_t n = value->get<std::uint64_t>();
            // 2147483647 passes; 2147483648 falls through to the failure at the end instead of
            // turning into a negative int.
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return static_cast<int>(n);
        } else if (value && value->is_number_float()) {
            const double n = value->get<double>();
            // Converting a real outside the range of int is undefined, so the bounds are tested
            // before the cast. 1e3 gives 1000, while 2.5 differs from its truncation, 2, and
            // fails.
            if (n >= -2147483648.0 && n <= 2147483647.0 && n == std::trunc(n))
                return static_cast<int>(n);
        }
        // Once false, ok_ stays false: no later good field sets it back. The 0 returned is only a
        // filler.
        ok_ = false;
        return 0;
    }
    std::string text(const char* key) {
        const json* value = find(key);
        if (value && value->is_string())
            return value->get<std::string>();
        ok_ = false;
        return {};
    }
    bool flag(const char* key) {
        const json* value = find(key);
        if (value && value->is_boolean())
            return value->get<bool>();
        ok_ = false;
        return false;
    }
    const json& object(const char* key) {
        // A null value to refer to when the object is missing; static because the caller gets a
        // reference. A Reader made from it fails as well, as it is no object.
        static const json none;
        const json* value = find(key);
        if (value && value->is_object())
            return *value;
        ok_ = false;
        return none;
    }
    template <class T, std::size_t N>
    T named(const char* key, const std::array<Named<T>, N>& names) {
        const std::string name = text(key);
        for (const Named<T>& entry : names)
            if (name == entry.name)
                return entry.value;
        ok_ = false;
        return names[0].value;
    }
    // The value travels as decimal text, because a JSON reader that holds numbers as doubles would
    // round large ones above 2^53.
    std::uint64_t unsigned64(const char* key) {
        const std::string digits = text(key);
        std::uint64_t n = 0;
        // With 20 digits on both sides, comparing as text is the same as comparing as numbers:
        // 18446744073709551615 fits, 18446744073709551616 does not.
        const bool fits = !digits.empty() && digits.size() <= 20 &&
                          core::isDigits(digits, digits.size()) &&
                          (digits.size() < 20 || digits <= "18446744073709551615");
        // Runs even when the text does not fit: unsigned arithmetic wraps by definition, and the
        // result is then dropped for 0.
        for (char c : digits)
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
        if (!fits)
            ok_ = false;
        return fits ? n : 0;
    }

private:
    const json* find(const char* key) const {
        if (!object_)
            return nullptr;
        const auto at = object_->find(key);
        return at == object_->end() ? nullptr : &*at;
    }

    const json* object_;
    bool ok_ = true;
};

const std::string corrupt = "файл обрезан или испорчен";

// What the file says of the score besides the score lines: the running
// game's own counters, which the key exchange starts from nothing.
struct GameScore {
    int wins1, wins2;
    std::string moveName1, moveName2;
    bool operator==(const GameScore& other) const {
        return wins1 == other.wins1 && wins2 == other.wins2 && moveName1 == other.moveName1 &&
               moveName2 == other.moveName2;
    }
};

// At KeyExchange the running game counts as empty while the score lines in s.game may still show
// an earlier score: with 3:2 on the lines, the game object says 0:0 and the scoreboard 3:2. At any
// other step the two agree.
GameScore gameScoreOf(const MatchState& s) {
    if (s.step == Step::KeyExchange)
        return {0, 0, {}, {}};
    return {s.game.wins1, s.game.wins2, s.game.moveName1, s.game.moveName2};
}

} // namespace

// The fair object is written in classic play too, because matchFromJson demands each of its fields
// whatever the play.
std::string matchToJson(const MatchState& s) {
    const rules::GameState& g = s.game;
    const GameScore score = gameScoreOf(s);
    const FairRound& f = s.fair;
    // Written by hand, the keys of each object in the order of their names,
    // indented by four blanks a level.
    core::JsonWriter document(true);
    const std::string fair = document.nested()
                                 .text("commitment", f.commitment)
                                 .text("current", f.current)
                                 .text("opening", f.opening)
                                 .text("pick", nameOf(moveNames, f.pick))
                                 .text("player1Half", f.player1Half)
                                 .text("player2Half", f.player2Half)
                                 .text("previous", f.previous)
                                 .number("round", s.fairRound())
                                 .text("secret", f.secret)
                                 .done();
    const std::string game = document.nested()
                                 .text("move1", nameOf(moveNames, g.move1))
                                 .text("move2", nameOf(moveNames, g.move2))
                                 .text("moveName1", score.moveName1)
                                 .text("moveName2", score.moveName2)
                                 .text("pick", nameOf(moveNames, g.pick))
                                 .number("round", g.roundNo)
                                 .text("verdict", nameOf(verdictNames, g.verdict))
                                 .number("wins1", score.wins1)
                                 .number("wins2", score.wins2)
                                 .done();
    const std::string scoreboard = document.nested()
                                       .flag("judged", s.judged)
                                       .text("moveName1", g.moveName1)
                                       .text("moveName2", g.moveName2)
                                       .number("round", s.shownRound)
                                       .number("wins1", g.wins1)
                                       .number("wins2", g.wins2)
                                       .done();
    // Idle and Failed have no saved name; their null pointer becomes an empty step below, which
    // matchFromJson refuses.
    const char* step = meaningOf(s.step).savedName;
    return document.json("fair", fair)
               .text("format", formatName)
               .json("game", game)
               .text("generator", std::to_string(s.random.state()))
               .flag("halfWakes", s.halfCountAwake)
               .number("key", s.key)
               .number("messages", s.messages)
               .text("outNumber", s.sentNumber)
               .number("ownHalf", core::strToIntOr(s.ownHalf, 0))
               .text("ownHalfText", s.ownHalf)
               .number("peerHalf", s.peerHalf)
               .text("peerHalfText", s.peerHalfBox)
               .text("play", nameOf(playNames, s.play))
               .text("received", s.receiveBox)
               .text("role", nameOf(roleNames, s.role))
               .json("scoreboard", scoreboard)
               .text("step", step ? step : "")
               .number("version", formatVersion)
               .done() +
           "\n";
}

std::optional<MatchState> matchFromJson(const std::string& bytes, std::string& problem) {
    // The last argument turns exceptions off: text that does not parse, such as a file cut short,
    // yields a discarded value instead of a throw.
    const json document = json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        problem = corrupt;
        return std::nullopt;
    }
    Reader root(document);
    if (root.text("format") != formatName) {
        problem = "это не сохранённая партия";
        return std::nullopt;
    }
    // Judged before the remaining fields are read, so that a file of another version with other
    // fields is reported as that and not as corrupt. Version 2 gets the message about a newer
    // game; a missing version reads as 0 and gets the other one.
    const int version = root.integer("version");
    if (!root.ok() || version != formatVersion) {
        problem = version > formatVersion ? "её записала более новая версия игры"
                                          : "её записала другая версия игры";
        return std::nullopt;
    }
    MatchState s;
    s.role = root.named("role", roleNames);
    s.play = root.named("play", playNames);
    const std::optional<Step> step = stepNamed(root.text("step"));
    // Idle only fills the place here; a step that was not recognised is refused below together
    // with the failed reads.
    s.step = step.value_or(Step::Idle);
    // Not stored in s, which takes the own half from its text; this number serves only the
    // comparison at the end.
    const int ownHalf = root.integer("ownHalf");
    s.peerHalf = root.integer("peerHalf");
    s.key = root.integer("key");
    s.messages = root.integer("messages");
    s.ownHalf = root.text("ownHalfText");
    s.peerHalfBox = root.text("peerHalfText");
    s.receiveBox = root.text("received");
    s.sentNumber = root.text("outNumber");
    s.halfCountAwake = root.flag("halfWakes");
    s.random.seed(root.unsigned64("generator"));

    Reader game(root.object("game"));
    s.game.pick = game.named("pick", moveNames);
    s.game.verdict = game.named("verdict", verdictNames);
    s.game.move1 = game.named("move1", moveNames);
    s.game.move2 = game.named("move2", moveNames);
    // Only compared later on: the score that s keeps comes from the scoreboard object.
    GameScore gameScore{game.integer("wins1"), game.integer("wins2"), game.text("moveName1"),
                        game.text("moveName2")};
    s.game.roundNo = game.integer("round");

    Reader score(root.object("scoreboard"));
    s.judged = score.flag("judged");
    s.game.wins1 = score.integer("wins1");
    s.game.wins2 = score.integer("wins2");
    s.shownRound = score.integer("round");
    s.game.moveName1 = score.text("moveName1");
    s.game.moveName2 = score.text("moveName2");

    Reader fair(root.object("fair"));
    FairRound& f = s.fair;
    f.player1Half = fair.text("player1Half");
    f.player2Half = fair.text("player2Half");
    const int fairRound = fair.integer("round");
    f.previous = fair.text("previous");
    f.current = fair.text("current");
    f.commitment = fair.text("commitment");
    f.pick = fair.named("pick", moveNames);
    f.secret = fair.text("secret");
    f.opening = fair.text("opening");

    // Must come before the cross-checks, since a failed read has left a filler such as 0 or
    // Move::None that could pass for real data.
    if (!root.ok() || !game.ok() || !score.ok() || !fair.ok() || !step) {
        problem = corrupt;
        return std::nullopt;
    }
    // An empty why means no contradiction. Each later check runs only while it is empty, so the
    // first reason found is the one reported.
    std::string why = Match::inconsistency(s);
    // What the file holds twice must agree with itself.
    if (why.empty() && core::strToIntOr(s.ownHalf, -1) != ownHalf)
        why = "an own half that differs from its text";
    // Needs the step and the scoreboard fields already in s: at KeyExchange the game object must
    // hold zeros and empty names, otherwise the scoreboard's own values.
    if (why.empty() && !(gameScore == gameScoreOf(s)))
        why = "a game score that differs from the score lines";
    if (why.empty() && fairRound != s.fairRound())
        why = "a fair round out of step";
    if (!why.empty()) {
        problem = "данные в нём не сходятся (" + why + ")";
        return std::nullopt;
    }
    return s;
}

} // namespace pair
