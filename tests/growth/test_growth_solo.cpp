// SPDX-License-Identifier: MIT
// A long game of solotoss must not take more and more memory or files:
// 10,000 rounds offscreen, each pick a key press on the window as the
// keyboard sends it (through the window's key handling). Resident memory
// (VmRSS) and the number of open files are taken after a warm-up and at the
// end; the memory may grow by less than 2 MiB, the open files not at all.
// The figures are printed.

#include "growth.h"
#include "solowindow.h"
#include "support.h"

#include <QRandomGenerator>

using namespace growth;

class SoloGrowthTest : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;

private slots:
    void soloRounds() {
        support::DataDir dir;
        QVERIFY(dir.isValid());
        solo::SoloWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QRandomGenerator moves(1);
        const auto play = [&](int count) {
            for (int i = 0; i < count; ++i) {
                QTest::keyClick(&form, Qt::Key(Qt::Key_1 + moves.bounded(3)));
                if (i % 100 == 0)
                    QCoreApplication::processEvents();
            }
        };
        const auto [warm, end] = measure("solotoss", play);

        QCOMPARE(form.game.state().roundNo, rounds);
        QVERIFY(form.game.state().wins1 + form.game.state().wins2 <= rounds);
        QVERIFY(form.game.state().wins1 > rounds / 5 && form.game.state().wins2 > rounds / 5);
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(ends.count, 0);
        checkFlat(warm, end);
    }
};

QTEST_MAIN(SoloGrowthTest)
#include "test_growth_solo.moc"
