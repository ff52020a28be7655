// SPDX-License-Identifier: MIT
// The page's handle on the game's core, compiled to WebAssembly: one call
// for the actions of each game, which answers with the effects (the
// sessions of src/core/session, as JSON), and the worker's call that runs a
// hash job. The page's scripts turn events into actions and carry out the
// effects; they hold no rule of the game and no policy of keeping the match.
// Texts go in and out as UTF-8; every answer stays valid until the next call.
// A game's page plays in one language, named by its catalogue's code ("ru",
// "en"); a code the core has no catalogue for is Russian.

#include "boardgeometry.h"
#include "coreerrors.h"
#include "jsonwriter.h"
#include "pairsession.h"
#include "sessionjson.h"
#include "solosession.h"
#include "texts.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>

namespace {

// Reads an action; text that holds none shows the screen as it stands, with
// the failure in the error box.
template <class Session, class Show, class Read>
std::string actOn(Session& session, const std::string& action, Read&& read) {
    try {
        return effectsToJson(session.act(read(action)));
    } catch (const core::Error& e) {
        auto effects = session.act(Show{});
        effects.error = e.message();
        return effectsToJson(effects);
    } catch (const std::exception& e) {
        auto effects = session.act(Show{});
        effects.error = e.what();
        return effectsToJson(effects);
    }
}

texts::Language languageOf(const char* code) {
    return texts::Language::withCode(code).value_or(texts::Language());
}

} // namespace

// One pairtoss copy on the page.
class PairPage {
public:
    explicit PairPage(texts::Language language) : session_(language) {}

    // What one of fair play's hashes costs: the protocol's, unless a test of
    // the page makes it cheap (the other copy must use the same).
    void setHashCost(const std::string& operations, const std::string& memoryBytes) {
        session_.match().hashCost = {std::stoull(operations),
                                     static_cast<std::size_t>(std::stoull(memoryBytes))};
    }

    std::string act(const std::string& action) {
        return actOn<pair::PairSession, pair::act::Show>(
            session_, action, [](const std::string& text) { return pair::actionFromJson(text); });
    }

private:
    pair::PairSession session_;
};

// The game against the computer on the page.
class SoloPage {
public:
    explicit SoloPage(texts::Language language) : session_(language) {
        session_.game().randomize();
    }

    std::string act(const std::string& action) {
        return actOn<solo::SoloSession, solo::act::Show>(
            session_, action, [](const std::string& text) { return solo::actionFromJson(text); });
    }

private:
    solo::SoloSession session_;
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

EMSCRIPTEN_KEEPALIVE PairPage* knb_pair_new(const char* language) {
    return new PairPage(languageOf(language));
}
EMSCRIPTEN_KEEPALIVE void knb_pair_set_hash_cost(PairPage* page, const char* operations,
                                                 const char* memoryBytes) {
    page->setHashCost(operations, memoryBytes);
}
EMSCRIPTEN_KEEPALIVE const char* knb_pair_act(PairPage* page, const char* action) {
    return give(page->act(action));
}
EMSCRIPTEN_KEEPALIVE const char* knb_run_hash_job(const char* job) {
    return give(pair::runHashJobJson(job));
}
EMSCRIPTEN_KEEPALIVE SoloPage* knb_solo_new(const char* language) {
    return new SoloPage(languageOf(language));
}
EMSCRIPTEN_KEEPALIVE const char* knb_solo_act(SoloPage* page, const char* action) {
    return give(page->act(action));
}
// The board of a game, "pairtoss" or "solotoss", as its page draws it and
// picks by: the desktop's geometry once its start-up is done, its names in
// the language.
EMSCRIPTEN_KEEPALIVE const char* knb_board_layout(const char* game, const char* language) {
    using G = rules::BoardGeometry;
    return give(
        std::string(game) == "solotoss"
            ? rules::boardLayoutJson(G::solotoss(), G::soloVerdictPlace, languageOf(language))
            : rules::boardLayoutJson(G(), G::pairVerdictPlace, languageOf(language)));
}
// The languages the game speaks, Russian first: {"<code>": "<its own name>"}
// in that order, for the page's list of languages.
EMSCRIPTEN_KEEPALIVE const char* knb_languages() {
    core::JsonWriter languages;
    for (const std::string& code : texts::languageCodes())
        languages.text(code.c_str(), texts::tr(languageOf(code.c_str()), "language", "Русский"));
    return give(languages.done());
}
// A text of the page in the language: msgid in its context, as the
// catalogues have it (the window's captions of the design, the page's own
// words).
EMSCRIPTEN_KEEPALIVE const char* knb_say(const char* language, const char* context,
                                         const char* msgid) {
    return give(texts::tr(languageOf(language), context, msgid));
}

} // extern "C"
