// SPDX-License-Identifier: MIT
// A long match of pairtoss must not take more and more memory or files: two
// windows offscreen play 10,000 rounds. The picks are key presses on the
// windows; each number is carried straight from the sending window's send
// box into the other window's receive box (the box's own text setter, which
// runs its change handler) and taken with Enter there; Player 2's count, a
// click on the count button, follows once his number is carried. Resident memory (VmRSS) and the
// number of open files are taken after a warm-up and at the end; the memory may grow by less than 2
// MiB, the open files not at all. The figures are printed.

#include "growth.h"
#include "matchsupport.h"
#include "pairsupport.h"
#include "pairwindow.h"
#include "support.h"

#include <QRandomGenerator>

using namespace growth;

namespace {

// The number a window has just sent, carried into the other's receive box
// and taken with Enter.
void carryNumber(pair::PairWindow& from, pair::PairWindow& to) {
    QVERIFY(to.receiveBox()->isVisible());
    pairtest::paste(to.receiveBox(), from.sendBox()->text());
    QTest::keyClick(to.receiveBox(), Qt::Key_Return);
}

} // namespace

class PairGrowthTest : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;

private slots:
    void pairRounds() {
        support::DataDir dir;
        QVERIFY(dir.isValid());
        pair::PairWindow one;
        pair::PairWindow two;
        for (pair::PairWindow* window : {&one, &two}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // one plays Player 1, two Player 2; the halves are carried across.
        QTest::mouseClick(one.player1Button, Qt::LeftButton);
        QTest::mouseClick(two.player2Button, Qt::LeftButton);
        QTest::mouseClick(one.matchButton, Qt::LeftButton);
        QTest::mouseClick(two.matchButton, Qt::LeftButton);
        const QString half1 = one.ownHalfBox()->text();
        pairtest::paste(one.peerHalfBox(), two.ownHalfBox()->text());
        QTest::keyClick(one.peerHalfBox(), Qt::Key_Return);
        pairtest::paste(two.peerHalfBox(), half1);
        QTest::keyClick(two.peerHalfBox(), Qt::Key_Return);
        QCOMPARE(one.match.step(), pair::Step::Player1Picks);
        QCOMPARE(two.match.step(), pair::Step::AwaitNumber);
        QCOMPARE(one.match.state().key, two.match.state().key);

        QRandomGenerator moves(2);
        int wins1 = 0, wins2 = 0;
        int played = 0;
        const auto play = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const int move1 = moves.bounded(1, 4), move2 = moves.bounded(1, 4);
                QTest::keyClick(&one, Qt::Key(Qt::Key_0 + move1));
                carryNumber(one, two);
                QTest::keyClick(&two, Qt::Key(Qt::Key_0 + move2));
                // The send box shows the number until Player 2 counts.
                carryNumber(two, one);
                QTest::mouseClick(two.countButton, Qt::LeftButton);
                matchtest::countWin(move1, move2, wins1, wins2);
                ++played;
                if (i % 100 == 0) {
                    QCoreApplication::processEvents();
                    QCOMPARE(one.roundLabel->caption(), QString::number(played));
                    QCOMPARE(two.roundLabel->caption(), QString::number(played));
                }
            }
        };
        const auto [warm, end] = measure("pairtoss", play);

        for (const pair::PairWindow* window : {&one, &two}) {
            QCOMPARE(window->roundLabel->caption(), QString::number(rounds));
            QVERIFY(window->player1ScoreLabel->caption().startsWith(
                QStringLiteral("Игрок1 : %1 ").arg(wins1)));
            QVERIFY(window->player2ScoreLabel->caption().startsWith(
                QStringLiteral("Игрок2 : %1 ").arg(wins2)));
        }
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(ends.count, 0);
        checkFlat(warm, end);
    }
};

QTEST_MAIN(PairGrowthTest)
#include "test_growth_pair.moc"
