// SPDX-License-Identifier: MIT
// Every text of both desktop windows fits its control in every language:
// each caption a control can show, set on the very control of a window in
// that language, measured as the toolkit measures it (a label sizes itself
// to its caption, a button asks its style for the room its caption needs),
// ends before the next control on its line or the window's edge. The
// Russian rows hold the same limits, so that they are the design's own. And
// an English window shows no Cyrillic letter in its title and controls.

#include "../pair/design.h"
#include "helpwindow.h"
#include "matchtexts.h"
#include "pairwindow.h"
#include "solotexts.h"
#include "solowindow.h"
#include "support.h"
#include "texts.h"
#include "windowtexts.h"

#include "../solo/design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>

namespace {

using texts::Language;

const Language russian;
const Language english = Language::english();

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

using support::hasCyrillic;

// The windows of a language, made once.
struct Windows {
    std::unique_ptr<pair::PairWindow> pairWindow;
    std::unique_ptr<solo::SoloWindow> soloWindow;
};
std::map<std::string, Windows> made;

Windows& windowsIn(const Language& language) {
    Windows& w = made[std::string(language.code())];
    if (!w.pairWindow) {
        const QString data = qEnvironmentVariable("KNB_DATA_DIR");
        w.pairWindow =
            std::make_unique<pair::PairWindow>(data, QString(), pair::fair::protocolCost, language);
        w.soloWindow = std::make_unique<solo::SoloWindow>(data, language);
        w.pairWindow->show();
        w.soloWindow->show();
    }
    return w;
}

// The controls a caption is measured on, and where it must end.
enum class Control {
    Prompt,
    ClipboardNote,
    Receive,
    TakeHalf,
    SendHalf,
    ErrorLine,
    Score,
    You,
    PairCredit,
    MatchButton,
    CountButton,
    PairHelp,
    RoleButton,
    FairBox,
    NewGameButton,
    ExitButton,
    SoloHelp,
    SoloCredit,
    SoloLine,
    SoloMove,
};

} // namespace

Q_DECLARE_METATYPE(Control)

class TestWindowTexts : public QObject {
    Q_OBJECT

    support::ErrorRecorder errors;

private slots:
    void fits_data();
    void fits();
    void englishWindows();
    void helpWindows_data();
    void helpWindows();
    void helpFileChoice();
    void cleanup() { QCOMPARE(errors.texts, QStringList()); }
    void cleanupTestCase() { made.clear(); }
};

void TestWindowTexts::fits_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("msgid"); // the text's msgid (what follows it: see fits)

    using namespace pair;
    namespace pd = pair::design;
    const std::pair<Control, std::vector<std::string>> pairTexts[] = {
        {Control::Prompt, {text::player1Pick, text::player2Pick, text::sendPrompt, text::working}},
        {Control::ClipboardNote, {text::onClipboard, text::halfOnClipboard}},
        {Control::Receive, {text::receiveCaption, text::commitmentCaption, text::openingCaption}},
        {Control::TakeHalf, {text::takeHalfFrom1, text::takeHalfFrom2}},
        {Control::SendHalf, {text::sendHalfTo1, text::sendHalfTo2}},
        {Control::ErrorLine,
         {text::inputError, text::mistyped, text::nextRound, text::unopened, text::openingMismatch,
          text::peerNotFair, text::peerFair, text::resumed,
          decodeMessage(DecodeResult::NotDecodable), decodeMessage(DecodeResult::BadChecksum)}},
        {Control::Score, {text::player1Caption, text::player2Caption}},
        {Control::MatchButton,
         {text::newMatch, text::endMatch, pd::matchButton.caption.toStdString()}},
        {Control::CountButton,
         {text::count, text::countNextRound, pd::countButton.caption.toStdString()}},
        {Control::You, {pd::youLabel.caption.toStdString()}},
        {Control::PairCredit, {pd::creditLabel.caption.toStdString()}},
        {Control::PairHelp, {shared::design::helpCaption.toStdString()}},
        {Control::RoleButton,
         {pd::player1Radio.caption.toStdString(), pd::player2Radio.caption.toStdString()}},
        {Control::FairBox, {pd::fairCheck.caption.toStdString()}},
        {Control::NewGameButton, {solo::design::newGameButton.caption.toStdString()}},
        {Control::ExitButton, {solo::design::exitButton.caption.toStdString()}},
        {Control::SoloHelp, {shared::design::helpCaption.toStdString()}},
        {Control::SoloCredit, {solo::design::creditLabel.caption.toStdString()}},
        {Control::SoloLine, {solo::text::playerLabel, solo::text::computerLabel}},
        {Control::SoloMove, {"rock", "scissors", "paper"}},
    };
    for (const char* code : {"ru", "en"})
        for (const auto& [control, msgids] : pairTexts)
            for (const std::string& msgid : msgids)
                QTest::addRow("%s %d %s", code, int(control), msgid.c_str())
                    << QString::fromLatin1(code) << control << q(msgid);
}

void TestWindowTexts::fits() {
    QFETCH(QString, code);
    QFETCH(Control, control);
    QFETCH(QString, msgid);
    const Language language = *Language::withCode(code.toStdString());
    Windows& windows = windowsIn(language);
    pair::PairWindow& p = *windows.pairWindow;
    solo::SoloWindow& s = *windows.soloWindow;
    namespace pd = pair::design;
    const std::string id = msgid.toStdString();
    const QString pairText = q(pair::text::say(language, id));
    const QString windowText = shared::say(language, shared::pairWindowContext, msgid);
    const QString soloText = shared::say(language, shared::soloWindowContext, msgid);
    const QString bothText = shared::say(language, shared::bothWindowsContext, msgid);

    // A label's right edge with a caption, as the label sizes itself.
    const auto labelEnd = [](toolkit::Label* label, const QString& caption) {
        const QString before = label->caption();
        const bool wasShown = label->isVisible();
        label->show();
        label->setCaption(caption);
        const int end = label->geometry().right() + 1;
        label->setCaption(before);
        label->setVisible(wasShown);
        return end;
    };
    // The room a button's style asks for its caption, against its width.
    const auto buttonFits = [](QAbstractButton* button, const QString& caption) {
        const QString before = button->text();
        button->setText(caption);
        const int needed = button->sizeHint().width();
        button->setText(before);
        if (needed > button->width())
            qWarning("%s needs %d px, has %d", qPrintable(caption), needed, button->width());
        return needed <= button->width();
    };
    const int pairWidth = p.width();
    const int soloWidth = s.width();
    const int fairSendLeft = std::min(pd::sendBox.rect.left(), pd::fairSendBox.rect.left());
    const int receiveLeft = std::min(pd::receiveBox.rect.left(), pd::fairReceiveBox.rect.left());

    switch (control) {
    case Control::Prompt:
        // The send prompt stands left of the send box, the others alone.
        QVERIFY(labelEnd(p.promptLabel, pairText) <=
                (id == pair::text::sendPrompt ? fairSendLeft : pairWidth));
        break;
    case Control::ClipboardNote:
        // The half's note stands beside the own half's box.
        QVERIFY(labelEnd(p.clipboardNoteLabel, pairText) <=
                (id == pair::text::halfOnClipboard ? pd::ownHalfBox.rect.left() : pairWidth));
        break;
    case Control::Receive:
        QVERIFY(labelEnd(p.receiveLabel, pairText) <= receiveLeft);
        break;
    case Control::TakeHalf:
        QVERIFY(labelEnd(p.takeHalfLabel, pairText) <= pd::peerHalfBox.rect.left());
        break;
    case Control::SendHalf:
        QVERIFY(labelEnd(p.sendHalfLabel, pairText) <= pairWidth);
        break;
    case Control::ErrorLine:
        QVERIFY(labelEnd(p.errorLine, q(pair::text::say(language, id))) <= pairWidth);
        break;
    case Control::Score: {
        // The longest score line a long match shows stops short of the
        // verdict picture.
        for (const rules::Move move :
             {rules::Move::Rock, rules::Move::Scissors, rules::Move::Paper}) {
            const QString line = pairText + QStringLiteral(" 999") + QString(8, QLatin1Char(' ')) +
                                 q(rules::moveName(move, language)).trimmed();
            QVERIFY2(labelEnd(p.player1ScoreLabel, line) <= pd::verdictPlace.x(), qPrintable(line));
        }
        break;
    }
    case Control::You:
        QVERIFY(labelEnd(p.youLabel, windowText) <= pd::player1Radio.rect.left());
        break;
    case Control::PairCredit:
        QVERIFY(labelEnd(p.creditLabel, windowText) <= pairWidth);
        break;
    case Control::MatchButton:
        QVERIFY(buttonFits(p.matchButton,
                           id == pd::matchButton.caption.toStdString() ? windowText : pairText));
        break;
    case Control::CountButton:
        QVERIFY(buttonFits(p.countButton,
                           id == pd::countButton.caption.toStdString() ? windowText : pairText));
        break;
    case Control::PairHelp:
        QVERIFY(buttonFits(p.helpButton, bothText));
        break;
    case Control::RoleButton:
        QVERIFY(buttonFits(p.player1Button, windowText));
        break;
    case Control::FairBox:
        QVERIFY(buttonFits(p.fairPlayBox, windowText));
        break;
    case Control::NewGameButton:
        QVERIFY(buttonFits(s.newGameButton, soloText));
        break;
    case Control::ExitButton:
        QVERIFY(buttonFits(s.exitButton, soloText));
        break;
    case Control::SoloHelp:
        QVERIFY(buttonFits(s.helpButton, bothText));
        break;
    case Control::SoloCredit:
        QVERIFY(labelEnd(s.creditLabel, soloText) <= soloWidth);
        break;
    case Control::SoloLine: {
        // The canvas's font: a score line with a long match's score ends
        // before the move names.
        const QFontMetrics metrics(s.canvas().font());
        const QString line = q(solo::text::say(language, id)) + QStringLiteral("999");
        QVERIFY(solo::design::playerLineLeft + metrics.horizontalAdvance(line) <=
                solo::design::moveNameLeft);
        break;
    }
    case Control::SoloMove: {
        // A move's name ends before the round counter.
        const QFontMetrics metrics(s.canvas().font());
        rules::Move move = rules::Move::None;
        for (const rules::Move m : {rules::Move::Rock, rules::Move::Scissors, rules::Move::Paper})
            if (id == rules::moveWord(m))
                move = m;
        const QString name = q(rules::moveName(move, language)).trimmed();
        QVERIFY(solo::design::moveNameLeft + metrics.horizontalAdvance(name) <=
                solo::design::roundLeft);
        break;
    }
    }
}

// An English window's title and every caption it was made with are English;
// so are the help windows' titles and close buttons.
void TestWindowTexts::englishWindows() {
    Windows& windows = windowsIn(english);
    for (QWidget* window :
         std::initializer_list<QWidget*>{windows.pairWindow.get(), windows.soloWindow.get()}) {
        QVERIFY2(!hasCyrillic(window->windowTitle()), qPrintable(window->windowTitle()));
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            QVERIFY2(!hasCyrillic(button->text()), qPrintable(button->text()));
        for (const toolkit::Label* label : window->findChildren<toolkit::Label*>())
            QVERIFY2(!hasCyrillic(label->caption()), qPrintable(label->caption()));
    }
    QCOMPARE(windows.pairWindow->windowTitle(), QStringLiteral("Rock-Paper-Scissors On-line"));
    QCOMPARE(windows.soloWindow->windowTitle(),
             QStringLiteral("Rock-Paper-Scissors with the computer"));
}

namespace {

// What a game's help window shows, looked at while it stands, then closed.
struct HelpSeen {
    QString title, close, file;
    int closeNeeds = 0, closeHas = 0;
    QStringList tooWide; // lines that do not fit the window
    int lines = 0;
    int shownLines = 0; // how many lines the window has room for
};

HelpSeen seeHelp(shared::GameWindow& game, const shared::HelpDesign& design) {
    game.setHelpDesign(design);
    HelpSeen seen;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* help = dynamic_cast<shared::HelpWindow*>(top); help && help->isVisible()) {
                seen.title = help->windowTitle();
                seen.close = help->closeButton->text();
                seen.closeNeeds = help->closeButton->sizeHint().width();
                seen.closeHas = help->closeButton->width();
                seen.file = help->fileName();
                seen.shownLines =
                    (help->canvas().size().height() - 1) / shared::HelpWindow::lineStep;
                QFile file(seen.file);
                if (file.open(QIODevice::ReadOnly)) {
                    const QString text = QStringDecoder("windows-1251").decode(file.readAll());
                    const QFontMetrics metrics(help->canvas().font());
                    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
                        ++seen.lines;
                        if (shared::HelpWindow::lineLeft + metrics.horizontalAdvance(line) >
                            help->width())
                            seen.tooWide << line;
                        if (hasCyrillic(line) && game.language() != Language())
                            seen.tooWide << QStringLiteral("Russian: ") + line;
                    }
                }
                help->close();
            }
    });
    game.showHelp();
    return seen;
}

} // namespace

// Each game's help window in each language: its title and close button in
// the language, its own help file (the Russian one where the language has
// none), every line within the window.
void TestWindowTexts::helpWindows_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("pairtoss");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("close");
    QTest::newRow("pairtoss ru") << "ru" << true << "knb2a.txt"
                                 << "Помощь К-Н-Б"
                                 << "Закрыть";
    QTest::newRow("solotoss ru") << "ru" << false << "knb2b.txt"
                                 << "Помощь К-Н-Б"
                                 << "закрыть";
    QTest::newRow("pairtoss en") << "en" << true << "knb2a.en.txt"
                                 << "R-P-S help"
                                 << "Close";
    QTest::newRow("solotoss en") << "en" << false << "knb2b.en.txt"
                                 << "R-P-S help"
                                 << "close";
}

void TestWindowTexts::helpWindows() {
    QFETCH(QString, code);
    QFETCH(bool, pairtoss);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, close);
    Windows& windows = windowsIn(*Language::withCode(code.toStdString()));
    const HelpSeen seen = pairtoss ? seeHelp(*windows.pairWindow, pair::design::help)
                                   : seeHelp(*windows.soloWindow, solo::design::help);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.close, close);
    QVERIFY(seen.closeNeeds <= seen.closeHas);
    QCOMPARE(QFileInfo(seen.file).fileName(), file);
    QVERIFY(seen.lines > 10);
    // Every line has room on the window (the file ends with a line end).
    QVERIFY2(seen.lines - 1 <= seen.shownLines, qPrintable(QString::number(seen.lines)));
    QCOMPARE(seen.tooWide, QStringList());
}

// Where a language has no help file of its own, its window lists Russian's.
void TestWindowTexts::helpFileChoice() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Language en = english;
    QCOMPARE(shared::helpFileIn(en, dir.path(), QStringLiteral("knb2a.txt")),
             QStringLiteral("knb2a.txt"));
    QFile own(dir.filePath(QStringLiteral("knb2a.en.txt")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();
    QCOMPARE(shared::helpFileIn(en, dir.path(), QStringLiteral("knb2a.txt")),
             QStringLiteral("knb2a.en.txt"));
    QCOMPARE(shared::helpFileIn(russian, dir.path(), QStringLiteral("knb2a.txt")),
             QStringLiteral("knb2a.txt"));
}

QTEST_MAIN(TestWindowTexts)
#include "test_windowtexts.moc"
