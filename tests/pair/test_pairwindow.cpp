// SPDX-License-Identifier: MIT
// The pairtoss window on its own: start-up, the pick gate, every step of the
// match flow, the enable and Enter rules, input errors, failed decodes, ending
// a match, the help button, the lock while a hash runs, closing the window
// during one, and the boxes and colours of the design. The other player's
// copy is stood in for by its exchange state (pairtest::Duel) or by a match
// model (matchtest::Copy).

#include "pairsupport.h"

#include "codec.h"
#include "design.h"
#include "hashrunner.h"
#include "helpwindow.h"
#include "keys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

#include <memory>
#include <string_view>

using pair::Play;
using pair::Step;
using pairtest::Duel;
using pairtest::snapshot;
using rules::Move;
using rules::Role;
using rules::Verdict;
using support::blanks;

namespace {

constexpr Role P1 = Role::Player1, P2 = Role::Player2;

const QString inputErrorText = blanks(25) + QStringLiteral("ОШИБКА ВВОДА !") + blanks(2);
const QString notDecodable = QStringLiteral("число не расшифровывается! конец игры!");
const QString badChecksum = QStringLiteral("неверная контрольная сумма! конец игры!");
const QString count = QStringLiteral(" подсчет ");
const QString countNextRound = QStringLiteral("подсчет / новый тур");

// The line of a snapshot that starts with key, replaced.
QStringList withLine(QStringList lines, const QString& key, const QString& line) {
    for (QString& l : lines)
        if (l.startsWith(key + QLatin1Char(' ')))
            l = line;
    return lines;
}

// Every pick a player can make: keys 1 to 3 on both key blocks, presses in
// the middle of the three cells.
void tryEveryPick(pair::PairWindow& w) {
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
        QTest::keyClick(&w, key);
        QTest::keyClick(&w, key, Qt::KeypadModifier);
    }
    for (const QPoint at : {QPoint(72, 168), QPoint(184, 168), QPoint(298, 168)})
        QTest::mouseClick(&w, Qt::LeftButton, {}, at);
}

// The edit boxes that are shown.
QString shownBoxes(pair::PairWindow& w) {
    return pairtest::shownControls(w)
        .split(QLatin1Char(' '))
        .filter(QRegularExpression(QStringLiteral("Box$")))
        .join(QLatin1Char(' '));
}

toolkit::Label* labelNamed(pair::PairWindow& w, const QString& name) {
    for (const auto& [n, label] : pairtest::labels(w))
        if (name == n)
            return label;
    return nullptr;
}

// What differs between a box and its design: place and font; empty when
// nothing does.
QString differsFromDesign(const toolkit::Edit& box, const toolkit::EditSpec& design) {
    QStringList differences;
    if (box.geometry() != design.rect)
        differences << QStringLiteral("place %1,%2 %3x%4")
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height());
    if (box.font() != toolkit::makeFont(design.font))
        differences << QStringLiteral("font %1").arg(box.font().toString());
    return differences.join(QStringLiteral(", "));
}

// Pixels of a widget, as the screen shows it, in a pure red.
int redPixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() >= 0xE0 && c.green() <= 0x40 && c.blue() <= 0x40 ? 1 : 0;
        }
    return n;
}

// A window made and shown in a folder of data files, its hashes cheap.
struct ShownWindow {
    support::DataDir dir;
    pair::PairWindow window;

    ShownWindow() {
        window.match.hashCost = matchtest::cheap;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
    }
};

// Starts a match between a window and a match model standing in for the
// other player's copy, and carries the halves both ways.
void startAgainst(pair::PairWindow& w, matchtest::Copy& other, Role role, Play play) {
    (role == P1 ? w.player1Button : w.player2Button)->setChecked(true);
    w.fairPlayBox->setChecked(play == Play::Fair);
    QTest::mouseClick(w.matchButton, Qt::LeftButton);
    QCOMPARE(w.match.step(), Step::KeyExchange);
    const QString half = w.ownHalfBox()->text();
    other.act([&] { other.match.end(); });
    other.match.chooseRole(rules::otherRole(role));
    other.match.choosePlay(play);
    other.act([&] { other.match.start(); });
    pairtest::typeInto(w.peerHalfBox(), other.clipboard);
    QTest::keyClick(w.peerHalfBox(), Qt::Key_Return);
    other.act([&] { other.match.typePeerHalf(matchtest::utf8(half)); });
    other.act([&] { other.match.enterInHalfBox(); });
    QCOMPARE(w.match.step(), role == P1 ? Step::Player1Picks : Step::AwaitNumber);
    QCOMPARE(w.match.state().key, other.match.state().key);
}

// Types text into a box over what it holds and presses Enter there.
void enter(toolkit::Edit* box, const QString& text) {
    pairtest::typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class PairWindowTest : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;
    int expectedErrorBoxes = 0;

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void init() {
        errors.texts.clear();
        ends.count = 0;
        expectedErrorBoxes = 0;
    }

    void cleanup() { QCOMPARE(errors.texts.size(), expectedErrorBoxes); }

    void startUp() {
        Duel duel(P1);
        pair::PairWindow& w = duel.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Игра Камень-Ножницы-Бумага On-line"));
        // The labels are there from the start, with nothing to say yet.
        QCOMPARE(shownBoxes(w), QString());
        for (const toolkit::Label* label :
             {w.promptLabel, w.clipboardNoteLabel, w.receiveLabel, w.takeHalfLabel, w.errorLine})
            QCOMPARE(label->caption(), QString());
        QVERIFY(!w.countButton->isEnabled());
        QCOMPARE(w.matchButton->text(), QStringLiteral(" новая "));
        QVERIFY(w.player1Button->isChecked());
        QVERIFY(w.player1Button->isEnabled() && w.player2Button->isEnabled());
        QCOMPARE(w.match.step(), Step::Idle);
        QCOMPARE(w.match.role(), Role::None);
        QCOMPARE(w.match.state().game.pick, Move::None);
        QCOMPARE(w.match.state().game.verdict, Verdict::None);
        QCOMPARE(w.roundLabel->caption(), QStringLiteral("0"));
        QCOMPARE(w.player1ScoreLabel->caption(), QStringLiteral("Игрок1 :"));
        QCOMPARE(w.player2ScoreLabel->caption(), QStringLiteral("Игрок2 :"));
        QCOMPARE(pairtest::boardDigits(w), QString());
        QVERIFY(pairtest::showsVerdict(w, Verdict::None));
    }

    // clang-format off
    void missingPicture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("boardLoaded");
        QTest::newRow("board") << "knb0.bmp" << false;
        QTest::newRow("no-result picture") << "knb4.bmp" << true;
    }
    // clang-format on

    // A missing picture stops start-up: the window opens, but no match can start.
    void missingPicture() {
        QFETCH(QString, file);
        QFETCH(bool, boardLoaded);
        pairtest::DataDir dir;
        QVERIFY(dir.remove(file));
        pair::PairWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        expectedErrorBoxes = 1;
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts.first().contains(QDir::current().absoluteFilePath(file)),
                 qPrintable(errors.texts.first()));
        const toolkit::Picture* board = w.pictures.get(shared::Pictures::Board);
        QVERIFY(board);
        QCOMPARE(!board->isEmpty(), boardLoaded);
        QCOMPARE(w.pictures.get(shared::Pictures::Draw) != nullptr, boardLoaded);

        QCOMPARE(shownBoxes(w), QStringLiteral("ownHalfBox peerHalfBox"));
        QVERIFY(w.countButton->isEnabled());
        QCOMPARE(w.countButton->text(), QStringLiteral("подсчет"));
        QCOMPARE(w.matchButton->text(), QStringLiteral("новая"));
        QCOMPARE(w.match.step(), Step::Idle);

        pairtest::typeInto(w.peerHalfBox(), QStringLiteral("4321"));
        const QStringList before = snapshot(w);
        QTest::mouseClick(w.matchButton, Qt::LeftButton);
        QTest::mouseClick(w.countButton, Qt::LeftButton);
        QTest::keyClick(w.peerHalfBox(), Qt::Key_Return);
        tryEveryPick(w);
        QCOMPARE(snapshot(w), before);
        QCOMPARE(w.match.step(), Step::Idle);
        QCOMPARE(pairtest::boardDigits(w), QString());
    }

    // clang-format off
    void pickGate_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::newRow("no match yet") << P1 << "";
        QTest::newRow("P1 key exchange") << P1 << "start";
        QTest::newRow("P1 number sent") << P1 << "start half pick";
        QTest::newRow("P1 match ended") << P1 << "start half end";
        QTest::newRow("P2 key exchange") << P2 << "start";
        QTest::newRow("P2 receive box") << P2 << "start half";
        QTest::newRow("P2 number sent") << P2 << "start half recv pick";
        QTest::newRow("P2 match ended") << P2 << "start half recv end";
    }
    // clang-format on

    // No picks while no match is on or while an exchange box is shown; Esc
    // still ends the program.
    void pickGate() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        const QString digits = pairtest::boardDigits(duel->window);
        const QStringList before = snapshot(duel->window);
        tryEveryPick(duel->window);
        QCOMPARE(snapshot(duel->window), before);
        QCOMPARE(pairtest::boardDigits(duel->window), digits);

        QTest::keyClick(&duel->window, Qt::Key_Escape);
        QCOMPARE(ends.count, 1);
    }

    // clang-format off
    void transitions_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Step>("stepBefore");
        QTest::addColumn<QString>("captionBefore");
        QTest::addColumn<Step>("stepAfter");
        QTest::addColumn<QString>("captionAfter");
        QTest::addColumn<bool>("enabledAfter");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<int>("roundAfter");
        QTest::addColumn<Verdict>("verdictAfter");

        // The local player picks rock, the other player scissors.
        const QString p1Sent = QStringLiteral("promptLabel clipboardNoteLabel receiveLabel sendBox receiveBox");
        const QString p2Sent = QStringLiteral("promptLabel clipboardNoteLabel sendBox");
        const QString p2Receives = QStringLiteral("receiveLabel receiveBox");
        const QString prompt = QStringLiteral("promptLabel");
        QTest::newRow("P1 key exchange, button") << P1 << "start" << "half" << Step::KeyExchange << count << Step::Player1Picks << count << false << prompt << 0 << Verdict::None;
        QTest::newRow("P1 key exchange, Enter") << P1 << "start" << "half-enter" << Step::KeyExchange << count << Step::Player1Picks << count << false << prompt << 0 << Verdict::None;
        QTest::newRow("P1 send, key") << P1 << "start half" << "pick" << Step::Player1Picks << count << Step::AwaitAnswer << countNextRound << false << p1Sent << 0 << Verdict::None;
        QTest::newRow("P1 send, mouse") << P1 << "start half" << "pick-mouse" << Step::Player1Picks << count << Step::AwaitAnswer << countNextRound << false << p1Sent << 0 << Verdict::None;
        QTest::newRow("P1 count, button") << P1 << "start half pick" << "recv" << Step::AwaitAnswer << countNextRound << Step::Player1Picks << count << false << prompt << 1 << Verdict::Won;
        QTest::newRow("P1 count, Enter") << P1 << "start half pick" << "recv-enter" << Step::AwaitAnswer << countNextRound << Step::Player1Picks << count << false << prompt << 1 << Verdict::Won;
        QTest::newRow("P1 next send") << P1 << "start half pick recv" << "pick" << Step::Player1Picks << count << Step::AwaitAnswer << countNextRound << false << p1Sent << 1 << Verdict::Won;
        QTest::newRow("P1 failed, count") << P1 << "start half pick tamper" << "recv" << Step::Failed << count << Step::Failed << count << true << p1Sent << 1 << Verdict::None;
        QTest::newRow("P2 key exchange, button") << P2 << "start" << "half" << Step::KeyExchange << count << Step::AwaitNumber << count << false << p2Receives << 0 << Verdict::None;
        QTest::newRow("P2 key exchange, Enter") << P2 << "start" << "half-enter" << Step::KeyExchange << count << Step::AwaitNumber << count << false << p2Receives << 0 << Verdict::None;
        QTest::newRow("P2 receive, button") << P2 << "start half" << "recv" << Step::AwaitNumber << count << Step::Player2Picks << count << false << prompt << 1 << Verdict::None;
        QTest::newRow("P2 receive, Enter") << P2 << "start half" << "recv-enter" << Step::AwaitNumber << count << Step::Player2Picks << count << false << prompt << 1 << Verdict::None;
        QTest::newRow("P2 send, key") << P2 << "start half recv" << "pick" << Step::Player2Picks << count << Step::Player2Sent << countNextRound << true << p2Sent << 1 << Verdict::None;
        QTest::newRow("P2 send, mouse") << P2 << "start half recv" << "pick-mouse" << Step::Player2Picks << count << Step::Player2Sent << countNextRound << true << p2Sent << 1 << Verdict::None;
        QTest::newRow("P2 count") << P2 << "start half recv pick" << "count" << Step::Player2Sent << countNextRound << Step::AwaitNumber << count << false << p2Receives << 1 << Verdict::Won;
        QTest::newRow("P2 next receive") << P2 << "start half recv pick count" << "recv" << Step::AwaitNumber << count << Step::Player2Picks << count << false << prompt << 2 << Verdict::Won;
        QTest::newRow("P2 failed, pick") << P2 << "start half tamper" << "pick" << Step::Failed << count << Step::Failed << count << false << prompt << 1 << Verdict::None;
    }
    // clang-format on

    // One press or pick from each state of the match.
    void transitions() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, action);
        QFETCH(Step, stepBefore);
        QFETCH(QString, captionBefore);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        QCOMPARE(w.match.step(), stepBefore);
        QCOMPARE(w.countButton->text(), captionBefore);
        const QString clipboardBefore = pairtest::clipboardText();

        duel->act(action);
        if (QTest::currentTestFailed())
            return;
        QTEST(w.match.step(), "stepAfter");
        QTEST(w.countButton->text(), "captionAfter");
        QTEST(w.countButton->isEnabled(), "enabledAfter");
        QTEST(pairtest::shownControls(w), "shownAfter");
        QTEST(w.match.state().game.roundNo, "roundAfter");
        QTEST(w.match.state().game.verdict, "verdictAfter");
        QCOMPARE(w.matchButton->text(), QStringLiteral(" конец "));
        QCOMPARE(w.match.role(), role);
        QVERIFY(!w.player1Button->isEnabled() && !w.player2Button->isEnabled());

        // A send puts the new number in the send box and on the clipboard.
        const bool sent =
            w.match.step() == Step::AwaitAnswer || w.match.step() == Step::Player2Sent;
        if (sent && stepBefore != w.match.step()) {
            QCOMPARE(w.sendBox()->text(), w.match.state().sentNumber);
            QCOMPARE(pairtest::clipboardText(), w.match.state().sentNumber);
            QVERIFY(!w.sendBox()->isEnabled());
            QVERIFY(QRegularExpression(QStringLiteral("^[123][0-9]{7}$"))
                        .match(matchtest::q(w.match.state().sentNumber))
                        .hasMatch());
            if (w.receiveBox()->isVisible())
                QCOMPARE(w.receiveBox()->text(), QString());
        } else {
            QCOMPARE(pairtest::clipboardText(), clipboardBefore);
        }
        if (action.startsWith(QLatin1String("pick"))) {
            QCOMPARE(pairtest::boardDigits(w), QStringLiteral("1"));
            w.invalidate(); // the digit stays through a repaint
            QCOMPARE(pairtest::boardDigits(w), QStringLiteral("1"));
        }
    }

    // clang-format off
    void failedDecode_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message"); // empty: either of the two
        QTest::addColumn<Step>("stepAfter");

        QTest::newRow("P2 tampered") << P2 << "start half" << "tamper" << "" << Step::Failed;
        QTest::newRow("P1 tampered") << P1 << "start half pick" << "tamper" << "" << Step::Failed;
        QTest::newRow("P2 own number back") << P2 << "start half recv pick count" << "own" << badChecksum << Step::Failed;
        QTest::newRow("P1 own number back") << P1 << "start half pick" << "own" << badChecksum << Step::Failed;
        QTest::newRow("P2 the key itself") << P2 << "start half" << "key" << notDecodable << Step::Failed;
        QTest::newRow("P1 the key itself") << P1 << "start half pick" << "key" << notDecodable << Step::Failed;
        QTest::newRow("P2 code in no column") << P2 << "start half" << "no-column" << notDecodable << Step::Failed;
        QTest::newRow("P1 code in no column") << P1 << "start half pick" << "no-column" << notDecodable << Step::Failed;
        // The hand-built format itself is sound: with a code from its column it decodes.
        QTest::newRow("P2 hand-built") << P2 << "start half" << "hand-built" << blanks(39) << Step::Player2Picks;
        QTest::newRow("P1 hand-built") << P1 << "start half pick" << "hand-built" << blanks(39) << Step::Player1Picks;
    }
    // clang-format on

    // A number that does not decode leaves the match in the failed state,
    // where nothing but ending the match leads on.
    void failedDecode() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(Step, stepAfter);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        const rules::GameState& game = w.match.state().game;
        const int roundBefore = game.roundNo;
        const Move move1Before = game.move1;
        const Move move2Before = game.move2;

        if (number == QLatin1String("tamper") || number == QLatin1String("own")) {
            duel->act(number);
        } else {
            const int key = duel->peer.key;
            const int tag = pair::senderTag(duel->peerRole());
            const int noise = 1;
            const std::string_view column = pair::moveColumns[pair::noiseClassOf(noise)];
            int code = column[duel->peerMove - 1] - '0';
            if (number == QLatin1String("no-column")) {
                code = 0;
                while (column.find(char('0' + code)) != std::string_view::npos)
                    ++code;
            }
            // The key itself is padded to the eight characters the box needs.
            const QString text = number == QLatin1String("key")
                                     ? QStringLiteral("%1").arg(key, 8, 10, QLatin1Char('0'))
                                     : pairtest::handBuiltNumber(noise, code, tag, key);
            pairtest::typeInto(w.receiveBox(), text);
            duel->press(w.receiveBox(), false);
        }
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(w.match.step(), stepAfter);
        QCOMPARE(game.roundNo, roundBefore + 1);
        if (message.isEmpty())
            QVERIFY2(w.errorLine->caption() == notDecodable ||
                         w.errorLine->caption() == badChecksum,
                     qPrintable(w.errorLine->caption()));
        else
            QCOMPARE(w.errorLine->caption(), message);
        if (stepAfter != Step::Failed) {
            QCOMPARE(role == P1 ? game.move2 : game.move1, Move(duel->peerMove));
            return;
        }
        QCOMPARE(game.move1, move1Before);
        QCOMPARE(game.move2, move2Before);
        QCOMPARE(game.verdict, Verdict::None);
        QVERIFY(!w.countButton->isEnabled());
        QCOMPARE(w.countButton->text(), count);
        QCOMPARE(w.matchButton->text(), QStringLiteral(" конец "));
        w.invalidate();
        QVERIFY(pairtest::showsVerdict(w, Verdict::None));

        // Every press and pick now leaves the match where it is. Player 1
        // still sees both boxes, so picks are ignored; Player 2's picks draw
        // their digit and store the move, and nothing else happens.
        QStringList expected = snapshot(w);
        QTest::mouseClick(w.countButton, Qt::LeftButton);
        if (w.receiveBox()->isVisible()) {
            pairtest::typeInto(w.receiveBox(), duel->peerNumber());
            QTest::keyClick(w.receiveBox(), Qt::Key_Return);
            QTest::mouseClick(w.countButton, Qt::LeftButton);
            expected =
                withLine(expected, QStringLiteral("receiveBox"),
                         QStringLiteral("receiveBox [%1] enabled").arg(w.receiveBox()->text()));
            expected = withLine(expected, QStringLiteral("countButton"),
                                QStringLiteral("countButton [ подсчет ] enabled"));
        }
        tryEveryPick(w);
        if (role == P2) {
            expected = withLine(expected, QStringLiteral("pick"), QStringLiteral("pick 3"));
            expected = withLine(expected, QStringLiteral("moves"),
                                QStringLiteral("moves %1 3").arg(rules::digitOf(game.move1)));
            QCOMPARE(pairtest::boardDigits(w), QStringLiteral("3"));
        }
        QCOMPARE(snapshot(w), expected);
    }

    // clang-format off
    void enableRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("replacedBy"); // set by the program; null for none
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("errors");
        QTest::newRow("1101") << "1101" << QString() << true << 0;
        QTest::newRow("1100") << "1100" << QString() << true << 0;
        QTest::newRow("1000") << "1000" << QString() << true << 0;
        QTest::newRow("0999") << "0999" << QString() << true << 0;
        QTest::newRow("three digits") << "999" << QString() << false << 0;
        QTest::newRow("5000 then 1000") << "5000" << "1000" << true << 0;
        QTest::newRow("5000 then 500") << "5000" << "500" << false << 0;
        QTest::newRow("5000 then 500 and a blank") << "5000" << "500 " << false << 0;
        QTest::newRow("unreadable") << "12a4" << QString() << false << 1;
    }
    // clang-format on

    // The count button of the key exchange wakes for what Enter takes in
    // classic play: four characters with no blanks at the ends.
    void enableRules() {
        QFETCH(QString, typed);
        QFETCH(QString, replacedBy);
        QFETCH(int, errors);
        Duel duel(P1);
        duel.start();
        QVERIFY(!duel.window.countButton->isEnabled());
        QTest::keyClicks(duel.window.peerHalfBox(), typed);
        if (!replacedBy.isNull())
            pairtest::paste(duel.window.peerHalfBox(), replacedBy);
        QTEST(duel.window.countButton->isEnabled(), "enabled");
        expectedErrorBoxes = errors;
        QCOMPARE(duel.window.match.step(), Step::KeyExchange);
    }

    // clang-format off
    void lengthRules_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text"); // null: the box as the match filled it
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<bool>("enabled");
        const QString p1Sent = QStringLiteral("start half pick");
        QTest::newRow("receive box, 7") << P1 << p1Sent << "receiveBox" << "1234567" << 0 << false;
        QTest::newRow("receive box, 8") << P1 << p1Sent << "receiveBox" << "12345678" << 0 << true;
        QTest::newRow("receive box, 8 with blanks") << P1 << p1Sent << "receiveBox" << "   45678" << 0 << true;
        QTest::newRow("receive box, 8 then 7") << P1 << p1Sent << "receiveBox" << "12345678" << 1 << false;
        QTest::newRow("send box, 7") << P1 << p1Sent << "sendBox" << "1234567" << 0 << false;
        // The count button follows the match, not the text of the program's
        // own box: eight characters there wake it where no answer is awaited.
        QTest::newRow("send box, 8") << P2 << "start half recv pick" << "sendBox" << QString() << 0 << true;
        QTest::newRow("send box, 8 while an answer is awaited") << P1 << p1Sent << "sendBox" << "12345678" << 0 << false;
    }
    // clang-format on

    // The count button wakes when the receive box holds eight characters, or
    // when the send box shows a number and nothing is awaited.
    void lengthRules() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, backspaces);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        const Step before = w.match.step();
        if (!text.isNull())
            QVERIFY(!w.countButton->isEnabled());
        if (box == QLatin1String("sendBox")) {
            if (!text.isNull())
                w.sendBox()->setText(text); // the program's own box
            QCOMPARE(w.sendBox()->text().size(), text.isNull() ? 8 : text.size());
        } else {
            QTest::keyClicks(w.receiveBox(), text);
            for (int i = 0; i < backspaces; ++i)
                QTest::keyClick(w.receiveBox(), Qt::Key_Backspace);
        }
        QTEST(w.countButton->isEnabled(), "enabled");
        QCOMPARE(w.match.step(), before);
    }

    // clang-format off
    void enterRules_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Step>("stepAfter");
        QTest::newRow("half worth 1000") << P1 << "start" << "peerHalfBox" << "1000" << Step::Player1Picks;
        QTest::newRow("P2 half worth 1000") << P2 << "start" << "peerHalfBox" << "1000" << Step::AwaitNumber;
        QTest::newRow("half of three digits") << P1 << "start" << "peerHalfBox" << " 999" << Step::KeyExchange;
        QTest::newRow("seven digits") << P1 << "start half pick" << "receiveBox" << " 1234567" << Step::AwaitAnswer;
        QTest::newRow("P2 seven digits") << P2 << "start half" << "receiveBox" << "1234567 " << Step::AwaitNumber;
        QTest::newRow("send box, receive box hidden") << P2 << "start half recv pick" << "sendBox" << "" << Step::AwaitNumber;
        QTest::newRow("send box, receive box shown") << P1 << "start half pick" << "sendBox" << "" << Step::AwaitAnswer;
    }
    // clang-format on

    // Enter counts when the box holds enough characters, whatever the count
    // button's state.
    void enterRules() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(Step, stepAfter);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        const Step stepBefore = w.match.step();
        if (box == QLatin1String("sendBox")) {
            // The send box is disabled whenever it is shown, so no key
            // reaches it; its key handler is what Enter there would run.
            QVERIFY(!w.sendBox()->isEnabled());
            const QStringList before = snapshot(w);
            w.sendBox()->onKeyDown(toolkit::vk::Return);
            if (stepAfter == stepBefore)
                QCOMPARE(snapshot(w), before);
        } else {
            toolkit::Edit* edit =
                box == QLatin1String("peerHalfBox") ? w.peerHalfBox() : w.receiveBox();
            QTest::keyClicks(edit, typed);
            // The count button wakes for the half exactly when Enter takes it.
            if (edit == w.peerHalfBox())
                QCOMPARE(w.countButton->isEnabled(), stepAfter != stepBefore);
            const QStringList before = snapshot(w);
            QTest::keyClick(edit, Qt::Key_Return);
            if (stepAfter == stepBefore)
                QCOMPARE(snapshot(w), before);
        }
        QCOMPARE(w.match.step(), stepAfter);
    }

    void halfByButton_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<Step>("stepAfter");
        QTest::newRow("Player 1") << P1 << Step::Player1Picks;
        QTest::newRow("Player 2") << P2 << Step::AwaitNumber;
    }

    // A half from 1000 to 1100, which a classic copy draws, is taken by a
    // click on the count button alone, as a phone's digit keyboard with no
    // Enter key leaves it; the key is the one the other copy makes.
    void halfByButton() {
        QFETCH(Role, role);
        Duel duel(role);
        duel.start();
        pair::PairWindow& w = duel.window;
        duel.peer.ownHalf = 1050;
        duel.peer.peerHalf = toolkit::strToInt(w.ownHalfBox()->text());
        duel.peer.combineKey(duel.peerRole());
        QTest::keyClicks(w.peerHalfBox(), QStringLiteral("1050"));
        QVERIFY(w.countButton->isEnabled());
        QTest::mouseClick(w.countButton, Qt::LeftButton);
        QTEST(w.match.step(), "stepAfter");
        QCOMPARE(w.match.state().key, duel.peer.key);
        QVERIFY(!w.peerHalfBox()->isVisible());
    }

    // An unreadable half is refused with an error box and the key exchange
    // stays open; a readable one then starts the match.
    void unreadableHalf() {
        const auto duel =
            pairtest::playedDuel(P1, QStringLiteral("start half pick recv end start"));
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        QCOMPARE(w.match.state().game.roundNo, 1);

        QTest::keyClicks(w.peerHalfBox(), QStringLiteral("12a4"));
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY(!w.countButton->isEnabled());
        QTest::keyClick(w.peerHalfBox(), Qt::Key_Return);
        expectedErrorBoxes = 2;
        QCOMPARE(errors.texts.size(), 2);
        for (const QString& text : errors.texts)
            QVERIFY2(text.contains(QLatin1String("12a4")), qPrintable(text));
        QCOMPARE(w.match.step(), Step::KeyExchange);
        QCOMPARE(w.match.state().game.roundNo, 1);
        QCOMPARE(pairtest::shownControls(w),
                 QStringLiteral("clipboardNoteLabel takeHalfLabel sendHalfLabel ownHalfBox "
                                "peerHalfBox"));

        duel->act(QStringLiteral("half-enter"));
        QCOMPARE(w.match.step(), Step::Player1Picks);
        QCOMPARE(w.match.state().game.roundNo, 0);
        duel->run(QStringLiteral("pick recv"));
        QCOMPARE(w.match.step(), Step::Player1Picks);
        QCOMPARE(w.match.state().game.verdict, Verdict::Won);
    }

    // clang-format off
    void inputError_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Step>("stepAfterCorrection");
        QTest::newRow("P1 letter") << P1 << "start half pick" << "1234a678" << Step::Player1Picks;
        QTest::newRow("P1 sign") << P1 << "start half pick" << "-1234567" << Step::Player1Picks;
        QTest::newRow("P1 blanks only") << P1 << "start half pick" << blanks(8) << Step::Player1Picks;
        QTest::newRow("P2 letter") << P2 << "start half" << "1234a678" << Step::Player2Picks;
        QTest::newRow("P2 blank inside") << P2 << "start half" << "1234 678" << Step::Player2Picks;
        QTest::newRow("P2 blanks only") << P2 << "start half" << blanks(8) << Step::Player2Picks;
    }
    // clang-format on

    // A received text with anything but digits, or with nothing, is an input
    // error that changes nothing else; the corrected text goes through.
    void inputError() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, text);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        QTest::keyClicks(w.receiveBox(), text);
        const QStringList before = snapshot(w);
        duel->press(w.receiveBox(), false);
        QCOMPARE(w.errorLine->caption(), inputErrorText);
        QCOMPARE(snapshot(w), withLine(before, QStringLiteral("errorLine"),
                                       QStringLiteral("errorLine [%1]").arg(inputErrorText)));

        duel->act(QStringLiteral("recv"));
        QTEST(w.match.step(), "stepAfterCorrection");
        QCOMPARE(w.errorLine->caption(), blanks(39));
        QCOMPARE(w.match.state().game.roundNo, 1);
    }

    // clang-format off
    void endMatch_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Step>("stepBefore");
        QTest::newRow("P1 key exchange") << P1 << "start" << Step::KeyExchange;
        QTest::newRow("P1 picks") << P1 << "start half pick recv" << Step::Player1Picks;
        QTest::newRow("P1 awaits the answer") << P1 << "start half pick" << Step::AwaitAnswer;
        QTest::newRow("P1 failed") << P1 << "start half pick tamper" << Step::Failed;
        QTest::newRow("P2 key exchange") << P2 << "start" << Step::KeyExchange;
        QTest::newRow("P2 awaits the number") << P2 << "start half recv pick count" << Step::AwaitNumber;
        QTest::newRow("P2 picks") << P2 << "start half recv" << Step::Player2Picks;
        QTest::newRow("P2 has sent") << P2 << "start half recv pick" << Step::Player2Sent;
        QTest::newRow("P2 failed") << P2 << "start half tamper" << Step::Failed;
    }
    // clang-format on

    // " конец " in any state ends the match and leaves the boxes as they are;
    // the next " новая " clears them and draws a fresh half.
    void endMatch() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        const rules::GameState& game = w.match.state().game;
        QTEST(w.match.step(), "stepBefore");
        // What ending a match does not touch: the texts of every label and box,
        // the score, the numbers.
        const auto kept = [](const QStringList& lines) {
            return lines.filter(
                QRegularExpression(QStringLiteral("^(\\w+Label|errorLine|sendBox|receiveBox|"
                                                  "ownHalfBox|peerHalfBox|wins|moves|roundNo|"
                                                  "outNumber|clipboard) ")));
        };
        const QStringList before = kept(snapshot(w));
        const Verdict verdictBefore = game.verdict;
        QString stillShown = pairtest::shownControls(w);
        stillShown.remove(QRegularExpression(QStringLiteral("\\bsendHalfLabel\\b ?")));

        QTest::mouseClick(w.matchButton, Qt::LeftButton);
        QCOMPARE(w.matchButton->text(), QStringLiteral(" новая "));
        QVERIFY(w.player1Button->isEnabled() && w.player2Button->isEnabled());
        QCOMPARE(w.match.role(), Role::None);
        QCOMPARE(w.match.step(), Step::Idle);
        QCOMPARE(game.pick, Move::None);
        QCOMPARE(game.verdict, Verdict::None);
        QCOMPARE(pairtest::boardDigits(w), QString());
        QVERIFY(!w.countButton->isEnabled());
        QCOMPARE(pairtest::shownControls(w), stillShown.trimmed());
        QCOMPARE(kept(snapshot(w)), before);
        // The last verdict picture stays until the window is next repainted.
        QVERIFY(pairtest::showsVerdict(w, verdictBefore));
        w.invalidate();
        QVERIFY(pairtest::showsVerdict(w, Verdict::None));
        QCOMPARE(pairtest::boardDigits(w), QString());

        QGuiApplication::clipboard()->setText(QStringLiteral("-"));
        QTest::mouseClick(w.matchButton, Qt::LeftButton);
        QCOMPARE(w.matchButton->text(), QStringLiteral(" конец "));
        QCOMPARE(w.match.role(), role);
        QCOMPARE(w.match.step(), Step::KeyExchange);
        QCOMPARE(pairtest::shownControls(w),
                 QStringLiteral("clipboardNoteLabel takeHalfLabel sendHalfLabel ownHalfBox "
                                "peerHalfBox"));
        QCOMPARE(w.sendBox()->text(), QString());
        QCOMPARE(w.receiveBox()->text(), QString());
        QCOMPARE(w.peerHalfBox()->text(), QString());
        QCOMPARE(w.errorLine->caption(), QString());
        QVERIFY(QRegularExpression(QStringLiteral("^[1-9][0-9]{3}$"))
                    .match(w.ownHalfBox()->text())
                    .hasMatch());
        QCOMPARE(pairtest::clipboardText(), w.ownHalfBox()->text());
        QCOMPARE(game.move1, Move::None);
        QCOMPARE(game.move2, Move::None);
        // The new match counts from nothing once the halves are swapped.
        duel->act(QStringLiteral("half"));
        QCOMPARE(game.wins1 + game.wins2, 0);
        QCOMPARE(w.player1ScoreLabel->caption(), pairtest::scoreLine("Игрок1 : ", 0, 0));
        QCOMPARE(w.player2ScoreLabel->caption(), pairtest::scoreLine("Игрок2 : ", 0, 0));
    }

    // clang-format off
    void tabOrder_data() {
        QTest::addColumn<QString>("path");  // of pairtest::Duel, before the boxes are asked for
        QTest::addColumn<QString>("asked"); // the boxes asked for, in this order
        QTest::newRow("in order") << "" << "sendBox receiveBox ownHalfBox peerHalfBox";
        QTest::newRow("backwards") << "" << "peerHalfBox ownHalfBox receiveBox sendBox";
        QTest::newRow("scrambled") << "" << "receiveBox peerHalfBox sendBox ownHalfBox";
        QTest::newRow("as a match shows them") << "start half pick" << "";
    }
    // clang-format on

    // Tab goes round the controls in a fixed order: the buttons, the choices,
    // then the edit boxes, whichever box was made first.
    void tabOrder() {
        QFETCH(QString, path);
        QFETCH(QString, asked);
        const auto duel = pairtest::playedDuel(P1, path);
        if (!duel)
            return;
        pair::PairWindow& w = duel->window;
        const QList<std::pair<QString, toolkit::Edit* (pair::PairWindow::*)()>> boxes{
            {"sendBox", &pair::PairWindow::sendBox},
            {"receiveBox", &pair::PairWindow::receiveBox},
            {"ownHalfBox", &pair::PairWindow::ownHalfBox},
            {"peerHalfBox", &pair::PairWindow::peerHalfBox}};
        for (const QString& name : asked.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            for (const auto& [n, box] : boxes)
                if (n == name)
                    (w.*box)();
        QList<std::pair<QString, QWidget*>> named{
            {"matchButton", w.matchButton},     {"countButton", w.countButton},
            {"helpButton", w.helpButton},       {"player1Button", w.player1Button},
            {"player2Button", w.player2Button}, {"fairPlayBox", w.fairPlayBox}};
        for (const auto& [name, box] : boxes)
            named.append({name, (w.*box)()});
        QStringList order;
        QWidget* at = w.matchButton;
        do {
            if (at->focusPolicy() & Qt::TabFocus) {
                QString name = QString::fromLatin1(at->metaObject()->className());
                for (const auto& [n, widget] : named)
                    if (widget == at)
                        name = n;
                order << name;
            }
            at = at->nextInFocusChain();
        } while (at != w.matchButton);
        QCOMPARE(order.join(QLatin1Char(' ')),
                 QStringLiteral("matchButton countButton helpButton player1Button player2Button "
                                "fairPlayBox sendBox receiveBox ownHalfBox peerHalfBox"));
    }

    // A box the window has not shown is not made: the window opens with none,
    // and the key exchange makes the two half boxes only. A box asked for is
    // made as the match has it, here hidden.
    void boxesMadeWhenShown() {
        Duel duel(P1);
        pair::PairWindow& w = duel.window;
        QCOMPARE(w.findChildren<QLineEdit*>().size(), 0);
        duel.run(QStringLiteral("start"));
        QCOMPARE(w.findChildren<QLineEdit*>().size(), 2);
        QVERIFY(!w.sendBox()->isVisibleTo(&w) && !w.receiveBox()->isVisibleTo(&w));
        QCOMPARE(w.findChildren<QLineEdit*>().size(), 4);
        QCOMPARE(shownBoxes(w), QStringLiteral("ownHalfBox peerHalfBox"));
    }

    // On the key-exchange screen every prompt and note stays clear of the
    // boxes beside it, for both roles.
    void keyExchangeLayout() {
        for (const Role role : {P1, P2}) {
            Duel duel(role);
            duel.run(QStringLiteral("start"));
            pair::PairWindow& w = duel.window;
            for (const auto& [label, box] : {std::pair<const toolkit::Label*, const QWidget*>{
                                                 w.clipboardNoteLabel, w.ownHalfBox()},
                                             {w.sendHalfLabel, w.ownHalfBox()},
                                             {w.takeHalfLabel, w.peerHalfBox()}}) {
                QVERIFY(label->isVisible() && box->isVisible());
                QVERIFY2(
                    !label->geometry().intersects(box->geometry()),
                    qPrintable(QStringLiteral("\"%1\" runs under a box").arg(label->caption())));
            }
        }
    }

    // The send box and the own-half box are disabled while they show a number,
    // and the number stays black on white on the screen.
    void disabledBoxesStayReadable() {
        for (const auto& [path, boxName] :
             {std::pair{"start", "ownHalfBox"}, {"start half pick", "sendBox"}}) {
            const auto duel = pairtest::playedDuel(P1, QString::fromLatin1(path));
            if (!duel)
                return;
            toolkit::Edit* box = QLatin1String(boxName) == QLatin1String("sendBox")
                                     ? duel->window.sendBox()
                                     : duel->window.ownHalfBox();
            QVERIFY(box->isVisible() && !box->isEnabled() && !box->text().isEmpty());
            const QImage shown = box->grab().toImage();
            int white = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    white += (shown.pixel(x, y) & 0xffffffu) == 0xffffffu ? 1 : 0;
            QVERIFY2(white > shown.width() * shown.height() / 2,
                     qPrintable(QStringLiteral("%1: %2 white pixels").arg(boxName).arg(white)));
            QVERIFY2(support::darkestGrey(*box) < 40,
                     qPrintable(QStringLiteral("%1: darkest grey %2")
                                    .arg(boxName)
                                    .arg(support::darkestGrey(*box))));
        }
    }

    // During a match the role buttons are locked, and their text stays dark
    // enough to read which side this copy plays.
    void lockedRolesStayReadable() {
        Duel duel(P2);
        duel.run(QStringLiteral("start"));
        for (QRadioButton* radio : {duel.window.player1Button, duel.window.player2Button}) {
            QVERIFY(!radio->isEnabled());
            // The caption, right of the round indicator.
            const QRect caption = radio->rect().adjusted(radio->height(), 0, 0, 0);
            QVERIFY2(support::darkestGrey(*radio, caption) <= 0x58,
                     qPrintable(QString::number(support::darkestGrey(*radio, caption))));
        }
    }

    // A NUL character pasted into the half box is part of the conversion
    // error's message, with everything after it.
    void nulPastedIntoHalfBox() {
        Duel duel(P1);
        duel.run(QStringLiteral("start"));
        const QString pasted = QStringLiteral("12") + QChar(0) + QStringLiteral("3");
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(duel.window.peerHalfBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(duel.window.peerHalfBox()->text(), pasted);
        expectedErrorBoxes = 1;
        QCOMPARE(errors.texts,
                 QStringList{"'" + pasted + QStringLiteral("' is not a valid integer value.")});
        QVERIFY(!duel.window.countButton->isEnabled());
    }

    // Esc ends the program also while an edit box has the focus.
    void escInEditBoxes() {
        Duel duel(P2);
        duel.run(QStringLiteral("start"));
        QTest::keyClick(duel.window.peerHalfBox(), Qt::Key_Escape);
        QCOMPARE(ends.count, 1);
        duel.run(QStringLiteral("half"));
        QVERIFY(duel.window.receiveBox()->isVisible());
        QTest::keyClick(duel.window.receiveBox(), Qt::Key_Escape);
        QCOMPARE(ends.count, 2);
        QCOMPARE(duel.window.match.step(), Step::AwaitNumber);
    }

    // A received number of more digits than a move number has (the receive
    // box, eight characters long, never passes one) is a slip of the finger:
    // the input error, and the box stays open.
    void tooManyDigitsIsASlip() {
        Duel duel(P2);
        duel.run(QStringLiteral("start half"));
        pair::PairWindow& w = duel.window;
        w.receiveBox()->setMaxLength(11);
        pairtest::typeInto(w.receiveBox(), QStringLiteral("99999999999"));
        QTest::keyClick(w.receiveBox(), Qt::Key_Return);
        QCOMPARE(w.match.step(), Step::AwaitNumber);
        QCOMPARE(w.errorLine->caption(), pair::text::inputError);
        QVERIFY(w.receiveBox()->isVisible());
    }

    // The help text lists whole in its window, clear of the close button.
    void helpTextFits() { QVERIFY(support::helpTextFits(pair::design::help)); }

    // clang-format off
    void helpButton_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::newRow("no match") << P1 << "";
        QTest::newRow("P1 number sent") << P1 << "start half pick";
        QTest::newRow("P2 move wanted") << P2 << "start half recv";
    }
    // clang-format on

    // "помощь" shows the help window modally and leaves the match as it was.
    void helpButton() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        shared::HelpWindow help(pair::design::help);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        duel->window.setHelpWindow(&help);
        const QStringList before = snapshot(duel->window);
        // Closes the help window once it shows; the press below returns only then.
        bool shownModally = false;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, &help, [&] {
            if (!help.isVisible())
                return;
            closer.stop();
            shownModally = QApplication::activeModalWidget() == &help;
            QTest::mouseClick(help.closeButton, Qt::LeftButton);
        });
        closer.start();
        QTest::mouseClick(duel->window.helpButton, Qt::LeftButton);
        QVERIFY(shownModally);
        QVERIFY(!help.isVisible());
        QCOMPARE(snapshot(duel->window), before);
    }

    // clang-format off
    void texts_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color"); // invalid: not checked

        const QColor red(0xFF, 0, 0), green(0, 0x80, 0), none;
        const QString player1Zero = QStringLiteral("Игрок1 : 0") + blanks(9);
        const QString player2Zero = QStringLiteral("Игрок2 : 0") + blanks(9);
        QTest::newRow("P1 send half") << P1 << "start" << "sendHalfLabel" << "вышлите Игроку2 это число:" << green;
        QTest::newRow("P1 take half") << P1 << "start" << "takeHalfLabel" << "примите число от Игрока2:" << green;
        QTest::newRow("P1 half note") << P1 << "start" << "clipboardNoteLabel" << "это число уже в буфере клавиатуры (Ctrl-V)." << none;
        QTest::newRow("P2 send half") << P2 << "start" << "sendHalfLabel" << "вышлите Игроку1 это число:" << green;
        QTest::newRow("P2 take half") << P2 << "start" << "takeHalfLabel" << "примите число от Игрока1:" << green;
        QTest::newRow("P1 pick prompt") << P1 << "start half" << "promptLabel" << "      Игрок 1, выбирайте 1, 2 или 3. " << red;
        QTest::newRow("P1 zero score 1") << P1 << "start half" << "player1ScoreLabel" << player1Zero << none;
        QTest::newRow("P1 zero score 2") << P1 << "start half" << "player2ScoreLabel" << player2Zero << none;
        QTest::newRow("P1 send prompt") << P1 << "start half pick" << "promptLabel" << "высылайте число: " << red;
        QTest::newRow("P1 number note") << P1 << "start half pick" << "clipboardNoteLabel" << "  это число уже в буфере клавиатуры  (Ctrl-V)." << none;
        QTest::newRow("P1 receive caption") << P1 << "start half pick" << "receiveLabel" << "   полученное число:" << red;
        QTest::newRow("P1 score 1") << P1 << "start half pick recv" << "player1ScoreLabel" << QStringLiteral("Игрок1 : 1") + blanks(8) + QStringLiteral("КАМЕНЬ") + blanks(4) << none;
        QTest::newRow("P1 score 2") << P1 << "start half pick recv" << "player2ScoreLabel" << QStringLiteral("Игрок2 : 0") + blanks(8) + QStringLiteral("НОЖНИЦЫ") + blanks(3) << none;
        QTest::newRow("P1 round counter") << P1 << "start half pick recv" << "roundLabel" << "1" << QColor(0, 0, 0x80);
        QTest::newRow("P2 zero score") << P2 << "start half" << "player2ScoreLabel" << player2Zero << none;
        QTest::newRow("P2 receive caption") << P2 << "start half" << "receiveLabel" << "   полученное число:" << red;
        QTest::newRow("P2 pick prompt") << P2 << "start half recv" << "promptLabel" << "       Игрок 2, выбирайте 1, 2 или 3. " << red;
        QTest::newRow("P2 score kept until the count") << P2 << "start half recv" << "player1ScoreLabel" << player1Zero << none;
        QTest::newRow("P2 round counter kept") << P2 << "start half recv" << "roundLabel" << "0" << none;
        QTest::newRow("P2 send prompt") << P2 << "start half recv pick" << "promptLabel" << "высылайте число: " << red;
        QTest::newRow("P2 score 1") << P2 << "start half recv pick count" << "player1ScoreLabel" << QStringLiteral("Игрок1 : 0") + blanks(8) + QStringLiteral("НОЖНИЦЫ") + blanks(3) << none;
        QTest::newRow("P2 score 2") << P2 << "start half recv pick count" << "player2ScoreLabel" << QStringLiteral("Игрок2 : 1") + blanks(8) + QStringLiteral("КАМЕНЬ") + blanks(4) << none;
        QTest::newRow("P2 round counter") << P2 << "start half recv pick count" << "roundLabel" << "1" << none;
        QTest::newRow("error line colour") << P2 << "start half tamper" << "errorLine" << "" << QColor(0, 0, 0x80);
    }
    // clang-format on

    // The prompts, notes and score lines, blanks included, and their colours.
    void texts() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        toolkit::Label* shown = labelNamed(duel->window, label);
        QVERIFY(shown);
        if (!text.isEmpty()) {
            QVERIFY(shown->isVisible());
            QCOMPARE(shown->caption(), text);
        }
        if (color.isValid())
            QCOMPARE(shown->palette().color(QPalette::WindowText), color);
    }

    // clang-format off
    void drawnInRed_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("label");
        QTest::newRow("P1 pick prompt") << P1 << "start half" << "promptLabel";
        QTest::newRow("P1 send prompt") << P1 << "start half pick" << "promptLabel";
        QTest::newRow("P1 receive caption") << P1 << "start half pick" << "receiveLabel";
        QTest::newRow("P2 receive caption") << P2 << "start half" << "receiveLabel";
        QTest::newRow("P2 pick prompt") << P2 << "start half recv" << "promptLabel";
        QTest::newRow("P2 send prompt") << P2 << "start half recv pick" << "promptLabel";
    }
    // clang-format on

    // The prompt and the receive box's caption are drawn in the design's red:
    // the palette says so, and the screen shows red letters.
    void drawnInRed() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, label);
        const auto duel = pairtest::playedDuel(role, path);
        if (!duel)
            return;
        toolkit::Label* shown = labelNamed(duel->window, label);
        QVERIFY(shown && shown->isVisible() && !shown->caption().trimmed().isEmpty());
        QCOMPARE(shown->palette().color(QPalette::WindowText), pair::design::red);
        const int red = redPixels(*shown);
        QVERIFY2(red >= 20, qPrintable(QStringLiteral("%1 red pixels").arg(red)));
    }

    // clang-format off
    void busyLocksEveryInput_data() {
        QTest::addColumn<Role>("role"); // Player 1 commits, Player 2 checks the opening
        QTest::addColumn<bool>("fails");
        QTest::newRow("commitment") << P1 << false;
        QTest::newRow("commitment fails") << P1 << true;
        QTest::newRow("opening check") << P2 << false;
        QTest::newRow("opening check fails") << P2 << true;
    }
    // clang-format on

    // While a hash runs every input of the window is locked: the count, match
    // and help buttons, the half and receive boxes, the picks. After the hash
    // all are unlocked again, whether it succeeded or failed; a failed hash
    // shows one error box and ends the match, and the window goes on.
    void busyLocksEveryInput() {
        QFETCH(Role, role);
        QFETCH(bool, fails);
        expectedErrorBoxes = fails ? 1 : 0;
        ShownWindow shown;
        pair::PairWindow& w = shown.window;
        matchtest::Copy other;
        startAgainst(w, other, role, Play::Fair);
        if (QTest::currentTestFailed())
            return;
        if (role == P1) {
            if (fails)
                w.match.hashCost = {1, 1}; // a memory libsodium refuses
            QTest::keyClick(&w, Qt::Key_2);
            QCOMPARE(w.match.step(), Step::Committing);
        } else {
            other.pick(1);
            enter(w.receiveBox(), other.clipboard);
            QTest::keyClick(&w, Qt::Key_2);
            QCOMPARE(w.match.step(), Step::AwaitOpening);
            other.type(pairtest::clipboardText());
            other.pressCount();
            QCOMPARE(other.match.step(), Step::OpeningSent);
            if (fails)
                w.match.hashCost = {1, 1};
            enter(w.receiveBox(), other.clipboard);
            QCOMPARE(w.match.step(), Step::CheckingOpening);
        }

        // No event has been taken since the hash started: its result waits.
        QVERIFY(w.match.busy());
        // The prompt says the copy is working; the message line is clear.
        QCOMPARE(w.promptLabel->caption(), pair::text::working);
        QVERIFY(w.promptLabel->isVisible());
        QCOMPARE(w.errorLine->caption().trimmed(), QString());
        QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
        for (const auto& [name, widget] :
             {std::pair<const char*, QWidget*>{"count button", w.countButton},
              {"match button", w.matchButton},
              {"help button", w.helpButton},
              {"receive box", w.receiveBox()},
              {"half box", w.peerHalfBox()},
              {"Player 1 button", w.player1Button},
              {"Player 2 button", w.player2Button},
              {"fair-play box", w.fairPlayBox}})
            QVERIFY2(!widget->isEnabled(), name);
        const QString digits = pairtest::boardDigits(w);
        const QStringList before = snapshot(w);
        QTest::mouseClick(w.countButton, Qt::LeftButton);
        QTest::mouseClick(w.matchButton, Qt::LeftButton);
        QTest::mouseClick(w.helpButton, Qt::LeftButton);
        QTest::keyClicks(w.receiveBox(), QStringLiteral("1234"));
        QTest::keyClick(w.receiveBox(), Qt::Key_Return);
        QTest::keyClicks(w.peerHalfBox(), QStringLiteral("0123"));
        QTest::keyClick(w.peerHalfBox(), Qt::Key_Return);
        tryEveryPick(w);
        QCOMPARE(snapshot(w), before);
        QCOMPARE(pairtest::boardDigits(w), digits);

        QVERIFY(pairtest::settled(w));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        for (QWidget* widget :
             {static_cast<QWidget*>(w.matchButton), static_cast<QWidget*>(w.helpButton),
              static_cast<QWidget*>(w.receiveBox()), static_cast<QWidget*>(w.peerHalfBox())})
            QVERIFY2(widget->isEnabled(), widget->metaObject()->className());
        QCOMPARE(w.matchButton->text(), pair::text::endMatch);
        if (fails) {
            QCOMPARE(errors.texts.size(), 1);
            QCOMPARE(w.match.step(), Step::Failed);
            QVERIFY(!w.countButton->isEnabled());
            // The window goes on: the match ends, and a new one starts.
            QTest::mouseClick(w.matchButton, Qt::LeftButton);
            QCOMPARE(w.match.step(), Step::Idle);
            QCOMPARE(w.matchButton->text(), pair::text::newMatch);
            QVERIFY(w.player1Button->isEnabled() && w.player2Button->isEnabled() &&
                    w.fairPlayBox->isEnabled());
            QTest::mouseClick(w.matchButton, Qt::LeftButton);
            QCOMPARE(w.match.step(), Step::KeyExchange);
            QCOMPARE(w.matchButton->text(), pair::text::endMatch);
            QVERIFY(pair::fair::isFairHalf(w.ownHalfBox()->text().toStdString()));
            QCOMPARE(pairtest::clipboardText(), w.ownHalfBox()->text());
            return;
        }
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(w.match.step(), role == P1 ? Step::AwaitAnswer : Step::AwaitNumber);
        QCOMPARE(w.errorLine->caption(), pair::text::blankMessage);
        // The count button follows its rule again: a whole number wakes it.
        QVERIFY(!w.countButton->isEnabled());
        QTest::keyClicks(w.receiveBox(), role == P1 ? QStringLiteral("12345678")
                                                    : QStringLiteral("1234 5678 9012 3456"));
        QVERIFY(w.countButton->isEnabled());
        if (role == P2)
            QCOMPARE(w.player1ScoreLabel->caption(), pairtest::scoreLine("Игрок1 : ", 1, 1));
    }

    // clang-format off
    void closeDuringHash_data() {
        QTest::addColumn<Role>("role");
        QTest::newRow("Player 1's commitment") << P1;
        QTest::newRow("Player 2's check of the opening") << P2;
    }
    // clang-format on

    // Closing the window while a hash of the protocol's cost runs: the close
    // returns at once, the hash's thread ends afterwards with nothing to tell,
    // and no error box appears. "At once" is judged against the hash itself,
    // which a busy machine slows as much as the close: the close returns
    // while the hash still runs, in well under half of the hash's time.
    void closeDuringHash() {
        QFETCH(Role, role);
        support::DataDir dir;
        auto w = std::make_unique<pair::PairWindow>();
        QCOMPARE(w->match.hashCost.memoryBytes, pair::fair::protocolCost.memoryBytes);
        QCOMPARE(w->match.hashCost.operations, pair::fair::protocolCost.operations);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        (role == P1 ? w->player1Button : w->player2Button)->setChecked(true);
        w->fairPlayBox->setChecked(true);
        QTest::mouseClick(w->matchButton, Qt::LeftButton);
        // Any fair half will do, and any commitment and opening of the right
        // form with their check digits (those of docs/fair-play.md): the hash
        // runs whether or not they fit each other.
        enter(w->peerHalfBox(), QStringLiteral("0421"));
        if (role == P1) {
            QTest::keyClick(w.get(), Qt::Key_3);
            QCOMPARE(w->match.step(), Step::Committing);
        } else {
            enter(w->receiveBox(), QStringLiteral("9211 9222 3189 0000"));
            QTest::keyClick(w.get(), Qt::Key_3);
            enter(w->receiveBox(), QStringLiteral("3314 1592 6535 8975"));
            QCOMPARE(w->match.step(), Step::CheckingOpening);
        }
        QElapsedTimer sinceHash;
        sinceHash.start();
        QVERIFY(pair::HashRunner::running() > 0);

        QElapsedTimer timer;
        timer.start();
        w.reset();
        const qint64 closing = timer.elapsed();
        QVERIFY2(pair::HashRunner::running() > 0, "the hash ended before the window closed");

        QVERIFY(QTest::qWaitFor([] { return pair::HashRunner::running() == 0; }, 120000));
        const qint64 hashing = sinceHash.elapsed();
        QVERIFY2(closing * 2 < hashing,
                 qPrintable(QStringLiteral("closing took %1 ms of the hash's %2 ms")
                                .arg(closing)
                                .arg(hashing)));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(errors.texts, QStringList());
    }

    // clang-format off
    void boxDesigns_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<bool>("fairFirst");
        QTest::newRow("P1 classic after fair") << P1 << true;
        QTest::newRow("P1 fair after classic") << P1 << false;
        QTest::newRow("P2 classic after fair") << P2 << true;
        QTest::newRow("P2 fair after classic") << P2 << false;
    }
    // clang-format on

    // Each match has the send and receive boxes of its way of play, whatever
    // the match before had: in fair play Player 1's send box and Player 2's
    // receive box take the 16-digit numbers in groups, and the other boxes
    // stay the classic eight-digit ones.
    void boxDesigns() {
        QFETCH(Role, role);
        QFETCH(bool, fairFirst);
        ShownWindow shown;
        pair::PairWindow& w = shown.window;
        matchtest::Copy other;
        const Play plays[] = {fairFirst ? Play::Fair : Play::Classic,
                              fairFirst ? Play::Classic : Play::Fair};
        for (const Play play : plays) {
            const bool fair = play == Play::Fair;
            const toolkit::EditSpec& sendDesign =
                fair && role == P1 ? pair::design::fairSendBox : pair::design::sendBox;
            const toolkit::EditSpec& receiveDesign =
                fair && role == P2 ? pair::design::fairReceiveBox : pair::design::receiveBox;
            if (w.match.active())
                QTest::mouseClick(w.matchButton, Qt::LeftButton);
            startAgainst(w, other, role, play);
            if (QTest::currentTestFailed())
                return;
            if (role == P1) {
                QTest::keyClick(&w, Qt::Key_1);
                QVERIFY(pairtest::settled(w));
                QCOMPARE(w.match.step(), Step::AwaitAnswer);
            } else {
                other.pick(1);
                QVERIFY(w.receiveBox()->isVisible());
                QCOMPARE(differsFromDesign(*w.receiveBox(), receiveDesign), QString());
                enter(w.receiveBox(), other.clipboard);
                QCOMPARE(w.match.step(), Step::Player2Picks);
                QTest::keyClick(&w, Qt::Key_1);
                QCOMPARE(w.match.step(), fair ? Step::AwaitOpening : Step::Player2Sent);
            }
            QVERIFY(w.sendBox()->isVisible());
            QCOMPARE(differsFromDesign(*w.sendBox(), sendDesign), QString());
            QCOMPARE(w.sendBox()->text(), w.match.state().sentNumber);
            if (w.receiveBox()->isVisible())
                QCOMPARE(differsFromDesign(*w.receiveBox(), receiveDesign), QString());
        }
    }
};

QTEST_MAIN(PairWindowTest)
#include "test_pairwindow.moc"
