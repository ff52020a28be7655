// SPDX-License-Identifier: MIT
// The game against the computer, driven through its window: picks by mouse
// and key, the round, the score display on the canvas, new game, repaint,
// help, exit, start-up failures and the computer's draws.

#include "datafolder.h"
#include "design.h"
#include "helpwindow.h"
#include "solowindow.h"
#include "support.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using rules::Move;
using rules::Verdict;

namespace {

// A move name as the window draws it.
QString nameOf(rules::Move move) {
    return QString::fromStdString(rules::moveName(move));
}

const QColor silver(0xC0, 0xC0, 0xC0);
const QColor maroon(0x80, 0x00, 0x00);

// The places of the game against the computer, in client coordinates.
const QPoint boardAt(19, 65);
const QPoint digitAt[] = {{30, 80}, {140, 80}, {255, 80}};
const QPoint playerLineAt(25, 218);
const QPoint computerLineAt(26, 254);
constexpr int moveNameLeft = 160;
const QPoint roundAt(329, 296);
constexpr int verdictTop = 206;
constexpr int namesEnd = 280;

// A game started in a fresh copy of the data directory, with error boxes and
// program ends recorded.
struct Game {
    support::DataDir dir;
    support::ErrorRecorder errors;
    support::TerminateRecorder ends;
    std::unique_ptr<solo::SoloWindow> form;

    const toolkit::WindowCanvas& canvas() const { return form->canvas(); }
};

std::unique_ptr<Game> startGame(const std::function<void(support::DataDir&)>& prepare = {}) {
    auto game = std::make_unique<Game>();
    if (prepare)
        prepare(game->dir);
    game->form = std::make_unique<solo::SoloWindow>();
    return game;
}

bool show(Game& game) {
    game.form->show();
    return QTest::qWaitForWindowExposed(game.form.get());
}

QRect textBox(const toolkit::WindowCanvas& canvas, QPoint at, const QString& text) {
    const QFontMetrics metrics(canvas.font());
    return QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

QRect digitBox(const Game& game, int cell) {
    // Without the board offset the digits stand 40 px lower.
    return textBox(game.canvas(),
                   digitAt[cell - 1] + QPoint(0, 40 - game.form->geometry.boardOffset),
                   QStringLiteral("  "));
}

// Whether text in color stands at (x, y) exactly as the canvas draws it.
// Only the part left of rightLimit is compared.
bool showsText(const toolkit::WindowCanvas& canvas, QPoint at, const QString& text,
               const QColor& color = Qt::black, int rightLimit = 10000) {
    // Text running past the right edge is cut there.
    const QRect box = QRect(at, support::renderText(canvas, text, color).size())
                          .intersected(QRect(QPoint(0, 0), canvas.size()))
                          .intersected(QRect(0, 0, rightLimit, 10000));
    const QImage expected = support::renderText(canvas, text, color).copy(box.translated(-at));
    const QImage shown = canvas.image().copy(box);
    if (shown != expected)
        qWarning() << "the canvas does not show" << text << "at" << at;
    return shown == expected;
}

bool allSilver(const QColor& color) {
    return color == silver;
}

bool isMaroon(const QColor& color) {
    return color == maroon;
}

// Text pixels blend the font colour into silver; black text leaves red below
// maroon's 0x80, maroon text never does.
bool belowMaroonRed(const QColor& color) {
    return color.red() < 0x70;
}

bool reddish(const QColor& color) {
    return color.red() > color.green() + 0x30;
}

// The board picture at (19, 65) with the grid over it: the top line at y 67
// and the inner lines at x 128 and 240 are black, the rest is the picture.
bool showsBoard(const Game& game, const QRect& part = QRect(0, 0, 10000, 10000)) {
    const QImage& board = game.form->pictures.get(shared::Pictures::Board)->image();
    const QRect area = QRect(boardAt, board.size()).intersected(part);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool grid = y == 67 || ((x == 128 || x == 240) && y > 67 && y < 190);
            const QColor want =
                grid ? QColor(Qt::black) : board.pixelColor(x - boardAt.x(), y - boardAt.y());
            if (game.canvas().pixel(x, y) != want) {
                qWarning("board differs at (%d,%d)", x, y);
                return false;
            }
        }
    return true;
}

// What a round leaves on the window: the digit of the pick in its cell and
// the other cells wiped, the score lines with the counts and names, and the
// round counter. The verdict picture has a test of its own.
void checkRoundShown(const Game& game, int cell) {
    const auto& state = game.form->game.state();
    const auto& canvas = game.canvas();
    QCOMPARE(state.pick, Move(cell));
    QCOMPARE(state.move1, Move(cell));
    QVERIFY(rules::isMove(state.move2));
    for (int c = 1; c <= 3; ++c) {
        if (c == cell)
            QVERIFY2(support::darkPixels(canvas, digitBox(game, c)) > 5, "the digit is drawn");
        else
            QCOMPARE(support::countPixels(canvas, digitBox(game, c), allSilver),
                     digitBox(game, c).width() * digitBox(game, c).height());
    }
    QVERIFY(showsText(canvas, playerLineAt, QStringLiteral("  Игрок  : %1").arg(state.wins1)));
    QVERIFY(showsText(canvas, computerLineAt, QStringLiteral("Компик : %1").arg(state.wins2)));
    // The verdict picture, drawn after them, may cover the names' last blanks.
    QVERIFY(showsText(canvas, QPoint(moveNameLeft, playerLineAt.y()),
                      QString::fromStdString(state.moveName1) + "  ", Qt::black, namesEnd));
    QVERIFY(showsText(canvas, QPoint(moveNameLeft, computerLineAt.y()),
                      QString::fromStdString(state.moveName2) + "  ", Qt::black, namesEnd));
    QVERIFY(showsText(canvas, roundAt, QString::number(state.roundNo), maroon));
}

// The three numbers that move in a round, and the verdict.
struct Score {
    int wins1, wins2, roundNo;
    Verdict verdict;
    Move pick;
    bool operator==(const Score& o) const {
        return wins1 == o.wins1 && wins2 == o.wins2 && roundNo == o.roundNo &&
               verdict == o.verdict && pick == o.pick;
    }
};

Score scoreOf(const solo::SoloWindow& form) {
    return {form.game.state().wins1, form.game.state().wins2, form.game.state().roundNo,
            form.game.state().verdict, form.game.state().pick};
}

void pressKey(solo::SoloWindow& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // The window sees every key first, whichever control has the focus.
    QTest::keyClick(form.newGameButton, key, modifiers);
}

} // namespace

class TestSoloWindow : public QObject {
    Q_OBJECT

private slots:
    void startup();
    void pickByMouse_data();
    void pickByMouse();
    void pickByKey_data();
    void pickByKey();
    void everyPressIsARound();
    void drawLeavesCountsAndMovesCounter();
    void shorterNameWipesLongerOne();
    void roundCounterMaroonLaterTextBlack();
    void newGame();
    void repaint();
    void restoreRepaints();
    void verdictPicture_data();
    void verdictPicture();
    void startupFailure_data();
    void startupFailure();
    void exitAndEsc_data();
    void exitAndEsc();
    void helpButton();
    void helpWindowMadeWhenOpened();
    void helpTextFits();
    void installedData();
    void computerMovesEvenlySpread();
    void seededFromClock();
};

void TestSoloWindow::startup() {
    auto game = startGame();
    QVERIFY(game->dir.isValid());
    QVERIFY(show(*game));
    const solo::SoloWindow& form = *game->form;

    QCOMPARE(form.windowTitle(), QStringLiteral("Камень-Ножницы-Бумага с компьютером"));
    QCOMPARE(form.game.state().pick, Move::None);
    QCOMPARE(form.game.state().verdict, Verdict::None);
    QCOMPARE(form.geometry.boardOffset, 40);
    QCOMPARE(form.geometry.scoreOffset, 80);
    QCOMPARE(form.canvas().font().pixelSize(), 20);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(form.pictures.get(shared::Pictures::Index(i)));
        QVERIFY(!form.pictures.get(shared::Pictures::Index(i))->isEmpty());
    }
    QCOMPARE(form.newGameButton->text(), QStringLiteral("новая игра"));
    QCOMPARE(form.exitButton->text(), QStringLiteral("выход"));
    QCOMPARE(form.helpButton->text(), QStringLiteral("помощь"));

    QVERIFY(showsBoard(*game));
    // The grid's lines leave out their end points: the outline's last corner
    // is the only one not drawn.
    for (const QPoint& corner : {QPoint(17, 67), QPoint(356, 67), QPoint(17, 190), QPoint(355, 190),
                                 QPoint(356, 189), QPoint(128, 189), QPoint(240, 189)})
        QCOMPARE(form.canvas().pixel(corner.x(), corner.y()), QColor(Qt::black));
    QCOMPARE(form.canvas().pixel(356, 190), silver);
    QVERIFY(showsText(form.canvas(), playerLineAt, QStringLiteral("  Игрок  : 0")));
    QVERIFY(showsText(form.canvas(), computerLineAt, QStringLiteral("Компик : 0")));
    QVERIFY(showsText(form.canvas(), roundAt, QStringLiteral("0"), maroon));
    QCOMPARE(game->errors.texts, QStringList());
}

void TestSoloWindow::pickByMouse_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cell");

    QTest::newRow("left in cell 1") << Qt::LeftButton << QPoint(70, 130) << 1;
    QTest::newRow("right in cell 2") << Qt::RightButton << QPoint(180, 130) << 2;
    QTest::newRow("middle in cell 3") << Qt::MiddleButton << QPoint(300, 130) << 3;
    QTest::newRow("cell 1 top-left corner") << Qt::LeftButton << QPoint(18, 68) << 1;
    QTest::newRow("cell 2 just past the line") << Qt::LeftButton << QPoint(129, 68) << 2;
    QTest::newRow("cell 3 bottom-right corner") << Qt::LeftButton << QPoint(355, 189) << 3;
    QTest::newRow("left edge") << Qt::LeftButton << QPoint(17, 130) << 0;
    QTest::newRow("first line") << Qt::LeftButton << QPoint(128, 130) << 0;
    QTest::newRow("second line") << Qt::RightButton << QPoint(240, 130) << 0;
    QTest::newRow("right edge") << Qt::LeftButton << QPoint(356, 130) << 0;
    QTest::newRow("top edge") << Qt::LeftButton << QPoint(70, 67) << 0;
    QTest::newRow("bottom edge") << Qt::LeftButton << QPoint(70, 190) << 0;
    // Inside the exchange game's lower board, outside this one.
    QTest::newRow("below the board") << Qt::LeftButton << QPoint(70, 200) << 0;
    QTest::newRow("on the score") << Qt::LeftButton << QPoint(100, 260) << 0;
}

void TestSoloWindow::pickByMouse() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, at);
    QFETCH(int, cell);
    auto game = startGame();
    QVERIFY(show(*game));
    const QImage before = game->canvas().image();

    QTest::mousePress(game->form.get(), button, {}, at);
    QTest::mouseRelease(game->form.get(), button, {}, at);

    if (cell == 0) {
        QCOMPARE(game->form->game.state().roundNo, 0);
        QCOMPARE(game->form->game.state().pick, Move::None);
        QVERIFY(game->canvas().image() == before);
    } else {
        QCOMPARE(game->form->game.state().roundNo, 1);
        checkRoundShown(*game, cell);
    }
    QCOMPARE(game->errors.texts, QStringList());
}

void TestSoloWindow::pickByKey_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("cell");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers pad(Qt::KeypadModifier);
    QTest::newRow("1") << Qt::Key_1 << none << 1;
    QTest::newRow("2") << Qt::Key_2 << none << 2;
    QTest::newRow("3") << Qt::Key_3 << none << 3;
    QTest::newRow("Shift+1") << Qt::Key_1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
    QTest::newRow("Ctrl+2") << Qt::Key_2 << Qt::KeyboardModifiers(Qt::ControlModifier) << 2;
    QTest::newRow("Alt+3") << Qt::Key_3 << Qt::KeyboardModifiers(Qt::AltModifier) << 3;
    QTest::newRow("pad 1") << Qt::Key_1 << pad << 1;
    QTest::newRow("pad 2") << Qt::Key_2 << pad << 2;
    QTest::newRow("pad 3") << Qt::Key_3 << pad << 3;
    QTest::newRow("pad 1, Num Lock off") << Qt::Key_End << pad << 0;
    QTest::newRow("pad 2, Num Lock off") << Qt::Key_Down << pad << 0;
    QTest::newRow("pad 3, Num Lock off") << Qt::Key_PageDown << pad << 0;
    QTest::newRow("0") << Qt::Key_0 << none << 0;
    QTest::newRow("4") << Qt::Key_4 << none << 0;
    QTest::newRow("pad 4") << Qt::Key_4 << pad << 0;
    QTest::newRow("letter") << Qt::Key_A << none << 0;
    QTest::newRow("Enter") << Qt::Key_Return << none << 0;
}

void TestSoloWindow::pickByKey() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, cell);
    auto game = startGame();
    QVERIFY(show(*game));
    const QImage before = game->canvas().image();

    pressKey(*game->form, key, modifiers);

    if (cell == 0) {
        QCOMPARE(game->form->game.state().roundNo, 0);
        QVERIFY(game->canvas().image() == before);
    } else {
        QCOMPARE(game->form->game.state().roundNo, 1); // seen once, not again by the window
        checkRoundShown(*game, cell);
    }
    QCOMPARE(game->ends.count, 0);
    QCOMPARE(game->errors.texts, QStringList());
}

// A double-click is two presses, so two rounds; a held key picks again on
// every repeat.
void TestSoloWindow::everyPressIsARound() {
    auto game = startGame();
    QVERIFY(show(*game));
    QTest::mouseDClick(game->form->windowHandle(), Qt::LeftButton, {}, QPoint(180, 130));
    QCOMPARE(game->form->game.state().roundNo, 2);

    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"), i > 0);
        QApplication::sendEvent(game->form->newGameButton, &press);
    }
    QCOMPARE(game->form->game.state().roundNo, 5);
    checkRoundShown(*game, 3);
}

// The player keeps showing rock: the computer's move decides the outcome,
// and a draw moves only the round counter.
void TestSoloWindow::drawLeavesCountsAndMovesCounter() {
    auto game = startGame();
    QVERIFY(show(*game));
    auto& form = *game->form;
    // Seeded, so that a failure replays: this sequence brings two draws,
    // wins and losses within the 30 rounds.
    form.game.random().seed(31);
    int draws = 0;
    for (int round = 1; round <= 30 && draws < 2; ++round) {
        const Score before = scoreOf(form);
        pressKey(form, Qt::Key_1);
        QCOMPARE(form.game.state().roundNo, round);
        const Move computer = form.game.state().move2;
        if (computer == Move::Rock) {
            ++draws;
            QCOMPARE(form.game.state().verdict, Verdict::Draw);
            QCOMPARE(form.game.state().wins1, before.wins1);
            QCOMPARE(form.game.state().wins2, before.wins2);
        } else if (computer == Move::Scissors) {
            QCOMPARE(form.game.state().verdict, Verdict::Won);
            QCOMPARE(form.game.state().wins1, before.wins1 + 1);
        } else {
            QCOMPARE(computer, Move::Paper);
            QCOMPARE(form.game.state().verdict, Verdict::Lost);
            QCOMPARE(form.game.state().wins2, before.wins2 + 1);
        }
        checkRoundShown(*game, 1);
    }
    QCOMPARE(draws, 2);
    QVERIFY(form.game.state().wins1 > 0 && form.game.state().wins2 > 0);
}

// A shorter move name drawn after a longer one leaves nothing of the longer
// name behind it, whatever widths the font gives the letters and blanks.
void TestSoloWindow::shorterNameWipesLongerOne() {
    auto game = startGame();
    QVERIFY(show(*game));
    auto& form = *game->form;
    const QFontMetrics metrics(form.canvas().font());
    const int longEnd = moveNameLeft + metrics.horizontalAdvance(nameOf(Move::Scissors));
    for (const Move move : {Move::Rock, Move::Paper}) {
        form.game.playRound(Move::Scissors, Move::Scissors);
        form.showRound();
        form.game.playRound(move, move);
        form.showRound();
        const int shortEnd = moveNameLeft + metrics.horizontalAdvance(nameOf(move).trimmed());
        for (const QPoint line : {playerLineAt, computerLineAt}) {
            QVERIFY(showsText(form.canvas(), QPoint(moveNameLeft, line.y()), nameOf(move)));
            for (int y = line.y(); y < line.y() + metrics.height(); ++y) {
                for (int x = shortEnd + 1; x < longEnd; ++x)
                    QVERIFY2(allSilver(form.canvas().pixel(x, y)),
                             qPrintable(QStringLiteral("left over at %1,%2").arg(x).arg(y)));
            }
        }
    }
}

void TestSoloWindow::roundCounterMaroonLaterTextBlack() {
    auto game = startGame();
    QVERIFY(show(*game));
    const auto& canvas = game->canvas();

    pressKey(*game->form, Qt::Key_2);
    const QRect counter = textBox(canvas, roundAt, QStringLiteral("1"));
    QVERIFY(support::countPixels(canvas, counter, isMaroon) > 0);
    QCOMPARE(support::countPixels(canvas, counter, belowMaroonRed), 0);

    // The next round's digit and score lines are drawn after that counter.
    pressKey(*game->form, Qt::Key_3);
    for (const QRect& box :
         {digitBox(*game, 3), textBox(canvas, playerLineAt, QStringLiteral("  Игрок  : 0")),
          textBox(canvas, computerLineAt, QStringLiteral("Компик : 0"))}) {
        QVERIFY(support::countPixels(canvas, box,
                                     [](const QColor& c) { return c == QColor(Qt::black); }) > 0);
        QCOMPARE(support::countPixels(canvas, box, reddish), 0);
    }
    QVERIFY(showsText(canvas, roundAt, QStringLiteral("2"), maroon));
}

void TestSoloWindow::newGame() {
    auto game = startGame();
    QVERIFY(show(*game));
    auto& form = *game->form;
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_3})
        pressKey(form, key);
    QCOMPARE(form.game.state().roundNo, 4);

    QTest::mouseClick(form.newGameButton, Qt::LeftButton);

    QCOMPARE(scoreOf(form), (Score{0, 0, 0, Verdict::None, Move::Paper}));
    QCOMPARE(form.game.state().moveName1, std::string());
    QCOMPARE(form.game.state().moveName2, std::string());
    const auto& canvas = form.canvas();
    // The counts are zero and the blanks after them wipe the old move names.
    for (const auto& [at, text] : {std::pair{playerLineAt, QStringLiteral("  Игрок  : 0")},
                                   std::pair{computerLineAt, QStringLiteral("Компик : 0")}}) {
        QVERIFY(showsText(canvas, at, text));
        const QRect rest = textBox(canvas, at, text + QString(30, ' '))
                               .adjusted(textBox(canvas, at, text).width(), 0, 0, 0)
                               .intersected(QRect(0, 0, 288, 1000));
        QCOMPARE(support::countPixels(canvas, rest, allSilver), rest.width() * rest.height());
    }
    QVERIFY(showsText(canvas, roundAt, QStringLiteral("0      "), maroon));
    QVERIFY(support::showsImage(canvas, 288, 205,
                                form.pictures.get(shared::Pictures::NoResult)->image()));
    // The board is not redrawn: the last digit stays.
    QVERIFY(support::darkPixels(canvas, digitBox(*game, 3)) > 5);

    pressKey(form, Qt::Key_2);
    QCOMPARE(form.game.state().roundNo, 1);
    QVERIFY(form.game.state().wins1 + form.game.state().wins2 <= 1);
    checkRoundShown(*game, 2);
}

// A repaint draws the board, the score and the verdict again from the stored
// values: the digit is gone and the round counter stays.
void TestSoloWindow::repaint() {
    auto game = startGame();
    QVERIFY(show(*game));
    auto& form = *game->form;
    pressKey(form, Qt::Key_1);
    pressKey(form, Qt::Key_2);
    const Score score = scoreOf(form);
    // The score lines left of the verdict picture, and the round counter. The
    // verdict place itself may differ: a draw picture stands 2 px further left
    // and a later picture does not wipe its first columns until a repaint.
    const QRect scoreLines(0, 205, 286, 70);
    const QRect counter(329, 296, 42, 30);
    const QImage linesBefore = form.canvas().image().copy(scoreLines);
    const QImage counterBefore = form.canvas().image().copy(counter);

    form.invalidate();

    QCOMPARE(scoreOf(form), score);
    QVERIFY(showsBoard(*game, digitBox(*game, 2)));
    QVERIFY(showsBoard(*game));
    QVERIFY(form.canvas().image().copy(scoreLines) == linesBefore);
    QVERIFY(form.canvas().image().copy(counter) == counterBefore);
    const Verdict verdict = form.game.state().verdict;
    QVERIFY(verdict != Verdict::None);
    QVERIFY(support::showsImage(form.canvas(), verdict == Verdict::Draw ? 286 : 288, 206,
                                form.pictures.get(support::pictureOf(verdict))->image()));

    // After a new game a repaint shows zeros, no names and no result.
    QTest::mouseClick(form.newGameButton, Qt::LeftButton);
    form.invalidate();
    QVERIFY(showsText(form.canvas(), playerLineAt, QStringLiteral("  Игрок  : 0")));
    QVERIFY(showsText(form.canvas(), computerLineAt, QStringLiteral("Компик : 0")));
    QVERIFY(showsText(form.canvas(), QPoint(moveNameLeft, playerLineAt.y()), QStringLiteral("  ")));
    QVERIFY(showsText(form.canvas(), roundAt, QStringLiteral("0"), maroon));
    QCOMPARE(game->errors.texts, QStringList());
}

// A window restored from the task bar is drawn again: whatever stood on the
// canvas meanwhile gives way to the board.
void TestSoloWindow::restoreRepaints() {
    auto game = startGame();
    QVERIFY(show(*game));
    auto& form = *game->form;
    form.setWindowState(Qt::WindowMinimized);
    // Stands for what the screen held while the window was away.
    form.canvas().textOut(40, 100, QStringLiteral("XXXXXXXXXXXXXXXXXXXX"));
    QVERIFY(!showsBoard(*game));

    form.setWindowState(Qt::WindowNoState);
    QVERIFY(showsBoard(*game));
    QVERIFY(showsText(form.canvas(), playerLineAt, QStringLiteral("  Игрок  : 0")));
    QCOMPARE(game->errors.texts, QStringList());
}

void TestSoloWindow::verdictPicture_data() {
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("left");

    QTest::newRow("no result") << Verdict::None << 288;
    QTest::newRow("won") << Verdict::Won << 288;
    QTest::newRow("lost") << Verdict::Lost << 288;
    QTest::newRow("draw") << Verdict::Draw << 286;
}

// The verdict picture stands beside the score lines at (288, 206), the draw
// picture 2 px further left; the round and every repaint draw it there.
void TestSoloWindow::verdictPicture() {
    QFETCH(Verdict, verdict);
    QFETCH(int, left);
    auto game = startGame();
    QVERIFY(show(*game));
    auto& form = *game->form;
    form.game.random().seed(37); // every verdict comes up within the first rounds
    for (int round = 0; round < 100 && form.game.state().verdict != verdict; ++round)
        pressKey(form, Qt::Key_2);
    QCOMPARE(form.game.state().verdict, verdict);
    const QImage& picture = form.pictures.get(support::pictureOf(verdict))->image();
    QCOMPARE(form.pictures.forVerdict(verdict), form.pictures.get(support::pictureOf(verdict)));

    QVERIFY(support::showsImage(form.canvas(), left, verdictTop, picture));
    form.invalidate();
    QVERIFY(support::showsImage(form.canvas(), left, verdictTop, picture));
}

void TestSoloWindow::startupFailure_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: the file is missing
    QTest::addColumn<QString>("message");    // empty: the file cannot be opened
    QTest::addColumn<int>("loaded");

    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    const auto put32 = [](QByteArray& bytes, int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    put32(header, 2, 54 + 76 * 76 * 3);
    put32(header, 10, 54);
    put32(header, 14, 40);
    put32(header, 18, 76);
    put32(header, 22, 76);
    header[26] = 1;
    header[28] = 24;
    QByteArray truncated = header + QByteArray(300, '\x7f');
    QByteArray huge = header + QByteArray(300, '\x7f');
    put32(huge, 18, 1000000);
    put32(huge, 22, 1000000);

    const QString invalid = QStringLiteral("Bitmap image is not valid.");
    QTest::newRow("board missing") << "knb0.bmp" << QByteArray() << QString() << 0;
    QTest::newRow("no-result picture missing") << "knb4.bmp" << QByteArray() << QString() << 4;
    QTest::newRow("truncated") << "knb2.bmp" << truncated << invalid << 2;
    QTest::newRow("huge") << "knb1.bmp" << huge << invalid << 1;
    QTest::newRow("not a bitmap") << "knb3.bmp" << QByteArray("hello\r\n") << invalid << 3;
}

// A picture that cannot be loaded stops start-up there: one error box, the
// earlier pictures loaded, and the game plays on at the exchange game's
// places with the window's small font.
void TestSoloWindow::startupFailure() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(int, loaded);
    auto game = startGame([&](support::DataDir& dir) {
        if (content.isEmpty())
            QVERIFY(dir.remove(file));
        else
            QVERIFY(dir.write(file, content));
    });
    auto& form = *game->form;

    QCOMPARE(game->errors.texts.size(), 1);
    const QString text = game->errors.texts.first();
    if (message.isEmpty()) {
        QVERIFY2(text.contains(QDir(game->dir.path(file)).absolutePath()), qPrintable(text));
        QVERIFY(text.contains("/" + file));
        QVERIFY(text.endsWith('.'));
    } else {
        QCOMPARE(text, message);
    }
    for (int i = 0; i < 5; ++i) {
        const toolkit::Picture* picture = form.pictures.get(shared::Pictures::Index(i));
        if (i < loaded)
            QVERIFY(picture && !picture->isEmpty());
        else if (i == loaded)
            QVERIFY(picture && picture->isEmpty());
        else
            QVERIFY(!picture);
    }
    QCOMPARE(form.game.state().pick, Move::None);
    QCOMPARE(form.game.state().verdict, Verdict::None);
    QCOMPARE(form.geometry.boardOffset, 0);
    QCOMPARE(form.geometry.scoreOffset, 0);
    QCOMPARE(form.canvas().font().pixelSize(), 11);

    QVERIFY(show(*game));
    QCoreApplication::processEvents();
    QCOMPARE(game->errors.texts.size(), 1);
    // The no-result picture was never loaded: its place, above the round
    // counter and the score lines, stays empty.
    const QRect verdictPlace(288, 286, 32, 10);
    QCOMPARE(support::countPixels(form.canvas(), verdictPlace, allSilver),
             verdictPlace.width() * verdictPlace.height());

    // The cells stand at the exchange game's places: y 107 to 230.
    QTest::mouseClick(game->form.get(), Qt::LeftButton, {}, QPoint(70, 80));
    QCOMPARE(form.game.state().roundNo, 0);
    QTest::mouseClick(game->form.get(), Qt::LeftButton, {}, QPoint(70, 215));
    QCOMPARE(form.game.state().roundNo, 1);
    QCOMPARE(form.game.state().pick, Move::Rock);
    QVERIFY(support::darkPixels(form.canvas(), digitBox(*game, 1)) > 3);
    // The generator was never seeded: the computer follows its start state.
    core::Random unseeded;
    QCOMPARE(rules::digitOf(form.game.state().move2), unseeded.below(3) + 1);

    pressKey(form, Qt::Key_3);
    QCOMPARE(form.game.state().roundNo, 2);
    QCOMPARE(rules::digitOf(form.game.state().move2), unseeded.below(3) + 1);
    QCOMPARE(game->errors.texts.size(), 1);
}

void TestSoloWindow::exitAndEsc_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Esc to the window") << "Esc to the window";
    QTest::newRow("выход") << "button";
}

// Esc and "выход" end the program at once, whatever the game's state; nothing
// of the game changes on the way.
void TestSoloWindow::exitAndEsc() {
    QFETCH(QString, how);
    auto game = startGame();
    QVERIFY(show(*game));
    auto& form = *game->form;
    pressKey(form, Qt::Key_1);
    pressKey(form, Qt::Key_3);
    const Score score = scoreOf(form);
    const QImage before = form.canvas().image();

    if (how == "Esc")
        pressKey(form, Qt::Key_Escape);
    else if (how == "Esc to the window")
        QTest::keyClick(&form, Qt::Key_Escape);
    else
        QTest::mouseClick(form.exitButton, Qt::LeftButton);

    QCOMPARE(game->ends.count, 1);
    QCOMPARE(scoreOf(form), score);
    QVERIFY(form.canvas().image() == before);
    QCOMPARE(game->errors.texts, QStringList());
}

// "помощь" shows the help window modally over the game and lists this
// program's help file; closing it leaves the score as it was.
void TestSoloWindow::helpButton() {
    auto game = startGame([](support::DataDir& dir) {
        QVERIFY(dir.remove("knb2a.txt"));
        QVERIFY(dir.write("knb2b.txt", "\xd8\xd8\xd8\r\n"));
    });
    auto& form = *game->form;
    shared::HelpWindow help(solo::design::help);
    form.setHelpWindow(&help);
    QVERIFY(show(*game));
    pressKey(form, Qt::Key_2);
    pressKey(form, Qt::Key_1);
    const Score score = scoreOf(form);

    bool checked = false;
    QTimer::singleShot(0, &help, [&] {
        checked = true;
        QVERIFY(help.isVisible());
        QVERIFY(help.isModal());
        QVERIFY(support::darkPixels(help.canvas(), QRect(30, 19, 200, 19)) > 0);
        // The help window has no use for Esc.
        QTest::keyClick(help.closeButton, Qt::Key_Escape);
        QCOMPARE(game->ends.count, 0);
    });
    QTimer::singleShot(0, &help, [&] { QTest::mouseClick(help.closeButton, Qt::LeftButton); });
    // Should the checks fail before the close button is clicked.
    QTimer::singleShot(5000, &help, [&] { help.close(); });

    QTest::mouseClick(form.helpButton, Qt::LeftButton);

    QVERIFY(checked);
    QVERIFY(!help.isVisible());
    QCOMPARE(scoreOf(form), score);
    QCOMPARE(game->ends.count, 0);
    QCoreApplication::processEvents();
    QCOMPARE(game->errors.texts, QStringList());

    pressKey(form, Qt::Key_3);
    QCOMPARE(form.game.state().roundNo, score.roundNo + 1);
}

// A window given the design of its help window opens with none; "помощь"
// makes it the first time, listing the help file of the window's data
// folder, and opens the same one again the next time.
void TestSoloWindow::helpWindowMadeWhenOpened() {
    auto game = startGame([](support::DataDir& dir) {
        QVERIFY(dir.remove("knb2a.txt"));
        QVERIFY(dir.write("knb2b.txt", "\xd8\xd8\xd8\r\n"));
    });
    auto& form = *game->form;
    form.setHelpDesign(solo::design::help);
    QVERIFY(show(*game));
    const auto helpWindows = [] {
        QList<shared::HelpWindow*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* help = dynamic_cast<shared::HelpWindow*>(window))
                found << help;
        return found;
    };
    QCOMPARE(helpWindows().size(), 0);

    QList<shared::HelpWindow*> opened;
    for (int time = 0; time < 2; ++time) {
        QTimer::singleShot(0, &form, [&] {
            auto* help = dynamic_cast<shared::HelpWindow*>(QApplication::activeModalWidget());
            if (!help)
                return;
            opened << help;
            // Should the checks fail before the close button is clicked.
            QTimer::singleShot(5000, help, [help] { help->close(); });
            QVERIFY(support::darkPixels(help->canvas(), QRect(30, 19, 200, 19)) > 0);
            QTest::mouseClick(help->closeButton, Qt::LeftButton);
        });
        QTest::mouseClick(form.helpButton, Qt::LeftButton);
    }
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0], opened[1]);
    QCOMPARE(helpWindows(), opened.mid(0, 1));
    QVERIFY(!opened[0]->isVisible());
    QCOMPARE(game->errors.texts, QStringList());
}

// The help text lists whole in its window, clear of the close button.
void TestSoloWindow::helpTextFits() {
    QVERIFY(support::helpTextFits(solo::design::help));
}

// Started from a folder that holds none of its files, the game draws the
// pictures of its installed data folder and lists its help text from there.
void TestSoloWindow::installedData() {
    QTemporaryDir prefix, empty;
    QVERIFY(prefix.isValid() && empty.isValid());
    const QDir root(prefix.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/knb")));
    const QDir installed(root.filePath(QStringLiteral("share/knb")));
    const QDir source(QString::fromLocal8Bit(qgetenv("KNB_DATA_DIR")));
    for (const QString& name : source.entryList(QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), installed.filePath(name)));
    // A board of its own, so that the window shows where it was read from.
    QImage stripes(337, 125, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, (x / 7 + y / 5) % 2 ? 0xff2060a0u : 0xfff0c020u);
    QVERIFY(QFile::remove(installed.filePath(QStringLiteral("knb0.bmp"))));
    QVERIFY(stripes.save(installed.filePath(QStringLiteral("knb0.bmp")), "BMP"));
    QFile help(installed.filePath(QStringLiteral("knb2b.txt")));
    QVERIFY(help.open(QIODevice::WriteOnly | QIODevice::Truncate));
    help.write("\xd8\xd8\xd8\r\n");
    help.close();

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(empty.path()));
    support::ErrorRecorder errors;
    const QString folder = shared::dataFolder(shared::gameFiles(QStringLiteral("knb2b.txt")),
                                              root.filePath(QStringLiteral("bin")));
    solo::SoloWindow form(folder);
    shared::HelpWindow helpWindow(solo::design::help, folder);
    form.show();
    helpWindow.show();
    const bool exposed =
        QTest::qWaitForWindowExposed(&form) && QTest::qWaitForWindowExposed(&helpWindow);
    QCoreApplication::processEvents();
    QDir::setCurrent(previous);
    QVERIFY(exposed);
    QCOMPARE(errors.texts, QStringList());
    // The stripes below the grid's top line, left of the first inner line.
    QVERIFY(support::showsImage(form.canvas(), 19, 68, stripes.copy(0, 3, 108, 100)));
    QVERIFY(support::darkPixels(helpWindow.canvas(), QRect(30, 19, 200, 19)) > 0);
}

void TestSoloWindow::computerMovesEvenlySpread() {
    auto game = startGame();
    auto& form = *game->form;
    form.game.random().seed(20240601);
    constexpr int rounds = 30000;
    int moves[4] = {};
    int draws = 0;
    for (int i = 0; i < rounds; ++i) {
        form.keyPressed(0x31 + i % 3);
        ++moves[rules::digitOf(form.game.state().move2)];
        draws += form.game.state().verdict == Verdict::Draw ? 1 : 0;
    }
    QCOMPARE(form.game.state().roundNo, rounds);
    QCOMPARE(moves[0], 0);
    for (int move = 1; move <= 3; ++move) {
        const double share = double(moves[move]) / rounds;
        QVERIFY2(share >= 0.31 && share <= 0.355,
                 qPrintable(QStringLiteral("move %1 came up %2 times").arg(move).arg(moves[move])));
    }
    QCOMPARE(form.game.state().wins1 + form.game.state().wins2 + draws, rounds);
    QVERIFY(form.game.state().wins1 > rounds / 4 && form.game.state().wins2 > rounds / 4);
}

// Start-up and every new game seed the generator from the clock: the
// computer's moves then leave the fixed start sequence.
void TestSoloWindow::seededFromClock() {
    const auto movesOf = [](core::Random& random) {
        QList<int> moves;
        for (int i = 0; i < 24; ++i)
            moves << random.below(3) + 1;
        return moves;
    };
    core::Random unseeded;
    const QList<int> fixedStart = movesOf(unseeded);

    auto game = startGame();
    auto& form = *game->form;
    QList<int> played;
    for (int i = 0; i < 24; ++i) {
        form.keyPressed(0x31);
        played << rules::digitOf(form.game.state().move2);
    }
    QVERIFY(played != fixedStart);

    form.game.random().seed(7);
    core::Random seven;
    seven.seed(7);
    const QList<int> fromSeven = movesOf(seven);
    QTest::mouseClick(form.newGameButton, Qt::LeftButton);
    played.clear();
    for (int i = 0; i < 24; ++i) {
        form.keyPressed(0x32);
        played << rules::digitOf(form.game.state().move2);
    }
    QVERIFY(played != fromSeven);
}

QTEST_MAIN(TestSoloWindow)
#include "test_solowindow.moc"
