// SPDX-License-Identifier: MIT
#include "sessionjson.h"

#include "coreerrors.h"
#include "jsonwriter.h"
#include "screenfields.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace {

using core::JsonWriter;
using nlohmann::json;

// Turns the sessions' values into JSON text and JSON text back into values. On the way out,
// forEachField() drives a visitor that gathers the screen in a JsonWriter, and effectsToJson()
// puts that screen inside the larger object. On the way in, parsed() yields an object and a lambda
// run by reading() picks its members, both turning the JSON library's exceptions into core::Error.
// A hash job goes out, is worked through in runHashJobJson(), and its result comes back as text
// that a "hashDone" action can carry.
json parsed(const std::string& text) {
    try {
        json j = json::parse(text);
        // json::parse() takes a bare 5 or [1] as well, but the readers look members up by key, so
        // such text is refused here.
        if (!j.is_object())
            throw core::Error("not an object: " + text);
        return j;
    } catch (const json::exception& e) {
        throw core::Error(e.what());
    }
}

// Reads what the page wrote; a value of the wrong kind is the page's
// mistake, reported as the core's failure.
template <class Read> auto reading(Read&& read) {
    // at() throws for a missing key and a conversion throws for a value of the wrong kind; both
    // are json::exception, so the lambdas need no checks of their own.
    try {
        return read();
    } catch (const json::exception& e) {
        throw core::Error(e.what());
    }
}

const char* kindName(pair::HashJob::Kind kind) {
    return kind == pair::HashJob::Kind::Commit ? "commit" : "checkOpening";
}

pair::HashJob::Kind kindNamed(const json& name) {
    // Comparing a json value with a literal does not throw: a name of another kind is simply
    // unequal. Whatever is not "commit" reads as CheckOpening.
    return name == "commit" ? pair::HashJob::Kind::Commit : pair::HashJob::Kind::CheckOpening;
}

const char* keepName(pair::Keep keep) {
    switch (keep) {
    case pair::Keep::Cheaply:
        return "cheaply";
    case pair::Keep::Durably:
        return "durably";
    case pair::Keep::Drop:
        return "drop";
    case pair::Keep::SetAside:
        return "setAside";
    case pair::Keep::Nothing:
        // With no default label, a compiler that warns about switches can point out a Keep value
        // added later; Nothing leaves the switch for the return below it.
        break;
    }
    return "nothing";
}

class PairJson : public pair::FieldVisitor {
public:
    void text(const char* name, const std::string& value) override { out.text(name, value); }
    void flag(const char* name, bool value) override { out.flag(name, value); }
    void shown(const char* name, const pair::Shown& value) override {
        // The inner object is finished as text first, then goes in through json(), not text(),
        // which would make a quoted string of it.
        out.json(name, JsonWriter().text("text", value.text).flag("shown", value.shown).done());
    }
    void choice(const char* name, rules::Role role, pair::Play play) override {
        // The same spellings that actionFromJson() takes for "role" and "play": the number 1 or 2,
        // and "fair" or "classic".
        out.json(name, JsonWriter()
                           .number("role", role == rules::Role::Player2 ? 2 : 1)
                           .text("play", play == pair::Play::Fair ? "fair" : "classic")
                           .done());
    }
    void move(const char* name, rules::Move value) override {
        out.number(name, rules::digitOf(value));
    }
    void verdict(const char* name, rules::Verdict value) override {
        out.text(name, rules::verdictWord(value));
    }
    void stamp(const char* name, int value) override { out.number(name, value); }
    void paste(const char* name, bool wanted) override { out.flag(name, wanted); }

    // Open to screenToJson(), which calls done() on it once the walk has ended.
    JsonWriter out;
};

class SoloJson : public solo::FieldVisitor {
public:
    void text(const char* name, const std::string& value) override { out.text(name, value); }
    void move(const char* name, rules::Move value) override {
        out.number(name, rules::digitOf(value));
    }
    void verdict(const char* name, rules::Verdict value) override {
        out.text(name, rules::verdictWord(value));
    }

    JsonWriter out;
};

// A name the page sent, for the message that refuses it: the text quoted,
// or the kind of value that came instead.
std::string shownName(const json& name) {
    // The kind is asked first because get<std::string>() throws for a value that is no string; a 5
    // sent as a box is reported as "no such box: number".
    return name.is_string() ? core::jsonQuoted(name.get<std::string>()) : name.type_name();
}

pair::Box boxNamed(const json& name) {
    if (name == "send")
        return pair::Box::Send;
    if (name == "ownHalf")
        return pair::Box::OwnHalf;
    if (name == "peerHalf")
        return pair::Box::PeerHalf;
    if (name == "receive")
        return pair::Box::Receive;
    // Unlike kindNamed(), there is no fallback: an unknown box is refused, so typed text cannot
    // land in the wrong one.
    throw core::Error("no such box: " + shownName(name));
}

pair::Storage storageNamed(const json& name) {
    if (name == "kept")
        return pair::Storage::Kept;
    if (name == "failed")
        return pair::Storage::Failed;
    if (name == "unusable")
        return pair::Storage::Unusable;
    if (name == "otherCopy")
        return pair::Storage::OtherCopy;
    throw core::Error("no such answer of the storage: " + shownName(name));
}

// Must run inside reading(), since at() throws json::exception. All six members are required,
// "error" too when the result is ok.
pair::HashResult hashResultOf(const json& j) {
    pair::HashResult r;
    r.kind = kindNamed(j.at("kind"));
    // The id travels as decimal text because a JavaScript number holds whole numbers exactly just
    // up to 2^53: 9007199254740993 would come back as 9007199254740992.
    r.matchId = std::stoull(j.at("matchId").get<std::string>());
    r.ok = j.at("ok");
    r.commitment = j.at("commitment");
    r.opened = j.at("opened");
    r.error = j.at("error");
    return r;
}

} // namespace

namespace pair {

std::string screenToJson(const Screen& screen) {
    PairJson writer;
    forEachField(screen, writer);
    return writer.out.done();
}

// The screen, "offer", "share" and "keep" are written whatever they hold; the other members appear
// when there is something to say. An optional that is set is written even if its text is empty,
// while empty bytes, aside name and notice are left out.
std::string effectsToJson(const Effects& e) {
    JsonWriter out;
    out.json("screen", screenToJson(e.screen)).text("offer", e.offer).text("share", e.share);
    if (e.clipboard)
        out.text("clipboard", *e.clipboard);
    if (e.hashJob)
        out.json("hashJob", hashJobToJson(*e.hashJob));
    out.text("keep", keepName(e.keep));
    if (!e.bytes.empty())
        out.text("bytes", e.bytes);
    if (!e.asideName.empty())
        out.text("aside", e.asideName);
    if (e.error)
        out.text("error", *e.error);
    if (!e.notice.empty())
        out.text("notice", e.notice);
    return out.done();
}

Action actionFromJson(const std::string& text) {
    const json j = parsed(text);
    // The return type is spelled out because the branches return different act types, which a
    // lambda cannot deduce into one.
    return reading([&]() -> Action {
        const std::string kind = j.at("kind");
        if (kind == "show")
            return act::Show{};
        // The number 2 gives Player2 and any other value Player1, the text "2" included. "play"
        // works the same way, with Classic for whatever is not "fair". A missing key still throws.
        if (kind == "role")
            return act::ChooseRole{j.at("role") == 2 ? rules::Role::Player2 : rules::Role::Player1};
        if (kind == "play")
            return act::ChoosePlay{j.at("play") == "fair" ? Play::Fair : Play::Classic};
        if (kind == "matchButton")
            return act::PressMatch{};
        if (kind == "count")
            return act::PressCount{};
        if (kind == "type")
            return act::Type{boxNamed(j.at("box")), j.at("text")};
        if (kind == "enter")
            return act::Enter{boxNamed(j.at("box"))};
        if (kind == "pick")
            return act::Pick{rules::moveForDigit(j.at("cell").get<int>())};
        if (kind == "hashDone")
            return act::HashDone{hashResultOf(j.at("result"))};
        // "aside" may be missing and then reads as empty, while "bytes" must be there. A present
        // "aside" of the wrong kind still throws.
        if (kind == "resume")
            return act::Resume{j.at("bytes"), j.value("aside", std::string())};
        if (kind == "storage")
            return act::StorageAnswer{storageNamed(j.at("answer")),
                                      j.value("message", std::string())};
        if (kind == "paste")
            return act::Paste{j.at("text")};
        if (kind == "clipboardUnreadable")
            return act::ClipboardUnreadable{};
        if (kind == "address")
            return act::PageAddress{j.at("url")};
        if (kind == "touch")
            return act::TouchScreen{j.at("on")};
        // This is no json::exception, so reading() lets it through with its message unchanged.
        throw core::Error("no such action: " + kind);
    });
}

// The keys here are the ones hashJobFromJson() demands, so the two must change together. The id
// and both costs go as text to keep all their digits; the round and the pick are plain numbers.
std::string hashJobToJson(const HashJob& job) {
    return JsonWriter()
        .text("kind", kindName(job.kind))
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

HashJob hashJobFromJson(const std::string& text) {
    const json j = parsed(text);
    return reading([&] {
        HashJob job;
        job.kind = kindNamed(j.at("kind"));
        job.matchId = std::stoull(j.at("matchId").get<std::string>());
        // Filled by position, so the order must follow the members of the inputs: both halves, the
        // round, then the previous value of Player 2. Two swapped halves would still compile.
        job.inputs = {j.at("player1Half"), j.at("player2Half"), j.at("round"),
                      j.at("player2Previous")};
        // The cast is needed because braces refuse a narrowing conversion, and std::size_t is
        // narrower than stoull's result on a 32-bit target.
        job.cost = {std::stoull(j.at("operations").get<std::string>()),
                    static_cast<std::size_t>(std::stoull(j.at("memoryBytes").get<std::string>()))};
        job.pick = rules::moveForDigit(j.at("pick"));
        job.secret = j.at("secret");
        job.commitment = j.at("commitment");
        job.opening = j.at("opening");
        return job;
    });
}

// Writes the members that hashResultOf() reads, so this text fits both hashResultFromJson() and
// the "result" of a "hashDone" action.
std::string hashResultToJson(const HashResult& r) {
    return JsonWriter()
        .text("kind", kindName(r.kind))
        .text("matchId", std::to_string(r.matchId))
        .flag("ok", r.ok)
        .text("commitment", r.commitment)
        .flag("opened", r.opened)
        .text("error", r.error)
        .done();
}

HashResult hashResultFromJson(const std::string& text) {
    const json j = parsed(text);
    return reading([&] { return hashResultOf(j); });
}

std::string runHashJobJson(const std::string& text) {
    // Declared outside the try so that a failure still has a result to send. If reading or hashing
    // throws, the assignment never happens: the kind and id keep their initial values, and the
    // handlers set ok and the error.
    HashResult result;
    try {
        result = runHashJob(hashJobFromJson(text));
    } catch (const core::Error& e) {
        result.ok = false;
        result.error = e.message();
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
    }
    return hashResultToJson(result);
}

} // namespace pair

namespace solo {

std::string screenToJson(const Screen& screen) {
    SoloJson writer;
    forEachField(screen, writer);
    return writer.out.done();
}

std::string effectsToJson(const Effects& e) {
    JsonWriter out;
    // Both flags are written even when false; "error" appears when one is set.
    out.json("screen", screenToJson(e.screen)).flag("played", e.played).flag("newGame", e.newGame);
    if (e.error)
        out.text("error", *e.error);
    return out.done();
}

Action actionFromJson(const std::string& text) {
    const json j = parsed(text);
    return reading([&]() -> Action {
        const std::string kind = j.at("kind");
        if (kind == "show")
            return act::Show{};
        if (kind == "pick")
            return act::Pick{rules::moveForDigit(j.at("cell").get<int>())};
        if (kind == "newGame")
            return act::NewGame{};
        throw core::Error("no such action: " + kind);
    });
}

} // namespace solo
