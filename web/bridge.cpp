// SPDX-License-Identifier: MIT
// The page's handle on the game's core, compiled to WebAssembly: the page's
// script calls these and draws what they return, and holds no rule of the
// game itself. Texts go in and out as UTF-8; every call answers with JSON
// text, which stays valid until the next call; a failure the desktop shows
// in an error box comes back as "error".

#include "boardgeometry.h"
#include "coreerrors.h"
#include "jsonwriter.h"
#include "match.h"
#include "matchtexts.h"
#include "savedmatch.h"
#include "sologame.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

namespace {

using nlohmann::json;
using pair::Match;
using pair::Play;
using pair::Screen;
using pair::Shown;
using rules::Move;
using rules::Role;

using Writer = core::JsonWriter;

std::string shown(const Shown& s) {
    return Writer().text("text", s.text).flag("shown", s.shown).done();
}

std::string screenOf(const Screen& s) {
    return Writer()
        .text("matchCaption", s.matchCaption)
        .flag("matchEnabled", s.matchEnabled)
        .text("countCaption", s.countCaption)
        .flag("countEnabled", s.countEnabled)
        .flag("choicesEnabled", s.choicesEnabled)
        .number("chosenRole", s.chosenRole == Role::Player2 ? 2 : 1)
        .flag("fairPlay", s.chosenPlay == Play::Fair)
        .json("prompt", shown(s.prompt))
        .json("clipboardNote", shown(s.clipboardNote))
        .json("receiveCaption", shown(s.receiveCaption))
        .json("takeHalf", shown(s.takeHalf))
        .json("sendHalf", shown(s.sendHalf))
        .text("errorLine", s.errorLine)
        .text("player1Score", s.player1Score)
        .text("player2Score", s.player2Score)
        .text("round", s.round)
        .json("sendBox", shown(s.sendBox))
        .json("receiveBox", shown(s.receiveBox))
        .json("ownHalfBox", shown(s.ownHalfBox))
        .json("peerHalfBox", shown(s.peerHalfBox))
        .flag("wideSendBox", s.wideSendBox)
        .flag("wideReceiveBox", s.wideReceiveBox)
        .flag("busy", s.busy)
        .number("boardPick", rules::digitOf(s.boardPick))
        .text("verdict", rules::verdictWord(s.verdict))
        .number("verdictStamp", s.verdictStamp)
        .done();
}

std::string jobOf(const pair::HashJob& job) {
    return Writer()
        .text("kind", job.kind == pair::HashJob::Kind::Commit ? "commit" : "checkOpening")
        .text("matchId", std::to_string(job.matchId))
        .text("player1Half", job.inputs.player1Half)
        .text("player2Half", job.inputs.player2Half)
        .number("round", job.inputs.round)
        .text("player2Previous", job.inputs.player2Previous)
        .text("operations", std::to_string(job.cost.operations))
        .text("memoryBytes", std::to_string(job.cost.memoryBytes))
        .number("pick", rules::digitOf(job.pick))
        .text("secret", job.secret)
        .text("commitment", job.commitment)
        .text("opening", job.opening)
        .done();
}

// Runs a call; a failure becomes the message the page shows in its box.
template <class Call> std::string failureOf(Call&& call) {
    try {
        call();
    } catch (const core::Error& e) {
        return e.message().empty() ? std::string("Error") : e.message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
    return {};
}

} // namespace

// One pairtoss copy on the page.
class PairPage {
public:
    // What one of fair play's hashes costs: the protocol's, unless a test of
    // the page makes it cheap (the other copy must use the same).
    void setHashCost(const std::string& operations, const std::string& memoryBytes) {
        match_.hashCost = {std::stoull(operations),
                           static_cast<std::size_t>(std::stoull(memoryBytes))};
    }

    // An action of the player: "role" (1 or 2), "play" ("fair" or
    // "classic"), "matchButton", "count", "peerHalf" (the box's text),
    // "received" (the box's text), "enterHalf", "enterReceived",
    // "enterSend", "pick" (1, 2 or 3), "hashDone" (the worker's result).
    std::string act(const std::string& action, const std::string& argument) {
        const std::string error = failureOf([&] {
            if (action == "role")
                match_.chooseRole(argument == "2" ? Role::Player2 : Role::Player1);
            else if (action == "play")
                match_.choosePlay(argument == "fair" ? Play::Fair : Play::Classic);
            else if (action == "matchButton")
                match_.pressMatchButton();
            else if (action == "count")
                match_.pressCount();
            else if (action == "peerHalf")
                match_.typePeerHalf(argument);
            else if (action == "received")
                match_.typeReceived(argument);
            else if (action == "enterHalf")
                match_.enterInHalfBox();
            else if (action == "enterReceived")
                match_.enterInReceiveBox();
            else if (action == "enterSend")
                match_.enterInSendBox();
            else if (action == "pick")
                match_.pick(rules::moveForDigit(argument.size() == 1 ? argument[0] - '0' : 0));
            else if (action == "hashDone")
                finishHash(argument);
        });
        return answer(error);
    }

    // Goes on with a match saved by any copy of the game (the same JSON the
    // desktop writes); the problem, in the player's words, when it cannot.
    std::string resume(const std::string& saved) {
        std::string problem;
        const std::optional<pair::MatchState> match = pair::matchFromJson(saved, problem);
        if (!match)
            return Writer().text("problem", problem).done();
        match_.resume(*match, pair::text::resumed);
        return answer({});
    }

    std::string screen() { return answer({}); }

private:
    void finishHash(const std::string& text) {
        const json result = json::parse(text);
        pair::HashResult r;
        r.kind = result.at("kind") == "commit" ? pair::HashJob::Kind::Commit
                                               : pair::HashJob::Kind::CheckOpening;
        r.matchId = std::stoull(result.at("matchId").get<std::string>());
        r.ok = result.at("ok");
        r.commitment = result.at("commitment");
        r.opened = result.at("opened");
        r.error = result.at("error");
        match_.finishHash(r);
    }

    // What the page does after an action: show the screen and the error box,
    // put text on the clipboard, start a hash, keep or drop the saved match.
    std::string answer(const std::string& error) {
        Writer out;
        out.json("screen", screenOf(match_.screen())).text("error", error);
        if (const std::optional<std::string> text = match_.takeClipboardText())
            out.text("clipboard", *text);
        if (const std::optional<pair::HashJob> job = match_.takeHashJob())
            out.json("hashJob", jobOf(*job));
        const pair::Change change = match_.takeChange();
        out.text("change", change == pair::Change::Step     ? "step"
                           : change == pair::Change::Typing ? "typing"
                                                            : "none");
        out.flag("over", match_.over());
        if (!match_.over())
            out.text("saved", pair::matchToJson(match_.state()));
        return out.done();
    }

    Match match_;
};

// The work of fair play's hash, in the page's worker.
std::string runHashJob(const std::string& text) {
    pair::HashResult r;
    const std::string error = failureOf([&] {
        const json j = json::parse(text);
        pair::HashJob job;
        job.kind = j.at("kind") == "commit" ? pair::HashJob::Kind::Commit
                                            : pair::HashJob::Kind::CheckOpening;
        job.matchId = std::stoull(j.at("matchId").get<std::string>());
        job.inputs = {j.at("player1Half"), j.at("player2Half"), j.at("round"),
                      j.at("player2Previous")};
        job.cost = {std::stoull(j.at("operations").get<std::string>()),
                    static_cast<std::size_t>(std::stoull(j.at("memoryBytes").get<std::string>()))};
        job.pick = rules::moveForDigit(j.at("pick"));
        job.secret = j.at("secret");
        job.commitment = j.at("commitment");
        job.opening = j.at("opening");
        r = pair::runHashJob(job);
    });
    if (!error.empty())
        r.error = error;
    return Writer()
        .text("kind", r.kind == pair::HashJob::Kind::Commit ? "commit" : "checkOpening")
        .text("matchId", std::to_string(r.matchId))
        .flag("ok", r.ok && error.empty())
        .text("commitment", r.commitment)
        .flag("opened", r.opened)
        .text("error", r.error)
        .done();
}

// The game against the computer on the page.
class SoloPage {
public:
    SoloPage() { game_.randomize(); }

    // "pick" (1, 2 or 3) or "newGame".
    std::string act(const std::string& action, const std::string& argument) {
        if (action == "pick")
            game_.pick(rules::moveForDigit(argument.size() == 1 ? argument[0] - '0' : 0));
        else if (action == "newGame")
            game_.startNew();
        const rules::GameState& s = game_.state();
        return Writer()
            .number("pick", rules::digitOf(s.pick))
            .text("verdict", rules::verdictWord(s.verdict))
            .text("move1", rules::moveWord(s.move1))
            .text("move2", rules::moveWord(s.move2))
            .number("wins1", s.wins1)
            .number("wins2", s.wins2)
            .number("round", s.roundNo)
            .text("moveName1", s.moveName1)
            .text("moveName2", s.moveName2)
            .done();
    }

private:
    solo::Game game_;
};

namespace {

// The answer of the last call, kept until the next.
std::string& answer() {
    static std::string text;
    return text;
}
const char* give(std::string text) {
    answer() = std::move(text);
    return answer().c_str();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE PairPage* knb_pair_new() {
    return new PairPage();
}
EMSCRIPTEN_KEEPALIVE void knb_pair_set_hash_cost(PairPage* page, const char* operations,
                                                 const char* memoryBytes) {
    page->setHashCost(operations, memoryBytes);
}
EMSCRIPTEN_KEEPALIVE const char* knb_pair_act(PairPage* page, const char* action,
                                              const char* argument) {
    return give(page->act(action, argument));
}
EMSCRIPTEN_KEEPALIVE const char* knb_pair_resume(PairPage* page, const char* saved) {
    return give(page->resume(saved));
}
EMSCRIPTEN_KEEPALIVE const char* knb_pair_screen(PairPage* page) {
    return give(page->screen());
}
EMSCRIPTEN_KEEPALIVE const char* knb_run_hash_job(const char* job) {
    return give(runHashJob(job));
}
EMSCRIPTEN_KEEPALIVE SoloPage* knb_solo_new() {
    return new SoloPage();
}
EMSCRIPTEN_KEEPALIVE const char* knb_solo_act(SoloPage* page, const char* action,
                                              const char* argument) {
    return give(page->act(action, argument));
}
// The board of a game, "pairtoss" or "solotoss", as its page draws it and
// picks by: the desktop's geometry once its start-up is done.
EMSCRIPTEN_KEEPALIVE const char* knb_board_layout(const char* game) {
    using G = rules::BoardGeometry;
    return give(std::string(game) == "solotoss"
                    ? rules::boardLayoutJson(G::solotoss(), G::soloVerdictPlace)
                    : rules::boardLayoutJson(G(), G::pairVerdictPlace));
}

} // extern "C"
