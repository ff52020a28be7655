// SPDX-License-Identifier: MIT
// The core's reader of pairtoss's saved match: on any bytes it either gives a
// match the model accepts, which a model then goes on with exactly as saved,
// or refuses them with a message. A match read from either version is
// written in the current one, which reads back as the same state and writes
// the same bytes again. Core alone: no Qt.

#include "fuzzcheck.h"
#include "samematch.h"
#include "savedmatch.h"

#include <optional>
#include <string>

namespace {

// A model that goes on with a saved match keeps all of it: saved again, it
// gives the same file.
void checkResumed(const pair::MatchState& saved) {
    const std::string bytes = pair::matchToJson(saved);
    pair::Match match;
    match.resume(saved, "resumed");
    FUZZ_CHECK(match.active() && match.step() == saved.step,
               "a resumed match stands elsewhere than its file says");
    const std::string again = pair::matchToJson(match.state());
    FUZZ_CHECK(again == bytes, "a resumed match saves otherwise than it was read:\n%s\n---\n%s",
               bytes.c_str(), again.c_str());
    std::string problem;
    FUZZ_CHECK(pair::matchFromJson(again, problem).has_value(),
               "a match this program wrote is refused: %s", problem.c_str());
    // Whatever the hash it waits for, the job carries the saved pick, secret
    // or opening.
    if (const std::optional<pair::HashJob> job = match.takeHashJob()) {
        const bool same =
            job->kind == pair::HashJob::Kind::Commit
                ? job->secret == saved.fair.secret && job->pick == saved.fair.pick
                : job->opening == saved.fair.opening && job->commitment == saved.fair.commitment;
        FUZZ_CHECK(same, "the hash that runs again is not the one saved");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<pair::MatchState> saved = pair::matchFromJson(bytes, problem);
    if (!saved) {
        FUZZ_CHECK(!problem.empty(), "a refused file without a message");
        return 0;
    }
    FUZZ_CHECK(problem.empty(), "an accepted file with a message: %s", problem.c_str());
    FUZZ_CHECK(pair::Match::inconsistency(*saved).empty(),
               "an accepted file the model finds inconsistent: %s",
               pair::Match::inconsistency(*saved).c_str());
    const std::string written = pair::matchToJson(*saved);
    const std::optional<pair::MatchState> again = pair::matchFromJson(written, problem);
    FUZZ_CHECK(again.has_value(), "a match this program wrote is refused: %s\n%s", problem.c_str(),
               written.c_str());
    const std::string difference = matchtest::firstDifference(*saved, *again);
    FUZZ_CHECK(difference.empty(), "a match written and read again differs in %s:\n%s",
               difference.c_str(), written.c_str());
    FUZZ_CHECK(pair::matchToJson(*again) == written,
               "a match written and read again writes otherwise:\n%s", written.c_str());
    checkResumed(*saved);
    return 0;
}
