// SPDX-License-Identifier: MIT
// The windows of the game against the computer, pixel for pixel as approved in
// tests/solo/look.txt (see looksupport.h): at start, after rounds, after a new
// game, and the help window.

#include "design.h"
#include "helpwindow.h"
#include "looksupport.h"
#include "solowindow.h"
#include "support.h"

#include <QtTest>

#include <string>
#include <utility>

namespace {

// Where the pointer rests for a picture: the window's surface, over no control.
const QPoint rest(365, 325);

} // namespace

class TestSoloLook : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;

    look::Album album{QStringLiteral(KNB_LOOK_FILE), QStringLiteral(KNB_LOOK_FAILED_DIR)};

    QString check(QWidget& window, const QString& name) {
        return album.check(look::grab(window, rest), name);
    }

private slots:
    void initTestCase() {
        const QString why = album.prepare();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void cleanupTestCase() {
        const QString failure = album.finish();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanup() { QCOMPARE(errors.texts, QStringList()); }

    void window_data() {
        // Picks by key, "new" for a new game, "repaint" for the whole window
        // drawn again and "uncover" for the score's part of it, as when
        // another window that covered it goes away.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("language");
        const std::pair<const char*, const char*> rows[] = {
            {"start", ""},
            {"one round", "1"},
            {"rounds of every verdict", "1 2 3 3 2"},
            {"new game after rounds", "1 2 3 new"},
            {"rounds repainted", "1 2 3 3 2 repaint"},
            {"rounds uncovered", "1 2 3 3 2 uncover"},
        };
        // Each window in Russian, and in English under the same name after "en".
        for (const char* language : {"ru", "en"})
            for (const auto& [name, keys] : rows)
                QTest::addRow("%s%s", language == std::string("ru") ? "" : "en ", name)
                    << QString::fromLatin1(keys) << QString::fromLatin1(language);
    }

    void window() {
        QFETCH(QString, keys);
        QFETCH(QString, language);
        support::DataDir dir;
        solo::SoloWindow form(QString(), *texts::Language::withCode(language.toStdString()));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.game.random().seed(37);
        for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (key == QLatin1String("new"))
                form.newGameButton->click();
            else if (key == QLatin1String("repaint"))
                form.invalidate();
            else if (key == QLatin1String("uncover"))
                form.invalidate(QRect(100, 200, 200, 80));
            else
                QTest::keyClick(&form, Qt::Key(Qt::Key_0 + key.toInt()));
        }
        const QString name =
            QStringLiteral("solotoss-") +
            QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString differences = check(form, name);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    void helpWindow() {
        support::DataDir dir;
        shared::HelpWindow window(solo::design::help);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString differences = check(window, QStringLiteral("solotoss-help"));
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }
};

QTEST_MAIN(TestSoloLook)
#include "test_sololook.moc"
