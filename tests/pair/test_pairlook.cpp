// SPDX-License-Identifier: MIT
// The windows of the exchange game, pixel for pixel as approved in
// tests/pair/look.txt (see looksupport.h): at start, in the key exchange, in
// the middle of a round, with an error, in fair play, and the help window.

#include "pairsupport.h"

#include "design.h"
#include "helpwindow.h"
#include "looksupport.h"

#include <sodium.h>

#include <QtTest>

#include <string>

using rules::Role;

namespace {

// Where the pointer rests for a picture: the window's surface, over no control.
const QPoint rest(365, 515);

} // namespace

class TestPairLook : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;

    look::Album album{QStringLiteral(KNB_LOOK_FILE), QStringLiteral(KNB_LOOK_FAILED_DIR)};

    QString check(QWidget& window, const QString& name) {
        return album.check(look::grab(window, rest), name);
    }

private slots:
    void initTestCase() {
        QVERIFY(sodium_init() >= 0);
        const QString why = album.prepare();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void cleanupTestCase() {
        const QString failure = album.finish();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanup() { QCOMPARE(errors.texts, QStringList()); }

    // clang-format off
    void window_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<bool>("fair");
        // The actions of pairtest::Duel, and: "letters" types a number with a
        // letter into the receive box and counts; "typed", "typed-half" and
        // "typed-commitment" type the other player's number, half or a
        // commitment without counting; "fair-half" takes the other player's
        // half in fair play; "own-fair-half" shows a fair half of the test's
        // own, since fair halves come from the system's random source;
        // "settle" waits for a hash.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("language");
        struct Row { const char* name; Role role; bool fair; const char* path; };
        const Row rows[] = {
            {"start", Role::Player1, false, ""},
            {"player 1 key exchange", Role::Player1, false, "start"},
            {"player 2 key exchange", Role::Player2, false, "start"},
            {"player 2 half typed", Role::Player2, false, "start typed-half"},
            {"player 1 number sent", Role::Player1, false, "start half pick"},
            {"player 2 awaits number", Role::Player2, false, "start half"},
            {"player 2 number typed", Role::Player2, false, "start half typed"},
            {"player 2 picks", Role::Player2, false, "start half recv"},
            {"player 2 number sent", Role::Player2, false, "start half recv pick"},
            {"player 1 round judged", Role::Player1, false, "start half pick recv"},
            {"player 1 input error", Role::Player1, false, "start half pick letters"},
            {"player 2 number rejected", Role::Player2, false, "start half tamper"},
            {"fair player 1 key exchange", Role::Player1, true, "start own-fair-half"},
            {"fair player 1 committed", Role::Player1, true, "start fair-half pick settle"},
            {"fair player 2 awaits commitment", Role::Player2, true, "start fair-half"},
            {"fair player 2 commitment typed", Role::Player2, true, "start fair-half typed-commitment"},
        };
        // Each window in Russian, and in English under the same name after "en".
        for (const char* language : {"ru", "en"})
            for (const Row& row : rows)
                QTest::addRow("%s%s", language == std::string("ru") ? "" : "en ", row.name)
                    << row.role << row.fair << QString::fromLatin1(row.path)
                    << QString::fromLatin1(language);
    }
    // clang-format on

    void window() {
        QFETCH(Role, role);
        QFETCH(bool, fair);
        QFETCH(QString, path);
        QFETCH(QString, language);
        pairtest::Duel duel(role, *texts::Language::withCode(language.toStdString()));
        pair::PairWindow& w = duel.window;
        if (fair)
            w.fairPlayBox->click();
        for (const QString& action : path.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (action == QLatin1String("letters")) {
                pairtest::typeInto(w.receiveBox(), QStringLiteral("12a45678"));
                QTest::mouseClick(w.countButton, Qt::LeftButton);
            } else if (action == QLatin1String("settle")) {
                QVERIFY(pairtest::settled(w));
                // The commitment hides a random secret: the picture shows
                // one of its own.
                QVERIFY(w.sendBox()->isVisible());
                w.sendBox()->setText(QStringLiteral("4815 1623 4290 3517"));
            } else if (action == QLatin1String("typed")) {
                pairtest::typeInto(w.receiveBox(), duel.peerNumber());
            } else if (action == QLatin1String("typed-half")) {
                pairtest::typeInto(w.peerHalfBox(), QString::number(pairtest::Duel::peerHalf));
            } else if (action == QLatin1String("own-fair-half")) {
                QVERIFY(w.ownHalfBox()->isVisible());
                w.ownHalfBox()->setText(QStringLiteral("0472"));
            } else if (action == QLatin1String("fair-half")) {
                pairtest::typeInto(w.peerHalfBox(), QStringLiteral("0321"));
                QTest::keyClick(w.peerHalfBox(), Qt::Key_Return);
            } else if (action == QLatin1String("typed-commitment")) {
                pairtest::typeInto(w.receiveBox(), QStringLiteral("4815 1623 4290 3517"));
            } else {
                duel.act(action);
            }
            QVERIFY(!QTest::currentTestFailed());
        }
        const QString name =
            QStringLiteral("pairtoss-") +
            QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString differences = check(w, name);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    void helpWindow() {
        support::DataDir dir;
        shared::HelpWindow window(pair::design::help);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString differences = check(window, QStringLiteral("pairtoss-help"));
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }
};

QTEST_MAIN(TestPairLook)
#include "test_pairlook.moc"
