// SPDX-License-Identifier: MIT
// The sessions of both games, driven as a shell drives them: actions in,
// effects out, nothing else looked at but where a test says why. No Qt: this
// runs natively and, built with Emscripten, under node.

#include "coreerrors.h"
#include "coretest.h"
#include "fairplay.h"
#include "matchtexts.h"
#include "pairsession.h"
#include "pastedtext.h"
#include "savedmatch.h"
#include "screenfields.h"
#include "sessionjson.h"
#include "sessiontexts.h"
#include "solosession.h"
#include "solotexts.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace coretest;
using namespace pair;
using nlohmann::json;
using rules::Move;
using rules::Role;

// One copy and what a shell keeps of its effects: the clipboard, the kept
// match and what the player was told.
struct Copy {
    PairSession session;
    Effects last;
    std::string clipboard;
    std::string kept; // the bytes of the kept match, empty when none is kept
    std::vector<std::string> notices;
    std::vector<std::string> errors;

    Copy() { session.match().hashCost = cheap; }

    const Screen& screen() const { return last.screen; }

    // An action, and its effects carried out as a shell does: the hash run
    // and its result handed back, the match kept or dropped.
    Effects act(const Action& action) {
        Effects effects = session.act(action);
        carryOut(effects);
        if (effects.hashJob)
            act(act::HashDone{runHashJob(*effects.hashJob)});
        return effects;
    }

    void carryOut(const Effects& effects) {
        last = effects;
        if (effects.clipboard) {
            clipboard = *effects.clipboard;
            // What goes on the clipboard is what the buttons offer.
            check(effects.offer == clipboard, "the clipboard's text is offered", __LINE__);
        }
        switch (effects.keep) {
        case Keep::Nothing:
            break;
        case Keep::Cheaply:
        case Keep::Durably:
            check(!effects.bytes.empty(), "bytes to keep", __LINE__);
            kept = effects.bytes;
            break;
        case Keep::Drop:
            kept.clear();
            break;
        case Keep::SetAside:
            break;
        }
        if (!effects.notice.empty())
            notices.push_back(effects.notice);
        if (effects.error)
            errors.push_back(*effects.error);
    }

    void type(const std::string& text) { act(act::Type{Box::Receive, text}); }
    void count() { act(act::PressCount{}); }
    void pick(Move move) { act(act::Pick{move}); }
};

// Two copies choose their sides and way of play and swap their halves,
// through what each offers.
void startMatch(Copy& one, Copy& two, Play play) {
    one.act(act::ChooseRole{Role::Player1});
    two.act(act::ChooseRole{Role::Player2});
    one.act(act::ChoosePlay{play});
    two.act(act::ChoosePlay{play});
    one.act(act::PressMatch{});
    two.act(act::PressMatch{});
    CHECK_EQ(one.last.keep, Keep::Durably);
    one.act(act::Type{Box::PeerHalf, two.clipboard});
    one.count();
    two.act(act::Type{Box::PeerHalf, one.clipboard});
    two.act(act::Enter{Box::PeerHalf});
}

// One round, every number carried from one copy's clipboard to the other.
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
    one.count(); // on to the next round, the opening sent
    two.type(one.clipboard);
    two.act(act::Enter{Box::Receive});
}

// A whole match of each way of play between two sessions: both show the
// same score after every round, every step is kept durably, and the ended
// match is dropped.
void wholeMatch() {
    for (const Play play : {Play::Classic, Play::Fair}) {
        current = play == Play::Fair ? "wholeMatch fair" : "wholeMatch classic";
        seedEverything(play == Play::Fair ? 11 : 7);
        Copy one, two;
        startMatch(one, two, play);
        CHECK_EQ(one.session.match().step(), Step::Player1Picks);
        CHECK(!one.kept.empty() && !two.kept.empty());
        const Move moves[][2] = {{Move::Rock, Move::Scissors},
                                 {Move::Paper, Move::Paper},
                                 {Move::Scissors, Move::Rock},
                                 {Move::Paper, Move::Rock}};
        int round = 0;
        for (const auto& m : moves) {
            playRound(one, two, play, m[0], m[1]);
            ++round;
            CHECK_EQ(one.screen().round, std::to_string(round));
            CHECK_EQ(two.screen().round, std::to_string(round));
            CHECK_EQ(one.screen().player1Score, two.screen().player1Score);
            CHECK_EQ(one.screen().player2Score, two.screen().player2Score);
            // What each keeps is the match where it stands.
            for (Copy* copy : {&one, &two}) {
                std::string problem;
                const std::optional<MatchState> kept = matchFromJson(copy->kept, problem);
                CHECK(kept.has_value());
                if (kept)
                    CHECK_EQ(matchToJson(*kept), matchToJson(copy->session.match().state()));
            }
        }
        // Player 1 won rounds 1 and 4, Player 2 round 3.
        const std::size_t length = text::player1Score.size() + 1;
        CHECK_EQ(one.screen().player1Score.substr(0, length), text::player1Score + "2");
        CHECK_EQ(one.screen().player2Score.substr(0, length), text::player2Score + "1");
        CHECK(one.errors.empty() && two.errors.empty());
        for (Copy* copy : {&one, &two}) {
            copy->act(act::PressMatch{});
            CHECK_EQ(copy->last.keep, Keep::Drop);
            CHECK(copy->kept.empty());
            // Nothing is offered while no match is on.
            CHECK_EQ(copy->last.offer, std::string());
        }
    }
}

// A match that fails is over: its kept copy is dropped at once.
void failedMatchDropped() {
    current = "failedMatchDropped";
    seedEverything(3);
    Copy one, two;
    startMatch(one, two, Play::Classic);
    one.pick(Move::Rock);
    std::string wrong = one.clipboard;
    wrong[3] = wrong[3] == '9' ? '0' : static_cast<char>(wrong[3] + 1);
    two.type(wrong);
    CHECK_EQ(two.last.keep, Keep::Cheaply);
    two.count();
    CHECK_EQ(two.session.match().step(), Step::Failed);
    CHECK_EQ(two.last.keep, Keep::Drop);
    CHECK(two.kept.empty());
}

// A copy that goes on with a kept match offers again what the other copy
// may still wait for, on the clipboard and on the copy and share buttons
// alike, and tells the player the match goes on.
void resumeOffersAgain() {
    struct Row {
        const char* name;
        Play play;
        int rounds;   // whole rounds played first
        int steps;    // steps of the next round then: 0 none, 1 Player 1 picked...
        bool player1; // the copy that stops
        bool offers;  // whether it offers anything again
    };
    const Row rows[] = {
        {"key exchange", Play::Classic, -1, 0, true, true},
        {"classic, Player 1 sent", Play::Classic, 0, 1, true, true},
        {"classic, Player 2 sent", Play::Classic, 0, 3, false, true},
        {"classic, Player 2 awaits round 2", Play::Classic, 1, 0, false, true},
        {"classic, Player 1 picks round 2", Play::Classic, 1, 0, true, false},
        {"fair, Player 1 committed", Play::Fair, 0, 1, true, true},
        {"fair, Player 2 sent", Play::Fair, 0, 3, false, true},
        {"fair, Player 1 picks after the opening", Play::Fair, 1, 0, true, true},
        {"fair, Player 2 awaits round 2", Play::Fair, 1, 0, false, false},
    };
    for (const Row& row : rows) {
        current = std::string("resumeOffersAgain: ") + row.name;
        seedEverything(5);
        Copy one, two;
        if (row.rounds < 0) {
            one.act(act::ChooseRole{Role::Player1});
            one.act(act::PressMatch{});
        } else {
            startMatch(one, two, row.play);
            for (int r = 0; r < row.rounds; ++r)
                playRound(one, two, row.play, Move::Rock, Move::Paper);
        }
        if (row.steps >= 1)
            one.pick(Move::Scissors);
        if (row.steps >= 2) {
            two.type(one.clipboard);
            two.count();
        }
        if (row.steps >= 3)
            two.pick(Move::Rock);
        const Copy& stopped = row.player1 ? one : two;
        CHECK(!stopped.kept.empty());

        Copy again;
        again.clipboard = "overwritten";
        const Effects effects = again.act(act::Resume{stopped.kept, "aside"});
        CHECK_EQ(effects.keep, Keep::Nothing);
        CHECK_EQ(effects.notice, std::string());
        CHECK_EQ(effects.screen.errorLine, text::resumed);
        CHECK_EQ(again.session.match().step(), stopped.session.match().step());
        if (row.offers) {
            CHECK(effects.clipboard.has_value());
            CHECK_EQ(again.clipboard, stopped.clipboard);
            CHECK_EQ(effects.offer, stopped.clipboard);
        } else {
            CHECK(!effects.clipboard.has_value());
            CHECK_EQ(effects.offer, std::string());
        }
        // The next action keeps nothing new and tells nothing.
        const Effects next = again.act(act::Show{});
        CHECK_EQ(next.keep, Keep::Nothing);
        CHECK_EQ(next.offer, effects.offer);
    }
}

// Bytes that hold no match this version goes on with are set aside under
// the shell's name, never dropped, the player told once why; a new match
// can start.
void refusedSetAside() {
    const std::string cut = [] {
        seedEverything(9);
        Copy one, two;
        startMatch(one, two, Play::Classic);
        return one.kept.substr(0, one.kept.size() / 2);
    }();
    const std::string refused[] = {"", "not a match", "{}", cut};
    for (const std::string& bytes : refused) {
        current = "refusedSetAside: " + bytes.substr(0, 20);
        Copy copy;
        const Effects effects = copy.act(act::Resume{bytes, "knb-pairtoss-match-set-aside-1"});
        CHECK_EQ(effects.keep, Keep::SetAside);
        CHECK_EQ(effects.bytes, bytes);
        CHECK_EQ(effects.asideName, std::string("knb-pairtoss-match-set-aside-1"));
        std::string problem;
        CHECK(!matchFromJson(bytes, problem).has_value());
        CHECK_EQ(effects.notice, text::refusedSaved(problem, "knb-pairtoss-match-set-aside-1"));
        CHECK(effects.notice.find(problem) != std::string::npos);
        CHECK_EQ(copy.session.match().step(), Step::Idle);
        copy.act(act::Show{});
        copy.act(act::PressMatch{});
        CHECK_EQ(copy.session.match().step(), Step::KeyExchange);
        CHECK_EQ(copy.last.keep, Keep::Durably);
        CHECK_EQ(copy.notices.size(), std::size_t{1});
    }
}

// Storage that cannot keep the match: the player is told once, play goes
// on, and a write that failed is tried again after every action until one
// succeeds; a storage that cannot be used at all is never asked again.
void storageFailure() {
    current = "storageFailure: a write fails";
    seedEverything(13);
    Copy one, two;
    startMatch(one, two, Play::Classic);
    const std::string said = "the disk is full";
    Effects e = one.act(act::StorageAnswer{Storage::Failed, said});
    CHECK_EQ(e.notice, said);
    CHECK_EQ(e.keep, Keep::Nothing);
    // Told once while the writes keep failing, and play goes on.
    e = one.act(act::StorageAnswer{Storage::Failed, said});
    CHECK_EQ(e.notice, std::string());
    e = one.act(act::Show{}); // nothing changed: the write is tried again
    CHECK_EQ(e.keep, Keep::Cheaply);
    CHECK_EQ(e.bytes, matchToJson(one.session.match().state()));
    one.pick(Move::Paper);
    CHECK_EQ(one.last.keep, Keep::Durably);
    CHECK_EQ(one.session.match().step(), Step::AwaitAnswer);
    one.act(act::StorageAnswer{Storage::Failed, {}});
    CHECK_EQ(one.notices.size(), std::size_t{1});
    // Kept at last: no retry, and the next failure is told again, in the
    // session's words when the storage has none.
    one.act(act::StorageAnswer{Storage::Kept, {}});
    CHECK_EQ(one.act(act::Show{}).keep, Keep::Nothing);
    e = one.act(act::StorageAnswer{Storage::Failed, {}});
    CHECK_EQ(e.notice, text::notKept);

    struct Row {
        const char* name;
        Storage answer;
        std::string told;
    };
    const Row rows[] = {{"another copy keeps its match", Storage::OtherCopy, text::otherCopyKeeps},
                        {"the storage cannot be used", Storage::Unusable, text::storageUnusable}};
    for (const Row& row : rows) {
        current = std::string("storageFailure: ") + row.name;
        Copy copy;
        e = copy.act(act::StorageAnswer{row.answer, {}});
        CHECK_EQ(e.notice, row.told);
        copy.act(act::StorageAnswer{row.answer, {}});
        copy.act(act::PressMatch{});
        CHECK_EQ(copy.session.match().step(), Step::KeyExchange);
        CHECK_EQ(copy.last.keep, Keep::Nothing);
        CHECK(copy.last.clipboard.has_value());
        copy.act(act::StorageAnswer{Storage::Failed, {}});
        copy.act(act::PressMatch{});
        CHECK_EQ(copy.last.keep, Keep::Nothing);
        CHECK_EQ(copy.notices.size(), std::size_t{1});
        CHECK(copy.kept.empty());
    }
}

// A failure the desktop shows in an error box comes back as the error
// effect; the action's other effects still follow.
void errorBox() {
    current = "errorBox";
    seedEverything(17);
    Copy copy;
    copy.act(act::PressMatch{});
    const Effects e = copy.act(act::Type{Box::PeerHalf, "12a4"});
    CHECK(e.error.has_value());
    CHECK_EQ(e.screen.peerHalfBox.text, std::string("12a4"));
    CHECK_EQ(e.keep, Keep::Cheaply);
}

// Writes down every field a visitor is given.
struct Names : FieldVisitor, solo::FieldVisitor {
    std::vector<std::pair<std::string, std::string>> fields; // name and kind
    void text(const char* n, const std::string&) override { fields.emplace_back(n, "text"); }
    void flag(const char* n, bool) override { fields.emplace_back(n, "flag"); }
    void shown(const char* n, const Shown&) override { fields.emplace_back(n, "shown"); }
    void choice(const char* n, Role, Play) override { fields.emplace_back(n, "choice"); }
    void move(const char* n, Move) override { fields.emplace_back(n, "move"); }
    void verdict(const char* n, rules::Verdict) override { fields.emplace_back(n, "verdict"); }
    void stamp(const char* n, int) override { fields.emplace_back(n, "stamp"); }
    void paste(const char* n, bool) override { fields.emplace_back(n, "paste"); }
};

// The JSON of the effects, read back: every field of the screen with its
// value, and every effect.
void effectsJson() {
    current = "effectsJson";
    seedEverything(19);
    Copy one, two;
    startMatch(one, two, Play::Fair);
    Effects e = one.session.act(act::Pick{Move::Paper});
    CHECK(e.hashJob.has_value());
    e.clipboard = "1234 5678";
    e.error = "an error";
    e.notice = "a notice";
    e.keep = Keep::SetAside;
    e.bytes = "bytes";
    e.asideName = "aside";
    const json j = json::parse(effectsToJson(e));
    CHECK_EQ(j.at("offer").get<std::string>(), e.offer);
    e.share = "an invitation";
    CHECK_EQ(json::parse(effectsToJson(e)).at("share").get<std::string>(),
             std::string("an invitation"));
    CHECK_EQ(j.at("clipboard").get<std::string>(), std::string("1234 5678"));
    CHECK_EQ(j.at("keep").get<std::string>(), std::string("setAside"));
    CHECK_EQ(j.at("bytes").get<std::string>(), std::string("bytes"));
    CHECK_EQ(j.at("aside").get<std::string>(), std::string("aside"));
    CHECK_EQ(j.at("error").get<std::string>(), std::string("an error"));
    CHECK_EQ(j.at("notice").get<std::string>(), std::string("a notice"));
    const HashJob job = hashJobFromJson(j.at("hashJob").dump());
    CHECK_EQ(hashJobToJson(job), hashJobToJson(*e.hashJob));

    const json& screen = j.at("screen");
    Names names;
    forEachField(e.screen, static_cast<FieldVisitor&>(names));
    CHECK_EQ(screen.size(), names.fields.size());
    const Screen& s = e.screen;
    for (const auto& [name, kind] : names.fields) {
        current = "effectsJson: " + name;
        CHECK(screen.contains(name));
        if (!screen.contains(name))
            continue;
        const json& v = screen.at(name);
        if (kind == "text")
            CHECK(v.is_string());
        else if (kind == "flag")
            CHECK(v.is_boolean());
        else if (kind == "shown")
            CHECK(v.at("text").is_string() && v.at("shown").is_boolean());
        else if (kind == "choice")
            CHECK(v.at("role") == 1 && v.at("play") == "fair");
        else if (kind == "move" || kind == "stamp")
            CHECK(v.is_number_integer());
        else if (kind == "verdict")
            CHECK(v.is_string());
        else if (kind == "paste")
            CHECK(v.is_boolean());
        else
            CHECK(!"a kind of field the JSON is not checked for");
    }
    current = "effectsJson: values";
    CHECK_EQ(screen.at("match").get<std::string>(), s.matchCaption);
    CHECK_EQ(screen.at("prompt").at("text").get<std::string>(), s.prompt.text);
    CHECK_EQ(screen.at("busy").get<bool>(), true);
    CHECK_EQ(screen.at("board").get<int>(), 3);
    CHECK_EQ(screen.at("verdictStamp").get<int>(), s.verdictStamp);
    CHECK_EQ(screen.at("player1").get<std::string>(), s.player1Score);
    CHECK_EQ(screen.at("pasteWanted").get<bool>(), false);
    Screen waiting = s;
    waiting.pasteWanted = true;
    CHECK_EQ(json::parse(screenToJson(waiting)).at("pasteWanted").get<bool>(), true);

    // Effects with nothing optional leave those fields out.
    const json bare = json::parse(effectsToJson(Effects{}));
    for (const char* absent : {"clipboard", "hashJob", "bytes", "aside", "error", "notice"})
        CHECK(!bare.contains(absent));
    CHECK_EQ(bare.at("keep").get<std::string>(), std::string("nothing"));

    current = "effectsJson: solo";
    solo::SoloSession game;
    game.game().random().seed(3);
    const solo::Effects played = game.act(solo::act::Pick{Move::Rock});
    const json sj = json::parse(solo::effectsToJson(played));
    Names soloNames;
    solo::forEachField(played.screen, static_cast<solo::FieldVisitor&>(soloNames));
    CHECK_EQ(sj.at("screen").size(), soloNames.fields.size());
    for (const auto& field : soloNames.fields)
        CHECK(sj.at("screen").contains(field.first));
    CHECK_EQ(sj.at("screen").at("playerLine").get<std::string>(), played.screen.playerLine);
    CHECK_EQ(sj.at("screen").at("pick").get<int>(), 1);
    CHECK_EQ(sj.at("played").get<bool>(), true);
    CHECK(!sj.contains("error"));
    solo::Effects failed = played;
    failed.error = "an error";
    CHECK_EQ(json::parse(solo::effectsToJson(failed)).at("error").get<std::string>(),
             std::string("an error"));
}

// Every action the page writes is read as the action it names; text that
// names none is refused with a failure, never taken as another action.
void actionsJson() {
    struct Row {
        const char* json;
        std::size_t index; // in Action
        std::function<bool(const Action&)> holds;
    };
    const Row rows[] = {
        {R"({"kind":"show"})", 0, nullptr},
        {R"({"kind":"role","role":2})", 1,
         [](const Action& a) { return std::get<act::ChooseRole>(a).role == Role::Player2; }},
        {R"({"kind":"play","play":"fair"})", 2,
         [](const Action& a) { return std::get<act::ChoosePlay>(a).play == Play::Fair; }},
        {R"({"kind":"matchButton"})", 3, nullptr},
        {R"({"kind":"count"})", 4, nullptr},
        {R"({"kind":"type","box":"peerHalf","text":"0123"})", 5,
         [](const Action& a) {
             const auto& t = std::get<act::Type>(a);
             return t.box == Box::PeerHalf && t.text == "0123";
         }},
        {R"({"kind":"enter","box":"send"})", 6,
         [](const Action& a) { return std::get<act::Enter>(a).box == Box::Send; }},
        {R"({"kind":"pick","cell":3})", 7,
         [](const Action& a) { return std::get<act::Pick>(a).move == Move::Paper; }},
        {R"({"kind":"hashDone","result":{"kind":"checkOpening","matchId":"4","ok":true,)"
         R"("commitment":"","opened":true,"error":""}})",
         8,
         [](const Action& a) {
             const HashResult& r = std::get<act::HashDone>(a).result;
             return r.kind == HashJob::Kind::CheckOpening && r.matchId == 4 && r.ok && r.opened;
         }},
        {R"({"kind":"resume","bytes":"{}","aside":"x"})", 9,
         [](const Action& a) {
             const auto& r = std::get<act::Resume>(a);
             return r.bytes == "{}" && r.asideName == "x";
         }},
        {R"({"kind":"storage","answer":"otherCopy"})", 10,
         [](const Action& a) {
             return std::get<act::StorageAnswer>(a).answer == Storage::OtherCopy;
         }},
        {R"({"kind":"paste","text":"вот: 1234"})", 11,
         [](const Action& a) { return std::get<act::Paste>(a).text == "вот: 1234"; }},
        {R"({"kind":"clipboardUnreadable"})", 12, nullptr},
        {R"({"kind":"address","url":"http://127.0.0.1:8080/pairtoss.html"})", 13,
         [](const Action& a) {
             return std::get<act::PageAddress>(a).url == "http://127.0.0.1:8080/pairtoss.html";
         }},
        {R"({"kind":"touch","on":true})", 14,
         [](const Action& a) { return std::get<act::TouchScreen>(a).on; }},
        {R"({"kind":"touch","on":false})", 14,
         [](const Action& a) { return !std::get<act::TouchScreen>(a).on; }},
    };
    for (const Row& row : rows) {
        current = std::string("actionsJson: ") + row.json;
        const Action action = actionFromJson(row.json);
        CHECK_EQ(action.index(), row.index);
        if (row.holds && action.index() == row.index)
            CHECK(row.holds(action));
    }
    for (const char* wrong :
         {"", "[]", R"({"kind":"jump"})", R"({"kind":"pick"})",
          R"({"kind":"type","box":"nowhere","text":""})", R"({"kind":"storage","answer":"maybe"})",
          R"({"kind":"paste"})", R"({"kind":"address","url":7})", R"({"kind":"touch"})",
          R"({"kind":"touch","on":"yes"})"}) {
        current = std::string("actionsJson refuses: ") + wrong;
        bool refused = false;
        try {
            actionFromJson(wrong);
        } catch (const ::core::Error&) {
            refused = true;
        }
        CHECK(refused);
    }
}

// The game against the computer: its screen composed once, from the game.
void soloScreen() {
    current = "soloScreen";
    solo::SoloSession game;
    solo::Effects e = game.act(solo::act::Show{});
    CHECK_EQ(e.screen.playerLine, solo::text::playerLabel + "0");
    CHECK_EQ(e.screen.computerLine, solo::text::computerLabel + "0");
    CHECK_EQ(e.screen.round, std::string("0"));
    CHECK(!e.played);
    e = game.act(solo::act::Pick{Move::None});
    CHECK(!e.played);
    game.game().random().seed(1);
    int wins1 = 0, wins2 = 0;
    for (int round = 1; round <= 6; ++round) {
        e = game.act(solo::act::Pick{Move::Scissors});
        CHECK(e.played);
        const rules::GameState& s = game.game().state();
        wins1 = s.wins1;
        wins2 = s.wins2;
        CHECK_EQ(e.screen.round, std::to_string(round));
        CHECK_EQ(e.screen.pick, Move::Scissors);
        CHECK_EQ(e.screen.playerMove, rules::moveName(Move::Scissors));
        CHECK_EQ(e.screen.computerMove, rules::moveName(s.move2));
        CHECK_EQ(e.screen.verdict, s.verdict);
    }
    CHECK_EQ(e.screen.playerLine, solo::text::playerLabel + std::to_string(wins1));
    CHECK_EQ(e.screen.computerLine, solo::text::computerLabel + std::to_string(wins2));
    e = game.act(solo::act::NewGame{});
    CHECK(e.newGame);
    CHECK_EQ(e.screen.playerLine, solo::text::playerLabel + "0");
    CHECK_EQ(e.screen.round, std::string("0"));
    CHECK_EQ(e.screen.verdict, rules::Verdict::None);
    CHECK_EQ(e.screen.playerMove, std::string());
    // The last pick stays on the board.
    CHECK_EQ(e.screen.pick, Move::Scissors);
}

// Where the copy stands when a box waits, reached by playing: the copy
// whose box waits, and the text the other player sends it.
struct Waits {
    Copy* copy;
    std::string sent;
};

// Two copies at a stage of the first round: 0 the key exchange, each copy's
// half offered; 1 Player 1 picked; 2 Player 2 picked (and, in classic play,
// 3 fair play: Player 1 took the answer, his opening sent.
void playTo(Copy& one, Copy& two, Play play, int stage) {
    if (stage == 0) {
        one.act(act::ChooseRole{Role::Player1});
        two.act(act::ChooseRole{Role::Player2});
        one.act(act::ChoosePlay{play});
        two.act(act::ChoosePlay{play});
        one.act(act::PressMatch{});
        two.act(act::PressMatch{});
        return;
    }
    startMatch(one, two, play);
    one.pick(Move::Scissors);
    if (stage == 1)
        return;
    two.type(one.clipboard);
    two.count();
    two.pick(Move::Paper);
    if (stage == 2)
        return;
    one.type(two.clipboard);
    one.count();
}

// The number sent from a chat: the other copy's half in its invitation, or
// a number with the chat's words around it. It lands in the box that waits,
// handled as typing the number there would be (the screen and what is kept
// alike), and the match takes it from there.
void pasteLands() {
    struct Row {
        const char* name;
        Play play;
        int stage;
        bool player1; // the copy whose box waits
        Box box;
        Step next; // after Enter in the box
    };
    const Row rows[] = {
        {"classic half on Player 1", Play::Classic, 0, true, Box::PeerHalf, Step::Player1Picks},
        {"classic half on Player 2", Play::Classic, 0, false, Box::PeerHalf, Step::AwaitNumber},
        {"fair half on Player 1", Play::Fair, 0, true, Box::PeerHalf, Step::Player1Picks},
        {"fair half on Player 2", Play::Fair, 0, false, Box::PeerHalf, Step::AwaitNumber},
        {"classic number on Player 2", Play::Classic, 1, false, Box::Receive, Step::Player2Picks},
        {"classic answer on Player 1", Play::Classic, 2, true, Box::Receive, Step::Player1Picks},
        {"fair commitment on Player 2", Play::Fair, 1, false, Box::Receive, Step::Player2Picks},
        {"fair answer on Player 1", Play::Fair, 2, true, Box::Receive, Step::OpeningSent},
        {"fair opening on Player 2", Play::Fair, 3, false, Box::Receive, Step::AwaitNumber},
    };
    for (const Row& row : rows) {
        current = std::string("pasteLands: ") + row.name;
        seedEverything(23);
        Copy one, two;
        one.act(act::PageAddress{"http://127.0.0.1:8080/knb/pairtoss.html?hashcost=least"});
        two.act(act::PageAddress{"http://127.0.0.1:8080/knb/pairtoss.html"});
        playTo(one, two, row.play, row.stage);
        Copy& waiting = row.player1 ? one : two;
        Copy& sender = row.player1 ? two : one;
        const std::string number = sender.clipboard;
        const std::string sent =
            row.stage == 0 ? sender.last.share : "держи: " + number + "\nтвой ход, жду до 21:30";
        CHECK(waiting.screen().pasteWanted);
        CHECK(!number.empty());

        // The same match on two more copies: one pastes, one types.
        Copy pasted, typed;
        pasted.act(act::Resume{waiting.kept, "aside"});
        typed.act(act::Resume{waiting.kept, "aside"});
        pasted.act(act::Paste{sent});
        typed.act(act::Type{row.box, number});
        CHECK_EQ(screenToJson(pasted.screen()), screenToJson(typed.screen()));
        CHECK_EQ(pasted.last.keep, typed.last.keep);
        CHECK_EQ(pasted.kept, typed.kept);
        CHECK(pasted.notices.empty());

        waiting.act(act::Paste{sent});
        const Screen& s = waiting.screen();
        CHECK_EQ(row.box == Box::PeerHalf ? s.peerHalfBox.text : s.receiveBox.text, number);
        CHECK(waiting.notices.empty() && waiting.errors.empty());
        waiting.act(act::Enter{row.box});
        CHECK_EQ(waiting.session.match().step(), row.next);
        CHECK_EQ(waiting.screen().errorLine.find(text::inputError), std::string::npos);
        CHECK(waiting.errors.empty());
    }

    current = "pasteLands: a text with no such number";
    seedEverything(29);
    Copy one, two;
    playTo(one, two, Play::Classic, 1);
    const std::string before = screenToJson(two.screen());
    for (const std::string& text : {std::string("нет тут числа"), std::string(),
                                    one.clipboard.substr(1), one.clipboard + "5"}) {
        two.notices.clear();
        const Effects e = two.act(act::Paste{text});
        CHECK_EQ(screenToJson(e.screen), before);
        CHECK_EQ(e.keep, Keep::Nothing);
        CHECK_EQ(two.notices.size(), std::size_t{1});
        CHECK_EQ(e.notice, text::noNumberIn(texts::Language(), 8));
    }
    // The clipboard that cannot be read is told of while a box waits.
    CHECK_EQ(two.act(act::ClipboardUnreadable{}).notice, text::clipboardUnreadable);
}

// Where no box waits, a paste does nothing and tells nothing, and the
// screen says no paste is wanted.
void pasteIgnored() {
    struct Row {
        const char* name;
        Play play;
        int stage; // -1: no match on
        bool player1;
        bool fails; // a wrong number ends the match first
    };
    const Row rows[] = {
        {"no match on", Play::Classic, -1, true, false},
        {"Player 1 picks", Play::Fair, 3, true, false},
        {"Player 1's opening sent", Play::Fair, 3, true, false},
        {"Player 2 picks", Play::Classic, 1, false, false},
        {"Player 2 sent", Play::Classic, 2, false, false},
        {"Player 1 commits", Play::Fair, 3, true, false},
        {"a failed match", Play::Classic, 1, false, true},
    };
    for (const Row& row : rows) {
        current = std::string("pasteIgnored: ") + row.name;
        seedEverything(31);
        Copy one, two;
        if (row.stage >= 0)
            playTo(one, two, row.play, row.stage);
        else
            one.act(act::Show{});
        Copy& copy = row.player1 ? one : two;
        std::string sent = one.clipboard;
        const std::string name = row.name;
        if (name == "Player 1 picks" || name == "Player 1 commits")
            one.count();
        if (name == "Player 2 picks") {
            two.type(one.clipboard);
            two.count();
        }
        if (row.fails) {
            std::string wrong = one.clipboard;
            wrong[3] = wrong[3] == '9' ? '0' : static_cast<char>(wrong[3] + 1);
            two.type(wrong);
            two.count();
            CHECK_EQ(two.session.match().step(), Step::Failed);
        }
        if (name == "Player 1 commits") {
            // The hash is left running.
            one.carryOut(one.session.act(act::Pick{Move::Rock}));
            CHECK_EQ(one.session.match().step(), Step::Committing);
        }
        CHECK(!copy.screen().pasteWanted);
        const std::string before = screenToJson(copy.screen());
        for (const std::string& text : {sent, std::string("1234"), std::string("12345678")}) {
            const Effects e = copy.session.act(act::Paste{text});
            CHECK_EQ(screenToJson(e.screen), before);
            CHECK_EQ(e.keep, Keep::Nothing);
            CHECK_EQ(e.notice, std::string());
        }
        CHECK_EQ(copy.session.act(act::ClipboardUnreadable{}).notice, std::string());
    }
}

// The number in a chat's message, for each kind of box.
void numberInChat() {
    struct Row {
        const char* text;
        Wanted wanted;
        const char* number; // null: none
    };
    const Row rows[] = {
        {"12345678", Wanted::MoveNumber, "12345678"},
        {" \t12345678\r\n", Wanted::MoveNumber, "12345678"},
        {"Лови: 12345678 — твой ход!", Wanted::MoveNumber, "12345678"},
        {"«12345678».", Wanted::MoveNumber, "12345678"},
        {"1234567", Wanted::MoveNumber, nullptr},
        {"123456789", Wanted::MoveNumber, nullptr},
        {"12345678 и 87654321", Wanted::MoveNumber, "87654321"},
        {"87654321, нет, вот: 12345678", Wanted::MoveNumber, "12345678"},
        {"в 12:30 число 12345678, до 12.05.2024", Wanted::MoveNumber, "12345678"},
        {"1234 5678", Wanted::MoveNumber, nullptr},
        {"\xff"
         "12345678\xfe",
         Wanted::MoveNumber, "12345678"},
        {"12345678 https://example.org/knb/87654321/pairtoss.html", Wanted::MoveNumber, "12345678"},
        {"4821 9930 1175 0062", Wanted::FairNumber, "4821 9930 1175 0062"},
        {"залог: 4821-9930-1175-0062.", Wanted::FairNumber, "4821 9930 1175 0062"},
        {"4821993011750062", Wanted::FairNumber, "4821 9930 1175 0062"},
        {"4821  9930 - 1175\xc2\xa0"
         "0062\n",
         Wanted::FairNumber, "4821 9930 1175 0062"},
        {"4821 9930 1175 006", Wanted::FairNumber, nullptr},
        {"4821 9930 1175 00621", Wanted::FairNumber, nullptr},
        {"раскрытие: 4821 9930 1175 0062, а залог был 1111 2222 3333 4444 вчера",
         Wanted::FairNumber, "1111 2222 3333 4444"},
        {"12345678", Wanted::FairNumber, nullptr},
        {"1234", Wanted::Half, "1234"},
        {"моё число: 0123!", Wanted::Half, "0123"},
        {"1234 http://127.0.0.1:8080/pairtoss.html", Wanted::Half, "1234"},
        {"https://example.org:8443/pairtoss.html", Wanted::Half, nullptr},
        {"127.0.0.1:8080", Wanted::Half, nullptr},
        {"mail: knb1234@example.org", Wanted::Half, nullptr},
        {"в 2024-05-12 или 12.05.2024", Wanted::Half, nullptr},
        {"12a4", Wanted::Half, nullptr},
        {"12 34", Wanted::Half, nullptr},
        {"12345", Wanted::Half, nullptr},
        {"нет числа", Wanted::Half, nullptr},
        {"", Wanted::Half, nullptr},
    };
    for (const Row& row : rows) {
        current = std::string("numberInChat: ") + row.text;
        const std::optional<std::string> found = numberIn(row.text, row.wanted);
        CHECK_EQ(found.has_value(), row.number != nullptr);
        if (found && row.number)
            CHECK_EQ(*found, std::string(row.number));
    }
    // Every invitation gives back its half, whatever the address holds.
    for (const Role sender : {Role::Player1, Role::Player2}) {
        for (const Play play : {Play::Classic, Play::Fair}) {
            const std::string half = play == Play::Fair ? "0427" : "9017";
            for (const std::string& address :
                 {std::string("http://127.0.0.1:8080/pairtoss.html"),
                  std::string("https://example.org/2024/knb/pairtoss.html"), std::string()}) {
                current = "numberInChat: the invitation from " + address;
                const std::string invitation =
                    text::invitation(texts::Language(), sender, play, address, half);
                CHECK_EQ(numberIn(invitation, Wanted::Half).value_or("none"), half);
                CHECK_EQ(numberIn("вот: " + invitation + " жду!", Wanted::Half).value_or("none"),
                         half);
            }
        }
    }
}

// The share button sends the half with an invitation that carries the
// page's address, and the numbers alone; the copy button and the clipboard
// keep to the bare half and numbers.
void invitationShared() {
    for (const Play play : {Play::Classic, Play::Fair}) {
        current = play == Play::Fair ? "invitationShared fair" : "invitationShared classic";
        seedEverything(37);
        Copy one, two, unaddressed;
        const std::string address = "http://127.0.0.1:8080/knb/pairtoss.html";
        one.act(act::PageAddress{address + "?hashcost=least&text=1234#top"});
        two.act(act::PageAddress{address});
        unaddressed.act(act::ChoosePlay{play});
        unaddressed.act(act::PressMatch{});
        playTo(one, two, play, 0);
        for (Copy* copy : {&one, &two, &unaddressed}) {
            const Effects& e = copy->last;
            const std::string& half = copy->session.match().state().ownHalf;
            CHECK_EQ(copy->clipboard, half);
            CHECK_EQ(e.offer, half);
            CHECK(e.share != half);
            // The half stands last, as numberIn takes it.
            CHECK(e.share.size() > half.size() &&
                  e.share.compare(e.share.size() - half.size(), half.size(), half) == 0);
            CHECK_EQ(e.share.find(address) != std::string::npos, copy != &unaddressed);
            CHECK_EQ(e.share.find("http"),
                     copy == &unaddressed ? std::string::npos : e.share.find(address));
            CHECK_EQ(e.share.find("hashcost"), std::string::npos);
            CHECK_EQ(e.share.find("«честная игра»") != std::string::npos, play == Play::Fair);
            // The friend is asked to play the other side.
            const bool player1 = copy->session.match().role() == Role::Player1;
            CHECK(e.share.find(player1 ? "«Игрок 2»" : "«Игрок 1»") != std::string::npos);
            CHECK_EQ(e.share, text::invitation(texts::Language(), copy->session.match().role(),
                                               play, copy == &unaddressed ? "" : address, half));
        }
        // After the key exchange the numbers go alone.
        one.act(act::Type{Box::PeerHalf, two.clipboard});
        one.count();
        two.act(act::Type{Box::PeerHalf, one.clipboard});
        two.count();
        one.pick(Move::Rock);
        CHECK(!one.last.offer.empty());
        CHECK_EQ(one.last.share, one.last.offer);
        two.type(one.clipboard);
        two.count();
        CHECK_EQ(two.last.share, std::string());
        two.pick(Move::Rock);
        CHECK_EQ(two.last.share, two.clipboard);
    }
}

// On a touch screen the note under the half and under every number sent
// speaks of a finger's buttons, never of the keyboard; on the desktop, and
// once the shell says it is no longer on one, the keyboard's note stands.
// Nothing else of the screen changes.
void touchWords() {
    struct Row {
        const char* name;
        Play play;
        int stage;
        bool player1; // the copy whose note is read
        const std::string* desktopNote;
    };
    const Row rows[] = {
        {"the half, Player 1", Play::Classic, 0, true, &text::halfOnClipboard},
        {"the half, Player 2, fair", Play::Fair, 0, false, &text::halfOnClipboard},
        {"Player 1's number", Play::Classic, 1, true, &text::onClipboard},
        {"Player 2's answer", Play::Classic, 2, false, &text::onClipboard},
        {"Player 1's commitment", Play::Fair, 1, true, &text::onClipboard},
        {"Player 1's opening", Play::Fair, 3, true, &text::onClipboard},
    };
    for (const Row& row : rows) {
        current = std::string("touchWords: ") + row.name;
        seedEverything(41);
        Copy one, two;
        playTo(one, two, row.play, row.stage);
        Copy& copy = row.player1 ? one : two;
        const Screen desktop = copy.session.act(act::Show{}).screen;
        CHECK_EQ(desktop.clipboardNote.text, *row.desktopNote);
        const Screen touch = copy.session.act(act::TouchScreen{true}).screen;
        CHECK_EQ(touch.clipboardNote.text, text::onClipboardTouch);
        CHECK(touch.clipboardNote.shown);
        CHECK(touch.clipboardNote.text.find("Ctrl") == std::string::npos);
        Screen expected = desktop;
        expected.clipboardNote.text = text::onClipboardTouch;
        CHECK_EQ(screenToJson(touch), screenToJson(expected));
        CHECK_EQ(copy.session.act(act::TouchScreen{false}).screen.clipboardNote.text,
                 *row.desktopNote);
    }
    // Before any number, and on a fresh copy, there is no note to change.
    current = "touchWords: a fresh copy";
    Copy fresh;
    CHECK_EQ(fresh.session.act(act::TouchScreen{true}).screen.clipboardNote.text, std::string());
}

} // namespace

int main() {
    const std::pair<const char*, void (*)()> tests[] = {
        {"wholeMatch", wholeMatch},
        {"failedMatchDropped", failedMatchDropped},
        {"resumeOffersAgain", resumeOffersAgain},
        {"refusedSetAside", refusedSetAside},
        {"storageFailure", storageFailure},
        {"errorBox", errorBox},
        {"effectsJson", effectsJson},
        {"actionsJson", actionsJson},
        {"soloScreen", soloScreen},
        {"pasteLands", pasteLands},
        {"pasteIgnored", pasteIgnored},
        {"numberInChat", numberInChat},
        {"invitationShared", invitationShared},
        {"touchWords", touchWords},
    };
    for (const auto& [name, test] : tests) {
        const int before = failures;
        current = name;
        test();
        std::printf("%s %s\n", failures == before ? "PASS" : "FAIL", name);
    }
    std::printf("%d failed checks\n", failures);
    return failures == 0 ? 0 : 1;
}
