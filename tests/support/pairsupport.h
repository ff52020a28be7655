// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the pairtoss window tests: a look at what a window shows, and a
// driver that plays one window against a stand-in for the other player's copy.

#include "conv.h"
#include "exchange.h"
#include "mainwindow.h"
#include "qtconv.h"
#include "support.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <utility>

namespace pairtest {

using support::DataDir;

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

// The exchange controls that are shown, by name, in a fixed order.
inline QString shownControls(const pair::TForm1& form) {
    const std::pair<const char*, const QWidget*> controls[] = {
        {"Label4", form.Label4}, {"Label5", form.Label5},   {"Label6", form.Label6},
        {"Label7", form.Label7}, {"Label14", form.Label14}, {"Edit1", form.Edit1},
        {"Edit2", form.Edit2},   {"Edit3", form.Edit3},     {"Edit4", form.Edit4}};
    QStringList shown;
    for (const auto& [name, widget] : controls)
        if (widget->isVisibleTo(&form))
            shown << QString::fromLatin1(name);
    return shown.join(QLatin1Char(' '));
}

// The labels of the window, by name.
inline QList<std::pair<QString, toolkit::Label*>> labels(const pair::TForm1& form) {
    return {{"Label2", form.Label2},   {"Label3", form.Label3},   {"Label4", form.Label4},
            {"Label5", form.Label5},   {"Label6", form.Label6},   {"Label7", form.Label7},
            {"Label11", form.Label11}, {"Label12", form.Label12}, {"Label14", form.Label14}};
}

// Everything of a window that a press or a pick could change, one line per
// item, so that a comparison names what differs.
inline QStringList snapshot(const pair::TForm1& form) {
    const auto onOff = [](const QWidget* w) {
        return QString::fromLatin1(w->isEnabled() ? " enabled" : " disabled");
    };
    QStringList lines{
        QStringLiteral("step %1").arg(form.match.step),
        QStringLiteral("role %1").arg(roleName(form.state.role)),
        QStringLiteral("pick %1").arg(rules::digitOf(form.state.pick)),
        QStringLiteral("verdict %1").arg(verdictName(form.state.verdict)),
        QStringLiteral("moves %1 %2")
            .arg(rules::digitOf(form.state.move1))
            .arg(rules::digitOf(form.state.move2)),
        QStringLiteral("wins %1 %2").arg(form.state.wins1).arg(form.state.wins2),
        QStringLiteral("roundNo %1").arg(form.state.roundNo),
        QStringLiteral("outNumber %1").arg(form.match.outNumber),
        QStringLiteral("Button1 [%1]").arg(form.Button1->text()) + onOff(form.Button1),
        QStringLiteral("Button3 [%1]").arg(form.Button3->text()) + onOff(form.Button3),
        QStringLiteral("radio") + onOff(form.RadioButton1) + onOff(form.RadioButton2),
        QStringLiteral("shown %1").arg(shownControls(form)),
        QStringLiteral("clipboard %1").arg(clipboardText()),
    };
    for (const auto& [name, label] : labels(form))
        lines << QStringLiteral("%1 [%2]").arg(name, label->caption());
    const std::pair<const char*, const toolkit::Edit*> edits[] = {
        {"Edit1", form.Edit1}, {"Edit2", form.Edit2}, {"Edit3", form.Edit3}, {"Edit4", form.Edit4}};
    for (const auto& [name, edit] : edits)
        lines << QStringLiteral("%1 [%2]").arg(QLatin1String(name), edit->text()) + onOff(edit);
    return lines;
}

// Whether the canvas shows the picture of a verdict at its place.
inline bool showsVerdict(const pair::TForm1& form, rules::Verdict verdict) {
    const toolkit::Picture* picture = form.pictures.get(support::pictureOf(verdict));
    return picture &&
           support::showsImage(form.canvas(), verdict == rules::Verdict::Draw ? 278 : 280, 430,
                               picture->image());
}

// The cells whose digit box shows ink: "2" when only cell 2 shows its digit,
// "" when none does.
inline QString boardDigits(const pair::TForm1& form) {
    const QFontMetrics metrics(form.canvas().font());
    const QSize box(metrics.horizontalAdvance(QStringLiteral("  ")), metrics.height());
    const int lefts[] = {30, 140, 255};
    QString shown;
    for (int cell = 1; cell <= 3; ++cell) {
        int ink = 0;
        for (int y = 120; y < 120 + box.height(); ++y)
            for (int x = lefts[cell - 1]; x < lefts[cell - 1] + box.width(); ++x)
                ink += support::isDark(form.canvas().pixel(x, y)) ? 1 : 0;
        if (ink > 0)
            shown += QString::number(cell);
    }
    return shown;
}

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

// A score line as the window shows it: the player's name, wins and move.
inline QString scoreLine(const char* player, int wins, int move) {
    return QString::fromUtf8(player) + QString::number(wins) + support::blanks(8) + moveName(move) +
           QLatin1Char(' ');
}

// 1 when Player 1's move wins, 2 when Player 2's does, 0 for a draw; written
// apart from the game's judge so that it can check it.
inline int winner(int move1, int move2) {
    if (move1 == move2)
        return 0;
    const bool firstBeats =
        (move1 == 1 && move2 == 2) || (move1 == 2 && move2 == 3) || (move1 == 3 && move2 == 1);
    return firstBeats ? 1 : 2;
}

// The verdict a copy playing role shows after a round, from its own side.
inline rules::Verdict verdictSeenBy(rules::Role role, int move1, int move2) {
    switch (winner(move1, move2)) {
    case 0:
        return rules::Verdict::Draw;
    case 1:
        return role == rules::Role::Player1 ? rules::Verdict::Won : rules::Verdict::Lost;
    default:
        return role == rules::Role::Player1 ? rules::Verdict::Lost : rules::Verdict::Won;
    }
}

// Counts a round's win for whichever player won it.
inline void countWin(int move1, int move2, int& wins1, int& wins2) {
    switch (winner(move1, move2)) {
    case 1:
        ++wins1;
        break;
    case 2:
        ++wins2;
        break;
    default:
        break;
    }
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

// One window, and in place of the other player's copy its exchange state,
// which agrees the key with the window and builds the numbers the other
// player would send. The local player always picks rock (key 1 or cell 1);
// the other player's move is peerMove.
class Duel {
public:
    static constexpr int peerHalf = 4321;

    explicit Duel(rules::Role role)
        : role_(role), peerRole_(role == rules::Role::Player1 ? "6" : "5") {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("the window was not exposed");
        peerRandom.seed(0x5eed);
    }

private:
    rules::Role role_;
    std::string peerRole_; // the stand-in's role as the exchange core names it

public:
    DataDir dir;
    pair::TForm1 form;
    toolkit::Random peerRandom;
    pair::Exchange peer{peerRandom};
    int peerMove = rules::digitOf(rules::Move::Scissors);

    const std::string& peerRole() const { return peerRole_; }

    // Selects the role and starts a match. Starting seeds the window's
    // generator from the clock and draws the half; seeding it again here fixes
    // the noise digits of the numbers that follow.
    void start() {
        (role_ == rules::Role::Player1 ? form.RadioButton1 : form.RadioButton2)->setChecked(true);
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        form.random.seed(0x1234);
    }

    // The next number of the other player, with peerMove in it.
    QString peerNumber() {
        peer.moveDigit = std::to_string(peerMove);
        peer.zwb11(peerRole_);
        return QString::fromStdString(peer.digits.workText);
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
            peer.peerHalf = toolkit::strToInt(form.Edit3->text());
            peer.zwb14(peerRole_);
            typeInto(form.Edit4, QString::number(peerHalf));
            press(form.Edit4, action.endsWith(QLatin1String("-enter")));
            QCOMPARE(form.exchange.matchKey(), peer.matchKey());
        } else if (action == QLatin1String("pick")) {
            QTest::keyClick(&form, Qt::Key_1);
        } else if (action == QLatin1String("pick-mouse")) {
            QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(70, 170));
        } else if (action.startsWith(QLatin1String("recv"))) {
            typeInto(form.Edit2, peerNumber());
            press(form.Edit2, action.endsWith(QLatin1String("-enter")));
        } else if (action == QLatin1String("tamper")) {
            // One up or down in the last digit moves the number by one, which
            // no number survives: either an 8 or a 9 appears in its octal
            // digits, or its body no longer sums to its checksum.
            QString number = peerNumber();
            const QChar last = number.back();
            number.back() = last == QLatin1Char('9') ? QLatin1Char('8') : QChar(last.unicode() + 1);
            typeInto(form.Edit2, number);
            press(form.Edit2, false);
        } else if (action == QLatin1String("own")) {
            typeInto(form.Edit2, form.match.outNumber);
            press(form.Edit2, false);
        } else if (action == QLatin1String("count")) {
            QVERIFY(form.Button1->isEnabled());
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        } else if (action == QLatin1String("end")) {
            QCOMPARE(form.Button3->text(), QStringLiteral(" конец "));
            QTest::mouseClick(form.Button3, Qt::LeftButton);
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
        QVERIFY2(form.Button1->isEnabled(), "the count button should be enabled");
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    }
};

} // namespace pairtest
