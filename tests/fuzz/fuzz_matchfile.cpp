// SPDX-License-Identifier: MIT
// The reader of pairtoss's saved match: on any bytes it either gives a match
// the model accepts, which a model then goes on with exactly as saved, or
// refuses them with a message.

#include "fuzzcheck.h"
#include "matchfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace {

// A model that goes on with a saved match keeps all of it: saved again, it
// gives the same file.
void checkResumed(const pair::SavedMatch& saved) {
    const QByteArray bytes = pair::matchToJson(saved);
    pair::Match match;
    match.resume(saved, QStringLiteral("resumed"));
    FUZZ_CHECK(match.active() && match.step() == saved.step,
               "a resumed match stands elsewhere than its file says");
    const QByteArray again = pair::matchToJson(match.saved());
    FUZZ_CHECK(again == bytes, "a resumed match saves otherwise than it was read:\n%s\n---\n%s",
               bytes.constData(), again.constData());
    QString problem;
    FUZZ_CHECK(pair::matchFromJson(again, problem).has_value(),
               "a match this program wrote is refused: %s", qPrintable(problem));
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
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString problem;
    const std::optional<pair::SavedMatch> saved = pair::matchFromJson(bytes, problem);
    if (!saved) {
        FUZZ_CHECK(!problem.isEmpty(), "a refused file without a message");
        return 0;
    }
    FUZZ_CHECK(problem.isEmpty(), "an accepted file with a message: %s", qPrintable(problem));
    FUZZ_CHECK(pair::Match::inconsistency(*saved).isEmpty(),
               "an accepted file the model finds inconsistent: %s",
               qPrintable(pair::Match::inconsistency(*saved)));
    checkResumed(*saved);
    return 0;
}
