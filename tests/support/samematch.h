// SPDX-License-Identifier: MIT
#pragma once

// Whether two saved matches are the same state, field by field: for the
// tests of the saved format, which must give back every field it reads.
// Plain C++, so that the fuzz targets use it too.

#include "match.h"

#include <string>

namespace matchtest {

// The first field in which two states differ, or the empty text when they
// are the same.
inline std::string firstDifference(const pair::MatchState& a, const pair::MatchState& b) {
    const rules::GameState &g = a.game, &h = b.game;
    const pair::FairRound &f = a.fair, &e = b.fair;
    const struct {
        const char* name;
        bool same;
    } fields[] = {
        {"role", a.role == b.role},
        {"play", a.play == b.play},
        {"step", a.step == b.step},
        {"ownHalf", a.ownHalf == b.ownHalf},
        {"peerHalf", a.peerHalf == b.peerHalf},
        {"key", a.key == b.key},
        {"messages", a.messages == b.messages},
        {"peerHalfBox", a.peerHalfBox == b.peerHalfBox},
        {"receiveBox", a.receiveBox == b.receiveBox},
        {"sentNumber", a.sentNumber == b.sentNumber},
        {"halfCountAwake", a.halfCountAwake == b.halfCountAwake},
        {"random", a.random.state() == b.random.state()},
        {"game.pick", g.pick == h.pick},
        {"game.verdict", g.verdict == h.verdict},
        {"game.move1", g.move1 == h.move1},
        {"game.move2", g.move2 == h.move2},
        {"game.wins1", g.wins1 == h.wins1},
        {"game.wins2", g.wins2 == h.wins2},
        {"game.roundNo", g.roundNo == h.roundNo},
        {"game.moveName1", g.moveName1 == h.moveName1},
        {"game.moveName2", g.moveName2 == h.moveName2},
        {"judged", a.judged == b.judged},
        {"shownRound", a.shownRound == b.shownRound},
        {"fair.player1Half", f.player1Half == e.player1Half},
        {"fair.player2Half", f.player2Half == e.player2Half},
        {"fair.previous", f.previous == e.previous},
        {"fair.current", f.current == e.current},
        {"fair.commitment", f.commitment == e.commitment},
        {"fair.pick", f.pick == e.pick},
        {"fair.secret", f.secret == e.secret},
        {"fair.opening", f.opening == e.opening},
    };
    for (const auto& field : fields)
        if (!field.same)
            return field.name;
    return {};
}

} // namespace matchtest
