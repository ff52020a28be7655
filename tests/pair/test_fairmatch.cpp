// SPDX-License-Identifier: MIT
// Fair play between two pairtoss windows in one process: the commitment, the
// move number and the opening carried by hand through the clipboard, the
// same score on both copies after every round, the result on Player 2's copy
// only after the opening, a Player 1 who opens with something else caught,
// malformed numbers refused, and copies that play different ways stopped at
// the key exchange. The hashes run at their smallest cost.

#include "pairsupport.h"

#include "design.h"
#include "fairplay.h"

#include <QCheckBox>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sodium.h>

using support::blanks;

namespace {

const pair::fair::HashCost cheap{crypto_pwhash_argon2id_OPSLIMIT_MIN,
                                 crypto_pwhash_argon2id_MEMLIMIT_MIN};

const QRegularExpression groupedNumber(QStringLiteral("^[0-9]{4} [0-9]{4} [0-9]{4} [0-9]{4}$"));
const QRegularExpression moveNumber(QStringLiteral("^[123][0-9]{7}$"));
const QString inputErrorText = blanks(25) + QStringLiteral("ОШИБКА ВВОДА !") + blanks(2);

QString scoreLines(const pair::TForm1& form) {
    return form.Label2->caption() + QLatin1Char('|') + form.Label3->caption() + QLatin1Char('|') +
           form.Label12->caption();
}

// Waits until a window has finished its hash.
bool settled(pair::TForm1& form) {
    return QTest::qWaitFor([&] { return !form.match.busy; }, 10000);
}

// Types text into a box over whatever it holds and presses Enter there.
void enter(toolkit::Edit* box, const QString& text) {
    pairtest::typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The same number as a player might carry it: as shown, with dashes between
// the groups, or run together.
QString carried(const QString& shown, int how) {
    QString text = shown;
    if (how == 1)
        text.replace(QLatin1Char(' '), QLatin1Char('-'));
    else if (how == 2)
        text.remove(QLatin1Char(' '));
    return text;
}

// Two windows, the first playing Player 1, in a fair match.
struct FairMatch {
    support::DataDir dir;
    pair::TForm1 one;
    pair::TForm1 two;

    FairMatch() {
        for (pair::TForm1* form : {&one, &two}) {
            form->fairCost = cheap;
            form->show();
            if (!QTest::qWaitForWindowExposed(form))
                qWarning("a window was not exposed");
        }
    }

    // Starts a match with the first window as Player 1; both play fair
    // unless told otherwise. Returns the halves as shown.
    QPair<QString, QString> start(pair::TForm1& player1, pair::TForm1& player2, bool fair1 = true,
                                  bool fair2 = true) {
        player1.RadioButton1->setChecked(true);
        player2.RadioButton2->setChecked(true);
        player1.CheckBox1->setChecked(fair1);
        player2.CheckBox1->setChecked(fair2);
        QTest::mouseClick(player1.Button3, Qt::LeftButton);
        const QString half1 = pairtest::clipboardText();
        QTest::mouseClick(player2.Button3, Qt::LeftButton);
        const QString half2 = pairtest::clipboardText();
        enter(player1.Edit4, half2);
        enter(player2.Edit4, half1);
        return {half1, half2};
    }
};

} // namespace

class FairMatchTest : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;
    QRandomGenerator dice{20261216};

    // One round: Player 1 commits, Player 2 answers, Player 1 counts and
    // opens, Player 2 checks the opening. Checks both copies after each step.
    void playRound(pair::TForm1& player1, pair::TForm1& player2, int move1, int move2, int& wins1,
                   int& wins2, int round) {
        const QString before2 = scoreLines(player2);
        QTest::keyClick(&player1, Qt::Key(Qt::Key_0 + move1));
        QVERIFY(settled(player1));
        const QString commitment = pairtest::clipboardText();
        QVERIFY2(groupedNumber.match(commitment).hasMatch(), qPrintable(commitment));
        QCOMPARE(player1.Edit1->text(), commitment);
        QCOMPARE(int(player1.match.step), 2);

        enter(player2.Edit2, carried(commitment, dice.bounded(3)));
        QCOMPARE(int(player2.match.step), 4);
        QCOMPARE(player2.Label4->caption(), pair::design::player2Pick);
        QTest::keyClick(&player2, Qt::Key(Qt::Key_0 + move2));
        const QString number2 = pairtest::clipboardText();
        QVERIFY2(moveNumber.match(number2).hasMatch(), qPrintable(number2));
        QCOMPARE(int(player2.match.step), 5);
        QCOMPARE(player2.Label6->caption(), pair::design::openingCaption);
        QCOMPARE(player2.Label11->caption(), pair::design::unopened);
        // Player 2 knows nothing of the round's result before the opening.
        QCOMPARE(scoreLines(player2), before2);

        enter(player1.Edit2, number2);
        QCOMPARE(int(player1.match.step), 5);
        const QString opening = pairtest::clipboardText();
        QVERIFY2(groupedNumber.match(opening).hasMatch(), qPrintable(opening));
        QCOMPARE(opening.left(1), QString::number(move1));
        // Player 1 sees the result at once; Player 2 still does not.
        pairtest::countWin(move1, move2, wins1, wins2);
        const QString expected = pairtest::scoreLine("Игрок1 : ", wins1, move1) + QLatin1Char('|') +
                                 pairtest::scoreLine("Игрок2 : ", wins2, move2) + QLatin1Char('|') +
                                 QString::number(round);
        QCOMPARE(scoreLines(player1), expected);
        QCOMPARE(scoreLines(player2), before2);

        enter(player2.Edit2, carried(opening, dice.bounded(3)));
        QVERIFY(settled(player2));
        QCOMPARE(scoreLines(player2), expected);
        QCOMPARE(int(player2.match.step), 3);
        QCOMPARE(player2.Label6->caption(), pair::design::commitmentCaption);
        const rules::Verdict sees1 = pairtest::verdictSeenBy(rules::Role::Player1, move1, move2);
        const rules::Verdict sees2 = pairtest::verdictSeenBy(rules::Role::Player2, move1, move2);
        QCOMPARE(player1.state.verdict, sees1);
        QCOMPARE(player2.state.verdict, sees2);
        QVERIFY(pairtest::showsVerdict(player1, sees1));
        QVERIFY(pairtest::showsVerdict(player2, sees2));

        // Player 1 goes on to the next round once the opening is out.
        QVERIFY(player1.Button1->isEnabled());
        QTest::mouseClick(player1.Button1, Qt::LeftButton);
        QCOMPARE(int(player1.match.step), 3);
        QCOMPARE(player1.Label4->caption(), pair::design::player1Pick);
    }

    // Plays a match up to Player 1's opening of round 1, which the test then
    // carries (or replaces).
    void upToOpening(FairMatch& match, int move1 = 1, int move2 = 2) {
        match.start(match.one, match.two);
        QTest::keyClick(&match.one, Qt::Key(Qt::Key_0 + move1));
        QVERIFY(settled(match.one));
        enter(match.two.Edit2, pairtest::clipboardText());
        QTest::keyClick(&match.two, Qt::Key(Qt::Key_0 + move2));
        enter(match.one.Edit2, pairtest::clipboardText());
        QCOMPARE(int(match.one.match.step), 5);
        QCOMPARE(int(match.two.match.step), 5);
    }

private slots:
    void init() {
        errors.texts.clear();
        ends.count = 0;
    }

    void cleanup() {
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(ends.count, 0);
    }

    // Ten rounds and more in each role order, both copies keeping the same
    // score after every round.
    void bothCopiesKeepTheSameScore() {
        FairMatch match;
        for (const auto& [player1, player2] :
             {std::pair{&match.one, &match.two}, std::pair{&match.two, &match.one}}) {
            const auto halves = match.start(*player1, *player2);
            QVERIFY(pair::fair::isFairHalf(halves.first.toStdString()));
            QVERIFY(pair::fair::isFairHalf(halves.second.toStdString()));
            QCOMPARE(player1->exchange.matchKey(), player2->exchange.matchKey());
            QCOMPARE(int(player1->match.step), 3);
            QCOMPARE(int(player2->match.step), 3);
            int wins1 = 0, wins2 = 0;
            for (int round = 1; round <= 12; ++round) {
                playRound(*player1, *player2, dice.bounded(1, 4), dice.bounded(1, 4), wins1, wins2,
                          round);
                if (QTest::currentTestFailed())
                    return;
            }
            for (pair::TForm1* form : {player1, player2}) {
                QTest::mouseClick(form->Button3, Qt::LeftButton);
                QCOMPARE(form->match.matchCaption, pair::design::newMatch);
                QVERIFY(form->CheckBox1->isEnabled());
            }
        }
    }

    // clang-format off
    void cheatingPlayer1IsCaught_data() {
        QTest::addColumn<QString>("cheat");
        QTest::newRow("another pick") << "pick";
        QTest::newRow("another secret") << "secret";
        QTest::newRow("a digit changed") << "digit";
        QTest::newRow("the opening of another round") << "round";
        QTest::newRow("the commitment changed on its way") << "commitment";
    }
    // clang-format on

    // An opening that does not open the commitment of this round ends the
    // match on Player 2's copy, with the score as it was.
    void cheatingPlayer1IsCaught() {
        QFETCH(QString, cheat);
        FairMatch match;
        pair::TForm1& one = match.one;
        pair::TForm1& two = match.two;
        QString opening;
        if (cheat == QLatin1String("round")) {
            int wins1 = 0, wins2 = 0;
            match.start(one, two);
            playRound(one, two, 3, 3, wins1, wins2, 1);
            opening = one.match.outNumber; // round 1's opening, kept
            QTest::keyClick(&one, Qt::Key_3);
            QVERIFY(settled(one));
            enter(two.Edit2, pairtest::clipboardText());
            QTest::keyClick(&two, Qt::Key_1);
            enter(one.Edit2, pairtest::clipboardText());
        } else if (cheat == QLatin1String("commitment")) {
            match.start(one, two);
            QTest::keyClick(&one, Qt::Key_1);
            QVERIFY(settled(one));
            QString commitment = pairtest::clipboardText();
            commitment[0] = commitment[0] == QLatin1Char('9') ? QLatin1Char('0')
                                                              : QChar(commitment[0].unicode() + 1);
            enter(two.Edit2, commitment);
            QTest::keyClick(&two, Qt::Key_2);
            enter(one.Edit2, pairtest::clipboardText());
            opening = pairtest::clipboardText();
        } else {
            upToOpening(match, 1, 3); // Player 1 loses with rock against paper
            const std::string secret = one.match.fair.secret;
            std::string forged;
            if (cheat == QLatin1String("pick"))
                forged = pair::fair::opening('2', secret); // scissors would have won
            else if (cheat == QLatin1String("secret"))
                forged = pair::fair::opening('1', pair::fair::drawSecret());
            else
                forged = pair::fair::opening('1', secret.substr(0, 14) +
                                                      char('0' + (secret[14] - '0' + 1) % 10));
            opening = QString::fromStdString(pair::fair::grouped(forged));
        }
        if (QTest::currentTestFailed())
            return;
        const QString scoreBefore = scoreLines(two);
        const int roundBefore = two.state.roundNo;
        enter(two.Edit2, opening);
        QVERIFY(settled(two));
        QCOMPARE(int(two.match.step), 6);
        QCOMPARE(two.Label11->caption(), pair::design::openingMismatch);
        QCOMPARE(scoreLines(two), scoreBefore);
        QCOMPARE(two.state.roundNo, roundBefore);
        QCOMPARE(two.state.verdict, rules::Verdict::None);
        // Only ending the match leads on.
        QTest::keyClick(two.Edit2, Qt::Key_Return);
        QTest::mouseClick(two.Button1, Qt::LeftButton);
        QCOMPARE(int(two.match.step), 6);
        QTest::mouseClick(two.Button3, Qt::LeftButton);
        QCOMPARE(two.match.matchCaption, pair::design::newMatch);
    }

    // clang-format off
    void malformedNumbersAreRefused_data() {
        QTest::addColumn<bool>("opening"); // false: the commitment
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inputError"); // false: too few digits to count at all
        QTest::newRow("commitment of 15 digits") << false << "4821 9930 1175 006" << false;
        QTest::newRow("commitment of 17 digits") << false << "4821 9930 1175 00621" << true;
        QTest::newRow("commitment with a letter") << false << "4821 9930 1I75 00629" << true;
        QTest::newRow("commitment with a sign") << false << "-4821 9930 1175 0062" << true;
        QTest::newRow("opening of 15 digits") << true << "1314 1592 6535 897" << false;
        QTest::newRow("opening of 17 digits") << true << "1314 1592 6535 89791" << true;
        QTest::newRow("opening with a letter") << true << "1314 159O 6535 89791" << true;
        QTest::newRow("opening with a comma") << true << "1314,1592,6535,8979" << true;
    }
    // clang-format on

    // A number of the wrong length or with other characters is refused: with
    // too few digits the count button stays asleep and Enter does nothing;
    // otherwise it is an input error. The box stays open for a correction
    // and nothing else changes.
    void malformedNumbersAreRefused() {
        QFETCH(bool, opening);
        QFETCH(QString, text);
        QFETCH(bool, inputError);
        FairMatch match;
        if (opening)
            upToOpening(match);
        else
            match.start(match.one, match.two);
        if (QTest::currentTestFailed())
            return;
        pair::TForm1& two = match.two;
        const int stepBefore = two.match.step;
        const QString scoreBefore = scoreLines(two);
        const QString messageBefore = two.Label11->caption();
        pairtest::typeInto(two.Edit2, text);
        QCOMPARE(two.Button1->isEnabled(), inputError);
        QTest::keyClick(two.Edit2, Qt::Key_Return);
        QVERIFY(settled(two));
        QCOMPARE(two.Label11->caption(), inputError ? inputErrorText : messageBefore);
        QCOMPARE(int(two.match.step), stepBefore);
        QCOMPARE(scoreLines(two), scoreBefore);
        QVERIFY(two.Edit2->isVisible());

        // The right number then goes through.
        if (opening) {
            enter(two.Edit2, match.one.match.outNumber);
            QVERIFY(settled(two));
            QCOMPARE(int(two.match.step), 3);
            QCOMPARE(scoreLines(two), scoreLines(match.one));
        } else {
            QTest::keyClick(&match.one, Qt::Key_1);
            QVERIFY(settled(match.one));
            enter(two.Edit2, pairtest::clipboardText());
            QCOMPARE(int(two.match.step), 4);
        }
    }

    // clang-format off
    void modesMustAgree_data() {
        QTest::addColumn<bool>("fair1");
        QTest::addColumn<bool>("fair2");
        QTest::newRow("Player 1 fair, Player 2 classic") << true << false;
        QTest::newRow("Player 1 classic, Player 2 fair") << false << true;
    }
    // clang-format on

    // A fair copy and a classic copy find out at the key exchange and say so;
    // neither goes on into a match.
    void modesMustAgree() {
        QFETCH(bool, fair1);
        QFETCH(bool, fair2);
        FairMatch match;
        match.start(match.one, match.two, fair1, fair2);
        for (pair::TForm1* form : {&match.one, &match.two}) {
            QCOMPARE(int(form->match.step), 1);
            QCOMPARE(form->Label11->caption(),
                     form->match.fairPlay ? pair::design::peerNotFair : pair::design::peerFair);
            QVERIFY(form->Edit4->isVisible());
            QVERIFY(!form->CheckBox1->isEnabled());
        }
        // Both end the match, agree, and play.
        for (pair::TForm1* form : {&match.one, &match.two})
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        match.start(match.one, match.two, true, true);
        QCOMPARE(int(match.one.match.step), 3);
        QCOMPARE(int(match.two.match.step), 3);
        QCOMPARE(match.one.Label11->caption(), QString());
    }

    // While a hash is being worked out the window says so, and nothing else
    // of the match can happen: no pick, no count, no end of the match.
    void busyWhileHashing() {
        FairMatch match;
        pair::TForm1& one = match.one;
        match.start(one, match.two);
        QTest::keyClick(&one, Qt::Key_2);
        QVERIFY(one.match.busy);
        QCOMPARE(one.Label11->caption(), pair::design::working);
        QCOMPARE(one.cursor().shape(), Qt::WaitCursor);
        QVERIFY(!one.Button1->isEnabled() && !one.Button3->isEnabled());
        const rules::Move pick = one.state.pick;
        one.keyPressed(0x33);
        one.Button3Click();
        one.Button1Click();
        QCOMPARE(one.state.pick, pick);
        QCOMPARE(one.match.matchCaption, pair::design::endMatch);
        QVERIFY(settled(one));
        QCOMPARE(one.Label11->caption(), pair::design::noError);
        QCOMPARE(one.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(one.Button3->isEnabled());
        QCOMPARE(int(one.match.step), 2);
        QVERIFY(groupedNumber.match(one.Edit1->text()).hasMatch());
    }

    // Every box shows its whole number at the window's size, and no prompt
    // runs under a box; the check box covers nothing.
    void numbersFitTheirBoxes() {
        FairMatch match;
        upToOpening(match);
        const auto wholeNumberShown = [](toolkit::Edit* box) {
            // A number that does not fit scrolls when the cursor moves from
            // its end to its start.
            box->end(false);
            const QImage atEnd = box->grab().toImage();
            box->home(false);
            const QImage atStart = box->grab().toImage();
            return atEnd == atStart;
        };
        pair::TForm1& two = match.two;
        pairtest::typeInto(two.Edit2, QStringLiteral("8888 8888 8888 8888"));
        QVERIFY(wholeNumberShown(two.Edit2));
        two.Edit2->setEnabled(false); // no cursor in the picture
        QVERIFY(wholeNumberShown(two.Edit2));
        QVERIFY(wholeNumberShown(match.one.Edit1));
        QCOMPARE(match.one.Edit1->text().size(), 19);
        QVERIFY(!two.Label6->geometry().intersects(two.Edit2->geometry()));
        QVERIFY(!match.one.Label4->geometry().intersects(match.one.Edit1->geometry()));
        QVERIFY(match.one.Label5->isVisible() && !match.one.Edit3->isVisible());

        for (const pair::TForm1* form : {&match.one, &match.two}) {
            const QRect box = form->CheckBox1->geometry();
            for (const QWidget* other : form->findChildren<QWidget*>()) {
                if (other != form->CheckBox1 && other->parentWidget() == form)
                    QVERIFY2(!box.intersects(other->geometry()),
                             qPrintable(other->metaObject()->className()));
            }
            QVERIFY(!box.intersects(QRect(19, 105, 337, 125))); // the board
            QVERIFY(!box.intersects(QRect(278, 430, 78, 76)));  // the verdict picture
        }
        QCOMPARE(match.two.Edit2->text(), QStringLiteral("8888 8888 8888 8888"));
    }
};

QTEST_MAIN(FairMatchTest)
#include "test_fairmatch.moc"
