// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the tests that play pairtoss matches: the judge written apart
// from the game's, and a copy of the game as a model with no window.

#include "match.h"
#include "textcompare.h"

#include <QString>
#include <QtTest>

#include <sodium.h>

#include <optional>

namespace matchtest {

// Typed text as the match takes it.
inline std::string utf8(const QString& text) {
    return text.toStdString();
}
inline const std::string& utf8(const std::string& text) {
    return text;
}
inline std::string utf8(const char* text) {
    return text;
}
// A text the match shows, as a window shows it.
inline QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The smallest cost libsodium allows, so that fair play's hashes are quick.
inline const pair::fair::HashCost cheap{crypto_pwhash_argon2id_OPSLIMIT_MIN,
                                        crypto_pwhash_argon2id_MEMLIMIT_MIN};

// 1 when Player 1's move wins, 2 when Player 2's does, 0 for a draw; written
// apart from the game's judge so that it can check it.
inline int winner(int move1, int move2) {
    if (move1 == move2)
        return 0;
    const bool firstBeats =
        (move1 == 1 && move2 == 2) || (move1 == 2 && move2 == 3) || (move1 == 3 && move2 == 1);
    return firstBeats ? 1 : 2;
}

// Counts a round's win for whichever player won it.
inline void countWin(int move1, int move2, int& wins1, int& wins2) {
    if (winner(move1, move2) == 1)
        ++wins1;
    else if (winner(move1, move2) == 2)
        ++wins2;
}

// The name of a move 1..3 as the score lines show it; empty for any other.
inline QString moveName(int move) {
    switch (move) {
    case 1:
        return QStringLiteral("КАМЕНЬ   ");
    case 2:
        return QStringLiteral("НОЖНИЦЫ  ");
    case 3:
        return QStringLiteral("БУМАГА   ");
    default:
        return {};
    }
}

// One copy of the game as a model: the match and the last text it put on
// the clipboard. Hashes run at once, on this thread, at their smallest cost.
struct Copy {
    pair::Match match;
    QString clipboard; // as the system's clipboard would hold it

    Copy() { match.hashCost = cheap; }

    // Runs an action, then what it leaves to be done: the clipboard and the hash.
    template <class Action> void act(Action&& action) {
        action();
        settle();
    }

    void settle() {
        if (std::optional<std::string> text = match.takeClipboardText())
            clipboard = QString::fromStdString(*text);
        if (std::optional<pair::HashJob> job = match.takeHashJob()) {
            match.finishHash(pair::runHashJob(*job));
            settle();
        }
    }

    void type(const QString& text) {
        act([&] { match.typeReceived(utf8(text)); });
    }
    void pressCount() {
        act([&] { match.pressCount(); });
    }
    void pick(int move) {
        act([&] { QVERIFY(match.pick(rules::moveForDigit(move))); });
    }
    const pair::Screen& screen() const { return match.screen(); }
};

} // namespace matchtest
