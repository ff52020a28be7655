// SPDX-License-Identifier: MIT
// Two pairtoss windows in one process, on Qt's offscreen platform, driven by
// any sequence of what their players can do (see pairactions.h): choose a
// role, tick or clear fair play, press a button, pick by key or with the
// mouse anywhere, type or paste any text into a box, press Enter or Esc in a
// box, and carry the text on one player's clipboard into the other window's
// receive or half box. Fair play's hashes run at their smallest cost, and
// every action waits until they are done.
// Each window stands for its own machine: it has a clipboard of its own,
// put in place before every action on it.
//
// Promises checked:
// - no crash and no sanitizer report;
// - no error box but the conversion error that a half which is no number
//   raises in the half box, naming that text;
// - Esc only asks to end the program: once per press, and nothing else of
//   either window changes; nothing else asks to end it;
// - while both windows play one match in which every half and number was
//   carried faithfully (the other window's half of this match, its latest
//   number and only once), no number is refused, and whenever both show the
//   same round they show the same score lines and opposite verdicts;
// - after the actions neither window is stuck: ending the match on both
//   where one is on and starting a fresh match with different roles, with
//   the halves and one round's numbers carried faithfully, gives both
//   windows the same, correct score, in the classic way or in fair play;
// - no hash is left running: each ends within a few seconds.
//
// The clock that the windows' generators read is seeded from the input, so
// that a finding replays.

#include "design.h"
#include "fuzzqt.h"
#include "helpwindow.h"
#include "keycodes.h"
#include "pairactions.h"
#include "pairsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using fuzzcheck::shown;
using pair::Step;
using pairactions::Op;

// One player's machine: the window, its help window and the clipboard; and
// what the check knows of the match the window plays.
struct Machine {
    explicit Machine(int index) : index(index) {
        window.setHelpWindow(&help);
        window.match.hashCost = matchtest::cheap;
    }

    int index;
    pair::PairWindow window;
    shared::HelpWindow help{pair::design::help};
    QString clipboard; // what the player's machine holds
    QString offered;   // what the window itself put there last

    int matchNo = 0;                      // matches started on this window
    bool inMatch = false;                 // a match is on
    rules::Role role = rules::Role::None; // in the current match
    QString half;                         // the half drawn for it
    int keyedWith = -1;                   // the other window's match whose half made the key
    bool tainted = false;                 // a half or number came from elsewhere
    QString sent;                         // the last number sent in this match
    bool sentTaken = true;
};

// What the check reads of a window before an action.
struct Before {
    pair::Step step;
    std::string matchCaption, countCaption;
    QString received;
    QStringList snapshot;
};

Before before(Machine& m) {
    return {m.window.match.step(), m.window.match.screen().matchCaption,
            m.window.match.screen().countCaption, toolkit::trim(m.window.receiveBox()->text()),
            pairtest::snapshot(m.window)};
}

struct Run {
    std::unique_ptr<Machine> machines[2];
    support::ErrorRecorder errors;
    support::TerminateRecorder ends;
    int expectedEnds = 0;
    QString doing; // the action under way, for the messages

    Machine& other(const Machine& m) { return *machines[1 - m.index]; }

    [[noreturn]] void failed(const char* file, int line, const QString& what) {
        QString state;
        for (const auto& m : machines)
            state += QStringLiteral("\n-- window %1 (match %2, keyed with %3%4):\n  ")
                         .arg(m->index)
                         .arg(m->matchNo)
                         .arg(m->keyedWith)
                         .arg(m->tainted ? QStringLiteral(", not faithful") : QString()) +
                     pairtest::snapshot(m->window).join(QStringLiteral("\n  "));
        fuzzcheck::fail(file, line, "%s\nwhile %s%s", shown(what).c_str(), shown(doing).c_str(),
                        state.toStdString().c_str());
    }

    // Runs one event of a player on machine m, then lets Qt deliver what it
    // posted, and checks what changed.
    void event(Machine& m, const std::function<void()>& send, bool escape = false) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(m.clipboard);
        const Before was[2] = {before(*machines[0]), before(*machines[1])};
        const qsizetype boxesBefore = errors.texts.size();
        int changes = 0;
        const QMetaObject::Connection watch =
            QObject::connect(clipboard, &QClipboard::dataChanged, [&changes] { ++changes; });
        // The help window opens modally, from a click on the help button or
        // from a key on it when it has the focus; its player closes it again.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            for (const auto& machine : machines)
                if (machine->help.isVisible())
                    machine->help.close();
        });
        closer.start(0);
        send();
        closer.stop();
        QCoreApplication::processEvents();
        // A fair hash ends on the window's thread once it is done elsewhere.
        const bool settled = QTest::qWaitFor(
            [this] {
                return !machines[0]->window.match.busy() && !machines[1]->window.match.busy();
            },
            10000);
        QObject::disconnect(watch);
        if (!settled)
            failed(__FILE__, __LINE__, QStringLiteral("a hash did not end"));
        m.clipboard = clipboard->text();
        if (changes > 0)
            m.offered = m.clipboard;
        if (escape)
            ++expectedEnds;
        if (ends.count != expectedEnds)
            failed(__FILE__, __LINE__,
                   QStringLiteral("asked to end the program %1 times, %2 Esc presses")
                       .arg(ends.count)
                       .arg(expectedEnds));
        checkErrorBoxes(m, boxesBefore);
        if (escape) {
            for (int i = 0; i < 2; ++i) {
                const QStringList now = pairtest::snapshot(machines[i]->window);
                if (now != was[i].snapshot)
                    failed(__FILE__, __LINE__,
                           QStringLiteral("Esc changed window %1:\n  %2\nbefore:\n  %3")
                               .arg(i)
                               .arg(now.join(QStringLiteral("\n  ")),
                                    was[i].snapshot.join(QStringLiteral("\n  "))));
            }
        }
        for (int i = 0; i < 2; ++i)
            follow(*machines[i], was[i]);
        checkPair();
    }

    // The only error box allowed: a half box holding a text that is no
    // number, shown with that text.
    void checkErrorBoxes(Machine& m, qsizetype from) {
        for (qsizetype i = from; i < errors.texts.size(); ++i) {
            const QString text = errors.texts[i];
            const QString half = toolkit::trim(m.window.peerHalfBox()->text());
            bool number = true;
            try {
                toolkit::strToInt(half);
            } catch (const core::ConversionError&) {
                number = false;
            }
            const QString allowed = QStringLiteral("'%1' is not a valid integer value.").arg(half);
            if (number || text != allowed)
                failed(__FILE__, __LINE__,
                       QStringLiteral("error box [%1] on window %2, whose half box holds [%3]")
                           .arg(text)
                           .arg(m.index)
                           .arg(m.window.peerHalfBox()->text()));
        }
        errors.texts.clear();
    }

    // Follows the match on one window: starts and ends, the key, numbers
    // sent and numbers read.
    void follow(Machine& m, const Before& was) {
        pair::PairWindow& f = m.window;
        const pair::Step now = f.match.step();
        const bool nowOn = f.match.screen().matchCaption == pair::text::endMatch;
        const bool wasOn = was.matchCaption == pair::text::endMatch;
        if (!wasOn && nowOn) {
            ++m.matchNo;
            m.inMatch = true;
            m.role = f.match.role();
            m.half = f.ownHalfBox()->text();
            m.keyedWith = -1;
            m.tainted = false;
            m.sent.clear();
            m.sentTaken = true;
            return;
        }
        if (wasOn && !nowOn) {
            m.inMatch = false;
            return;
        }
        if (!m.inMatch)
            return;
        Machine& o = other(m);
        const bool player1 = m.role == rules::Role::Player1;
        if (was.step == Step::KeyExchange && now != Step::KeyExchange) {
            // A fair half keeps its leading "0" on the screen: compared as numbers.
            const bool faithful =
                o.inMatch && o.role != m.role && f.match.state().peerHalf == o.half.toInt();
            if (faithful)
                m.keyedWith = o.matchNo;
            else
                m.tainted = true;
        }
        // Numbers read: Player 1's number or commitment, and in fair play his
        // opening, on Player 2's copy; Player 2's number on Player 1's.
        const bool fair = f.match.play() == pair::Play::Fair;
        const bool read =
            (!player1 && was.step == Step::AwaitNumber &&
             (now == Step::Player2Picks || now == Step::Failed)) ||
            (!player1 && fair && was.step == Step::AwaitOpening &&
             (now == Step::AwaitNumber || now == Step::Failed)) ||
            (player1 && was.step == Step::AwaitAnswer &&
             was.countCaption == pair::text::countNextRound &&
             (now == (fair ? Step::OpeningSent : Step::Player1Picks) || now == Step::Failed));
        if (read) {
            const bool faithful =
                m.keyedWith == o.matchNo && o.inMatch && !o.sentTaken && was.received == o.sent;
            if (faithful)
                o.sentTaken = true;
            else
                m.tainted = true;
        }
        // Numbers sent: Player 1's number or commitment, and in fair play his
        // opening once he has read Player 2's number; Player 2's number.
        const bool sent =
            (player1 && was.step == Step::Player1Picks && now == Step::AwaitAnswer) ||
            (player1 && fair && was.step == Step::AwaitAnswer && now == Step::OpeningSent) ||
            (!player1 && was.step == Step::Player2Picks &&
             now == (fair ? Step::AwaitOpening : Step::Player2Sent));
        if (sent) {
            m.sent = QString::fromStdString(f.match.state().sentNumber);
            m.sentTaken = false;
        }
    }

    bool faithfulPair() const {
        const Machine& a = *machines[0];
        const Machine& b = *machines[1];
        return a.inMatch && b.inMatch && a.keyedWith == b.matchNo && b.keyedWith == a.matchNo &&
               !a.tainted && !b.tainted;
    }

    void checkPair() {
        if (!faithfulPair())
            return;
        const pair::PairWindow& a = machines[0]->window;
        const pair::PairWindow& b = machines[1]->window;
        for (const pair::PairWindow* f : {&a, &b})
            if (f->match.step() == Step::Failed ||
                f->errorLine->caption().contains(QStringLiteral("конец игры")))
                failed(__FILE__, __LINE__,
                       QStringLiteral("a faithfully carried match was broken off"));
        if (a.roundLabel->caption() != b.roundLabel->caption())
            return;
        if (a.player1ScoreLabel->caption() != b.player1ScoreLabel->caption() ||
            a.player2ScoreLabel->caption() != b.player2ScoreLabel->caption())
            failed(__FILE__, __LINE__,
                   QStringLiteral("both windows show round %1 with different scores")
                       .arg(a.roundLabel->caption()));
        const auto mirrored = [](rules::Verdict v) {
            return v == rules::Verdict::Won    ? rules::Verdict::Lost
                   : v == rules::Verdict::Lost ? rules::Verdict::Won
                                               : v;
        };
        const rules::Verdict verdictA = a.match.state().game.verdict;
        const rules::Verdict verdictB = b.match.state().game.verdict;
        if (a.roundLabel->caption() != QLatin1String("0") && verdictA != mirrored(verdictB))
            failed(__FILE__, __LINE__,
                   QStringLiteral("round %1: verdicts %2 and %3")
                       .arg(a.roundLabel->caption(), pairtest::verdictName(verdictA),
                            pairtest::verdictName(verdictB)));
    }

    // --- what a player does ---

    static bool usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

    void click(Machine& m, QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        if (!widget->isVisible())
            return; // nothing to click on
        event(m, [&] { QTest::mouseClick(widget, button); });
    }

    // The help window opens modally; event() has it closed again.
    void pressHelp(Machine& m) {
        if (!m.window.helpButton->isVisible())
            return;
        event(m, [&] { QTest::mouseClick(m.window.helpButton, Qt::LeftButton); });
    }

    // Where the keyboard's keys go on this window.
    QWidget* keyTarget(Machine& m) {
        QWidget* focus = m.window.focusWidget();
        return focus && usable(focus) ? focus : &m.window;
    }

    void key(Machine& m, int index) {
        using namespace pairactions;
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[keyCount] = {
            {Qt::Key_1, {}},
            {Qt::Key_2, {}},
            {Qt::Key_3, {}},
            {Qt::Key_1, Qt::KeypadModifier},
            {Qt::Key_2, Qt::KeypadModifier},
            {Qt::Key_3, Qt::KeypadModifier},
            {Qt::Key_0, {}},
            {Qt::Key_4, {}},
            {Qt::Key_9, {}},
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, Qt::KeypadModifier},
            {Qt::Key_Escape, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_Tab, {}},
            {Qt::Key_Backspace, {}},
            {Qt::Key_A, {}},
        };
        const Qt::Key code = keys[index].first;
        const Qt::KeyboardModifiers modifiers = keys[index].second;
        QWidget* target = keyTarget(m);
        event(
            m, [&] { QTest::keyClick(target, code, modifiers); }, code == Qt::Key_Escape);
    }

    // A click of any mouse button anywhere on the window, routed by Qt to
    // whatever control stands there.
    void mouse(Machine& m, int x256, int y256, int buttonIndex) {
        const QSize size = m.window.size();
        const QPoint at(x256 * size.width() / 256, y256 * size.height() / 256);
        const Qt::MouseButton button = buttonIndex == 0   ? Qt::LeftButton
                                       : buttonIndex == 1 ? Qt::RightButton
                                                          : Qt::MiddleButton;
        QWidget* target = m.window.childAt(at);
        if (!target)
            target = &m.window;
        const QPoint local = target->mapFrom(&m.window, at);
        event(m, [&] { QTest::mouseClick(target, button, {}, local); });
    }

    toolkit::Edit* box(Machine& m, int index) {
        toolkit::Edit* boxes[] = {m.window.sendBox(), m.window.receiveBox(), m.window.ownHalfBox(),
                                  m.window.peerHalfBox()};
        return boxes[index & 3];
    }

    // Clicks into a box at the end of its text, and clears it when asked;
    // false when the box cannot be typed into.
    bool enterBox(Machine& m, toolkit::Edit* box, bool clear) {
        if (!usable(box))
            return false;
        event(m, [&] {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        });
        event(m, [&] { QTest::keyClick(box, Qt::Key_End); });
        if (clear && !box->text().isEmpty()) {
            event(m, [&] { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); });
            event(m, [&] { QTest::keyClick(box, Qt::Key_Backspace); });
        }
        return true;
    }

    void type(Machine& m, toolkit::Edit* target, bool clear, const std::string& characters) {
        if (!enterBox(m, target, clear))
            return;
        for (const char c : characters)
            event(m, [&] { QTest::keyClick(target, c); });
    }

    void paste(Machine& m, toolkit::Edit* target, bool clear, const QString& text) {
        if (!enterBox(m, target, clear))
            return;
        m.clipboard = text;
        event(m, [&] { QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); });
    }

    void boxKey(Machine& m, toolkit::Edit* target, int keyIndex) {
        if (!enterBox(m, target, false))
            return;
        const Qt::Key code = keyIndex == pairactions::BoxReturn     ? Qt::Key_Return
                             : keyIndex == pairactions::BoxPadEnter ? Qt::Key_Enter
                                                                    : Qt::Key_Escape;
        const Qt::KeyboardModifiers modifiers =
            code == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        event(
            m, [&] { QTest::keyClick(target, code, modifiers); }, code == Qt::Key_Escape);
    }

    // The player copies what the other window last put on its machine's
    // clipboard into this window's box, then may press Enter there or the
    // count button.
    void carry(Machine& m, bool intoHalfBox, bool clear, int then) {
        toolkit::Edit* target = intoHalfBox ? m.window.peerHalfBox() : m.window.receiveBox();
        if (!usable(target))
            return;
        paste(m, target, clear, other(m).offered);
        if (then == pairactions::ThenEnter && usable(target))
            event(m, [&] { QTest::keyClick(target, Qt::Key_Return); });
        else if (then == pairactions::ThenCount)
            click(m, m.window.countButton);
    }

    void play(fuzzcheck::Bytes& input) {
        using namespace pairactions;
        for (int n = 0; n < maxActions && !input.atEnd(); ++n) {
            const std::uint8_t code = input.u8();
            Machine& m = *machines[code & 1];
            const auto op = static_cast<Op>((code >> 1) % opCount);
            doing = QStringLiteral("action %1 (op %2) on window %3").arg(n).arg(op).arg(m.index);
            switch (op) {
            case Role: {
                const bool second = input.u8() & 1;
                click(m, second ? m.window.player2Button : m.window.player1Button);
                break;
            }
            case Button:
                switch (input.u8() % 3) {
                case CountButton:
                    click(m, m.window.countButton);
                    break;
                case MatchButton:
                    click(m, m.window.matchButton);
                    break;
                default:
                    pressHelp(m);
                }
                break;
            case Key:
                key(m, input.u8() % keyCount);
                break;
            case Mouse: {
                const int x = input.u8(), y = input.u8(), button = input.u8() % 3;
                mouse(m, x, y, button);
                break;
            }
            case Type: {
                const std::uint8_t how = input.u8();
                std::string characters = input.take(input.u8() % 10);
                for (char& c : characters)
                    c = typedCharacters[static_cast<unsigned char>(c) % typedCharacters.size()];
                type(m, box(m, how), how & 4, characters);
                break;
            }
            case Paste: {
                const std::uint8_t how = input.u8();
                const std::string bytes = input.take(input.u8() % 16);
                paste(m, box(m, how), how & 4,
                      QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
                break;
            }
            case Carry: {
                const std::uint8_t how = input.u8();
                carry(m, how & 1, how & 2, (how >> 2) & 3);
                break;
            }
            case BoxKey: {
                const std::uint8_t how = input.u8();
                boxKey(m, box(m, how), (how >> 2) % 3);
                break;
            }
            case Fair:
                click(m, m.window.fairPlayBox);
                break;
            case opCount:
                break;
            }
        }
    }

    // --- the fresh match after the actions ---

    void require(bool condition, const char* file, int line, const QString& what) {
        if (!condition)
            failed(file, line, what);
    }
#define REQUIRE(condition, what) require((condition), __FILE__, __LINE__, (what))

    void carryFaithfully(Machine& m, bool intoHalfBox) {
        toolkit::Edit* target = intoHalfBox ? m.window.peerHalfBox() : m.window.receiveBox();
        REQUIRE(usable(target),
                QStringLiteral("window %1 shows no box to carry into").arg(m.index));
        carry(m, intoHalfBox, true, pairactions::ThenEnter);
    }

    void finalMatch(std::uint8_t setup) {
        Machine& p1 = *machines[setup & 1];
        Machine& p2 = *machines[1 - (setup & 1)];
        const int move1 = 1 + (setup >> 1 & 3) % 3;
        const int move2 = 1 + (setup >> 3 & 3) % 3;
        const bool fair = setup >> 5 & 1;

        doing = QStringLiteral("ending the match");
        for (const auto& m : machines) {
            if (m->window.match.screen().matchCaption != pair::text::endMatch)
                continue;
            REQUIRE(usable(m->window.matchButton),
                    QStringLiteral("window %1 cannot end its match").arg(m->index));
            click(*m, m->window.matchButton);
        }
        for (const auto& m : machines) {
            REQUIRE(m->window.match.screen().matchCaption == pair::text::newMatch &&
                        m->window.matchButton->text() ==
                            QString::fromStdString(pair::text::newMatch),
                    QStringLiteral("window %1 has no match to start").arg(m->index));
            REQUIRE(usable(m->window.player1Button) && usable(m->window.player2Button),
                    QStringLiteral("window %1 offers no role").arg(m->index));
        }

        doing = QStringLiteral("starting a fresh %1 match, window %2 as Player 1")
                    .arg(fair ? QStringLiteral("fair") : QStringLiteral("classic"))
                    .arg(p1.index);
        click(p1, p1.window.player1Button);
        click(p2, p2.window.player2Button);
        REQUIRE(p1.window.player1Button->isChecked() && p2.window.player2Button->isChecked(),
                QStringLiteral("the roles were not taken"));
        for (Machine* m : {&p1, &p2}) {
            REQUIRE(usable(m->window.fairPlayBox),
                    QStringLiteral("window %1 offers no choice of fair play").arg(m->index));
            if (m->window.fairPlayBox->isChecked() != fair)
                click(*m, m->window.fairPlayBox);
            REQUIRE(m->window.fairPlayBox->isChecked() == fair,
                    QStringLiteral("window %1 did not take the choice of fair play").arg(m->index));
        }
        click(p1, p1.window.matchButton);
        click(p2, p2.window.matchButton);
        for (Machine* m : {&p1, &p2}) {
            const QString half = m->window.ownHalfBox()->text();
            const bool drawn = fair ? half.startsWith(QLatin1Char('0')) : half.toInt() >= 1000;
            REQUIRE(m->window.match.screen().matchCaption == pair::text::endMatch &&
                        m->window.ownHalfBox()->isVisible() && half.size() == 4 && drawn &&
                        m->offered == half,
                    QStringLiteral("window %1 shows no half to send").arg(m->index));
        }

        doing = QStringLiteral("carrying the halves");
        carryFaithfully(p1, true);
        carryFaithfully(p2, true);
        REQUIRE(p1.window.match.step() == Step::Player1Picks &&
                    p2.window.match.step() == Step::AwaitNumber,
                QStringLiteral("the halves did not start the match"));
        REQUIRE(p1.window.match.state().key == p2.window.match.state().key,
                QStringLiteral("the windows agree on no key"));

        doing = QStringLiteral("playing a round: %1 against %2").arg(move1).arg(move2);
        // A commitment and an opening are 16 digits in four groups.
        const int longNumber = 19;
        key(p1, pairactions::Digit1 + move1 - 1);
        REQUIRE(p1.window.match.step() == Step::AwaitAnswer &&
                    p1.offered == p1.window.sendBox()->text() &&
                    p1.offered.size() == (fair ? longNumber : 8),
                QStringLiteral("Player 1's pick sent no number"));
        carryFaithfully(p2, false);
        REQUIRE(p2.window.match.step() == Step::Player2Picks,
                QStringLiteral("Player 2 did not take the number"));
        key(p2, pairactions::Digit1 + move2 - 1);
        REQUIRE(p2.window.match.step() == (fair ? Step::AwaitOpening : Step::Player2Sent) &&
                    p2.offered == p2.window.sendBox()->text() && p2.offered.size() == 8,
                QStringLiteral("Player 2's pick sent no number"));
        if (fair) {
            carryFaithfully(p1, false);
            REQUIRE(p1.window.match.step() == Step::OpeningSent && p1.offered.size() == longNumber,
                    QStringLiteral("Player 1 sent no opening"));
            carryFaithfully(p2, false);
        } else {
            REQUIRE(usable(p2.window.countButton), QStringLiteral("Player 2 cannot count"));
            click(p2, p2.window.countButton);
            carryFaithfully(p1, false);
        }
        REQUIRE(p1.window.match.step() == (fair ? Step::OpeningSent : Step::Player1Picks) &&
                    p2.window.match.step() == Step::AwaitNumber,
                QStringLiteral("the round did not end on both windows"));

        const int winner = matchtest::winner(move1, move2);
        const QString line1 = pairtest::scoreLine("Игрок1 : ", winner == 1 ? 1 : 0, move1);
        const QString line2 = pairtest::scoreLine("Игрок2 : ", winner == 2 ? 1 : 0, move2);
        for (const Machine* m : {&p1, &p2}) {
            REQUIRE(m->window.player1ScoreLabel->caption() == line1 &&
                        m->window.player2ScoreLabel->caption() == line2 &&
                        m->window.roundLabel->caption() == QLatin1String("1"),
                    QStringLiteral("window %1 shows [%2] [%3] round %4, not [%5] [%6] round 1")
                        .arg(m->index)
                        .arg(m->window.player1ScoreLabel->caption(),
                             m->window.player2ScoreLabel->caption(),
                             m->window.roundLabel->caption(), line1, line2));
        }
        const rules::Verdict verdict1 = pairtest::verdictSeenBy(rules::Role::Player1, move1, move2);
        const rules::Verdict verdict2 = pairtest::verdictSeenBy(rules::Role::Player2, move1, move2);
        const rules::Verdict shown1 = p1.window.match.state().game.verdict;
        const rules::Verdict shown2 = p2.window.match.state().game.verdict;
        REQUIRE(shown1 == verdict1 && shown2 == verdict2,
                QStringLiteral("the verdicts are %1 and %2")
                    .arg(pairtest::verdictName(shown1), pairtest::verdictName(shown2)));
    }
#undef REQUIRE
};

// The clock the windows' generators read: a sequence from the input's seed.
std::uint64_t clockState = 0;
std::uint64_t nextReading() {
    std::uint64_t z = (clockState += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Fair play's halves and secrets from the same sequence, so that an input
// plays the same match every time it runs.
std::uint32_t nextDraw(std::uint32_t upperBound) {
    return upperBound < 2 ? 0 : static_cast<std::uint32_t>((nextReading() >> 32) % upperBound);
}

} // namespace

// The folder the windows read their pictures and help text from: a scratch
// copy of the data files, made once for the whole run.
static QString& dataFolder() {
    static QString path;
    return path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzcheck::application();
    if (qEnvironmentVariableIsEmpty("KNB_DATA_DIR"))
        qputenv("KNB_DATA_DIR", KNB_DATA_DIR);
    const QString start = QDir::currentPath();
    static support::DataDir dataDir;
    if (!dataDir.isValid())
        fuzzcheck::fail(__FILE__, __LINE__, "no data files in %s", KNB_DATA_DIR);
    dataFolder() = QDir::currentPath();
    // libFuzzer reads its inputs relative to where it was started.
    QDir::setCurrent(start);
    core::Random::setClock(nextReading);
    pair::fair::setUniformSource(nextDraw);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The windows read from the current folder while they live.
    struct InDataFolder {
        QString previous = QDir::currentPath();
        InDataFolder() { QDir::setCurrent(dataFolder()); }
        ~InDataFolder() { QDir::setCurrent(previous); }
    } inDataFolder;

    fuzzcheck::Bytes input(data, size);
    clockState = input.u64();
    const std::uint8_t setup = input.u8();

    Run run;
    for (int i = 0; i < 2; ++i) {
        run.machines[i] = std::make_unique<Machine>(i);
        pair::PairWindow& window = run.machines[i]->window;
        window.move(window.x() + i * window.frameGeometry().width(), window.y());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            fuzzcheck::fail(__FILE__, __LINE__, "window %d was not shown", i);
    }
    QCoreApplication::processEvents();
    if (!run.errors.texts.isEmpty())
        fuzzcheck::fail(__FILE__, __LINE__, "error box at start-up: %s",
                        shown(run.errors.texts.join(QLatin1Char('|'))).c_str());

    run.play(input);
    run.finalMatch(setup);
    return 0;
}
