// SPDX-License-Identifier: MIT
// Two pairtoss match models play against each other in memory, with no
// window: the players carry each half and each number from one model's
// clipboard text into the other's box. Both ways of play, both role orders,
// every step, the input errors and the ways a match fails.

#include "coreerrors.h"
#include "exchange.h"
#include "matchsupport.h"
#include "matchtexts.h"

#include <optional>

using pair::Match;
using pair::Play;
using pair::Step;
using rules::Move;
using rules::Role;

namespace {

using matchtest::cheap;
using matchtest::Copy;
using matchtest::moveName;
using matchtest::q;
using matchtest::winner;

// The score lines and round counter a copy shows.
QString scoreLines(const Copy& copy) {
    return q(copy.screen().player1Score) + QLatin1Char('|') + q(copy.screen().player2Score) +
           QLatin1Char('|') + q(copy.screen().round);
}

QString expectedScore(int wins1, int wins2, int move1, int move2, int round) {
    const QString gap(8, QLatin1Char(' '));
    return QStringLiteral("Игрок1 : %1").arg(wins1) + gap + moveName(move1) + QLatin1Char(' ') +
           QLatin1Char('|') + QStringLiteral("Игрок2 : %1").arg(wins2) + gap + moveName(move2) +
           QLatin1Char(' ') + QLatin1Char('|') + QString::number(round);
}

// Where a number waits to be typed, for the rows of errors and slips.
enum class Stage { Player2Receives, Player1Receives };

// Two copies at a table: one plays Player 1, the other Player 2.
struct Table {
    Copy one; // Player 1
    Copy two; // Player 2

    // Both start a match and swap their halves; player2First: Player 2's copy
    // starts and takes its half first.
    void start(Play play, bool player2First) {
        one.match.chooseRole(Role::Player1);
        two.match.chooseRole(Role::Player2);
        one.match.choosePlay(play);
        two.match.choosePlay(play);
        Copy* first = player2First ? &two : &one;
        Copy* second = player2First ? &one : &two;
        first->act([&] { first->match.start(); });
        second->act([&] { second->match.start(); });
        QCOMPARE(first->match.step(), Step::KeyExchange);
        const QString half1 = one.clipboard, half2 = two.clipboard;
        QCOMPARE(one.screen().ownHalfBox.text, half1);
        const QString peerOfFirst = first == &one ? half2 : half1;
        first->act([&] { first->match.typePeerHalf(matchtest::utf8(peerOfFirst)); });
        // Every half a copy draws wakes the button, in both ways of play; the
        // first copy takes it by Enter, the second by the button.
        QVERIFY(first->screen().countEnabled);
        first->act([&] { first->match.enterInHalfBox(); });
        second->act(
            [&] { second->match.typePeerHalf(matchtest::utf8(second == &one ? half2 : half1)); });
        QVERIFY(second->screen().countEnabled);
        second->pressCount();
        QCOMPARE(one.match.state().key, two.match.state().key);
        QCOMPARE(one.match.step(), Step::Player1Picks);
        QCOMPARE(two.match.step(), Step::AwaitNumber);
        QCOMPARE(one.screen().round, QStringLiteral("0"));
    }

    // Plays on to where a number waits to be typed: Player 1's on Player 2's
    // copy, or Player 2's answer on Player 1's. Returns the copy that takes it.
    Copy& upTo(Stage stage) {
        one.pick(1);
        if (stage == Stage::Player1Receives) {
            two.type(one.clipboard);
            two.pressCount();
            two.pick(2);
            return one;
        }
        return two;
    }
    // The number that copy is to take.
    const QString& sentTo(const Copy& receiver) const {
        return (&receiver == &two ? one : two).clipboard;
    }

    // One whole round, checked on both copies after every step.
    void round(int move1, int move2, int& wins1, int& wins2, int roundNo) {
        const bool fair = one.match.play() == Play::Fair;
        const QString before2 = scoreLines(two);
        one.pick(move1);
        QCOMPARE(one.match.step(), Step::AwaitAnswer);
        QCOMPARE(one.screen().sendBox.text, one.clipboard);
        QCOMPARE(one.screen().countCaption, pair::text::countNextRound);
        QVERIFY(!one.screen().countEnabled);

        two.type(one.clipboard);
        QVERIFY(two.screen().countEnabled);
        two.pressCount();
        QCOMPARE(two.match.step(), Step::Player2Picks);
        QCOMPARE(two.screen().prompt.text, pair::text::player2Pick);
        QVERIFY(!two.screen().receiveBox.shown);
        // Nothing of Player 1's move shows on Player 2's copy yet.
        QCOMPARE(scoreLines(two), before2);

        two.pick(move2);
        QCOMPARE(two.match.step(), fair ? Step::AwaitOpening : Step::Player2Sent);
        QCOMPARE(two.screen().sendBox.text, two.clipboard);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^[123][0-9]{7}$")).match(two.clipboard).hasMatch(),
            qPrintable(two.clipboard));
        if (!fair) {
            QVERIFY(two.screen().countEnabled);
            two.pressCount();
            QCOMPARE(two.match.step(), Step::AwaitNumber);
        } else {
            QCOMPARE(two.screen().errorLine, pair::text::unopened);
            QCOMPARE(scoreLines(two), before2);
        }

        one.type(two.clipboard);
        one.act([&] { one.match.enterInReceiveBox(); });
        matchtest::countWin(move1, move2, wins1, wins2);
        const QString expected = expectedScore(wins1, wins2, move1, move2, roundNo);
        QCOMPARE(scoreLines(one), expected);
        if (fair) {
            QCOMPARE(one.match.step(), Step::OpeningSent);
            QCOMPARE(one.clipboard.left(1), QString::number(move1));
            two.type(one.clipboard);
            two.pressCount();
            QCOMPARE(two.match.step(), Step::AwaitNumber);
            QCOMPARE(two.screen().receiveCaption.text, pair::text::commitmentCaption);
            one.pressCount();
        }
        QCOMPARE(one.match.step(), Step::Player1Picks);
        QCOMPARE(scoreLines(two), expected);
        const rules::Verdict seen1 = winner(move1, move2) == 0   ? rules::Verdict::Draw
                                     : winner(move1, move2) == 1 ? rules::Verdict::Won
                                                                 : rules::Verdict::Lost;
        const rules::Verdict seen2 = seen1 == rules::Verdict::Won    ? rules::Verdict::Lost
                                     : seen1 == rules::Verdict::Lost ? rules::Verdict::Won
                                                                     : seen1;
        QCOMPARE(one.match.state().game.verdict, seen1);
        QCOMPARE(two.match.state().game.verdict, seen2);
    }
};

// Rows of texts typed into a receive box: each in both ways of play, on
// both copies that take a number.
void addTypedRows(std::initializer_list<const char*> texts) {
    QTest::addColumn<Play>("play");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("typed");
    for (const Play play : {Play::Classic, Play::Fair})
        for (const Stage stage : {Stage::Player2Receives, Stage::Player1Receives})
            for (const char* typed : texts)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 '%3'")
                                             .arg(play == Play::Fair ? "fair" : "classic")
                                             .arg(stage == Stage::Player2Receives ? "P2" : "P1")
                                             .arg(QLatin1String(typed))))
                    << play << int(stage) << QString::fromLatin1(typed);
}

} // namespace

class MatchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void wholeMatch_data() {
        QTest::addColumn<Play>("play");
        QTest::addColumn<bool>("player2First");
        QTest::addColumn<QString>("moves");
        // Every pair of moves once, in both ways of play and both orders.
        const QString all = QStringLiteral("11 12 13 21 22 23 31 32 33");
        QTest::newRow("classic, Player 1 first") << Play::Classic << false << all;
        QTest::newRow("classic, Player 2 first") << Play::Classic << true << all;
        QTest::newRow("fair, Player 1 first") << Play::Fair << false << all;
        QTest::newRow("fair, Player 2 first") << Play::Fair << true << all;
    }

    void wholeMatch() {
        QFETCH(Play, play);
        QFETCH(bool, player2First);
        QFETCH(QString, moves);
        Table table;
        table.start(play, player2First);
        if (QTest::currentTestFailed())
            return;
        int wins1 = 0, wins2 = 0, roundNo = 0;
        for (const QString& pair : moves.split(QLatin1Char(' '))) {
            table.round(pair[0].digitValue(), pair[1].digitValue(), wins1, wins2, ++roundNo);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(table.one.match.state().game.roundNo, roundNo);
        QCOMPARE(table.two.match.state().game.roundNo, roundNo);
        // Ending a match on either copy returns it to no match.
        table.one.act([&] { table.one.match.pressMatchButton(); });
        QCOMPARE(table.one.match.step(), Step::Idle);
        QCOMPARE(table.one.screen().matchCaption, pair::text::newMatch);
        QVERIFY(table.one.screen().choicesEnabled);
        QCOMPARE(table.one.match.state().game.pick, Move::None);
        QCOMPARE(table.one.match.state().game.verdict, rules::Verdict::None);
        // The last score stays on screen until the next key exchange.
        QCOMPARE(q(table.one.screen().player1Score).left(10),
                 QStringLiteral("Игрок1 : %1").arg(wins1).left(10));
    }

    // Picks count only while a move is wanted.
    void picksOnlyWhenWanted() {
        Table table;
        QVERIFY(!table.one.match.pick(Move::Rock));
        table.start(Play::Classic, false);
        QVERIFY(!table.two.match.pick(Move::Rock));
        QCOMPARE(table.two.match.state().game.pick, Move::None);
        table.one.pick(1);
        QVERIFY(!table.one.match.pick(Move::Paper));
        QCOMPARE(table.one.match.state().game.pick, Move::Rock);
    }

    // A received text with anything but digits shows the input error and
    // changes nothing; once corrected, the match goes on.
    void inputErrors_data() { addTypedRows({"1234567a", "        ", "12-45678"}); }

    void inputErrors() {
        QFETCH(Play, play);
        QFETCH(int, stage);
        QFETCH(QString, typed);
        Table table;
        table.start(play, false);
        Copy& receiver = table.upTo(Stage(stage));
        const Step before = receiver.match.step();
        const QString carried = table.sentTo(receiver);
        receiver.type(typed);
        receiver.pressCount();
        QCOMPARE(receiver.match.step(), before);
        QCOMPARE(receiver.screen().errorLine, pair::text::inputError);
        QVERIFY(receiver.screen().receiveBox.shown);
        receiver.type(carried);
        receiver.pressCount();
        QVERIFY(receiver.match.step() != before);
        QVERIFY(receiver.match.step() != Step::Failed);
        // Player 1 of a fair match is then told how the next round starts.
        const bool openingSent = play == Play::Fair && stage == int(Stage::Player1Receives);
        QCOMPARE(q(receiver.screen().errorLine).trimmed(),
                 openingSent ? q(pair::text::nextRound) : QString());
    }

    // A number that does not decode ends the match on the copy that gets it.
    void refusedNumbers_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("change"); // what happens to the carried number
        QTest::addColumn<QString>("message");
        const QString badChecksum = QStringLiteral("неверная контрольная сумма! конец игры!");
        const QString notDecodable = QStringLiteral("число не расшифровывается! конец игры!");
        QTest::newRow("P2 gets his own number")
            << int(Stage::Player2Receives) << "own" << badChecksum;
        QTest::newRow("P1 gets his own number")
            << int(Stage::Player1Receives) << "own" << badChecksum;
        QTest::newRow("P2 gets the key itself")
            << int(Stage::Player2Receives) << "key" << notDecodable;
    }

    void refusedNumbers() {
        QFETCH(int, stage);
        QFETCH(QString, change);
        QFETCH(QString, message);
        Table table;
        table.start(Play::Classic, false);
        const bool toPlayer2 = stage == int(Stage::Player2Receives);
        Copy& receiver = table.upTo(Stage(stage));
        QString number = table.sentTo(receiver);
        if (change == QLatin1String("own")) {
            // The receiver's own last number, built under its own sender tag.
            number = toPlayer2 ? QString() : table.one.clipboard;
            if (toPlayer2) {
                // Player 2 has sent nothing yet: a number of his is made by a
                // model playing his side with the same key.
                pair::Exchange exchange(receiver.match.random());
                exchange.key = receiver.match.state().key;
                number = QString::fromStdString(exchange.encodeMove(Role::Player2, Move::Rock));
            }
        } else if (change == QLatin1String("key")) {
            number =
                QString::number(receiver.match.state().key).rightJustified(8, QLatin1Char('0'));
        } else {
            number = QStringLiteral("99999999999");
        }
        const int roundBefore = receiver.match.state().game.roundNo;
        receiver.type(number);
        receiver.pressCount();
        QCOMPARE(receiver.match.step(), Step::Failed);
        QCOMPARE(receiver.screen().errorLine, message);
        QCOMPARE(receiver.screen().countCaption, pair::text::count);
        QVERIFY(!receiver.screen().countEnabled);
        QCOMPARE(receiver.match.state().game.verdict, rules::Verdict::None);
        // The number was counted whatever came of it.
        QCOMPARE(receiver.match.state().game.roundNo, roundBefore + 1);
        // In the failed state nothing moves the match on but " конец ";
        // typing still wakes the count button, to no effect.
        receiver.type(number + QLatin1Char(' '));
        QCOMPARE(receiver.screen().countEnabled, !toPlayer2);
        receiver.pressCount();
        receiver.act([&] { receiver.match.enterInReceiveBox(); });
        QCOMPARE(receiver.match.step(), Step::Failed);
        // Player 2's board still takes a pick, and nothing else follows.
        const bool picked = receiver.match.pick(Move::Paper);
        QCOMPARE(picked, toPlayer2);
        QCOMPARE(receiver.match.step(), Step::Failed);
        receiver.act([&] { receiver.match.pressMatchButton(); });
        QCOMPARE(receiver.match.step(), Step::Idle);
        receiver.act([&] { receiver.match.pressMatchButton(); });
        QCOMPARE(receiver.match.step(), Step::KeyExchange);
    }

    // The half box: the count button's rule, Enter's rule, and halves that are
    // no number or belong to the other way of play.
    void halfBox_data() {
        QTest::addColumn<Play>("play");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wakes");
        QTest::addColumn<QString>("error"); // after Enter; "box" for an error box
        QTest::newRow("classic 4321") << Play::Classic << "4321" << true << "";
        // In classic play the button wakes for what Enter takes: every half a
        // classic copy draws (1000 .. 9999), the other four-character numbers
        // Enter hands over too, and never for blanks at the ends.
        QTest::newRow("classic 1000") << Play::Classic << "1000" << true << "";
        QTest::newRow("classic 1050") << Play::Classic << "1050" << true << "";
        QTest::newRow("classic 1100") << Play::Classic << "1100" << true << "";
        QTest::newRow("classic 1101") << Play::Classic << "1101" << true << "";
        QTest::newRow("classic 9999") << Play::Classic << "9999" << true << "";
        QTest::newRow("classic -999") << Play::Classic << "-999" << true << "";
        QTest::newRow("classic 999 and a blank") << Play::Classic << "999 " << false << "";
        // A fair copy's half: the button says so as Enter does.
        QTest::newRow("classic 0999")
            << Play::Classic << "0999" << true << matchtest::q(pair::text::peerFair);
        QTest::newRow("classic 0123")
            << Play::Classic << "0123" << true << matchtest::q(pair::text::peerFair);
        QTest::newRow("classic 12a4") << Play::Classic << "12a4" << false << "box";
        QTest::newRow("fair 0000") << Play::Fair << "0000" << true << "";
        QTest::newRow("fair 0999") << Play::Fair << "0999" << true << "";
        QTest::newRow("fair 4321")
            << Play::Fair << "4321" << true << matchtest::q(pair::text::peerNotFair);
        QTest::newRow("three characters") << Play::Fair << "012" << false << "";
    }

    void halfBox() {
        QFETCH(Play, play);
        QFETCH(QString, typed);
        QFETCH(bool, wakes);
        QFETCH(QString, error);
        Copy copy;
        copy.match.choosePlay(play);
        copy.act([&] { copy.match.start(); });
        bool thrown = false;
        try {
            copy.match.typePeerHalf(matchtest::utf8(typed));
        } catch (const core::ConversionError&) {
            thrown = true;
        }
        QCOMPARE(thrown, error == QLatin1String("box"));
        QCOMPARE(copy.screen().countEnabled, wakes);
        QCOMPARE(copy.screen().peerHalfBox.text, typed);
        thrown = false;
        try {
            copy.match.enterInHalfBox();
        } catch (const core::ConversionError&) {
            thrown = true;
        }
        QCOMPARE(thrown, error == QLatin1String("box"));
        const bool exchanged = error.isEmpty() && typed.trimmed().size() == 4;
        QCOMPARE(copy.match.step(), exchanged ? Step::Player1Picks : Step::KeyExchange);
        if (!exchanged && error != QLatin1String("box"))
            QCOMPARE(copy.screen().errorLine, error);
    }

    // In fair play a half worth too little leaves the button as it was:
    // awake after a good half, asleep after three characters. In classic play
    // the button follows Enter's rule alone, whatever came before.
    void halfRuleRemembers_data() {
        QTest::addColumn<Play>("play");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("awake"); // after each text, 1 or 0
        QTest::newRow("classic") << Play::Classic
                                 << QStringList{"4321", "432 ", "1000", "100", "1000", " 100"}
                                 << "101010";
        QTest::newRow("fair") << Play::Fair << QStringList{"0123", "-123", "012", "-123", "0999"}
                              << "11001";
    }

    void halfRuleRemembers() {
        QFETCH(Play, play);
        QFETCH(QStringList, typed);
        QFETCH(QString, awake);
        Copy copy;
        copy.match.choosePlay(play);
        copy.act([&] { copy.match.start(); });
        QString shown;
        for (const QString& text : typed) {
            copy.act([&] { copy.match.typePeerHalf(matchtest::utf8(text)); });
            shown += copy.screen().countEnabled ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(shown, awake);
    }

    // An opening that does not open the commitment ends the match on Player
    // 2's copy.
    void wrongOpening() {
        Table table;
        table.start(Play::Fair, false);
        table.one.pick(1);
        table.two.type(table.one.clipboard);
        table.two.pressCount();
        table.two.pick(2);
        table.one.type(table.two.clipboard);
        table.one.pressCount();
        // Another pick with the same secret, and its own check digit.
        const std::string secret = table.one.match.state().fair.secret;
        const QString opening =
            QString::fromStdString(pair::fair::grouped(pair::fair::opening('3', secret)));
        QVERIFY(opening != table.one.clipboard);
        table.two.type(opening);
        table.two.pressCount();
        QCOMPARE(table.two.match.step(), Step::Failed);
        QCOMPARE(table.two.screen().errorLine, pair::text::openingMismatch);
        QVERIFY(table.two.screen().matchEnabled);
        QVERIFY(!table.two.screen().busy);
    }

    // While a hash runs the match is busy: nothing but its result moves it on,
    // and the match button is locked. A failed hash ends the match with one
    // error and unlocks the window; a result that comes too late is dropped.
    void hashes_data() {
        QTest::addColumn<bool>("commit"); // Player 1's commitment, or Player 2's check
        QTest::addColumn<QString>("outcome");
        for (const bool commit : {true, false})
            for (const char* outcome : {"fails", "after end", "after new match", "other match"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(commit ? "commit" : "check", outcome)))
                    << commit << QString::fromLatin1(outcome);
    }

    void hashes() {
        QFETCH(bool, commit);
        QFETCH(QString, outcome);
        Table table;
        table.start(Play::Fair, false);
        Copy& hashing = commit ? table.one : table.two;
        std::optional<pair::HashJob> job;
        if (commit) {
            QVERIFY(table.one.match.pick(Move::Rock));
        } else {
            table.one.pick(1);
            table.two.type(table.one.clipboard);
            table.two.pressCount();
            table.two.pick(2);
            table.one.type(table.two.clipboard);
            table.one.pressCount();
            table.two.type(table.one.clipboard);
            table.two.match.pressCount();
        }
        job = hashing.match.takeHashJob();
        QVERIFY(job.has_value());
        QVERIFY(hashing.match.busy());
        QVERIFY(hashing.screen().busy);
        QVERIFY(!hashing.screen().matchEnabled);
        QVERIFY(!hashing.screen().countEnabled);
        // The prompt says the copy is working, in place of what it asks for.
        QCOMPARE(hashing.screen().prompt, (pair::Shown{pair::text::working, true}));
        QVERIFY(!hashing.screen().sendBox.shown);
        const Step busyStep = hashing.match.step();
        hashing.match.pressMatchButton();
        hashing.match.pressCount();
        QVERIFY(!hashing.match.pick(Move::Paper));
        QCOMPARE(hashing.match.step(), busyStep);

        pair::HashResult result = pair::runHashJob(*job);
        QVERIFY(result.ok);
        QCOMPARE(result.matchId, hashing.match.matchId());
        if (outcome == QLatin1String("fails")) {
            result.ok = false;
            result.error = "no memory for the hash";
            bool thrown = false;
            try {
                hashing.match.finishHash(result);
            } catch (const pair::fair::CryptoError& e) {
                thrown = true;
                QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("no memory for the hash"));
            }
            QVERIFY(thrown);
            QCOMPARE(hashing.match.step(), Step::Failed);
            QVERIFY(!hashing.screen().busy);
            QVERIFY(hashing.screen().matchEnabled);
            QCOMPARE(hashing.screen().matchCaption, pair::text::endMatch);
            hashing.act([&] { hashing.match.pressMatchButton(); });
            hashing.act([&] { hashing.match.pressMatchButton(); });
            QCOMPARE(hashing.match.step(), Step::KeyExchange);
            return;
        }
        if (outcome == QLatin1String("other match")) {
            result.matchId += 1;
            hashing.match.finishHash(result);
            QCOMPARE(hashing.match.step(), busyStep);
            return;
        }
        hashing.match.end();
        if (outcome == QLatin1String("after new match"))
            hashing.act([&] { hashing.match.start(); });
        const Step before = hashing.match.step();
        const pair::Screen screen = hashing.match.screen();
        hashing.match.finishHash(result);
        QCOMPARE(hashing.match.step(), before);
        QCOMPARE(hashing.match.screen().sendBox, screen.sendBox);
        QVERIFY(!hashing.match.takeClipboardText().has_value() ||
                outcome != QLatin1String("after end"));
    }

    // The job carries copies of its inputs: what the match does after it
    // was handed out changes nothing of it.
    void jobOwnsItsInputs() {
        Table table;
        table.start(Play::Fair, false);
        QVERIFY(table.one.match.pick(Move::Scissors));
        std::optional<pair::HashJob> job = table.one.match.takeHashJob();
        QVERIFY(job.has_value());
        const pair::HashJob copy = *job;
        table.one.match.end();
        table.one.act([&] { table.one.match.start(); });
        QCOMPARE(job->secret, copy.secret);
        QCOMPARE(job->inputs.player1Half, copy.inputs.player1Half);
        QCOMPARE(job->pick, Move::Scissors);
        const pair::HashResult result = pair::runHashJob(*job);
        QVERIFY(result.ok);
        QCOMPARE(result.commitment, pair::fair::commitment(copy.inputs, '2', copy.secret, cheap));
    }

    // Two matches in a row: the second starts from zero with fresh halves,
    // and its boxes are those of its own way of play.
    void secondMatchStartsAfresh() {
        Table table;
        table.start(Play::Fair, false);
        int wins1 = 0, wins2 = 0;
        table.round(1, 2, wins1, wins2, 1);
        table.one.act([&] { table.one.match.end(); });
        table.two.act([&] { table.two.match.end(); });
        table.start(Play::Classic, true);
        QVERIFY(!table.one.screen().wideSendBox);
        QVERIFY(!table.two.screen().wideReceiveBox);
        wins1 = wins2 = 0;
        table.round(3, 1, wins1, wins2, 1);
        QCOMPARE(wins2, 0);
    }
    // A slip of the finger in a commitment or an opening: every change of one
    // digit and every swap of two neighbouring digits is refused as mistyped,
    // the box stays open, and the number typed right goes on. Over a few
    // hundred numbers of both kinds.
    void slipsOfTheFinger() {
        Table table;
        table.start(Play::Fair, false);
        int wins1 = 0, wins2 = 0, refused = 0;
        // Each variant of a number typed into Player 2's box must be refused
        // as mistyped; then the number as sent is taken.
        const auto slips = [&](const QString& sent, Step waiting) {
            const std::string digits = *pair::fair::parseNumber(sent.toStdString());
            QStringList variants;
            for (std::size_t i = 0; i < digits.size(); ++i) {
                for (char d = '0'; d <= '9'; ++d) {
                    if (d == digits[i])
                        continue;
                    std::string changed = digits;
                    changed[i] = d;
                    variants << QString::fromStdString(pair::fair::grouped(changed));
                }
                if (i + 1 < digits.size() && digits[i] != digits[i + 1]) {
                    std::string swapped = digits;
                    std::swap(swapped[i], swapped[i + 1]);
                    variants << QString::fromStdString(swapped);
                }
            }
            for (const QString& variant : variants) {
                table.two.type(variant);
                table.two.pressCount();
                QCOMPARE(table.two.match.step(), waiting);
                QCOMPARE(table.two.screen().errorLine, pair::text::mistyped);
                QVERIFY(table.two.screen().receiveBox.shown);
                ++refused;
            }
            table.two.type(sent);
            table.two.pressCount();
            QVERIFY(table.two.screen().errorLine != pair::text::mistyped);
        };
        for (int round = 1; round <= 150; ++round) {
            const int move1 = 1 + round % 3, move2 = 1 + round / 3 % 3;
            table.one.pick(move1);
            slips(table.one.clipboard, Step::AwaitNumber);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(table.two.match.step(), Step::Player2Picks);
            table.two.pick(move2);
            table.one.type(table.two.clipboard);
            table.one.pressCount();
            slips(table.one.clipboard, Step::AwaitOpening);
            if (QTest::currentTestFailed())
                return;
            table.one.pressCount();
            matchtest::countWin(move1, move2, wins1, wins2);
            QCOMPARE(table.two.match.state().game.wins1, wins1);
            QCOMPARE(table.two.match.state().game.wins2, wins2);
            QCOMPARE(table.two.match.state().game.roundNo, round);
        }
        QVERIFY(refused > 300 * 16 * 9);
    }

    // Nine digits, a letter or a sign in a receive box never ends a match:
    // the box stays open, and the right number then goes on.
    void strayKeys_data() { addTypedRows({"nine", "letter", "sign", "short"}); }

    void strayKeys() {
        QFETCH(Play, play);
        QFETCH(int, stage);
        QFETCH(QString, typed);
        Table table;
        table.start(play, false);
        Copy& receiver = table.upTo(Stage(stage));
        const QString sent = table.sentTo(receiver);
        QString text = sent;
        if (typed == QLatin1String("nine"))
            text += QLatin1Char('7');
        else if (typed == QLatin1String("letter"))
            text[3] = QLatin1Char('x');
        else if (typed == QLatin1String("sign"))
            text.prepend(QLatin1Char('-'));
        else
            text.chop(1);
        const Step before = receiver.match.step();
        receiver.type(text);
        receiver.act([&] { receiver.match.enterInReceiveBox(); });
        receiver.pressCount();
        QCOMPARE(receiver.match.step(), before);
        QVERIFY(receiver.screen().errorLine == pair::text::inputError ||
                receiver.screen().errorLine == pair::text::mistyped);
        receiver.type(sent);
        receiver.pressCount();
        QVERIFY(receiver.match.step() != before);
        QVERIFY(receiver.match.step() != Step::Failed);
    }

    // Blanks that come with a pasted number, invisible to the player, are
    // read as blanks: at both ends of every half and number, and between the
    // groups of fair numbers, even where they make the text longer than its
    // box.
    void pastedBlanks_data() {
        QTest::addColumn<uint>("blank");
        const std::pair<const char*, uint> blanks[] = {{"no-break space", 0xa0},
                                                       {"narrow no-break space", 0x202f},
                                                       {"thin space", 0x2009},
                                                       {"figure space", 0x2007},
                                                       {"zero-width space", 0x200b},
                                                       {"word joiner", 0x2060},
                                                       {"byte-order mark", 0xfeff},
                                                       {"ideographic space", 0x3000},
                                                       {"line separator", 0x2028},
                                                       {"paragraph separator", 0x2029},
                                                       {"tab", 0x09},
                                                       {"line feed", 0x0a},
                                                       {"DEL", 0x7f},
                                                       {"space", 0x20}};
        for (const auto& [name, code] : blanks)
            QTest::newRow(name) << code;
    }

    void pastedBlanks() {
        QFETCH(uint, blank);
        const char32_t code = blank;
        const QString b = QString::fromUcs4(&code, 1);
        const QString full = b.repeated(12);
        for (const Play play : {Play::Classic, Play::Fair}) {
            Table table;
            Copy& one = table.one;
            Copy& two = table.two;
            one.match.chooseRole(Role::Player1);
            two.match.chooseRole(Role::Player2);
            one.match.choosePlay(play);
            two.match.choosePlay(play);
            one.act([&] { one.match.start(); });
            two.act([&] { two.match.start(); });
            // Halves with a blank in front and behind: five characters for
            // a box of four.
            const QString half1 = one.clipboard, half2 = two.clipboard;
            one.act([&] { one.match.typePeerHalf(matchtest::utf8(b + half2)); });
            // The blank does not count: the button wakes as for the bare half,
            // as it does for every half drawn.
            QVERIFY(one.screen().countEnabled);
            one.act([&] { one.match.enterInHalfBox(); });
            two.act([&] { two.match.typePeerHalf(matchtest::utf8(half1 + b)); });
            QVERIFY(two.screen().countEnabled);
            two.pressCount();
            QCOMPARE(one.match.step(), Step::Player1Picks);
            QCOMPARE(two.match.step(), Step::AwaitNumber);
            QCOMPARE(one.match.state().key, two.match.state().key);

            one.pick(2);
            // Player 1's number or commitment: in fair play its groups
            // parted by the blank, and the box filled past its forty
            // characters with blanks around it.
            QString sent = one.clipboard;
            if (play == Play::Fair)
                sent = full + sent.replace(QLatin1Char(' '), b) + full;
            else
                sent = b + sent;
            two.type(sent);
            QVERIFY(two.screen().countEnabled);
            two.act([&] { two.match.enterInReceiveBox(); });
            QCOMPARE(two.match.step(), Step::Player2Picks);
            two.pick(3);
            if (play == Play::Classic)
                two.pressCount();
            one.type(two.clipboard + b);
            one.pressCount();
            QCOMPARE(one.screen().round, std::string("1"));
            if (play == Play::Fair) {
                QString opening = one.clipboard;
                two.type(b + opening.replace(QLatin1Char(' '), b + b) + b);
                two.pressCount();
                QCOMPARE(two.match.step(), Step::AwaitNumber);
            }
            QCOMPARE(scoreLines(one), scoreLines(two));
            QCOMPARE(q(one.screen().player1Score).left(10), QStringLiteral("Игрок1 : 1"));
        }
    }

    // A fair round's prompts on both copies: each says what the player does
    // next, and the prompt says so while the copy works out a hash.
    void fairPrompts() {
        Table table;
        table.start(Play::Fair, false);
        Copy& one = table.one;
        Copy& two = table.two;
        const auto shown = [](const std::string& text) { return pair::Shown{text, true}; };
        QCOMPARE(one.screen().prompt, shown(pair::text::player1Pick));
        QCOMPARE(two.screen().receiveCaption, shown(pair::text::commitmentCaption));

        QVERIFY(one.match.pick(Move::Rock));
        QCOMPARE(one.screen().prompt, shown(pair::text::working));
        one.settle();
        QCOMPARE(one.screen().prompt, shown(pair::text::sendPrompt));
        QCOMPARE(one.screen().receiveCaption, shown(pair::text::receiveCaption));

        two.type(one.clipboard);
        two.pressCount();
        QCOMPARE(two.screen().prompt, shown(pair::text::player2Pick));
        two.pick(3);
        QCOMPARE(two.screen().prompt, shown(pair::text::sendPrompt));
        QCOMPARE(two.screen().receiveCaption, shown(pair::text::openingCaption));
        QCOMPARE(two.screen().errorLine, pair::text::unopened);

        one.type(two.clipboard);
        one.pressCount();
        QCOMPARE(one.screen().prompt, shown(pair::text::sendPrompt));
        QCOMPARE(one.screen().errorLine, pair::text::nextRound);
        QCOMPARE(one.screen().countCaption, pair::text::countNextRound);
        QVERIFY(one.screen().countEnabled);

        two.type(one.clipboard);
        two.match.pressCount();
        QCOMPARE(two.screen().prompt, shown(pair::text::working));
        QVERIFY(!two.screen().sendBox.shown);
        two.settle();
        QCOMPARE(two.screen().receiveCaption, shown(pair::text::commitmentCaption));
        QVERIFY(!two.screen().prompt.shown);

        one.pressCount();
        QCOMPARE(one.screen().prompt, shown(pair::text::player1Pick));
        QCOMPARE(q(one.screen().errorLine).trimmed(), QString());
    }
};

QTEST_GUILESS_MAIN(MatchTest)
#include "test_match.moc"
