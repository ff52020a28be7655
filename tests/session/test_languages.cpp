// SPDX-License-Identifier: MIT
// The game in two languages: the catalogues compiled in, the language the
// locale settings ask for, and sessions that speak Russian and English
// playing against each other. Nothing of the game but its texts depends on
// the language: the numbers sent, the scores and the saved match are the
// same, and no Cyrillic letter reaches anything an English copy shows. No
// Qt: this runs natively and, built with Emscripten, under node.

#include "catalogue.h"
#include "coreerrors.h"
#include "coretest.h"
#include "gamestate.h"
#include "matchtexts.h"
#include "pairsession.h"
#include "savedmatch.h"
#include "sessionjson.h"
#include "sessiontexts.h"
#include "solosession.h"
#include "texts.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace coretest;
using namespace pair;
using nlohmann::json;
using rules::Move;
using rules::Role;
using texts::Language;

const Language russian;
const Language english = Language::english();

// Whether UTF-8 text holds a Cyrillic letter (U+0400 to U+04FF: lead bytes
// 0xD0 to 0xD3), raw or escaped as JSON writes it.
bool hasCyrillic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead >= 0xD0 && lead <= 0xD3 && (next & 0xC0) == 0x80)
            return true;
    }
    for (std::size_t i = 0; i + 4 <= text.size(); ++i)
        if (text[i] == '\\' && text[i + 1] == 'u' && text[i + 2] == '0' && text[i + 3] == '4')
            return true;
    return false;
}

// The placeholders %1 .. %9 a text uses.
std::set<char> placeholders(std::string_view text) {
    std::set<char> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.insert(text[i + 1]);
    return found;
}

// How many blanks stand before and after a text's words.
std::pair<std::size_t, std::size_t> blanksRound(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {text.size(), 0};
    return {first, text.size() - 1 - text.find_last_not_of(' ')};
}

const texts::detail::Catalogue* catalogueOf(std::string_view code) {
    for (std::size_t i = 0; i < texts::detail::catalogueCount; ++i)
        if (texts::detail::catalogues[i].code == code)
            return &texts::detail::catalogues[i];
    return nullptr;
}

// The Russian catalogue is the source's: every msgstr is its msgid. The
// English one translates every entry of it, and nothing else, with the same
// placeholders and no Cyrillic letter; and the lookup finds each.
void catalogues() {
    current = "catalogues";
    const texts::detail::Catalogue* ru = catalogueOf("ru");
    const texts::detail::Catalogue* en = catalogueOf("en");
    CHECK(ru && en);
    if (!ru || !en)
        return;
    CHECK(texts::languageCodes() == (std::vector<std::string>{"ru", "en"}));
    CHECK(ru->count > 80);
    std::set<std::pair<std::string_view, std::string_view>> russianKeys, englishKeys;
    for (std::size_t i = 0; i < ru->count; ++i) {
        const texts::detail::Entry& e = ru->entries[i];
        current = "catalogues: ru " + std::string(e.msgid);
        CHECK(e.msgstr == e.msgid);
        // The platform's own messages are English in the Russian game too.
        CHECK(hasCyrillic(std::string(e.msgid)) == (e.context != "platform"));
        russianKeys.insert({e.context, e.msgid});
    }
    for (std::size_t i = 0; i < en->count; ++i) {
        const texts::detail::Entry& e = en->entries[i];
        current = "catalogues: en " + std::string(e.msgid);
        englishKeys.insert({e.context, e.msgid});
        CHECK(!hasCyrillic(std::string(e.msgstr)));
        CHECK(placeholders(e.msgstr) == placeholders(e.msgid));
        // The blanks round the words are the msgid's, whatever the
        // translation typed (po/en.po has the words alone).
        CHECK(blanksRound(e.msgstr) == blanksRound(e.msgid));
        CHECK_EQ(texts::tr(english, e.context, e.msgid), std::string(e.msgstr));
        CHECK_EQ(texts::tr(russian, e.context, e.msgid), std::string(e.msgid));
    }
    current = "catalogues: the same entries";
    CHECK(russianKeys == englishKeys);
    // Another context, or a text no catalogue has, is shown as it is.
    CHECK_EQ(texts::tr(english, "solotoss", text::newMatch), text::newMatch);
    CHECK_EQ(texts::tr(english, "pairtoss", "no such text"), std::string("no such text"));
    CHECK(!Language::withCode("fr").has_value());
    CHECK(Language::withCode("en") == english);
    CHECK(Language::withCode("ru") == russian);
    CHECK(english != russian);
}

void formatting() {
    struct Row {
        const char* pattern;
        std::string expected;
    };
    const Row rows[] = {
        {"%1 and %2", "one and two"},
        {"%2, then %1", "two, then one"},
        {"%1%1", "oneone"},
        {"100%% of %1", "100% of one"},
        {"%3 stays", "%3 stays"},
        {"%0 and %", "%0 and %"},
        {"none", "none"},
    };
    for (const Row& row : rows) {
        current = std::string("formatting: ") + row.pattern;
        CHECK_EQ(texts::format(row.pattern, {"one", "two"}), row.expected);
    }
}

// The standard locale settings, in their order, pick the language.
void localeSettings() {
    struct Row {
        const char* name;
        texts::LocaleSettings settings;
        const char* expected;
    };
    const Row rows[] = {
        {"nothing set", {}, "ru"},
        {"LANG en_GB.UTF-8", {nullptr, nullptr, nullptr, "en_GB.UTF-8"}, "en"},
        {"LANG en", {nullptr, nullptr, nullptr, "en"}, "en"},
        {"LANG en_US@euro", {nullptr, nullptr, nullptr, "en_US@euro"}, "en"},
        {"LANG ru_RU.UTF-8", {nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, "ru"},
        {"LANG C", {nullptr, nullptr, nullptr, "C"}, "ru"},
        {"LANG POSIX", {nullptr, nullptr, nullptr, "POSIX"}, "ru"},
        {"LANG C.UTF-8", {nullptr, nullptr, nullptr, "C.UTF-8"}, "ru"},
        {"LANG de_DE, no catalogue", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "ru"},
        {"LC_MESSAGES before LANG", {nullptr, nullptr, "en_GB.UTF-8", "ru_RU.UTF-8"}, "en"},
        {"LC_ALL before LC_MESSAGES", {nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", nullptr}, "ru"},
        {"LANGUAGE before LC_ALL", {"en", "ru_RU.UTF-8", nullptr, nullptr}, "en"},
        {"an empty LANGUAGE counts as unset", {"", nullptr, nullptr, "en_GB.UTF-8"}, "en"},
        {"a list: the first with a catalogue", {"fr:en", nullptr, nullptr, "ru_RU.UTF-8"}, "en"},
        {"a list: the first, Russian", {"ru:en", nullptr, nullptr, nullptr}, "ru"},
        {"a list of regions", {"de_AT:en_GB:ru", nullptr, nullptr, nullptr}, "en"},
        {"a list with no catalogue", {"fr:de", nullptr, nullptr, "en_GB.UTF-8"}, "ru"},
        {"an empty entry in a list", {":en", nullptr, nullptr, nullptr}, "en"},
        {"LC_ALL C over LANG", {nullptr, "C", nullptr, "en_GB.UTF-8"}, "ru"},
    };
    for (const Row& row : rows) {
        current = std::string("localeSettings: ") + row.name;
        CHECK_EQ(std::string(texts::languageOf(row.settings).code()), std::string(row.expected));
    }
}

// A move's name is padded to nine characters in every language; the
// Russian ones are the score lines' as they always stood.
void moveNames() {
    current = "moveNames";
    CHECK_EQ(rules::moveName(Move::Rock), std::string("КАМЕНЬ   "));
    CHECK_EQ(rules::moveName(Move::Scissors), std::string("НОЖНИЦЫ  "));
    CHECK_EQ(rules::moveName(Move::Paper), std::string("БУМАГА   "));
    CHECK_EQ(rules::moveName(Move::Rock, english), std::string("ROCK     "));
    CHECK_EQ(rules::moveName(Move::Scissors, english), std::string("SCISSORS "));
    CHECK_EQ(rules::moveName(Move::Paper, english), std::string("PAPER    "));
    CHECK_EQ(rules::moveName(Move::None, english), std::string());
    CHECK_EQ(rules::shownMoveName(rules::moveName(Move::Paper), english), std::string("PAPER    "));
    CHECK_EQ(rules::shownMoveName("", english), std::string());
}

// The steps an English copy was seen at, by its role and way of play.
std::map<std::pair<Role, Play>, std::set<Step>> englishSteps;

// One copy in a language, its effects carried out as a shell does; an
// English copy's every effect is checked for Cyrillic letters.
struct Copy {
    PairSession session;
    Effects last;
    std::string clipboard;
    std::string kept;
    std::vector<std::string> sent; // every text it put on the clipboard
    std::vector<std::string> notices;
    std::vector<std::string> errors;
    // Replaces a hash's result before it is handed back (tests of failure).
    std::function<void(HashResult&)> alterHash;

    explicit Copy(Language language) : session(language) { session.match().hashCost = cheap; }

    bool english() const { return session.match().language() == ::english; }
    const Screen& screen() const { return last.screen; }

    Effects act(const Action& action) {
        Effects effects = session.act(action);
        carryOut(effects);
        if (effects.hashJob) {
            HashResult result = runHashJob(*effects.hashJob);
            if (alterHash)
                alterHash(result);
            act(act::HashDone{result});
        }
        return effects;
    }

    void carryOut(const Effects& effects) {
        last = effects;
        if (effects.clipboard) {
            clipboard = *effects.clipboard;
            sent.push_back(clipboard);
        }
        if (effects.keep == Keep::Cheaply || effects.keep == Keep::Durably)
            kept = effects.bytes;
        if (effects.keep == Keep::Drop)
            kept.clear();
        if (!effects.notice.empty())
            notices.push_back(effects.notice);
        if (effects.error)
            errors.push_back(*effects.error);
        if (english()) {
            const std::string all = effectsToJson(effects);
            check(!hasCyrillic(all), "no Cyrillic in an English copy's effects: " + all, __LINE__);
            const Match& m = session.match();
            englishSteps[{m.state().role, m.play()}].insert(m.step());
        }
    }

    void type(const std::string& text) { act(act::Type{Box::Receive, text}); }
    void count() { act(act::PressCount{}); }
    void pick(Move move) { act(act::Pick{move}); }
};

void startMatch(Copy& one, Copy& two, Play play) {
    for (Copy* copy : {&one, &two})
        copy->act(act::Show{});
    one.act(act::ChooseRole{Role::Player1});
    two.act(act::ChooseRole{Role::Player2});
    one.act(act::ChoosePlay{play});
    two.act(act::ChoosePlay{play});
    one.act(act::PressMatch{});
    two.act(act::PressMatch{});
    one.act(act::Type{Box::PeerHalf, two.clipboard});
    one.count();
    two.act(act::Type{Box::PeerHalf, one.clipboard});
    two.act(act::Enter{Box::PeerHalf});
}

void playRound(Copy& one, Copy& two, Play play, Move move1, Move move2) {
    one.pick(move1);
    two.type(one.clipboard);
    two.count();
    two.pick(move2);
    if (play == Play::Classic) {
        two.act(act::Enter{Box::Send});
        one.type(two.clipboard);
        one.count();
        return;
    }
    one.type(two.clipboard);
    one.count();
    one.count();
    two.type(one.clipboard);
    two.act(act::Enter{Box::Receive});
}

const Move rounds[][2] = {{Move::Rock, Move::Scissors}, {Move::Paper, Move::Paper},
                          {Move::Scissors, Move::Rock}, {Move::Paper, Move::Rock},
                          {Move::Rock, Move::Paper},    {Move::Scissors, Move::Paper}};

// What a whole match leaves behind, to compare across languages.
struct Outcome {
    std::vector<std::string> sent1, sent2;
    std::vector<std::string> kept1, kept2; // after every round
    int wins1 = 0, wins2 = 0;
};

Outcome playWhole(Play play, Language language1, Language language2) {
    seedEverything(play == Play::Fair ? 31 : 29);
    Copy one(language1), two(language2);
    startMatch(one, two, play);
    Outcome out;
    for (const auto& m : rounds) {
        playRound(one, two, play, m[0], m[1]);
        out.kept1.push_back(one.kept);
        out.kept2.push_back(two.kept);
        CHECK_EQ(one.screen().round, two.screen().round);
    }
    const rules::GameState& g1 = one.session.match().state().game;
    const rules::GameState& g2 = two.session.match().state().game;
    CHECK(g1.wins1 == g2.wins1 && g1.wins2 == g2.wins2);
    out.wins1 = g1.wins1;
    out.wins2 = g1.wins2;
    out.sent1 = one.sent;
    out.sent2 = two.sent;
    one.act(act::PressMatch{});
    two.act(act::PressMatch{});
    CHECK(one.session.match().step() == Step::Idle && two.session.match().step() == Step::Idle);
    return out;
}

// A Russian copy and an English copy play whole classic and fair matches,
// each on either side: the same numbers go over the wire, the same match is
// kept after every round, and both end with the score two Russian copies end
// with.
void mixedMatches() {
    for (const Play play : {Play::Classic, Play::Fair}) {
        const std::string way = play == Play::Fair ? "fair" : "classic";
        current = "mixedMatches " + way + ": ru against ru";
        const Outcome base = playWhole(play, russian, russian);
        CHECK(base.wins1 + base.wins2 > 0);
        CHECK(base.sent1.size() > 6 && base.sent2.size() > 6);
        const std::pair<Language, Language> pairs[] = {
            {russian, english}, {english, russian}, {english, english}};
        for (const auto& [l1, l2] : pairs) {
            current = "mixedMatches " + way + ": " + std::string(l1.code()) + " against " +
                      std::string(l2.code());
            const Outcome other = playWhole(play, l1, l2);
            CHECK(other.sent1 == base.sent1);
            CHECK(other.sent2 == base.sent2);
            CHECK(other.kept1 == base.kept1);
            CHECK(other.kept2 == base.kept2);
            CHECK(other.wins1 == base.wins1 && other.wins2 == base.wins2);
        }
    }
}

// A match kept by a Russian copy goes on in an English one (and back), which
// shows the same score in English and plays it to the end against the
// other copy.
void resumedInTheOtherLanguage() {
    for (const Play play : {Play::Classic, Play::Fair}) {
        for (const bool englishResumes : {true, false}) {
            current = std::string("resumedInTheOtherLanguage ") +
                      (play == Play::Fair ? "fair" : "classic") +
                      (englishResumes ? ", ru kept, en goes on" : ", en kept, ru goes on");
            seedEverything(play == Play::Fair ? 41 : 43);
            const Language keeper = englishResumes ? russian : english;
            const Language resumer = englishResumes ? english : russian;
            Copy one(keeper), two(russian);
            startMatch(one, two, play);
            playRound(one, two, play, Move::Rock, Move::Scissors);
            one.pick(Move::Paper); // stopped while it waits for the answer
            Copy again(resumer);
            const Effects e = again.act(act::Resume{one.kept, "aside"});
            CHECK(e.keep == Keep::Nothing);
            CHECK_EQ(e.screen.errorLine, text::say(resumer, text::resumed));
            CHECK_EQ(again.clipboard, one.clipboard);
            CHECK_EQ(matchToJson(again.session.match().state()),
                     matchToJson(one.session.match().state()));
            CHECK_EQ(e.screen.player1Score, text::say(resumer, text::player1Caption) +
                                                " 1        " +
                                                rules::moveName(Move::Rock, resumer) + " ");
            two.type(again.clipboard);
            two.count();
            two.pick(Move::Scissors);
            if (play == Play::Classic) {
                two.act(act::Enter{Box::Send});
                again.type(two.clipboard);
                again.count();
            } else {
                again.type(two.clipboard);
                again.count();
                again.count();
                two.type(again.clipboard);
                two.act(act::Enter{Box::Receive});
            }
            playRound(again, two, play, Move::Scissors, Move::Rock);
            const rules::GameState& g1 = again.session.match().state().game;
            const rules::GameState& g2 = two.session.match().state().game;
            // Rock beat scissors, scissors beat paper, rock beat scissors.
            CHECK(g1.wins1 == 1 && g1.wins2 == 2);
            CHECK(g2.wins1 == 1 && g2.wins2 == 2);
            CHECK_EQ(again.screen().round, std::string("3"));
            CHECK_EQ(two.screen().round, std::string("3"));
        }
    }
}

// The ways a number or a half goes wrong, each met by an English copy on
// the side that reads it: every text stays English (Copy checks each
// effect), and the messages are the English ones.
void errorPaths() {
    for (const Play play : {Play::Classic, Play::Fair}) {
        const std::string way = play == Play::Fair ? "fair" : "classic";
        for (const bool englishReads : {true, false}) {
            // englishReads: Player 2 is English and reads Player 1's number;
            // else Player 1 is English and reads Player 2's.
            current = "errorPaths " + way + (englishReads ? ": en Player 2" : ": en Player 1");
            seedEverything(play == Play::Fair ? 51 : 53);
            Copy one(englishReads ? russian : english), two(englishReads ? english : russian);
            Copy& reader = englishReads ? two : one;
            // A half that is no number, and one of the other way of play.
            for (Copy* copy : {&one, &two})
                copy->act(act::Show{});
            one.act(act::ChooseRole{Role::Player1});
            two.act(act::ChooseRole{Role::Player2});
            one.act(act::ChoosePlay{play});
            two.act(act::ChoosePlay{play});
            one.act(act::PressMatch{});
            two.act(act::PressMatch{});
            const std::size_t errors = reader.errors.size();
            reader.act(act::Type{Box::PeerHalf, "12x4"});
            CHECK(reader.errors.size() == errors + 1);
            // The platform's message, from the catalogue's context "platform".
            if (reader.errors.size() == errors + 1)
                CHECK_EQ(reader.errors.back(),
                         texts::trf(english, "platform", core::ConversionError::pattern, {"12x4"}));
            CHECK_EQ(texts::trf(english, "platform", core::ConversionError::pattern, {"12x4"}),
                     std::string("'12x4' is not a valid integer value"));
            reader.act(act::Type{Box::PeerHalf, play == Play::Fair ? "4321" : "0123"});
            reader.act(act::Enter{Box::PeerHalf});
            CHECK_EQ(reader.screen().errorLine,
                     text::say(english, play == Play::Fair ? text::peerNotFair : text::peerFair));
            one.act(act::Type{Box::PeerHalf, two.clipboard});
            one.count();
            two.act(act::Type{Box::PeerHalf, one.clipboard});
            two.act(act::Enter{Box::PeerHalf});
            CHECK(one.session.match().step() == Step::Player1Picks);
            // Seven digits, then a slip of the finger in a number.
            one.pick(Move::Rock);
            if (!englishReads) {
                two.type(one.clipboard);
                two.count();
                two.pick(Move::Paper);
                if (play == Play::Classic)
                    two.act(act::Enter{Box::Send});
            }
            Copy& writer = englishReads ? one : two;
            const std::string number = writer.clipboard;
            reader.type("1234567");
            reader.count();
            CHECK_EQ(reader.screen().errorLine, text::say(english, text::inputError));
            if (play == Play::Fair && englishReads) {
                // Player 1's fair number with one digit changed: its check
                // digit tells.
                std::string slipped = number;
                const std::size_t at = slipped.find_first_of("0123456789");
                slipped[at] = slipped[at] == '9' ? '8' : '9';
                reader.type(slipped);
                reader.count();
                CHECK_EQ(reader.screen().errorLine, text::say(english, text::mistyped));
                CHECK(reader.session.match().step() != Step::Failed);
            }
            // A number that does not decode ends the match.
            std::string wrong = number;
            for (char& c : wrong)
                if (c >= '0' && c <= '9')
                    c = c == '5' ? '6' : '5';
            reader.type(wrong);
            reader.count();
            if (reader.session.match().step() == Step::Failed) {
                const std::string line = reader.screen().errorLine;
                CHECK(line == decodeMessage(DecodeResult::NotDecodable, english) ||
                      line == decodeMessage(DecodeResult::BadChecksum, english));
            } else {
                CHECK_EQ(reader.screen().errorLine, text::say(english, text::mistyped));
            }
            reader.act(act::PressMatch{});
            CHECK(reader.session.match().step() == Step::Idle);
        }
    }
    CHECK(decodeMessage(DecodeResult::NotDecodable, english) !=
          decodeMessage(DecodeResult::NotDecodable));
    CHECK(decodeMessage(DecodeResult::BadChecksum, english) !=
          decodeMessage(DecodeResult::BadChecksum));
}

// Fair play's hashes failing on an English copy: a hash that fails, and an
// opening that does not open the commitment.
void failedHashes() {
    for (const bool englishIsPlayer1 : {true, false}) {
        current =
            std::string("failedHashes: ") + (englishIsPlayer1 ? "en Player 1" : "en Player 2");
        seedEverything(61);
        Copy one(englishIsPlayer1 ? english : russian), two(englishIsPlayer1 ? russian : english);
        startMatch(one, two, Play::Fair);
        Copy& hashing = englishIsPlayer1 ? one : two;
        hashing.alterHash = [](HashResult& r) {
            r.ok = false;
            r.error = "out of memory";
        };
        if (englishIsPlayer1) {
            one.pick(Move::Rock);
        } else {
            playRound(one, two, Play::Fair, Move::Rock, Move::Paper);
            one.pick(Move::Scissors);
            two.type(one.clipboard);
            two.count();
            two.pick(Move::Rock);
            one.type(two.clipboard);
            one.count();
            one.count();
            two.type(one.clipboard);
            two.act(act::Enter{Box::Receive});
        }
        CHECK(!hashing.errors.empty());
        CHECK(hashing.session.match().step() == Step::Failed);
        hashing.act(act::PressMatch{});
    }
    current = "failedHashes: an opening that does not open";
    seedEverything(63);
    Copy one(russian), two(english);
    startMatch(one, two, Play::Fair);
    playRound(one, two, Play::Fair, Move::Rock, Move::Paper);
    two.alterHash = [](HashResult& r) { r.opened = false; };
    playRound(one, two, Play::Fair, Move::Paper, Move::Paper);
    CHECK(two.session.match().step() == Step::Failed);
    CHECK_EQ(two.screen().errorLine, text::say(english, text::openingMismatch));
}

// Saved matches an English copy refuses, each for another reason: it is told
// in English, the bytes set aside.
void refusedInEnglish() {
    seedEverything(71);
    Copy one(russian), two(russian);
    startMatch(one, two, Play::Fair);
    playRound(one, two, Play::Fair, Move::Rock, Move::Paper);
    const json good = json::parse(one.kept);
    const auto edited = [&good](const std::function<void(json&)>& edit) {
        json copy = good;
        edit(copy);
        return copy.dump();
    };
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"not JSON", "not a match"},
        {"cut short", one.kept.substr(0, one.kept.size() / 2)},
        {"another format", edited([](json& j) { j["format"] = "other"; })},
        {"a newer version", edited([](json& j) { j["version"] = 3; })},
        {"an older version", edited([](json& j) { j["version"] = 0; })},
        {"a field missing", edited([](json& j) { j.erase("role"); })},
        {"an object missing", edited([](json& j) { j.erase("scoreboard"); })},
        {"an object that is none", edited([](json& j) { j["fair"] = 3; })},
        {"a field too many", edited([](json& j) { j["extra"] = 1; })},
        {"a text for a number", edited([](json& j) { j["messages"] = "many"; })},
        {"a number for a text", edited([](json& j) { j["ownHalf"] = 12; })},
        {"no boolean", edited([](json& j) { j["halfWakes"] = 1; })},
        {"no role", edited([](json& j) { j["role"] = "player3"; })},
        {"no step", edited([](json& j) { j["step"] = "dancing"; })},
        {"no generator", edited([](json& j) { j["generator"] = "-1"; })},
        {"no move", edited([](json& j) { j["scoreboard"]["move1"] = "stone"; })},
        {"a step the side never takes", edited([](json& j) { j["step"] = "player2Picks"; })},
        {"a classic half in fair play", edited([](json& j) { j["ownHalf"] = "1234"; })},
        {"more wins than rounds", edited([](json& j) { j["scoreboard"]["wins1"] = 7; })},
        {"a negative round", edited([](json& j) { j["game"]["round"] = -1; })},
        {"a half out of range", edited([](json& j) { j["peerHalf"] = 5000; })},
        {"a long box", edited([](json& j) { j["received"] = std::string(300, '1'); })},
        {"a number sent out of its format", edited([](json& j) { j["outNumber"] = "12"; })},
        {"a long previous", edited([](json& j) { j["fair"]["previous"] = "123456789012"; })},
    };
    for (const Row& row : rows) {
        current = std::string("refusedInEnglish: ") + row.name;
        std::string problem;
        CHECK(!matchFromJson(row.bytes, problem, english).has_value());
        CHECK(!problem.empty() && !hasCyrillic(problem));
        std::string russianProblem;
        CHECK(!matchFromJson(row.bytes, russianProblem).has_value());
        CHECK(hasCyrillic(russianProblem));
        Copy copy(english);
        const Effects e = copy.act(act::Resume{row.bytes, "aside-1"});
        CHECK(e.keep == Keep::SetAside);
        CHECK_EQ(e.notice, text::refusedSaved(problem, "aside-1", english));
        CHECK(e.notice.find(problem) != std::string::npos);
    }
    current = "refusedInEnglish: a consistent match";
    std::string problem;
    CHECK(matchFromJson(one.kept, problem, english).has_value());
    CHECK(Match::inconsistency(one.session.match().state(), english).empty());
    MatchState wrong = one.session.match().state();
    wrong.game.wins1 = 9;
    const std::string why = Match::inconsistency(wrong, english);
    CHECK(!why.empty() && !hasCyrillic(why));
}

// What the storage answers, told to an English copy.
void storageInEnglish() {
    for (const Storage answer : {Storage::Failed, Storage::Unusable, Storage::OtherCopy}) {
        current = "storageInEnglish " + std::to_string(static_cast<int>(answer));
        Copy copy(english);
        const Effects e = copy.act(act::StorageAnswer{answer, {}});
        CHECK(!e.notice.empty());
        const std::string& msgid = answer == Storage::Failed     ? text::notKept
                                   : answer == Storage::Unusable ? text::storageUnusable
                                                                 : text::otherCopyKeeps;
        CHECK_EQ(e.notice, text::sayStorage(english, msgid));
        CHECK(e.notice != msgid);
    }
}

// Every step of both ways of play, on both sides, was met by an English copy.
void everyStepInEnglish() {
    for (const Role role : {Role::Player1, Role::Player2})
        for (const Play play : {Play::Classic, Play::Fair})
            for (int i = 0; i <= static_cast<int>(Step::Failed); ++i) {
                const Step step = static_cast<Step>(i);
                if (!reaches(role, play, step) && step != Step::Idle)
                    continue;
                current = std::string("everyStepInEnglish: ") +
                          (role == Role::Player1 ? "player 1 " : "player 2 ") +
                          (play == Play::Fair ? "fair " : "classic ") +
                          (meaningOf(step).savedName ? meaningOf(step).savedName : "idle");
                const std::set<Step>& seen = englishSteps[std::make_pair(role, play)];
                CHECK(seen.count(step) == 1);
            }
}

// The game against the computer in English: its lines and move names.
void soloInEnglish() {
    current = "soloInEnglish";
    solo::SoloSession session(english);
    solo::Effects e = session.act(solo::act::Show{});
    CHECK_EQ(e.screen.playerLine, std::string("  Player : 0"));
    for (const Move move : {Move::Rock, Move::Scissors, Move::Paper, Move::Rock}) {
        e = session.act(solo::act::Pick{move});
        CHECK(e.played);
        CHECK_EQ(e.screen.playerMove, rules::moveName(move, english));
        CHECK(!hasCyrillic(e.screen.playerLine + e.screen.computerLine + e.screen.playerMove +
                           e.screen.computerMove));
    }
    // The same game in Russian shows the Russian names of the same moves.
    solo::SoloSession russianSession;
    russianSession.act(solo::act::Pick{Move::Paper});
    CHECK_EQ(russianSession.screen().playerMove, std::string("БУМАГА   "));
    CHECK(russianSession.screen().playerLine.rfind("  Игрок  : ", 0) == 0);
}

} // namespace

int main() {
    catalogues();
    formatting();
    localeSettings();
    moveNames();
    mixedMatches();
    resumedInTheOtherLanguage();
    errorPaths();
    failedHashes();
    refusedInEnglish();
    storageInEnglish();
    soloInEnglish();
    everyStepInEnglish();
    std::printf("%s: %d failures\n", failures ? "FAIL" : "PASS", failures);
    return failures ? 1 : 0;
}
