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
    Player(pair::TForm1& form, QRandomGenerator& dice, bool marking)
        : form(form), dice_(dice), marking_(marking) {
        settle();
    }

    pair::TForm1& form;

    // The desktop's turn after the program has changed its window.
    void settle() {
        if (marking_)
            addAcceleratorMarks(form);
    }

    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    void pick(int move) {
        switch (dice_.bounded(3)) {
        case 0:
            QTest::keyClick(&form, Qt::Key(Qt::Key_0 + move));
            break;
        case 1:
            QTest::keyClick(&form, Qt::Key(Qt::Key_0 + move), Qt::KeypadModifier);
            break;
        default: {
            // Anywhere strictly inside the cell.
            const int lefts[] = {17, 128, 240}, rights[] = {128, 240, 356};
            const QPoint at(dice_.bounded(lefts[move - 1] + 1, rights[move - 1]),
                            dice_.bounded(108, 230));
            QTest::mouseClick(&form, Qt::LeftButton, {}, at);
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
        if (form.Button1->isEnabled() && dice_.bounded(2) == 0)
            QTest::mouseClick(form.Button1, Qt::LeftButton);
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
    toolkit::Random::Clock realClock;

    // Starts a match on both windows and carries the halves across.
    void startMatch(Player& first, Player& second) {
        first.click(first.form.RadioButton1);
        second.click(second.form.RadioButton2);
        QVERIFY(first.form.RadioButton1->isChecked() && second.form.RadioButton2->isChecked());

        first.click(first.form.Button3);
        const QString firstHalf = pairtest::clipboardText();
        second.click(second.form.Button3);
        const QString secondHalf = pairtest::clipboardText();
        QCOMPARE(firstHalf, first.form.Edit3->text());
        QCOMPARE(secondHalf, second.form.Edit3->text());
        QVERIFY2(halfPattern.match(firstHalf).hasMatch(), qPrintable(firstHalf));
        QVERIFY2(halfPattern.match(secondHalf).hasMatch(), qPrintable(secondHalf));
        first.form.random.seed(dice.generate64());
        second.form.random.seed(dice.generate64());

        first.enter(first.form.Edit4, secondHalf);
        second.enter(second.form.Edit4, firstHalf);
        qInfo("halves %s and %s, key %d", qPrintable(firstHalf), qPrintable(secondHalf),
              first.form.exchange.matchKey());
        QCOMPARE(first.form.exchange.matchKey(), second.form.exchange.matchKey());
        QCOMPARE(int(first.form.match.step), 3);
        QCOMPARE(int(second.form.match.step), 3);
        for (const pair::TForm1* form : {&first.form, &second.form}) {
            QCOMPARE(form->Label2->caption(), QStringLiteral("Игрок1 : 0") + blanks(9));
            QCOMPARE(form->Label3->caption(), QStringLiteral("Игрок2 : 0") + blanks(9));
            QCOMPARE(form->Label12->caption(), QStringLiteral("0"));
        }
        QCOMPARE(first.form.Label4->caption(),
                 QStringLiteral("      Игрок 1, выбирайте 1, 2 или 3. "));
        QVERIFY(second.form.Edit2->isVisible());
    }

    // Plays rounds with random moves; first plays Player 1, second Player 2.
    void playRounds(Player& first, Player& second, int rounds) {
        int wins1 = 0, wins2 = 0;
        for (int round = 1; round <= rounds; ++round) {
            const int move1 = dice.bounded(1, 4);
            const int move2 = dice.bounded(1, 4);
            const QString scoreBefore2 =
                second.form.Label2->caption() + second.form.Label3->caption();

            first.pick(move1);
            const QString number1 = pairtest::clipboardText();
            QCOMPARE(first.form.Edit1->text(), number1);
            QVERIFY2(numberPattern.match(number1).hasMatch(), qPrintable(number1));
            QCOMPARE(int(first.form.match.step), 2);

            second.enter(second.form.Edit2, number1);
            QCOMPARE(int(second.form.match.step), 4);
            QCOMPARE(second.form.state.move1, rules::Move(move1));
            // Player 2 sees nothing of Player 1's move before sending their own.
            QCOMPARE(second.form.Label2->caption() + second.form.Label3->caption(), scoreBefore2);

            second.pick(move2);
            const QString number2 = pairtest::clipboardText();
            QCOMPARE(second.form.Edit1->text(), number2);
            QVERIFY2(numberPattern.match(number2).hasMatch(), qPrintable(number2));
            QVERIFY(second.form.Button1->isEnabled());
            second.click(second.form.Button1);
            QCOMPARE(int(second.form.match.step), 3);

            first.enter(first.form.Edit2, number2);
            QCOMPARE(int(first.form.match.step), 3);

            pairtest::countWin(move1, move2, wins1, wins2);
            const QString line1 = scoreLine("Игрок1 : ", wins1, move1);
            const QString line2 = scoreLine("Игрок2 : ", wins2, move2);
            const rules::Verdict firstSees =
                pairtest::verdictSeenBy(rules::Role::Player1, move1, move2);
            const rules::Verdict secondSees =
                pairtest::verdictSeenBy(rules::Role::Player2, move1, move2);
            for (const pair::TForm1* form : {&first.form, &second.form}) {
                QCOMPARE(form->Label2->caption(), line1);
                QCOMPARE(form->Label3->caption(), line2);
                QCOMPARE(form->Label12->caption(), QString::number(round));
            }
            QCOMPARE(first.form.state.verdict, firstSees);
            QCOMPARE(second.form.state.verdict, secondSees);
            QVERIFY(pairtest::showsVerdict(first.form, firstSees));
            QVERIFY(pairtest::showsVerdict(second.form, secondSees));
            QCOMPARE(errors.texts, QStringList());
        }
    }

private slots:
    void initTestCase() {
        bool given = false;
        quint64 seed = qEnvironmentVariable("KNB_MATCH_SEED").toULongLong(&given);
        if (!given)
            seed = QRandomGenerator::system()->generate64();
        qInfo("clock seed %llu (KNB_MATCH_SEED=%llu replays this run)", seed, seed);
        clockReadings.seed(seed);
        realClock = toolkit::Random::setClock([this] { return clockReadings.generate64(); });
    }

    void cleanupTestCase() { toolkit::Random::setClock(realClock); }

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
        pair::TForm1 left;
        pair::TForm1 right;
        right.move(left.x() + left.frameGeometry().width(), left.y());
        left.show();
        right.show();
        QVERIFY(QTest::qWaitForWindowExposed(&left));
        QVERIFY(QTest::qWaitForWindowExposed(&right));
        Player a(left, dice, marking);
        Player b(right, dice, marking);
        QCOMPARE(left.Button3->text().contains(QLatin1Char('&')), marking);

        startMatch(a, b);
        if (QTest::currentTestFailed())
            return;
        playRounds(a, b, 24);
        if (QTest::currentTestFailed())
            return;

        for (Player* player : {&a, &b}) {
            player->click(player->form.Button3);
            QCOMPARE(unmarked(player->form.Button3), QStringLiteral(" новая "));
            QCOMPARE(player->form.Button3->text().contains(QLatin1Char('&')), marking);
            QCOMPARE(player->form.state.role, rules::Role::None);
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
