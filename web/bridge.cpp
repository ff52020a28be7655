// SPDX-License-Identifier: MIT
// The page's handle on the game's core, compiled to WebAssembly: the page's
// script calls these and draws what they return, and holds no rule of the
// game itself. Every call answers with JSON text; a failure the desktop
// shows in an error box comes back as "error".

#include "coreerrors.h"
#include "match.h"
#include "matchtexts.h"
#include "savedmatch.h"
#include "sologame.h"

#include <emscripten/bind.h>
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

const char* moveWord(Move move) {
    switch (move) {
    case Move::Rock:
        return "rock";
    case Move::Scissors:
        return "scissors";
    case Move::Paper:
        return "paper";
    case Move::None:
        break;
    }
    return "none";
}

const char* verdictWord(rules::Verdict verdict) {
    switch (verdict) {
    case rules::Verdict::Draw:
        return "draw";
    case rules::Verdict::Won:
        return "won";
    case rules::Verdict::Lost:
        return "lost";
    case rules::Verdict::None:
        break;
    }
    return "none";
}

json shown(const Shown& s) {
    return {{"text", s.text}, {"shown", s.shown}};
}

json screenOf(const Screen& s) {
    return {{"matchCaption", s.matchCaption},
            {"matchEnabled", s.matchEnabled},
            {"countCaption", s.countCaption},
            {"countEnabled", s.countEnabled},
            {"choicesEnabled", s.choicesEnabled},
            {"chosenRole", s.chosenRole == Role::Player2 ? 2 : 1},
            {"fairPlay", s.chosenPlay == Play::Fair},
            {"prompt", shown(s.prompt)},
            {"clipboardNote", shown(s.clipboardNote)},
            {"receiveCaption", shown(s.receiveCaption)},
            {"takeHalf", shown(s.takeHalf)},
            {"sendHalf", shown(s.sendHalf)},
            {"errorLine", s.errorLine},
            {"player1Score", s.player1Score},
            {"player2Score", s.player2Score},
            {"round", s.round},
            {"sendBox", shown(s.sendBox)},
            {"receiveBox", shown(s.receiveBox)},
            {"ownHalfBox", shown(s.ownHalfBox)},
            {"peerHalfBox", shown(s.peerHalfBox)},
            {"wideSendBox", s.wideSendBox},
            {"wideReceiveBox", s.wideReceiveBox},
            {"busy", s.busy},
            {"boardPick", rules::digitOf(s.boardPick)},
            {"verdict", verdictWord(s.verdict)},
            {"verdictStamp", s.verdictStamp}};
}

json jobOf(const pair::HashJob& job) {
    return {{"kind", job.kind == pair::HashJob::Kind::Commit ? "commit" : "checkOpening"},
            {"matchId", std::to_string(job.matchId)},
            {"player1Half", job.inputs.player1Half},
            {"player2Half", job.inputs.player2Half},
            {"round", job.inputs.round},
            {"player2Previous", job.inputs.player2Previous},
            {"operations", std::to_string(job.cost.operations)},
            {"memoryBytes", std::to_string(job.cost.memoryBytes)},
            {"pick", rules::digitOf(job.pick)},
            {"secret", job.secret},
            {"commitment", job.commitment},
            {"opening", job.opening}};
}

std::string dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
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
            return dump({{"problem", problem}});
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
        json out = {{"screen", screenOf(match_.screen())}, {"error", error}};
        if (const std::optional<std::string> text = match_.takeClipboardText())
            out["clipboard"] = *text;
        if (const std::optional<pair::HashJob> job = match_.takeHashJob())
            out["hashJob"] = jobOf(*job);
        const pair::Change change = match_.takeChange();
        out["change"] = change == pair::Change::Step     ? "step"
                        : change == pair::Change::Typing ? "typing"
                                                         : "none";
        out["over"] = match_.over();
        if (!match_.over())
            out["saved"] = pair::matchToJson(match_.state());
        return dump(out);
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
    return dump({{"kind", r.kind == pair::HashJob::Kind::Commit ? "commit" : "checkOpening"},
                 {"matchId", std::to_string(r.matchId)},
                 {"ok", r.ok && error.empty()},
                 {"commitment", r.commitment},
                 {"opened", r.opened},
                 {"error", r.error}});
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
        return dump({{"pick", rules::digitOf(s.pick)},
                     {"verdict", verdictWord(s.verdict)},
                     {"move1", moveWord(s.move1)},
                     {"move2", moveWord(s.move2)},
                     {"wins1", s.wins1},
                     {"wins2", s.wins2},
                     {"round", s.roundNo},
                     {"moveName1", s.moveName1},
                     {"moveName2", s.moveName2}});
    }

private:
    solo::Game game_;
};

EMSCRIPTEN_BINDINGS(knb) {
    emscripten::class_<PairPage>("PairPage")
        .constructor<>()
        .function("act", &PairPage::act)
        .function("resume", &PairPage::resume)
        .function("screen", &PairPage::screen)
        .function("setHashCost", &PairPage::setHashCost);
    emscripten::class_<SoloPage>("SoloPage").constructor<>().function("act", &SoloPage::act);
    emscripten::function("runHashJob", &runHashJob);
}
