// SPDX-License-Identifier: MIT
// A long match of pairtoss must not take more and more memory or files: two
// windows offscreen play 10,000 rounds. The picks are key presses on the
// windows; each number is carried straight from the sending window's send
// box into the other window's receive box (the box's own text setter, which
// runs its change handler) and taken with Enter there; Player 2's count is
// a click on the count button. Resident memory (VmRSS) and the number of
// open files are taken after a warm-up and at the end; the memory may grow
// by less than 2 MiB, the open files not at all. The figures are printed.

#include "growth.h"
#include "mainwindow.h"
#include "support.h"

#include <QRandomGenerator>

using namespace growth;

namespace {

// The number a window has just sent, carried into the other's receive box
// and taken with Enter.
void carryNumber(const pair::TForm1& from, pair::TForm1& to) {
    QVERIFY(to.Edit2->isVisible());
    to.Edit2->setText(from.Edit1->text());
    QTest::keyClick(to.Edit2, Qt::Key_Return);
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
        pair::TForm1 one;
        pair::TForm1 two;
        for (pair::TForm1* form : {&one, &two}) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
        // one plays Player 1, two Player 2; the halves are carried across.
        QTest::mouseClick(one.RadioButton1, Qt::LeftButton);
        QTest::mouseClick(two.RadioButton2, Qt::LeftButton);
        QTest::mouseClick(one.Button3, Qt::LeftButton);
        QTest::mouseClick(two.Button3, Qt::LeftButton);
        one.Edit4->setText(two.Edit3->text());
        QTest::keyClick(one.Edit4, Qt::Key_Return);
        two.Edit4->setText(one.Edit3->text());
        QTest::keyClick(two.Edit4, Qt::Key_Return);
        QCOMPARE(one.exchange.matchKey(), two.exchange.matchKey());

        QRandomGenerator moves(2);
        int wins1 = 0, wins2 = 0;
        int played = 0;
        const auto play = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const int move1 = moves.bounded(1, 4), move2 = moves.bounded(1, 4);
                QTest::keyClick(&one, Qt::Key(Qt::Key_0 + move1));
                carryNumber(one, two);
                QTest::keyClick(&two, Qt::Key(Qt::Key_0 + move2));
                QTest::mouseClick(two.Button1, Qt::LeftButton);
                carryNumber(two, one);
                if (move1 != move2) {
                    const bool first = (move1 == 1 && move2 == 2) || (move1 == 2 && move2 == 3) ||
                                       (move1 == 3 && move2 == 1);
                    ++(first ? wins1 : wins2);
                }
                ++played;
                if (i % 100 == 0) {
                    QCoreApplication::processEvents();
                    QCOMPARE(one.Label12->caption(), QString::number(played));
                    QCOMPARE(two.Label12->caption(), QString::number(played));
                }
            }
        };
        const auto [warm, end] = measure("pairtoss", play);

        for (const pair::TForm1* form : {&one, &two}) {
            QCOMPARE(form->Label12->caption(), QString::number(rounds));
            QVERIFY(form->Label2->caption().startsWith(QStringLiteral("Игрок1 : %1 ").arg(wins1)));
            QVERIFY(form->Label3->caption().startsWith(QStringLiteral("Игрок2 : %1 ").arg(wins2)));
        }
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(ends.count, 0);
        checkFlat(warm, end);
    }
};

QTEST_MAIN(PairGrowthTest)
#include "test_growth_pair.moc"
