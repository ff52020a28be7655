// SPDX-License-Identifier: MIT
// Two pairtoss windows in one process play whole matches against each other,
// the players carrying each half and each number from one window's clipboard
// into the other window's box. Both must keep the same score throughout.

#include "pairsupport.h"

#include <QAbstractButton>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

using support::blanks;

using pairtest::scoreLine;

const QRegularExpression halfPattern(QStringLiteral("^[1-9][0-9]{3}$"));
const QRegularExpression numberPattern(QStringLiteral("^[123][0-9]{7}$"));

// What KDE Plasma does to the buttons of Qt programs that set no keyboard
// accelerators: it puts a mark "&" before a letter of every button text that
// has none, whenever the text has changed.
void addAcceleratorMarks(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        QString text = button->text();
        if (text.contains(QLatin1Char('&')))
            continue;
        const qsizetype letter = text.indexOf(QRegularExpression(QStringLiteral("\\S")));
        text.insert(letter < 0 ? 0 : letter, QLatin1Char('&'));
        button->setText(text);
    }
}

// A button's text without the accelerator mark a desktop may have added.
QString unmarked(const QAbstractButton* button) {
    return QString(button->text()).remove(QLatin1Char('&'));
}

// What a player does with the window: picks a move with either key block or
// the mouse, and types a carried text into a box before pressing the count
// button or Enter. On a desktop that marks accelerators, the marks are put
// in after every action.
class Player {
public:
    Player(pair::PairWindow& window, QRandomGenerator& dice, bool marking)
        : window(window), dice_(dice), marking_(marking) {
        settle();
    }

    pair::PairWindow& window;

    // The desktop's turn after the program has changed its window.
    void settle() {
        if (marking_)
            addAcceleratorMarks(window);
    }

    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    void pick(int move) {
        switch (dice_.bounded(3)) {
        case 0:
            QTest::keyClick(&window, Qt::Key(Qt::Key_0 + move));
            break;
        case 1:
            QTest::keyClick(&window, Qt::Key(Qt::Key_0 + move), Qt::KeypadModifier);
            break;
        default: {
            // Anywhere strictly inside the cell.
            const int lefts[] = {17, 128, 240}, rights[] = {128, 240, 356};
            const QPoint at(dice_.bounded(lefts[move - 1] + 1, rights[move - 1]),
                            dice_.bounded(108, 230));
            QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        }
        }
        settle();
    }

    // Types text into box and presses the count button or Enter there. The
    // button is taken only when it is enabled, as a player would.
    void enter(toolkit::Edit* box, const QString& text) {
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString());
        QTest::keyClicks(box, text);
        if (window.countButton->isEnabled() && dice_.bounded(2) == 0)
            QTest::mouseClick(window.countButton, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Return);
        settle();
    }

private:
    QRandomGenerator& dice_;
    bool marking_;
};

} // namespace

class PairMatchTest : public QObject {
    Q_OBJECT

    QRandomGenerator dice{20240611};
    support::ErrorRecorder errors;
    support::TerminateRecorder ends;
    // The windows seed their generators from the clock at start-up and at
    // every new match, which draws the key halves. The clock is replaced by
    // a sequence from a seed that the log names; KNB_MATCH_SEED=<seed> in the
    // environment replays that run.
    QRandomGenerator64 clockReadings;
    core::Random::Clock realClock;

    // Starts a match on both windows and carries the halves across.
    void startMatch(Player& first, Player& second) {
        first.click(first.window.player1Button);
        second.click(second.window.player2Button);
        QVERIFY(first.window.player1Button->isChecked() &&
                second.window.player2Button->isChecked());

        first.click(first.window.matchButton);
        const QString firstHalf = pairtest::clipboardText();
        second.click(second.window.matchButton);
        const QString secondHalf = pairtest::clipboardText();
        QCOMPARE(firstHalf, first.window.ownHalfBox()->text());
        QCOMPARE(secondHalf, second.window.ownHalfBox()->text());
        QVERIFY2(halfPattern.match(firstHalf).hasMatch(), qPrintable(firstHalf));
        QVERIFY2(halfPattern.match(secondHalf).hasMatch(), qPrintable(secondHalf));
        first.window.match.random().seed(dice.generate64());
        second.window.match.random().seed(dice.generate64());

        first.enter(first.window.peerHalfBox(), secondHalf);
        second.enter(second.window.peerHalfBox(), firstHalf);
        qInfo("halves %s and %s, key %d", qPrintable(firstHalf), qPrintable(secondHalf),
              first.window.match.state().key);
        QCOMPARE(first.window.match.state().key, second.window.match.state().key);
        QCOMPARE(first.window.match.step(), pair::Step::Player1Picks);
        QCOMPARE(second.window.match.step(), pair::Step::AwaitNumber);
        for (const pair::PairWindow* window : {&first.window, &second.window}) {
            QCOMPARE(window->player1ScoreLabel->caption(),
                     QStringLiteral("Игрок1 : 0") + blanks(9));
            QCOMPARE(window->player2ScoreLabel->caption(),
                     QStringLiteral("Игрок2 : 0") + blanks(9));
            QCOMPARE(window->roundLabel->caption(), QStringLiteral("0"));
        }
        QCOMPARE(first.window.promptLabel->caption(),
                 QStringLiteral("      Игрок 1, выбирайте 1, 2 или 3. "));
        QVERIFY(second.window.receiveBox()->isVisible());
    }

    // Plays rounds with random moves; first plays Player 1, second Player 2.
    void playRounds(Player& first, Player& second, int rounds) {
        int wins1 = 0, wins2 = 0;
        for (int round = 1; round <= rounds; ++round) {
            const int move1 = dice.bounded(1, 4);
            const int move2 = dice.bounded(1, 4);
            const QString scoreBefore2 = second.window.player1ScoreLabel->caption() +
                                         second.window.player2ScoreLabel->caption();

            first.pick(move1);
            const QString number1 = pairtest::clipboardText();
            QCOMPARE(first.window.sendBox()->text(), number1);
            QVERIFY2(numberPattern.match(number1).hasMatch(), qPrintable(number1));
            QCOMPARE(first.window.match.step(), pair::Step::AwaitAnswer);

            second.enter(second.window.receiveBox(), number1);
            QCOMPARE(second.window.match.step(), pair::Step::Player2Picks);
            QCOMPARE(second.window.match.state().game.move1, rules::Move(move1));
            // Player 2 sees nothing of Player 1's move before sending their own.
            QCOMPARE(second.window.player1ScoreLabel->caption() +
                         second.window.player2ScoreLabel->caption(),
                     scoreBefore2);

            second.pick(move2);
            const QString number2 = pairtest::clipboardText();
            QCOMPARE(second.window.sendBox()->text(), number2);
            QVERIFY2(numberPattern.match(number2).hasMatch(), qPrintable(number2));
            QVERIFY(second.window.countButton->isEnabled());
            second.click(second.window.countButton);
            QCOMPARE(second.window.match.step(), pair::Step::AwaitNumber);

            first.enter(first.window.receiveBox(), number2);
            QCOMPARE(first.window.match.step(), pair::Step::Player1Picks);

            matchtest::countWin(move1, move2, wins1, wins2);
            const QString line1 = scoreLine("Игрок1 : ", wins1, move1);
            const QString line2 = scoreLine("Игрок2 : ", wins2, move2);
            const rules::Verdict firstSees =
                pairtest::verdictSeenBy(rules::Role::Player1, move1, move2);
            const rules::Verdict secondSees =
                pairtest::verdictSeenBy(rules::Role::Player2, move1, move2);
            for (const pair::PairWindow* window : {&first.window, &second.window}) {
                QCOMPARE(window->player1ScoreLabel->caption(), line1);
                QCOMPARE(window->player2ScoreLabel->caption(), line2);
                QCOMPARE(window->roundLabel->caption(), QString::number(round));
            }
            QCOMPARE(first.window.match.state().game.verdict, firstSees);
            QCOMPARE(second.window.match.state().game.verdict, secondSees);
            QVERIFY(pairtest::showsVerdict(first.window, firstSees));
            QVERIFY(pairtest::showsVerdict(second.window, secondSees));
            QCOMPARE(errors.texts, QStringList());
        }
    }

private slots:
    void initTestCase() {
        // A fixed seed, so that every run plays the same matches;
        // KNB_MATCH_SEED=<seed> plays others.
        bool given = false;
        quint64 seed = qEnvironmentVariable("KNB_MATCH_SEED").toULongLong(&given);
        if (!given)
            seed = 20240612;
        qInfo("clock seed %llu (KNB_MATCH_SEED=%llu replays this run)", seed, seed);
        clockReadings.seed(seed);
        realClock = core::Random::setClock([this] { return clockReadings.generate64(); });
    }

    void cleanupTestCase() { core::Random::setClock(realClock); }

    void twoWindowsKeepTheSameScore_data() {
        QTest::addColumn<bool>("marking");
        QTest::newRow("plain desktop") << false;
        QTest::newRow("desktop marking accelerators") << true;
    }

    // Two whole matches, the second with the roles swapped after both have
    // pressed " конец ". What the buttons show may carry the desktop's marks;
    // the match goes on all the same.
    void twoWindowsKeepTheSameScore() {
        QFETCH(bool, marking);
        pairtest::DataDir dir;
        pair::PairWindow left;
        pair::PairWindow right;
        right.move(left.x() + left.frameGeometry().width(), left.y());
        left.show();
        right.show();
        QVERIFY(QTest::qWaitForWindowExposed(&left));
        QVERIFY(QTest::qWaitForWindowExposed(&right));
        Player a(left, dice, marking);
        Player b(right, dice, marking);
        QCOMPARE(left.matchButton->text().contains(QLatin1Char('&')), marking);

        startMatch(a, b);
        if (QTest::currentTestFailed())
            return;
        playRounds(a, b, 24);
        if (QTest::currentTestFailed())
            return;

        for (Player* player : {&a, &b}) {
            player->click(player->window.matchButton);
            QCOMPARE(unmarked(player->window.matchButton), QStringLiteral(" новая "));
            QCOMPARE(player->window.matchButton->text().contains(QLatin1Char('&')), marking);
            QCOMPARE(player->window.match.role(), rules::Role::None);
        }
        startMatch(b, a);
        if (QTest::currentTestFailed())
            return;
        playRounds(b, a, 20);
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(ends.count, 0);
    }
};

QTEST_MAIN(PairMatchTest)
#include "test_pairmatch.moc"
