// SPDX-License-Identifier: MIT
// The pairtoss window on its own: start-up, the pick gate, every step of the
// match flow, the enable and Enter rules, input errors, failed decodes, ending
// a match and the help button. The other player's copy is stood in for by its
// exchange state (pairtest::Duel).

#include "pairsupport.h"

#include "codec.h"
#include "design.h"
#include "helpwindow.h"
#include "keys.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include <string_view>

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
void tryEveryPick(pair::TForm1& form) {
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
        QTest::keyClick(&form, key);
        QTest::keyClick(&form, key, Qt::KeypadModifier);
    }
    for (const QPoint at : {QPoint(72, 168), QPoint(184, 168), QPoint(298, 168)})
        QTest::mouseClick(&form, Qt::LeftButton, {}, at);
}

// The edit boxes that are shown.
QString shownBoxes(const pair::TForm1& form) {
    return pairtest::shownControls(form)
        .split(QLatin1Char(' '))
        .filter(QRegularExpression(QStringLiteral("^Edit")))
        .join(QLatin1Char(' '));
}

toolkit::Label* labelNamed(pair::TForm1& form, const QString& name) {
    for (const auto& [n, label] : pairtest::labels(form))
        if (name == n)
            return label;
    return nullptr;
}

} // namespace

class PairWindowTest : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;
    support::TerminateRecorder ends;
    int expectedErrorBoxes = 0;

private slots:
    void init() {
        errors.texts.clear();
        ends.count = 0;
        expectedErrorBoxes = 0;
    }

    void cleanup() { QCOMPARE(errors.texts.size(), expectedErrorBoxes); }

    void startUp() {
        Duel duel(P1);
        const pair::TForm1& form = duel.form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Игра Камень-Ножницы-Бумага On-line"));
        // The labels are there from the start, with nothing to say yet.
        QCOMPARE(shownBoxes(form), QString());
        for (const toolkit::Label* label :
             {form.Label4, form.Label5, form.Label6, form.Label7, form.Label11})
            QCOMPARE(label->caption(), QString());
        QVERIFY(!form.Button1->isEnabled());
        QCOMPARE(form.Button3->text(), QStringLiteral(" новая "));
        QVERIFY(form.RadioButton1->isChecked());
        QVERIFY(form.RadioButton1->isEnabled() && form.RadioButton2->isEnabled());
        QCOMPARE(int(form.match.step), 1);
        QCOMPARE(form.state.role, Role::None);
        QCOMPARE(form.state.pick, Move::None);
        QCOMPARE(form.state.verdict, Verdict::None);
        QCOMPARE(form.Label12->caption(), QStringLiteral("0"));
        QCOMPARE(form.Label2->caption(), QStringLiteral("Игрок1 :"));
        QCOMPARE(form.Label3->caption(), QStringLiteral("Игрок2 :"));
        QCOMPARE(pairtest::boardDigits(form), QString());
        QVERIFY(pairtest::showsVerdict(form, Verdict::None));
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
        pair::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        expectedErrorBoxes = 1;
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts.first().contains(QDir::current().absoluteFilePath(file)),
                 qPrintable(errors.texts.first()));
        const toolkit::Picture* board = form.pictures.get(shared::Pictures::Board);
        QVERIFY(board);
        QCOMPARE(!board->isEmpty(), boardLoaded);
        QCOMPARE(form.pictures.get(shared::Pictures::Draw) != nullptr, boardLoaded);

        QCOMPARE(shownBoxes(form), QStringLiteral("Edit3 Edit4"));
        QVERIFY(form.Button1->isEnabled());
        QCOMPARE(form.Button1->text(), QStringLiteral("подсчет"));
        QCOMPARE(form.Button3->text(), QStringLiteral("новая"));
        QCOMPARE(int(form.match.step), 0);

        pairtest::typeInto(form.Edit4, QStringLiteral("4321"));
        const QStringList before = snapshot(form);
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        tryEveryPick(form);
        QCOMPARE(snapshot(form), before);
        QCOMPARE(int(form.match.step), 0);
        QCOMPARE(pairtest::boardDigits(form), QString());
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
        Duel duel(role);
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        const QString digits = pairtest::boardDigits(duel.form);
        const QStringList before = snapshot(duel.form);
        tryEveryPick(duel.form);
        QCOMPARE(snapshot(duel.form), before);
        QCOMPARE(pairtest::boardDigits(duel.form), digits);

        QTest::keyClick(&duel.form, Qt::Key_Escape);
        QCOMPARE(ends.count, 1);
    }

    // clang-format off
    void transitions_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("stepBefore");
        QTest::addColumn<QString>("captionBefore");
        QTest::addColumn<int>("stepAfter");
        QTest::addColumn<QString>("captionAfter");
        QTest::addColumn<bool>("enabledAfter");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<int>("roundAfter");
        QTest::addColumn<Verdict>("verdictAfter");

        // The local player picks rock, the other player scissors.
        const QString p1Sent = QStringLiteral("Label4 Label5 Label6 Edit1 Edit2");
        QTest::newRow("P1 key exchange, button") << P1 << "start" << "half" << 1 << count << 3 << count << false << "Label4" << 0 << Verdict::None;
        QTest::newRow("P1 key exchange, Enter") << P1 << "start" << "half-enter" << 1 << count << 3 << count << false << "Label4" << 0 << Verdict::None;
        QTest::newRow("P1 send, key") << P1 << "start half" << "pick" << 3 << count << 2 << countNextRound << false << p1Sent << 0 << Verdict::None;
        QTest::newRow("P1 send, mouse") << P1 << "start half" << "pick-mouse" << 3 << count << 2 << countNextRound << false << p1Sent << 0 << Verdict::None;
        QTest::newRow("P1 count, button") << P1 << "start half pick" << "recv" << 2 << countNextRound << 3 << count << false << "Label4" << 1 << Verdict::Won;
        QTest::newRow("P1 count, Enter") << P1 << "start half pick" << "recv-enter" << 2 << countNextRound << 3 << count << false << "Label4" << 1 << Verdict::Won;
        QTest::newRow("P1 next send") << P1 << "start half pick recv" << "pick" << 3 << count << 2 << countNextRound << false << p1Sent << 1 << Verdict::Won;
        QTest::newRow("P1 failed, count") << P1 << "start half pick tamper" << "recv" << 6 << count << 6 << count << true << p1Sent << 1 << Verdict::None;
        QTest::newRow("P2 key exchange, button") << P2 << "start" << "half" << 1 << count << 3 << count << false << "Label6 Edit2" << 0 << Verdict::None;
        QTest::newRow("P2 key exchange, Enter") << P2 << "start" << "half-enter" << 1 << count << 3 << count << false << "Label6 Edit2" << 0 << Verdict::None;
        QTest::newRow("P2 receive, button") << P2 << "start half" << "recv" << 3 << count << 4 << count << false << "Label4" << 1 << Verdict::None;
        QTest::newRow("P2 receive, Enter") << P2 << "start half" << "recv-enter" << 3 << count << 4 << count << false << "Label4" << 1 << Verdict::None;
        QTest::newRow("P2 send, key") << P2 << "start half recv" << "pick" << 4 << count << 2 << countNextRound << true << "Label4 Label5 Edit1" << 1 << Verdict::None;
        QTest::newRow("P2 send, mouse") << P2 << "start half recv" << "pick-mouse" << 4 << count << 2 << countNextRound << true << "Label4 Label5 Edit1" << 1 << Verdict::None;
        QTest::newRow("P2 count") << P2 << "start half recv pick" << "count" << 2 << countNextRound << 3 << count << false << "Label6 Edit2" << 1 << Verdict::Won;
        QTest::newRow("P2 next receive") << P2 << "start half recv pick count" << "recv" << 3 << count << 4 << count << false << "Label4" << 2 << Verdict::Won;
        QTest::newRow("P2 failed, pick") << P2 << "start half tamper" << "pick" << 6 << count << 6 << count << false << "Label4" << 1 << Verdict::None;
    }
    // clang-format on

    // One press or pick from each state of the match.
    void transitions() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, action);
        QFETCH(int, stepBefore);
        QFETCH(QString, captionBefore);
        Duel duel(role);
        const pair::TForm1& form = duel.form;
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(form.match.step), stepBefore);
        QCOMPARE(form.Button1->text(), captionBefore);
        const QString clipboardBefore = pairtest::clipboardText();

        duel.act(action);
        if (QTest::currentTestFailed())
            return;
        QTEST(int(form.match.step), "stepAfter");
        QTEST(form.Button1->text(), "captionAfter");
        QTEST(form.Button1->isEnabled(), "enabledAfter");
        QTEST(pairtest::shownControls(form), "shownAfter");
        QTEST(form.state.roundNo, "roundAfter");
        QTEST(form.state.verdict, "verdictAfter");
        QCOMPARE(form.Button3->text(), QStringLiteral(" конец "));
        QCOMPARE(form.state.role, role);
        QVERIFY(!form.RadioButton1->isEnabled() && !form.RadioButton2->isEnabled());

        // A send puts the new number in the send box and on the clipboard.
        if (form.match.step == 2 && stepBefore != 2) {
            QCOMPARE(form.Edit1->text(), form.match.outNumber);
            QCOMPARE(pairtest::clipboardText(), form.match.outNumber);
            QVERIFY(!form.Edit1->isEnabled());
            QVERIFY(QRegularExpression(QStringLiteral("^[123][0-9]{7}$"))
                        .match(form.match.outNumber)
                        .hasMatch());
            if (form.Edit2->isVisible())
                QCOMPARE(form.Edit2->text(), QString());
        } else {
            QCOMPARE(pairtest::clipboardText(), clipboardBefore);
        }
        if (action.startsWith(QLatin1String("pick"))) {
            QCOMPARE(pairtest::boardDigits(form), QStringLiteral("1"));
            duel.form.invalidate(); // the digit stays through a repaint
            QCOMPARE(pairtest::boardDigits(form), QStringLiteral("1"));
        }
    }

    // clang-format off
    void failedDecode_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message"); // empty: either of the two
        QTest::addColumn<int>("stepAfter");

        QTest::newRow("P2 tampered") << P2 << "start half" << "tamper" << "" << 6;
        QTest::newRow("P1 tampered") << P1 << "start half pick" << "tamper" << "" << 6;
        QTest::newRow("P2 own number back") << P2 << "start half recv pick count" << "own" << badChecksum << 6;
        QTest::newRow("P1 own number back") << P1 << "start half pick" << "own" << badChecksum << 6;
        QTest::newRow("P2 the key itself") << P2 << "start half" << "key" << notDecodable << 6;
        QTest::newRow("P1 the key itself") << P1 << "start half pick" << "key" << notDecodable << 6;
        QTest::newRow("P2 code in no column") << P2 << "start half" << "no-column" << notDecodable << 6;
        QTest::newRow("P1 code in no column") << P1 << "start half pick" << "no-column" << notDecodable << 6;
        // The hand-built format itself is sound: with a code from its column it decodes.
        QTest::newRow("P2 hand-built") << P2 << "start half" << "hand-built" << blanks(39) << 4;
        QTest::newRow("P1 hand-built") << P1 << "start half pick" << "hand-built" << blanks(39) << 3;
    }
    // clang-format on

    // A number that does not decode leaves the match in the failed state,
    // where nothing but ending the match leads on.
    void failedDecode() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, stepAfter);
        Duel duel(role);
        pair::TForm1& form = duel.form;
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        const int roundBefore = form.state.roundNo;
        const Move move1Before = form.state.move1;
        const Move move2Before = form.state.move2;

        if (number == QLatin1String("tamper") || number == QLatin1String("own")) {
            duel.act(number);
        } else {
            const int key = duel.peer.matchKey();
            const int tag = pair::senderTag(duel.peerRole());
            const int noise = 1;
            const std::string_view column = pair::moveColumns[pair::noiseClassOf(noise)];
            int code = column[duel.peerMove - 1] - '0';
            if (number == QLatin1String("no-column")) {
                code = 0;
                while (column.find(char('0' + code)) != std::string_view::npos)
                    ++code;
            }
            // The key itself is padded to the eight characters the box needs.
            const QString text = number == QLatin1String("key")
                                     ? QStringLiteral("%1").arg(key, 8, 10, QLatin1Char('0'))
                                     : pairtest::handBuiltNumber(noise, code, tag, key);
            pairtest::typeInto(form.Edit2, text);
            duel.press(form.Edit2, false);
        }
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(int(form.match.step), stepAfter);
        QCOMPARE(form.state.roundNo, roundBefore + 1);
        if (message.isEmpty())
            QVERIFY2(form.Label11->caption() == notDecodable ||
                         form.Label11->caption() == badChecksum,
                     qPrintable(form.Label11->caption()));
        else
            QCOMPARE(form.Label11->caption(), message);
        if (stepAfter != 6) {
            QCOMPARE(role == P1 ? form.state.move2 : form.state.move1, Move(duel.peerMove));
            return;
        }
        QCOMPARE(form.state.move1, move1Before);
        QCOMPARE(form.state.move2, move2Before);
        QCOMPARE(form.state.verdict, Verdict::None);
        QVERIFY(!form.Button1->isEnabled());
        QCOMPARE(form.Button1->text(), count);
        QCOMPARE(form.Button3->text(), QStringLiteral(" конец "));
        form.invalidate();
        QVERIFY(pairtest::showsVerdict(form, Verdict::None));

        // Every press and pick now leaves the match where it is. Player 1
        // still sees both boxes, so picks are ignored; Player 2's picks draw
        // their digit and store the move, and nothing else happens.
        QStringList expected = snapshot(form);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        if (form.Edit2->isVisible()) {
            pairtest::typeInto(form.Edit2, duel.peerNumber());
            QTest::keyClick(form.Edit2, Qt::Key_Return);
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            expected = withLine(expected, QStringLiteral("Edit2"),
                                QStringLiteral("Edit2 [%1] enabled").arg(form.Edit2->text()));
            expected = withLine(expected, QStringLiteral("Button1"),
                                QStringLiteral("Button1 [ подсчет ] enabled"));
        }
        tryEveryPick(form);
        if (role == P2) {
            expected = withLine(expected, QStringLiteral("pick"), QStringLiteral("pick 3"));
            expected = withLine(expected, QStringLiteral("moves"),
                                QStringLiteral("moves %1 3").arg(rules::digitOf(form.state.move1)));
            QCOMPARE(pairtest::boardDigits(form), QStringLiteral("3"));
        }
        QCOMPARE(snapshot(form), expected);
    }

    // clang-format off
    void enableRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("replacedBy"); // set by the program; null for none
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("errors");
        QTest::newRow("1101") << "1101" << QString() << true << 0;
        QTest::newRow("1100") << "1100" << QString() << false << 0;
        QTest::newRow("0999") << "0999" << QString() << false << 0;
        QTest::newRow("three digits") << "999" << QString() << false << 0;
        QTest::newRow("5000 then 1000") << "5000" << "1000" << true << 0;
        QTest::newRow("5000 then 500") << "5000" << "500" << false << 0;
        QTest::newRow("unreadable") << "12a4" << QString() << false << 1;
    }
    // clang-format on

    // The count button of the key exchange wakes for four characters worth
    // more than 1100 and sleeps for fewer than four.
    void enableRules() {
        QFETCH(QString, typed);
        QFETCH(QString, replacedBy);
        QFETCH(int, errors);
        Duel duel(P1);
        duel.start();
        QVERIFY(!duel.form.Button1->isEnabled());
        QTest::keyClicks(duel.form.Edit4, typed);
        if (!replacedBy.isNull())
            duel.form.Edit4->setText(replacedBy);
        QTEST(duel.form.Button1->isEnabled(), "enabled");
        expectedErrorBoxes = errors;
        QCOMPARE(int(duel.form.match.step), 1);
    }

    // clang-format off
    void lengthRules_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("receive box, 7") << "Edit2" << "1234567" << 0 << false;
        QTest::newRow("receive box, 8") << "Edit2" << "12345678" << 0 << true;
        QTest::newRow("receive box, 8 with blanks") << "Edit2" << "   45678" << 0 << true;
        QTest::newRow("receive box, 8 then 7") << "Edit2" << "12345678" << 1 << false;
        QTest::newRow("send box, 7") << "Edit1" << "1234567" << 0 << false;
        QTest::newRow("send box, 8") << "Edit1" << "12345678" << 0 << true;
    }
    // clang-format on

    // The count button wakes when the send or receive box holds eight characters.
    void lengthRules() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, backspaces);
        Duel duel(P1);
        duel.run(QStringLiteral("start half pick"));
        QVERIFY(!duel.form.Button1->isEnabled());
        if (box == QLatin1String("Edit1")) {
            duel.form.Edit1->setText(text); // the program's own box
        } else {
            QTest::keyClicks(duel.form.Edit2, text);
            for (int i = 0; i < backspaces; ++i)
                QTest::keyClick(duel.form.Edit2, Qt::Key_Backspace);
        }
        QTEST(duel.form.Button1->isEnabled(), "enabled");
        QCOMPARE(int(duel.form.match.step), 2);
    }

    // clang-format off
    void enterRules_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stepAfter");
        QTest::newRow("half worth 1000") << P1 << "start" << "Edit4" << "1000" << 3;
        QTest::newRow("P2 half worth 1000") << P2 << "start" << "Edit4" << "1000" << 3;
        QTest::newRow("half of three digits") << P1 << "start" << "Edit4" << " 999" << 1;
        QTest::newRow("seven digits") << P1 << "start half pick" << "Edit2" << " 1234567" << 2;
        QTest::newRow("P2 seven digits") << P2 << "start half" << "Edit2" << "1234567 " << 3;
        QTest::newRow("send box, receive box hidden") << P2 << "start half recv pick" << "Edit1" << "" << 3;
        QTest::newRow("send box, receive box shown") << P1 << "start half pick" << "Edit1" << "" << 2;
    }
    // clang-format on

    // Enter counts when the box holds enough characters, whatever the count
    // button's state.
    void enterRules() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, stepAfter);
        Duel duel(role);
        pair::TForm1& form = duel.form;
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        const int stepBefore = form.match.step;
        if (box == QLatin1String("Edit1")) {
            // The send box is disabled whenever it is shown; its handler is
            // what Enter there would run.
            const QStringList before = snapshot(form);
            form.Edit1KeyDown(toolkit::vk::Return);
            if (stepAfter == stepBefore)
                QCOMPARE(snapshot(form), before);
        } else {
            toolkit::Edit* edit = box == QLatin1String("Edit4") ? form.Edit4 : form.Edit2;
            QTest::keyClicks(edit, typed);
            QVERIFY(!(box == QLatin1String("Edit4") && form.Button1->isEnabled()));
            const QStringList before = snapshot(form);
            QTest::keyClick(edit, Qt::Key_Return);
            if (stepAfter == stepBefore)
                QCOMPARE(snapshot(form), before);
        }
        QCOMPARE(int(form.match.step), stepAfter);
    }

    // An unreadable half is refused with an error box and the key exchange
    // stays open; a readable one then starts the match.
    void unreadableHalf() {
        Duel duel(P1);
        pair::TForm1& form = duel.form;
        duel.run(QStringLiteral("start half pick recv end start"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form.state.roundNo, 1);

        QTest::keyClicks(form.Edit4, QStringLiteral("12a4"));
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY(!form.Button1->isEnabled());
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        expectedErrorBoxes = 2;
        QCOMPARE(errors.texts.size(), 2);
        for (const QString& text : errors.texts)
            QVERIFY2(text.contains(QLatin1String("12a4")), qPrintable(text));
        QCOMPARE(int(form.match.step), 1);
        QCOMPARE(form.state.roundNo, 1);
        QCOMPARE(pairtest::shownControls(form),
                 QStringLiteral("Label5 Label7 Label14 Edit3 Edit4"));

        duel.act(QStringLiteral("half-enter"));
        QCOMPARE(int(form.match.step), 3);
        QCOMPARE(form.state.roundNo, 0);
        duel.run(QStringLiteral("pick recv"));
        QCOMPARE(int(form.match.step), 3);
        QCOMPARE(form.state.verdict, Verdict::Won);
    }

    // clang-format off
    void inputError_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stepAfterCorrection");
        QTest::newRow("P1 letter") << P1 << "start half pick" << "1234a678" << 3;
        QTest::newRow("P1 sign") << P1 << "start half pick" << "-1234567" << 3;
        QTest::newRow("P1 blanks only") << P1 << "start half pick" << blanks(8) << 3;
        QTest::newRow("P2 letter") << P2 << "start half" << "1234a678" << 4;
        QTest::newRow("P2 blank inside") << P2 << "start half" << "1234 678" << 4;
        QTest::newRow("P2 blanks only") << P2 << "start half" << blanks(8) << 4;
    }
    // clang-format on

    // A received text with anything but digits, or with nothing, is an input
    // error that changes nothing else; the corrected text goes through.
    void inputError() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, text);
        Duel duel(role);
        pair::TForm1& form = duel.form;
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(form.Edit2, text);
        const QStringList before = snapshot(form);
        duel.press(form.Edit2, false);
        QCOMPARE(form.Label11->caption(), inputErrorText);
        QCOMPARE(snapshot(form), withLine(before, QStringLiteral("Label11"),
                                          QStringLiteral("Label11 [%1]").arg(inputErrorText)));

        duel.act(QStringLiteral("recv"));
        QTEST(int(form.match.step), "stepAfterCorrection");
        QCOMPARE(form.Label11->caption(), blanks(39));
        QCOMPARE(form.state.roundNo, 1);
    }

    // clang-format off
    void endMatch_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("stepBefore");
        QTest::newRow("P1 step 1") << P1 << "start" << 1;
        QTest::newRow("P1 step 3") << P1 << "start half pick recv" << 3;
        QTest::newRow("P1 step 2") << P1 << "start half pick" << 2;
        QTest::newRow("P1 step 6") << P1 << "start half pick tamper" << 6;
        QTest::newRow("P2 step 1") << P2 << "start" << 1;
        QTest::newRow("P2 step 3") << P2 << "start half recv pick count" << 3;
        QTest::newRow("P2 step 4") << P2 << "start half recv" << 4;
        QTest::newRow("P2 step 2") << P2 << "start half recv pick" << 2;
        QTest::newRow("P2 step 6") << P2 << "start half tamper" << 6;
    }
    // clang-format on

    // " конец " in any state ends the match and leaves the boxes as they are;
    // the next " новая " clears them and draws a fresh half.
    void endMatch() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        Duel duel(role);
        pair::TForm1& form = duel.form;
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        QTEST(int(form.match.step), "stepBefore");
        // What ending a match does not touch: the texts of every label and box,
        // the score, the numbers.
        const auto kept = [](const QStringList& lines) {
            return lines.filter(QRegularExpression(
                QStringLiteral("^(Label|Edit|wins|moves|roundNo|outNumber|clipboard)")));
        };
        const QStringList before = kept(snapshot(form));
        const Verdict verdictBefore = form.state.verdict;
        QString stillShown = pairtest::shownControls(form);
        stillShown.remove(QRegularExpression(QStringLiteral("\\bLabel14\\b ?")));

        QTest::mouseClick(form.Button3, Qt::LeftButton);
        QCOMPARE(form.Button3->text(), QStringLiteral(" новая "));
        QVERIFY(form.RadioButton1->isEnabled() && form.RadioButton2->isEnabled());
        QCOMPARE(form.state.role, Role::None);
        QCOMPARE(int(form.match.step), 1);
        QCOMPARE(form.state.pick, Move::None);
        QCOMPARE(form.state.verdict, Verdict::None);
        QCOMPARE(pairtest::boardDigits(form), QString());
        QVERIFY(!form.Button1->isEnabled());
        QCOMPARE(pairtest::shownControls(form), stillShown.trimmed());
        QCOMPARE(kept(snapshot(form)), before);
        // The last verdict picture stays until the window is next repainted.
        QVERIFY(pairtest::showsVerdict(form, verdictBefore));
        form.invalidate();
        QVERIFY(pairtest::showsVerdict(form, Verdict::None));
        QCOMPARE(pairtest::boardDigits(form), QString());

        QGuiApplication::clipboard()->setText(QStringLiteral("-"));
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        QCOMPARE(form.Button3->text(), QStringLiteral(" конец "));
        QCOMPARE(form.state.role, role);
        QCOMPARE(int(form.match.step), 1);
        QCOMPARE(pairtest::shownControls(form),
                 QStringLiteral("Label5 Label7 Label14 Edit3 Edit4"));
        QCOMPARE(form.Edit1->text(), QString());
        QCOMPARE(form.Edit2->text(), QString());
        QCOMPARE(form.Edit4->text(), QString());
        QCOMPARE(form.Label11->caption(), QString());
        QVERIFY(QRegularExpression(QStringLiteral("^[1-9][0-9]{3}$"))
                    .match(form.Edit3->text())
                    .hasMatch());
        QCOMPARE(pairtest::clipboardText(), form.Edit3->text());
        QCOMPARE(form.state.wins1 + form.state.wins2, 0);
        QCOMPARE(form.state.move1, Move::None);
        QCOMPARE(form.state.move2, Move::None);
    }

    // On the key-exchange screen every prompt and note stays clear of the
    // boxes beside it, for both roles.
    void keyExchangeLayout() {
        for (const Role role : {P1, P2}) {
            Duel duel(role);
            duel.run(QStringLiteral("start"));
            const pair::TForm1& form = duel.form;
            for (const auto& [label, box] :
                 {std::pair<const toolkit::Label*, const QWidget*>{form.Label5, form.Edit3},
                  {form.Label14, form.Edit3},
                  {form.Label7, form.Edit4}}) {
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
             {std::pair{"start", "Edit3"}, {"start half pick", "Edit1"}}) {
            Duel duel(P1);
            duel.run(QString::fromLatin1(path));
            if (QTest::currentTestFailed())
                return;
            toolkit::Edit* box =
                QLatin1String(boxName) == "Edit1" ? duel.form.Edit1 : duel.form.Edit3;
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
        for (QRadioButton* radio : {duel.form.RadioButton1, duel.form.RadioButton2}) {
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
        QTest::keyClick(duel.form.Edit4, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(duel.form.Edit4->text(), pasted);
        expectedErrorBoxes = 1;
        QCOMPARE(errors.texts,
                 QStringList{"'" + pasted + QStringLiteral("' is not a valid integer value.")});
        QVERIFY(!duel.form.Button1->isEnabled());
    }

    // Esc ends the program also while an edit box has the focus.
    void escInEditBoxes() {
        Duel duel(P2);
        duel.run(QStringLiteral("start"));
        QTest::keyClick(duel.form.Edit4, Qt::Key_Escape);
        QCOMPARE(ends.count, 1);
        duel.run(QStringLiteral("half"));
        QVERIFY(duel.form.Edit2->isVisible());
        QTest::keyClick(duel.form.Edit2, Qt::Key_Escape);
        QCOMPARE(ends.count, 2);
        QCOMPARE(int(duel.form.match.step), 3);
    }

    // The decoder's last guard: a work text that the integer conversion
    // cannot read (the receive box never passes one) is a number that does
    // not decode, and the match goes to the failed state's message.
    void unconvertibleNumberDoesNotDecode() {
        Duel duel(P2);
        duel.run(QStringLiteral("start half"));
        duel.form.exchange.digits.workText = "99999999999";
        duel.form.exchange.decodeFailed = 0;
        duel.form.zwb12();
        QCOMPARE(duel.form.exchange.decodeFailed, 1);
        QCOMPARE(duel.form.Label11->caption(),
                 QStringLiteral("число не расшифровывается! конец игры!"));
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
        Duel duel(role);
        shared::HelpWindow help(pair::design::help);
        duel.form.setHelpWindow(&help);
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        const QStringList before = snapshot(duel.form);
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
        QTest::mouseClick(duel.form.helpButton, Qt::LeftButton);
        QVERIFY(shownModally);
        QVERIFY(!help.isVisible());
        QCOMPARE(snapshot(duel.form), before);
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
        QTest::newRow("P1 send half") << P1 << "start" << "Label14" << "вышлите Игроку2 это число:" << green;
        QTest::newRow("P1 take half") << P1 << "start" << "Label7" << "примите число от Игрока2:" << green;
        QTest::newRow("P1 half note") << P1 << "start" << "Label5" << "это число уже в буфере клавиатуры (Ctrl-V)." << none;
        QTest::newRow("P2 send half") << P2 << "start" << "Label14" << "вышлите Игроку1 это число:" << green;
        QTest::newRow("P2 take half") << P2 << "start" << "Label7" << "примите число от Игрока1:" << green;
        QTest::newRow("P1 pick prompt") << P1 << "start half" << "Label4" << "      Игрок 1, выбирайте 1, 2 или 3. " << red;
        QTest::newRow("P1 zero score 1") << P1 << "start half" << "Label2" << player1Zero << none;
        QTest::newRow("P1 zero score 2") << P1 << "start half" << "Label3" << player2Zero << none;
        QTest::newRow("P1 send prompt") << P1 << "start half pick" << "Label4" << "высылайте число: " << red;
        QTest::newRow("P1 number note") << P1 << "start half pick" << "Label5" << "  это число уже в буфере клавиатуры  (Ctrl-V)." << none;
        QTest::newRow("P1 receive caption") << P1 << "start half pick" << "Label6" << "   полученное число:" << red;
        QTest::newRow("P1 score 1") << P1 << "start half pick recv" << "Label2" << QStringLiteral("Игрок1 : 1") + blanks(8) + QStringLiteral("КАМЕНЬ") + blanks(4) << none;
        QTest::newRow("P1 score 2") << P1 << "start half pick recv" << "Label3" << QStringLiteral("Игрок2 : 0") + blanks(8) + QStringLiteral("НОЖНИЦЫ") + blanks(3) << none;
        QTest::newRow("P1 round counter") << P1 << "start half pick recv" << "Label12" << "1" << QColor(0, 0, 0x80);
        QTest::newRow("P2 zero score") << P2 << "start half" << "Label3" << player2Zero << none;
        QTest::newRow("P2 receive caption") << P2 << "start half" << "Label6" << "   полученное число:" << red;
        QTest::newRow("P2 pick prompt") << P2 << "start half recv" << "Label4" << "       Игрок 2, выбирайте 1, 2 или 3. " << red;
        QTest::newRow("P2 score kept until the count") << P2 << "start half recv" << "Label2" << player1Zero << none;
        QTest::newRow("P2 round counter kept") << P2 << "start half recv" << "Label12" << "0" << none;
        QTest::newRow("P2 send prompt") << P2 << "start half recv pick" << "Label4" << "высылайте число: " << red;
        QTest::newRow("P2 score 1") << P2 << "start half recv pick count" << "Label2" << QStringLiteral("Игрок1 : 0") + blanks(8) + QStringLiteral("НОЖНИЦЫ") + blanks(3) << none;
        QTest::newRow("P2 score 2") << P2 << "start half recv pick count" << "Label3" << QStringLiteral("Игрок2 : 1") + blanks(8) + QStringLiteral("КАМЕНЬ") + blanks(4) << none;
        QTest::newRow("P2 round counter") << P2 << "start half recv pick count" << "Label12" << "1" << none;
        QTest::newRow("error line colour") << P2 << "start half tamper" << "Label11" << "" << QColor(0, 0, 0x80);
    }
    // clang-format on

    // The prompts, notes and score lines, blanks included, and their colours.
    void texts() {
        QFETCH(Role, role);
        QFETCH(QString, path);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        Duel duel(role);
        duel.run(path);
        if (QTest::currentTestFailed())
            return;
        toolkit::Label* shown = labelNamed(duel.form, label);
        QVERIFY(shown);
        if (!text.isEmpty()) {
            QVERIFY(shown->isVisible());
            QCOMPARE(shown->caption(), text);
        }
        if (color.isValid())
            QCOMPARE(shown->palette().color(QPalette::WindowText), color);
    }
};

QTEST_MAIN(PairWindowTest)
#include "test_pairwindow.moc"
