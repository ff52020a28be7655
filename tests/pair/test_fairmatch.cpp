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

using support::blanks;

namespace {

const QRegularExpression groupedNumber(QStringLiteral("^[0-9]{4} [0-9]{4} [0-9]{4} [0-9]{4}$"));
const QRegularExpression moveNumber(QStringLiteral("^[123][0-9]{7}$"));
const QString inputErrorText = blanks(25) + QStringLiteral("ОШИБКА ВВОДА !") + blanks(2);

QString scoreLines(const pair::PairWindow& window) {
    return window.player1ScoreLabel->caption() + QLatin1Char('|') +
           window.player2ScoreLabel->caption() + QLatin1Char('|') + window.roundLabel->caption();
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

// A grouped number with its last digit replaced by the one that makes its
// check digit fit.
QString refitted(QString number) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        number.back() = QLatin1Char(digit);
        if (pair::fair::checkDigitFits(*pair::fair::parseNumber(number.toStdString())))
            return number;
    }
    return {};
}

// Two windows, the first playing Player 1, in a fair match.
struct FairMatch {
    support::DataDir dir;
    pair::PairWindow one;
    pair::PairWindow two;

    FairMatch() {
        for (pair::PairWindow* window : {&one, &two}) {
            window->match.hashCost = matchtest::cheap;
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                qWarning("a window was not exposed");
        }
    }

    // Starts a match with the first window as Player 1; both play fair
    // unless told otherwise. Returns the halves as shown.
    QPair<QString, QString> start(pair::PairWindow& player1, pair::PairWindow& player2,
                                  bool fair1 = true, bool fair2 = true) {
        player1.player1Button->setChecked(true);
        player2.player2Button->setChecked(true);
        player1.fairPlayBox->setChecked(fair1);
        player2.fairPlayBox->setChecked(fair2);
        QTest::mouseClick(player1.matchButton, Qt::LeftButton);
        const QString half1 = pairtest::clipboardText();
        QTest::mouseClick(player2.matchButton, Qt::LeftButton);
        const QString half2 = pairtest::clipboardText();
        enter(player1.peerHalfBox(), half2);
        enter(player2.peerHalfBox(), half1);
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
    void playRound(pair::PairWindow& player1, pair::PairWindow& player2, int move1, int move2,
                   int& wins1, int& wins2, int round) {
        const QString before2 = scoreLines(player2);
        QTest::keyClick(&player1, Qt::Key(Qt::Key_0 + move1));
        QVERIFY(pairtest::settled(player1));
        const QString commitment = pairtest::clipboardText();
        QVERIFY2(groupedNumber.match(commitment).hasMatch(), qPrintable(commitment));
        QCOMPARE(player1.sendBox()->text(), commitment);
        QCOMPARE(player1.match.step(), pair::Step::AwaitAnswer);

        enter(player2.receiveBox(), carried(commitment, dice.bounded(3)));
        QCOMPARE(player2.match.step(), pair::Step::Player2Picks);
        QCOMPARE(player2.promptLabel->caption(), pair::text::player2Pick);
        QTest::keyClick(&player2, Qt::Key(Qt::Key_0 + move2));
        const QString number2 = pairtest::clipboardText();
        QVERIFY2(moveNumber.match(number2).hasMatch(), qPrintable(number2));
        QCOMPARE(player2.match.step(), pair::Step::AwaitOpening);
        QCOMPARE(player2.receiveLabel->caption(), pair::text::openingCaption);
        QCOMPARE(player2.errorLine->caption(), pair::text::unopened);
        // Player 2 knows nothing of the round's result before the opening.
        QCOMPARE(scoreLines(player2), before2);

        enter(player1.receiveBox(), number2);
        QCOMPARE(player1.match.step(), pair::Step::OpeningSent);
        const QString opening = pairtest::clipboardText();
        QVERIFY2(groupedNumber.match(opening).hasMatch(), qPrintable(opening));
        QCOMPARE(opening.left(1), QString::number(move1));
        // Player 1 sees the result at once; Player 2 still does not.
        matchtest::countWin(move1, move2, wins1, wins2);
        const QString expected = pairtest::scoreLine("Игрок1 : ", wins1, move1) + QLatin1Char('|') +
                                 pairtest::scoreLine("Игрок2 : ", wins2, move2) + QLatin1Char('|') +
                                 QString::number(round);
        QCOMPARE(scoreLines(player1), expected);
        QCOMPARE(scoreLines(player2), before2);

        enter(player2.receiveBox(), carried(opening, dice.bounded(3)));
        QVERIFY(pairtest::settled(player2));
        QCOMPARE(scoreLines(player2), expected);
        QCOMPARE(player2.match.step(), pair::Step::AwaitNumber);
        QCOMPARE(player2.receiveLabel->caption(), pair::text::commitmentCaption);
        const rules::Verdict sees1 = pairtest::verdictSeenBy(rules::Role::Player1, move1, move2);
        const rules::Verdict sees2 = pairtest::verdictSeenBy(rules::Role::Player2, move1, move2);
        QCOMPARE(player1.match.state().game.verdict, sees1);
        QCOMPARE(player2.match.state().game.verdict, sees2);
        QVERIFY(pairtest::showsVerdict(player1, sees1));
        QVERIFY(pairtest::showsVerdict(player2, sees2));

        // Player 1 goes on to the next round once the opening is out.
        QVERIFY(player1.countButton->isEnabled());
        QTest::mouseClick(player1.countButton, Qt::LeftButton);
        QCOMPARE(player1.match.step(), pair::Step::Player1Picks);
        QCOMPARE(player1.promptLabel->caption(), pair::text::player1Pick);
    }

    // Plays a match up to Player 1's opening of round 1, which the test then
    // carries (or replaces).
    void upToOpening(FairMatch& match, int move1 = 1, int move2 = 2) {
        match.start(match.one, match.two);
        QTest::keyClick(&match.one, Qt::Key(Qt::Key_0 + move1));
        QVERIFY(pairtest::settled(match.one));
        enter(match.two.receiveBox(), pairtest::clipboardText());
        QTest::keyClick(&match.two, Qt::Key(Qt::Key_0 + move2));
        enter(match.one.receiveBox(), pairtest::clipboardText());
        QCOMPARE(match.one.match.step(), pair::Step::OpeningSent);
        QCOMPARE(match.two.match.step(), pair::Step::AwaitOpening);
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
            QCOMPARE(player1->match.state().key, player2->match.state().key);
            QCOMPARE(player1->match.step(), pair::Step::Player1Picks);
            QCOMPARE(player2->match.step(), pair::Step::AwaitNumber);
            int wins1 = 0, wins2 = 0;
            for (int round = 1; round <= 12; ++round) {
                playRound(*player1, *player2, dice.bounded(1, 4), dice.bounded(1, 4), wins1, wins2,
                          round);
                if (QTest::currentTestFailed())
                    return;
            }
            for (pair::PairWindow* window : {player1, player2}) {
                QTest::mouseClick(window->matchButton, Qt::LeftButton);
                QCOMPARE(window->match.screen().matchCaption, pair::text::newMatch);
                QVERIFY(window->fairPlayBox->isEnabled());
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
        pair::PairWindow& one = match.one;
        pair::PairWindow& two = match.two;
        QString opening;
        if (cheat == QLatin1String("round")) {
            int wins1 = 0, wins2 = 0;
            match.start(one, two);
            playRound(one, two, 3, 3, wins1, wins2, 1);
            opening = matchtest::q(one.match.state().sentNumber); // round 1's opening, kept
            QTest::keyClick(&one, Qt::Key_3);
            QVERIFY(pairtest::settled(one));
            enter(two.receiveBox(), pairtest::clipboardText());
            QTest::keyClick(&two, Qt::Key_1);
            enter(one.receiveBox(), pairtest::clipboardText());
        } else if (cheat == QLatin1String("commitment")) {
            match.start(one, two);
            QTest::keyClick(&one, Qt::Key_1);
            QVERIFY(pairtest::settled(one));
            QString commitment = pairtest::clipboardText();
            commitment[0] = commitment[0] == QLatin1Char('9') ? QLatin1Char('0')
                                                              : QChar(commitment[0].unicode() + 1);
            // Changed with care: its check digit fits again, so that only the
            // opening can show the change.
            commitment = refitted(commitment);
            enter(two.receiveBox(), commitment);
            QCOMPARE(two.match.step(), pair::Step::Player2Picks);
            QTest::keyClick(&two, Qt::Key_2);
            enter(one.receiveBox(), pairtest::clipboardText());
            opening = pairtest::clipboardText();
        } else {
            upToOpening(match, 1, 3); // Player 1 loses with rock against paper
            const std::string secret = one.match.state().fair.secret;
            std::string forged;
            if (cheat == QLatin1String("pick"))
                forged = pair::fair::opening('2', secret); // scissors would have won
            else if (cheat == QLatin1String("secret"))
                forged = pair::fair::opening('1', pair::fair::drawSecret());
            else // the secret's last digit changed; the check digit fits it
                forged = pair::fair::opening('1', secret.substr(0, pair::fair::secretDigits - 1) +
                                                      char('0' + (secret.back() - '0' + 1) % 10));
            opening = QString::fromStdString(pair::fair::grouped(forged));
        }
        if (QTest::currentTestFailed())
            return;
        const QString scoreBefore = scoreLines(two);
        const int roundBefore = two.match.state().game.roundNo;
        enter(two.receiveBox(), opening);
        QVERIFY(pairtest::settled(two));
        QCOMPARE(two.match.step(), pair::Step::Failed);
        QCOMPARE(two.errorLine->caption(), pair::text::openingMismatch);
        QCOMPARE(scoreLines(two), scoreBefore);
        QCOMPARE(two.match.state().game.roundNo, roundBefore);
        QCOMPARE(two.match.state().game.verdict, rules::Verdict::None);
        // Only ending the match leads on.
        QTest::keyClick(two.receiveBox(), Qt::Key_Return);
        QTest::mouseClick(two.countButton, Qt::LeftButton);
        QCOMPARE(two.match.step(), pair::Step::Failed);
        QTest::mouseClick(two.matchButton, Qt::LeftButton);
        QCOMPARE(two.match.screen().matchCaption, pair::text::newMatch);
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
        pair::PairWindow& two = match.two;
        const pair::Step stepBefore = two.match.step();
        const QString scoreBefore = scoreLines(two);
        const QString messageBefore = two.errorLine->caption();
        pairtest::typeInto(two.receiveBox(), text);
        QCOMPARE(two.countButton->isEnabled(), inputError);
        QTest::keyClick(two.receiveBox(), Qt::Key_Return);
        QVERIFY(pairtest::settled(two));
        QCOMPARE(two.errorLine->caption(), inputError ? inputErrorText : messageBefore);
        QCOMPARE(two.match.step(), stepBefore);
        QCOMPARE(scoreLines(two), scoreBefore);
        QVERIFY(two.receiveBox()->isVisible());

        // The right number then goes through.
        if (opening) {
            enter(two.receiveBox(), matchtest::q(match.one.match.state().sentNumber));
            QVERIFY(pairtest::settled(two));
            QCOMPARE(two.match.step(), pair::Step::AwaitNumber);
            QCOMPARE(scoreLines(two), scoreLines(match.one));
        } else {
            QTest::keyClick(&match.one, Qt::Key_1);
            QVERIFY(pairtest::settled(match.one));
            enter(two.receiveBox(), pairtest::clipboardText());
            QCOMPARE(two.match.step(), pair::Step::Player2Picks);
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
        for (pair::PairWindow* window : {&match.one, &match.two}) {
            QCOMPARE(window->match.step(), pair::Step::KeyExchange);
            QCOMPARE(window->errorLine->caption(), window->match.play() == pair::Play::Fair
                                                       ? pair::text::peerNotFair
                                                       : pair::text::peerFair);
            QVERIFY(window->peerHalfBox()->isVisible());
            QVERIFY(!window->fairPlayBox->isEnabled());
        }
        // Both end the match, agree, and play.
        for (pair::PairWindow* window : {&match.one, &match.two})
            QTest::mouseClick(window->matchButton, Qt::LeftButton);
        match.start(match.one, match.two, true, true);
        QCOMPARE(match.one.match.step(), pair::Step::Player1Picks);
        QCOMPARE(match.two.match.step(), pair::Step::AwaitNumber);
        QCOMPARE(match.one.errorLine->caption(), QString());
    }

    // A commitment or an opening with a slip of the finger in it is refused
    // with a word on the message line; the box stays open, the number typed
    // again is taken, and the round ends as it should.
    void mistypedNumbersAreRetyped() {
        FairMatch match;
        pair::PairWindow& one = match.one;
        pair::PairWindow& two = match.two;
        match.start(one, two);
        QTest::keyClick(&one, Qt::Key_1);
        QVERIFY(pairtest::settled(one));
        const QString commitment = pairtest::clipboardText();
        // Two neighbouring digits swapped, or one digit changed where they
        // are the same.
        QString slip = commitment;
        if (slip[0] != slip[1])
            std::swap(slip[0], slip[1]);
        else
            slip[0] = slip[0] == QLatin1Char('9') ? QLatin1Char('0') : QChar(slip[0].unicode() + 1);
        enter(two.receiveBox(), slip);
        QCOMPARE(two.match.step(), pair::Step::AwaitNumber);
        QCOMPARE(two.errorLine->caption(), pair::text::mistyped);
        QVERIFY(two.receiveBox()->isVisible() && two.receiveBox()->isEnabled());
        enter(two.receiveBox(), commitment);
        QCOMPARE(two.match.step(), pair::Step::Player2Picks);
        QVERIFY(two.errorLine->caption() != matchtest::q(pair::text::mistyped));

        QTest::keyClick(&two, Qt::Key_3);
        enter(one.receiveBox(), pairtest::clipboardText());
        const QString opening = pairtest::clipboardText();
        QString typo = opening;
        typo[8] = typo[8] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        enter(two.receiveBox(), typo);
        QCOMPARE(two.match.step(), pair::Step::AwaitOpening);
        QCOMPARE(two.errorLine->caption(), pair::text::mistyped);
        enter(two.receiveBox(), opening);
        QVERIFY(pairtest::settled(two));
        QCOMPARE(two.match.step(), pair::Step::AwaitNumber);
        QCOMPARE(two.match.state().game.wins2, 1); // paper covers rock
        QCOMPARE(scoreLines(two), scoreLines(one));
    }

    // While a hash is being worked out the window says so, and nothing else
    // of the match can happen: no pick, no count, no end of the match.
    void busyWhileHashing() {
        FairMatch match;
        pair::PairWindow& one = match.one;
        match.start(one, match.two);
        QTest::keyClick(&one, Qt::Key_2);
        QVERIFY(one.match.busy());
        // The prompt itself says so, in place of the pick prompt.
        QCOMPARE(one.promptLabel->caption(), pair::text::working);
        QCOMPARE(one.cursor().shape(), Qt::WaitCursor);
        QVERIFY(!one.countButton->isEnabled() && !one.matchButton->isEnabled());
        const rules::Move pick = one.match.state().game.pick;
        one.keyPressed(0x33);
        // The buttons take no click, and what their handlers call is refused.
        QTest::mouseClick(one.matchButton, Qt::LeftButton);
        QTest::mouseClick(one.countButton, Qt::LeftButton);
        one.match.pressMatchButton();
        one.match.pressCount();
        QCOMPARE(one.match.state().game.pick, pick);
        QCOMPARE(one.match.screen().matchCaption, pair::text::endMatch);
        QVERIFY(pairtest::settled(one));
        QCOMPARE(one.errorLine->caption(), pair::text::blankMessage);
        QCOMPARE(one.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(one.matchButton->isEnabled());
        QCOMPARE(one.match.step(), pair::Step::AwaitAnswer);
        QVERIFY(groupedNumber.match(one.sendBox()->text()).hasMatch());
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
        pair::PairWindow& two = match.two;
        pairtest::typeInto(two.receiveBox(), QStringLiteral("8888 8888 8888 8888"));
        QVERIFY(wholeNumberShown(two.receiveBox()));
        two.receiveBox()->setEnabled(false); // no cursor in the picture
        QVERIFY(wholeNumberShown(two.receiveBox()));
        QVERIFY(wholeNumberShown(match.one.sendBox()));
        QCOMPARE(match.one.sendBox()->text().size(), 19);
        QVERIFY(!two.receiveLabel->geometry().intersects(two.receiveBox()->geometry()));
        QVERIFY(!match.one.promptLabel->geometry().intersects(match.one.sendBox()->geometry()));
        QVERIFY(match.one.clipboardNoteLabel->isVisible() && !match.one.ownHalfBox()->isVisible());

        for (const pair::PairWindow* window : {&match.one, &match.two}) {
            const QRect box = window->fairPlayBox->geometry();
            for (const QWidget* other : window->findChildren<QWidget*>()) {
                if (other != window->fairPlayBox && other->parentWidget() == window)
                    QVERIFY2(!box.intersects(other->geometry()),
                             qPrintable(other->metaObject()->className()));
            }
            QVERIFY(!box.intersects(QRect(19, 105, 337, 125))); // the board
            QVERIFY(!box.intersects(QRect(278, 430, 78, 76)));  // the verdict picture
        }
        QCOMPARE(match.two.receiveBox()->text(), QStringLiteral("8888 8888 8888 8888"));
    }
};

QTEST_MAIN(FairMatchTest)
#include "test_fairmatch.moc"
