// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the pairtoss window tests: a look at what a window shows, and a
// driver that plays one window against a stand-in for the other player's copy.

#include "conv.h"
#include "exchange.h"
#include "matchsupport.h"
#include "matchtexts.h"
#include "pairwindow.h"
#include "qtconv.h"
#include "support.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace pairtest {

using support::DataDir;

inline QString stepName(pair::Step step) {
    switch (step) {
    case pair::Step::Idle:
        return QStringLiteral("Idle");
    case pair::Step::KeyExchange:
        return QStringLiteral("KeyExchange");
    case pair::Step::Player1Picks:
        return QStringLiteral("Player1Picks");
    case pair::Step::Committing:
        return QStringLiteral("Committing");
    case pair::Step::AwaitAnswer:
        return QStringLiteral("AwaitAnswer");
    case pair::Step::OpeningSent:
        return QStringLiteral("OpeningSent");
    case pair::Step::AwaitNumber:
        return QStringLiteral("AwaitNumber");
    case pair::Step::Player2Picks:
        return QStringLiteral("Player2Picks");
    case pair::Step::Player2Sent:
        return QStringLiteral("Player2Sent");
    case pair::Step::AwaitOpening:
        return QStringLiteral("AwaitOpening");
    case pair::Step::CheckingOpening:
        return QStringLiteral("CheckingOpening");
    case pair::Step::Failed:
        return QStringLiteral("Failed");
    }
    return QStringLiteral("step %1").arg(int(step));
}

inline QString roleName(rules::Role role) {
    switch (role) {
    case rules::Role::Player1:
        return QStringLiteral("Player1");
    case rules::Role::Player2:
        return QStringLiteral("Player2");
    case rules::Role::None:
        break;
    }
    return QStringLiteral("none");
}

inline QString verdictName(rules::Verdict verdict) {
    switch (verdict) {
    case rules::Verdict::Draw:
        return QStringLiteral("draw");
    case rules::Verdict::Won:
        return QStringLiteral("won");
    case rules::Verdict::Lost:
        return QStringLiteral("lost");
    case rules::Verdict::None:
        break;
    }
    return QStringLiteral("none");
}

inline QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

// The controls that come and go with the steps of a match, by name, in a
// fixed order.
inline QList<std::pair<QString, const QWidget*>> exchangeControls(pair::PairWindow& w) {
    return {{"promptLabel", w.promptLabel},     {"clipboardNoteLabel", w.clipboardNoteLabel},
            {"receiveLabel", w.receiveLabel},   {"takeHalfLabel", w.takeHalfLabel},
            {"sendHalfLabel", w.sendHalfLabel}, {"sendBox", w.sendBox()},
            {"receiveBox", w.receiveBox()},     {"ownHalfBox", w.ownHalfBox()},
            {"peerHalfBox", w.peerHalfBox()}};
}

// The exchange controls that are shown, by name, in a fixed order.
inline QString shownControls(pair::PairWindow& w) {
    QStringList shown;
    for (const auto& [name, widget] : exchangeControls(w))
        if (widget->isVisibleTo(&w))
            shown << name;
    return shown.join(QLatin1Char(' '));
}

// The labels of the window, by name.
inline QList<std::pair<QString, toolkit::Label*>> labels(const pair::PairWindow& w) {
    return {{"youLabel", w.youLabel},
            {"player1ScoreLabel", w.player1ScoreLabel},
            {"player2ScoreLabel", w.player2ScoreLabel},
            {"promptLabel", w.promptLabel},
            {"clipboardNoteLabel", w.clipboardNoteLabel},
            {"receiveLabel", w.receiveLabel},
            {"takeHalfLabel", w.takeHalfLabel},
            {"errorLine", w.errorLine},
            {"roundLabel", w.roundLabel},
            {"creditLabel", w.creditLabel},
            {"sendHalfLabel", w.sendHalfLabel}};
}

// The edit boxes of the window, by name.
inline QList<std::pair<QString, toolkit::Edit*>> boxes(pair::PairWindow& w) {
    return {{"sendBox", w.sendBox()},
            {"receiveBox", w.receiveBox()},
            {"ownHalfBox", w.ownHalfBox()},
            {"peerHalfBox", w.peerHalfBox()}};
}

// The buttons of the window, by name.
inline QList<std::pair<QString, QAbstractButton*>> buttons(const pair::PairWindow& w) {
    return {{"countButton", w.countButton},     {"matchButton", w.matchButton},
            {"helpButton", w.helpButton},       {"player1Button", w.player1Button},
            {"player2Button", w.player2Button}, {"fairPlayBox", w.fairPlayBox}};
}

// Everything of a window that a press or a pick could change, one line per
// item, so that a comparison names what differs: the match, then every
// control.
inline QStringList snapshot(pair::PairWindow& w) {
    const auto onOff = [](const QWidget* widget) {
        return QString::fromLatin1(widget->isEnabled() ? " enabled" : " disabled");
    };
    const rules::GameState& game = w.match.state().game;
    QStringList lines{
        QStringLiteral("step %1").arg(stepName(w.match.step())),
        QStringLiteral("role %1").arg(roleName(w.match.role())),
        QStringLiteral("pick %1").arg(rules::digitOf(game.pick)),
        QStringLiteral("verdict %1").arg(verdictName(game.verdict)),
        QStringLiteral("moves %1 %2")
            .arg(rules::digitOf(game.move1))
            .arg(rules::digitOf(game.move2)),
        QStringLiteral("wins %1 %2").arg(game.wins1).arg(game.wins2),
        QStringLiteral("roundNo %1").arg(game.roundNo),
        QStringLiteral("outNumber %1").arg(matchtest::q(w.match.state().sentNumber)),
        QStringLiteral("title %1").arg(w.windowTitle()),
    };
    for (const auto& [name, button] : buttons(w)) {
        QString line = QStringLiteral("%1 [%2]").arg(name, button->text()) + onOff(button);
        if (button->isCheckable())
            line += QString::fromLatin1(button->isChecked() ? " checked" : " unchecked");
        lines << line;
    }
    lines << QStringLiteral("shown %1").arg(shownControls(w));
    // The controls that stand on the window throughout: any of them hidden.
    QStringList hidden;
    const auto exchange = exchangeControls(w);
    for (const QWidget* widget : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool comesAndGoes =
            std::any_of(exchange.begin(), exchange.end(),
                        [&](const auto& named) { return named.second == widget; });
        if (!comesAndGoes && !widget->isWindow() && !widget->isVisibleTo(&w))
            hidden << QString::fromLatin1(widget->metaObject()->className());
    }
    lines << QStringLiteral("hidden %1").arg(hidden.join(QLatin1Char(' ')));
    lines << QStringLiteral("clipboard %1").arg(clipboardText());
    for (const auto& [name, label] : labels(w))
        lines << QStringLiteral("%1 [%2]").arg(name, label->caption());
    for (const auto& [name, box] : boxes(w))
        lines << QStringLiteral("%1 [%2]").arg(name, box->text()) + onOff(box);
    return lines;
}

// A snapshot without the lines whose key is one of keys.
inline QStringList withoutLines(QStringList lines, const QStringList& keys) {
    lines.removeIf([&](const QString& line) {
        return std::any_of(keys.begin(), keys.end(), [&](const QString& key) {
            return line.startsWith(key + QLatin1Char(' '));
        });
    });
    return lines;
}

// Whether the canvas shows the picture of a verdict at its place.
inline bool showsVerdict(const pair::PairWindow& w, rules::Verdict verdict) {
    const toolkit::Picture* picture = w.pictures.get(support::pictureOf(verdict));
    return picture && support::showsImage(w.canvas(), verdict == rules::Verdict::Draw ? 278 : 280,
                                          430, picture->image());
}

// The cells whose digit box shows ink: "2" when only cell 2 shows its digit,
// "" when none does.
inline QString boardDigits(const pair::PairWindow& w) {
    const QFontMetrics metrics(w.canvas().font());
    const QSize box(metrics.horizontalAdvance(QStringLiteral("  ")), metrics.height());
    const int lefts[] = {30, 140, 255};
    QString shown;
    for (int cell = 1; cell <= 3; ++cell) {
        int ink = 0;
        for (int y = 120; y < 120 + box.height(); ++y)
            for (int x = lefts[cell - 1]; x < lefts[cell - 1] + box.width(); ++x)
                ink += support::isDark(w.canvas().pixel(x, y)) ? 1 : 0;
        if (ink > 0)
            shown += QString::number(cell);
    }
    return shown;
}

// A score line as the window shows it: the player's name, wins and move.
inline QString scoreLine(const char* player, int wins, int move) {
    return QString::fromUtf8(player) + QString::number(wins) + support::blanks(8) +
           matchtest::moveName(move) + QLatin1Char(' ');
}

// The verdict a copy playing role shows after a round, from its own side.
inline rules::Verdict verdictSeenBy(rules::Role role, int move1, int move2) {
    switch (matchtest::winner(move1, move2)) {
    case 0:
        return rules::Verdict::Draw;
    case 1:
        return role == rules::Role::Player1 ? rules::Verdict::Won : rules::Verdict::Lost;
    default:
        return role == rules::Role::Player1 ? rules::Verdict::Lost : rules::Verdict::Won;
    }
}

// Pastes text into a box as a player would, over whatever it holds.
inline void paste(toolkit::Edit* edit, const QString& text) {
    edit->selectAll();
    edit->insert(text);
}

// Types text into a box as a player would, over whatever it holds.
inline void typeInto(toolkit::Edit* edit, const QString& text) {
    if (!edit->text().isEmpty()) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QTest::keyClicks(edit, text);
}

// A number in the format of a message, built by hand: noise digit, encoded
// move digit and a zero counter field behind a checksum with the sender's tag,
// written in octal, read as decimal and moved by the key.
inline QString handBuiltNumber(int noiseDigit, int moveCode, int senderTag, int key) {
    const int checksum = noiseDigit + moveCode + senderTag;
    const int plain = 3000000 + checksum * 100000 + noiseDigit * 10000 + moveCode * 1000;
    return QString::number(QString::number(plain, 8).toLongLong() + key);
}

// Waits until a window has finished its hash and shown its result.
inline bool settled(pair::PairWindow& w) {
    return QTest::qWaitFor([&] { return !w.match.busy(); }, 20000);
}

// One window, and in place of the other player's copy its exchange state,
// which agrees the key with the window and builds the numbers the other
// player would send. The local player always picks rock (key 1 or cell 1);
// the other player's move is peerMove.
class Duel {
public:
    static constexpr int peerHalf = 4321;

    // The window speaks the language.
    explicit Duel(rules::Role role, const texts::Language& language = {})
        : role_(role), peerRole_(rules::otherRole(role)),
          window(QString(), QString(), pair::fair::protocolCost, language) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
        peerRandom.seed(0x5eed);
    }

private:
    rules::Role role_;
    rules::Role peerRole_; // the stand-in's role

public:
    DataDir dir;
    pair::PairWindow window;
    core::Random peerRandom;
    pair::Exchange peer{peerRandom};
    int peerMove = rules::digitOf(rules::Move::Scissors);

    rules::Role peerRole() const { return peerRole_; }

    // Selects the role and starts a match. Starting seeds the window's
    // generator from the clock and draws the half; seeding it again here fixes
    // the noise digits of the numbers that follow.
    void start() {
        (role_ == rules::Role::Player1 ? window.player1Button : window.player2Button)
            ->setChecked(true);
        QTest::mouseClick(window.matchButton, Qt::LeftButton);
        window.match.random().seed(0x1234);
    }

    // The next number of the other player, with peerMove in it.
    QString peerNumber() {
        return QString::fromStdString(peer.encodeMove(peerRole_, rules::moveForDigit(peerMove)));
    }

    // Runs the actions of a path, separated by blanks:
    //   start            select the role and press " новая "
    //   half, half-enter the other player's half typed in, then the count button or Enter
    //   pick, pick-mouse key 1 or a press in cell 1
    //   recv, recv-enter the other player's next number typed in, then the button or Enter
    //   tamper           that number with its last digit changed, then the button
    //   own              this window's own last number given back, then the button
    //   count, end       the count button, the new-match button
    void run(const QString& path) {
        for (const QString& action : path.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            act(action);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void act(const QString& action) {
        if (action == QLatin1String("start")) {
            start();
        } else if (action.startsWith(QLatin1String("half"))) {
            // The stand-in's half, and its key from both halves.
            peer.ownHalf = peerHalf;
            peer.peerHalf = toolkit::strToInt(window.ownHalfBox()->text());
            peer.combineKey(peerRole_);
            typeInto(window.peerHalfBox(), QString::number(peerHalf));
            press(window.peerHalfBox(), action.endsWith(QLatin1String("-enter")));
            QCOMPARE(window.match.state().key, peer.key);
        } else if (action == QLatin1String("pick")) {
            QTest::keyClick(&window, Qt::Key_1);
        } else if (action == QLatin1String("pick-mouse")) {
            QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(70, 170));
        } else if (action.startsWith(QLatin1String("recv"))) {
            typeInto(window.receiveBox(), peerNumber());
            press(window.receiveBox(), action.endsWith(QLatin1String("-enter")));
        } else if (action == QLatin1String("tamper")) {
            // One up or down in the last digit moves the number by one, which
            // no number survives: either an 8 or a 9 appears in its octal
            // digits, or its body no longer sums to its checksum.
            QString number = peerNumber();
            const QChar last = number.back();
            number.back() = last == QLatin1Char('9') ? QLatin1Char('8') : QChar(last.unicode() + 1);
            typeInto(window.receiveBox(), number);
            press(window.receiveBox(), false);
        } else if (action == QLatin1String("own")) {
            typeInto(window.receiveBox(), matchtest::q(window.match.state().sentNumber));
            press(window.receiveBox(), false);
        } else if (action == QLatin1String("count")) {
            QVERIFY(window.countButton->isEnabled());
            QTest::mouseClick(window.countButton, Qt::LeftButton);
        } else if (action == QLatin1String("end")) {
            QCOMPARE(window.matchButton->text(),
                     matchtest::q(pair::text::say(window.language(), pair::text::endMatch)));
            QTest::mouseClick(window.matchButton, Qt::LeftButton);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
        }
    }

    // The count button, which the box's text must have enabled, or Enter in the box.
    void press(toolkit::Edit* box, bool enter) {
        if (enter) {
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        QVERIFY2(window.countButton->isEnabled(), "the count button should be enabled");
        QTest::mouseClick(window.countButton, Qt::LeftButton);
    }
};

// A fresh duel of role after the actions of path (see Duel::run); none when
// an action failed, and the test has failed with it.
inline std::unique_ptr<Duel> playedDuel(rules::Role role, const QString& path) {
    auto duel = std::make_unique<Duel>(role);
    duel->run(path);
    if (QTest::currentTestFailed())
        return nullptr;
    return duel;
}

} // namespace pairtest

namespace pair {

// How QCOMPARE names a step when two differ.
inline char* toString(Step step) {
    return qstrdup(qPrintable(pairtest::stepName(step)));
}

} // namespace pair
