// SPDX-License-Identifier: MIT
// An English pairtoss window against a Russian one: whole classic and fair
// matches, each player's numbers carried by hand through the clipboard, with
// the English window as Player 1 and as Player 2. After every step no
// Cyrillic letter stands anywhere in the English window (its title, every
// button, label and box, shown or not) or in a box it raised, and both
// windows count the same score in their own words. The hashes run at their
// smallest cost.

#include "pairsupport.h"

#include <QAbstractButton>
#include <QRegularExpression>

namespace {

const texts::Language english = texts::Language::english();
const texts::Language russian;

using support::hasCyrillic;

// Where the window shows a Cyrillic letter.
QStringList cyrillicIn(const pair::PairWindow& window) {
    QStringList found;
    const auto look = [&found](const QString& where, const QString& text) {
        if (hasCyrillic(text))
            found << where + QStringLiteral(": «") + text + QStringLiteral("»");
    };
    look(QStringLiteral("the title"), window.windowTitle());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        look(button->objectName().isEmpty() ? QStringLiteral("a button") : button->objectName(),
             button->text());
    for (const auto& [name, label] : pairtest::labels(window))
        look(name, label->caption());
    for (const toolkit::Edit* box : window.findChildren<toolkit::Edit*>())
        look(QStringLiteral("a box"), box->text());
    return found;
}

// The numbers of the score lines and the round counter, the same in every
// language: each player's wins (after the colon) and the round.
QString scoreNumbers(const pair::PairWindow& window) {
    static const QRegularExpression wins(QStringLiteral(":\\s*(\\d+)"));
    return wins.match(window.player1ScoreLabel->caption()).captured(1) + QLatin1Char(':') +
           wins.match(window.player2ScoreLabel->caption()).captured(1) +
           QStringLiteral(" in round ") + window.roundLabel->caption();
}

// Types text into a box over whatever it holds and presses Enter there.
void enter(toolkit::Edit* box, const QString& text) {
    pairtest::typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class EnglishMatchTest : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;

    // No Cyrillic letter in the English window or in a box raised so far.
    void lookAt(const pair::PairWindow& window, const char* step) {
        QStringList found = cyrillicIn(window);
        for (const QString& box : errors.texts)
            if (hasCyrillic(box))
                found << QStringLiteral("a box: «") + box + QStringLiteral("»");
        QVERIFY2(found.isEmpty(), qPrintable(QString::fromLatin1(step) + QStringLiteral(": ") +
                                             found.join(QStringLiteral(" | "))));
    }

private slots:
    void init() {
        errors.texts.clear();
        ends.count = 0;
    }

    void wholeMatches_data() {
        QTest::addColumn<bool>("fair");
        QTest::addColumn<bool>("englishFirst");
        QTest::newRow("classic, English Player 1") << false << true;
        QTest::newRow("classic, English Player 2") << false << false;
        QTest::newRow("fair, English Player 1") << true << true;
        QTest::newRow("fair, English Player 2") << true << false;
    }

    void wholeMatches() {
        QFETCH(bool, fair);
        QFETCH(bool, englishFirst);
        support::DataDir dir;
        pair::PairWindow englishWindow(QString(), QString(), matchtest::cheap, english);
        pair::PairWindow russianWindow(QString(), QString(), matchtest::cheap, russian);
        for (pair::PairWindow* window : {&englishWindow, &russianWindow}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        pair::PairWindow& one = englishFirst ? englishWindow : russianWindow;
        pair::PairWindow& two = englishFirst ? russianWindow : englishWindow;
        lookAt(englishWindow, "at the start");

        one.player1Button->setChecked(true);
        two.player2Button->setChecked(true);
        one.fairPlayBox->setChecked(fair);
        two.fairPlayBox->setChecked(fair);
        QTest::mouseClick(one.matchButton, Qt::LeftButton);
        const QString half1 = pairtest::clipboardText();
        QTest::mouseClick(two.matchButton, Qt::LeftButton);
        const QString half2 = pairtest::clipboardText();
        lookAt(englishWindow, "the halves offered");
        // A half that is no number first: the platform's box, in English.
        enter(englishWindow.peerHalfBox(), QStringLiteral("12x4"));
        QVERIFY(!errors.texts.isEmpty());
        QCOMPARE(errors.texts.last(), QStringLiteral("'12x4' is not a valid integer value."));
        lookAt(englishWindow, "a half that is no number");
        enter(one.peerHalfBox(), half2);
        enter(two.peerHalfBox(), half1);
        QCOMPARE(one.match.state().key, two.match.state().key);
        lookAt(englishWindow, "the halves taken");

        const int rounds[][2] = {{1, 2}, {3, 3}, {2, 1}, {1, 3}, {2, 3}};
        int wins1 = 0, wins2 = 0, round = 0;
        for (const auto& [move1, move2] : rounds) {
            QTest::keyClick(&one, Qt::Key(Qt::Key_0 + move1));
            QVERIFY(pairtest::settled(one));
            lookAt(englishWindow, "Player 1's number sent");
            const QString first = pairtest::clipboardText();
            if (round == 0) {
                // A slip of the finger in the number: refused in words of
                // the player's language.
                QString slipped = first;
                slipped[2] = QLatin1Char('x');
                enter(two.receiveBox(), slipped);
                QVERIFY(pairtest::settled(two));
                lookAt(englishWindow, "a mistyped number");
            }
            enter(two.receiveBox(), first);
            QVERIFY(pairtest::settled(two));
            lookAt(englishWindow, "Player 1's number taken");
            QTest::keyClick(&two, Qt::Key(Qt::Key_0 + move2));
            QVERIFY(pairtest::settled(two));
            const QString answer = pairtest::clipboardText();
            lookAt(englishWindow, "Player 2's number sent");
            if (!fair) {
                QVERIFY(two.countButton->isEnabled());
                QTest::mouseClick(two.countButton, Qt::LeftButton);
            }
            enter(one.receiveBox(), answer);
            QVERIFY(pairtest::settled(one));
            lookAt(englishWindow, "Player 2's number taken");
            if (fair) {
                const QString opening = pairtest::clipboardText();
                QVERIFY(one.countButton->isEnabled());
                QTest::mouseClick(one.countButton, Qt::LeftButton);
                enter(two.receiveBox(), opening);
                QVERIFY(pairtest::settled(two));
                lookAt(englishWindow, "the opening taken");
            }
            ++round;
            matchtest::countWin(move1, move2, wins1, wins2);
            const QString expected =
                QStringLiteral("%1:%2 in round %3").arg(wins1).arg(wins2).arg(round);
            QCOMPARE(scoreNumbers(one), expected);
            QCOMPARE(scoreNumbers(two), expected);
        }
        QTest::mouseClick(englishWindow.matchButton, Qt::LeftButton);
        lookAt(englishWindow, "the match ended");
        QCOMPARE(ends.count, 0);
    }
};

QTEST_MAIN(EnglishMatchTest)
#include "test_englishmatch.moc"
