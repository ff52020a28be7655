// SPDX-License-Identifier: MIT
// A pairtoss window keeps its match in its state folder, so that the match
// outlives the window: two windows play whole matches, classic and fair, and
// after every single action the window acted on is closed and a new one
// opened on its folder, which must show exactly what the closed one showed
// and offer its number again; a window closed while its commitment is being
// worked out comes back and shows the same commitment; and two windows on one
// folder at once never show the same match.

#include "pairsupport.h"

#include "design.h"
#include "hashrunner.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using pair::Play;
using pair::Step;
using rules::Role;

namespace {

// One player's machine: the folder its match is kept in, and the window that
// runs on it at the moment.
struct Seat {
    QTemporaryDir state;
    std::unique_ptr<pair::PairWindow> window;
    // Cheap hashes, or the protocol's. The cost is the window's from its
    // start: a match resumed while a hash runs works it out again at once.
    pair::fair::HashCost hashCost = matchtest::cheap;

    pair::PairWindow& open() {
        window = std::make_unique<pair::PairWindow>(QString(), state.path(), hashCost);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was not exposed");
        return *window;
    }

    pair::PairWindow& operator*() { return *window; }
    pair::PairWindow* operator->() { return window.get(); }

    // The saved matches in the folder.
    QStringList savedMatches() const {
        return QDir(state.path()).entryList({QStringLiteral("*.json")}, QDir::Files);
    }
};

// What a window shows that must come back after a restart: its snapshot
// without the clipboard, which all windows of the test share, and without
// the message line, which tells of the resumption.
QStringList kept(pair::PairWindow& w) {
    return pairtest::withoutLines(pairtest::snapshot(w),
                                  {QStringLiteral("clipboard"), QStringLiteral("errorLine")});
}

// What a window offers the player to send: the number in its send box, or
// during the key exchange its own half; or, once the player has counted on
// past a number the other side may still wait for (Player 2's number in
// classic play, Player 1's opening in fair play), that number; nothing
// otherwise.
QString offered(pair::PairWindow& w) {
    if (w.sendBox()->isVisible())
        return w.sendBox()->text();
    if (w.ownHalfBox()->isVisible())
        return w.ownHalfBox()->text();
    const bool countedOn = w.match.play() == pair::Play::Classic
                               ? w.match.step() == Step::AwaitNumber
                               : w.match.step() == Step::Player1Picks;
    if (countedOn)
        return matchtest::q(w.match.state().sentNumber);
    return {};
}

// Closes the window of a seat and opens a new one on its folder: the new one
// shows everything the old one showed, says that the match goes on, and puts
// the number to send on the clipboard again.
void restart(Seat& seat) {
    pair::PairWindow& old = *seat;
    QVERIFY(!old.match.busy());
    const QStringList before = kept(old);
    const QString digits = pairtest::boardDigits(old);
    const rules::Verdict verdict = old.match.state().game.verdict;
    QVERIFY(pairtest::showsVerdict(old, verdict));
    const QString toSend = offered(old);
    const QString nothing = QStringLiteral("-");
    QGuiApplication::clipboard()->setText(nothing);

    seat.window.reset();
    pair::PairWindow& now = seat.open();
    QCOMPARE(kept(now), before);
    QCOMPARE(now.errorLine->caption(), pair::text::resumed);
    QCOMPARE(pairtest::clipboardText(), toSend.isEmpty() ? nothing : toSend);
    QCOMPARE(pairtest::boardDigits(now), digits);
    QVERIFY(pairtest::showsVerdict(now, verdict));
}

// Types text into a box over what it holds and presses Enter there.
void enter(toolkit::Edit* box, const QString& text) {
    pairtest::typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

using Box = toolkit::Edit* (pair::PairWindow::*)();

// Two seats at a table, the first playing Player 1. Every action on a
// window is followed by a restart of that window while a match is on.
class Table {
public:
    Seat one;
    Seat two;
    int wins1 = 0, wins2 = 0;
    int restarts = 0;

    explicit Table(Play play) : play_(play) {
        one.open();
        two.open();
    }

    // One action on a seat's window, then that window's restart.
    template <class Action> void act(Seat& seat, Action&& action) {
        action(*seat);
        QVERIFY(pairtest::settled(*seat));
        if (seat->match.active() && seat->match.step() != Step::Failed) {
            restart(seat);
            ++restarts;
        }
    }

    // The text typed key by key into a box, then Enter there or, when it is
    // awake, the count button.
    void carry(Seat& seat, Box box, const QString& text, bool withButton) {
        QCOMPARE(((*seat).*box)()->text(), QString());
        for (const QChar c : text) {
            act(seat, [&](pair::PairWindow& w) { QTest::keyClick((w.*box)(), c.toLatin1()); });
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(((*seat).*box)()->text(), text);
        act(seat, [&](pair::PairWindow& w) {
            if (withButton) {
                QVERIFY(w.countButton->isEnabled());
                QTest::mouseClick(w.countButton, Qt::LeftButton);
            } else {
                QTest::keyClick((w.*box)(), Qt::Key_Return);
            }
        });
    }

    void start() {
        const bool fair = play_ == Play::Fair;
        // The choices before a match are not kept: no match is on yet.
        act(one, [&](pair::PairWindow& w) { QTest::mouseClick(w.player1Button, Qt::LeftButton); });
        act(two, [&](pair::PairWindow& w) { QTest::mouseClick(w.player2Button, Qt::LeftButton); });
        for (Seat* seat : {&one, &two})
            act(*seat, [&](pair::PairWindow& w) { w.fairPlayBox->setChecked(fair); });
        act(one, [&](pair::PairWindow& w) { QTest::mouseClick(w.matchButton, Qt::LeftButton); });
        act(two, [&](pair::PairWindow& w) { QTest::mouseClick(w.matchButton, Qt::LeftButton); });
        const QString half1 = one->ownHalfBox()->text(), half2 = two->ownHalfBox()->text();
        QCOMPARE(pair::fair::isFairHalf(half1.toStdString()), fair);
        carry(one, &pair::PairWindow::peerHalfBox, half2, false);
        // One half goes in by Enter, the other by the count button, which
        // wakes for every half drawn.
        carry(two, &pair::PairWindow::peerHalfBox, half1, true);
        QCOMPARE(one->match.step(), Step::Player1Picks);
        QCOMPARE(two->match.step(), Step::AwaitNumber);
        QCOMPARE(one->match.state().key, two->match.state().key);
    }

    void round(int move1, int move2, int roundNo) {
        const bool fair = play_ == Play::Fair;
        act(one, [&](pair::PairWindow& w) { QTest::keyClick(&w, Qt::Key(Qt::Key_0 + move1)); });
        QCOMPARE(one->match.step(), Step::AwaitAnswer);
        carry(two, &pair::PairWindow::receiveBox, one->sendBox()->text(), roundNo % 2 == 0);
        QCOMPARE(two->match.step(), Step::Player2Picks);
        act(two, [&](pair::PairWindow& w) { QTest::keyClick(&w, Qt::Key(Qt::Key_0 + move2)); });
        QCOMPARE(two->match.step(), fair ? Step::AwaitOpening : Step::Player2Sent);
        const QString number2 = two->sendBox()->text();
        if (!fair)
            act(two,
                [&](pair::PairWindow& w) { QTest::mouseClick(w.countButton, Qt::LeftButton); });
        carry(one, &pair::PairWindow::receiveBox, number2, roundNo % 2 == 1);
        if (fair) {
            QCOMPARE(one->match.step(), Step::OpeningSent);
            carry(two, &pair::PairWindow::receiveBox, one->sendBox()->text(), false);
            act(one,
                [&](pair::PairWindow& w) { QTest::mouseClick(w.countButton, Qt::LeftButton); });
        }
        QCOMPARE(one->match.step(), Step::Player1Picks);
        QCOMPARE(two->match.step(), Step::AwaitNumber);
        matchtest::countWin(move1, move2, wins1, wins2);
        for (Seat* seat : {&one, &two}) {
            QCOMPARE((*seat)->player1ScoreLabel->caption(),
                     pairtest::scoreLine("Игрок1 : ", wins1, move1));
            QCOMPARE((*seat)->player2ScoreLabel->caption(),
                     pairtest::scoreLine("Игрок2 : ", wins2, move2));
            QCOMPARE((*seat)->roundLabel->caption(), QString::number(roundNo));
        }
    }

private:
    Play play_;
};

} // namespace

class PairResumeTest : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void init() { errors.texts.clear(); }

    void cleanup() {
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(ends.count, 0);
        // No hash of a closed window outlives the test.
        QVERIFY(QTest::qWaitFor([] { return pair::HashRunner::running() == 0; }, 60000));
    }

    void everyActionSurvivesARestart_data() {
        QTest::addColumn<Play>("play");
        QTest::newRow("classic") << Play::Classic;
        QTest::newRow("fair") << Play::Fair;
    }

    // A whole match played with a restart after every action, and at its end
    // nothing left to resume.
    void everyActionSurvivesARestart() {
        QFETCH(Play, play);
        support::DataDir dir;
        Table table(play);
        table.start();
        if (QTest::currentTestFailed())
            return;
        const int moves[][2] = {{1, 2}, {3, 3}, {2, 1}};
        for (int i = 0; i < 3; ++i) {
            table.round(moves[i][0], moves[i][1], i + 1);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(table.one->player1ScoreLabel->caption(), table.two->player1ScoreLabel->caption());
        QCOMPARE(table.one->player2ScoreLabel->caption(), table.two->player2ScoreLabel->caption());
        QCOMPARE(table.wins1, 1);
        QCOMPARE(table.wins2, 1);
        qInfo("%d restarts", table.restarts);

        // A match that was ended is not resumed: the window opens as at a
        // first start.
        pair::PairWindow firstStart;
        firstStart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&firstStart));
        for (Seat* seat : {&table.one, &table.two}) {
            QCOMPARE(seat->savedMatches().size(), 1);
            QTest::mouseClick((*seat)->matchButton, Qt::LeftButton);
            QCOMPARE(seat->savedMatches(), QStringList());
            seat->window.reset();
            pair::PairWindow& w = seat->open();
            QCOMPARE(w.match.step(), Step::Idle);
            QCOMPARE(w.matchButton->text(), pair::text::newMatch);
            QCOMPARE(pairtest::snapshot(w), pairtest::snapshot(firstStart));
        }
    }

    // A window closed while its commitment is being worked out comes back in
    // that step, works it out again from the same pick and secret, and shows
    // the same commitment, which opens on the other player's copy.
    void closedWhileCommitting() {
        support::DataDir dir;
        Seat one, two;
        one.hashCost = two.hashCost = pair::fair::protocolCost;
        one.open();
        two.open();
        one->player1Button->setChecked(true);
        two->player2Button->setChecked(true);
        for (Seat* seat : {&one, &two}) {
            (*seat)->fairPlayBox->setChecked(true);
            QTest::mouseClick((*seat)->matchButton, Qt::LeftButton);
        }
        const QString half1 = one->ownHalfBox()->text();
        enter(one->peerHalfBox(), two->ownHalfBox()->text());
        enter(two->peerHalfBox(), half1);
        QCOMPARE(two->match.step(), Step::AwaitNumber);

        QTest::keyClick(one.window.get(), Qt::Key_2);
        QCOMPARE(one->match.step(), Step::Committing);
        const pair::FairRound round = one->match.state().fair;
        const int fairRound = one->match.state().fairRound();
        QVERIFY(pair::HashRunner::running() > 0);
        const QStringList before = kept(*one);
        one.window.reset();
        QVERIFY2(pair::HashRunner::running() > 0, "the hash ended before the window closed");

        pair::PairWindow& w = one.open();
        QCOMPARE(w.match.step(), Step::Committing);
        QCOMPARE(kept(w), before);
        QCOMPARE(w.errorLine->caption(), pair::text::resumed);
        QVERIFY(!w.matchButton->isEnabled());
        QCOMPARE(w.match.state().fair.secret, round.secret);
        const std::string commitment = pair::fair::commitment(
            {round.player1Half, round.player2Half, fairRound, round.previous}, '2', round.secret);
        const QString shown = QString::fromStdString(pair::fair::grouped(commitment));
        QVERIFY(pairtest::settled(w));
        QCOMPARE(w.match.step(), Step::AwaitAnswer);
        QCOMPARE(w.sendBox()->text(), shown);
        QCOMPARE(pairtest::clipboardText(), shown);

        // The round goes on to its end on both copies.
        enter(two->receiveBox(), shown);
        QTest::keyClick(two.window.get(), Qt::Key_3);
        enter(w.receiveBox(), two->sendBox()->text());
        QCOMPARE(w.match.step(), Step::OpeningSent);
        enter(two->receiveBox(), w.sendBox()->text());
        QVERIFY(pairtest::settled(*two));
        QCOMPARE(two->match.step(), Step::AwaitNumber);
        for (Seat* seat : {&one, &two}) {
            QCOMPARE((*seat)->player1ScoreLabel->caption(), pairtest::scoreLine("Игрок1 : ", 1, 2));
            QCOMPARE((*seat)->player2ScoreLabel->caption(), pairtest::scoreLine("Игрок2 : ", 0, 3));
        }
    }

    // Two windows on one state folder at once each play a match of their
    // own: a window never takes the match another running window plays, and
    // one opened after a window closed takes the match that window left.
    void oneFolderTwoWindows() {
        support::DataDir dir;
        QTemporaryDir state;
        const auto open = [&] {
            auto w = std::make_unique<pair::PairWindow>(QString(), state.path());
            w->show();
            if (!QTest::qWaitForWindowExposed(w.get()))
                qWarning("the window was not exposed");
            return w;
        };
        auto first = open();
        first->player1Button->setChecked(true);
        QTest::mouseClick(first->matchButton, Qt::LeftButton);
        QCOMPARE(first->match.step(), Step::KeyExchange);
        const QStringList firstShows = kept(*first);

        auto second = open();
        QCOMPARE(second->match.step(), Step::Idle);
        QVERIFY(second->errorLine->caption() != matchtest::q(pair::text::resumed));
        second->player2Button->setChecked(true);
        QTest::mouseClick(second->matchButton, Qt::LeftButton);
        QCOMPARE(second->match.role(), Role::Player2);
        QVERIFY(second->ownHalfBox()->text() != first->ownHalfBox()->text());
        const QStringList secondShows = kept(*second);
        QCOMPARE(QDir(state.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 2);

        // With both matches held, a third window finds none to take.
        auto third = open();
        QCOMPARE(third->match.step(), Step::Idle);
        third.reset();

        // Each match is taken by one window alone once its window has closed.
        first.reset();
        second.reset();
        auto again1 = open();
        auto again2 = open();
        QCOMPARE(again1->errorLine->caption(), pair::text::resumed);
        QCOMPARE(again2->errorLine->caption(), pair::text::resumed);
        QVERIFY(again1->match.role() != again2->match.role());
        const QStringList shown[] = {kept(*again1), kept(*again2)};
        QVERIFY(shown[0] != shown[1]);
        for (const QStringList& lines : shown)
            QVERIFY2(lines == firstShows || lines == secondShows,
                     qPrintable(lines.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(PairResumeTest)
#include "test_pairresume.moc"
