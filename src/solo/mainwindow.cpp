#include "mainwindow.h"

#include "design.h"
#include "guard.h"
#include "helpwindow.h"
#include "keys.h"
#include "qtconv.h"

#include <QFontMetrics>

#include <algorithm>

namespace solo {
TForm1::TForm1() {
    setDesign(design::caption, design::outer, design::windowColor,
              toolkit::sansFont(design::windowFontHeight));

    Label13 = new toolkit::Label(this, 8, 303, toolkit::sansFont(12, true), design::credit);
    const QFont buttonFont = toolkit::sansFont(16);
    Button3 = toolkit::makeButton(this, QStringLiteral("новая игра"), QRect(16, 11, 129, 33),
                                  buttonFont, [this] { Button3Click(); });
    Button1 = toolkit::makeButton(this, QStringLiteral("выход"), QRect(152, 11, 97, 33), buttonFont,
                                  [this] { Button1Click(); });
    Button2 = toolkit::makeButton(this, QStringLiteral("помощь"), QRect(256, 11, 98, 33),
                                  buttonFont, [this] { Button2Click(); });
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, Button2);
    Button3->setFocus();

    enableKeyPreview();

    toolkit::guarded([this] { FormCreate(); });
}

void TForm1::FormCreate() {
    state.pick = QStringLiteral("0");
    state.role = QStringLiteral("5");
    pictures.loadAll();
    state.verdict = QStringLiteral("0");
    random.randomize();
    geometry.boardOffset = design::boardOffset;
    geometry.scoreOffset = design::scoreOffset;
    canvas().setFontPointSize(design::canvasFontPoints);
}

void TForm1::FormPaint() {
    if (const toolkit::Picture* board = pictures.get(shared::Pictures::Board))
        canvas().draw(geometry.picturePos().x(), geometry.picturePos().y(), *board);
    procik4();
    drawScore();
    shared::BoardGeometry::drawVerdict(canvas(), pictures, state.verdict, verdictPlace());
}

void TForm1::procik4() {
    geometry.drawGrid(canvas());
}

void TForm1::procik9() {
    geometry.drawDigits(canvas(), state.pick);
    state.move1 = toolkit::strToInt(state.pick);
    state.move2 = random.below(3) + 1;
    state.role = QStringLiteral("5");
    procik2();
}

void TForm1::procik2() {
    shared::judgeRound(state);
    state.roundNo = toolkit::incremented(state.roundNo);
    drawScore();
    shared::BoardGeometry::drawVerdict(canvas(), pictures, state.verdict, verdictPlace());
}

// The two score lines and the round counter; the counter is maroon and all
// text after it black.
void TForm1::drawScore() {
    const int playerTop = design::playerLineTop - geometry.scoreOffset;
    const int computerTop = design::computerLineTop - geometry.scoreOffset;
    auto& c = canvas();
    c.textOut(design::playerLineLeft, playerTop,
              design::playerLabel + toolkit::intToQString(state.wins1));
    // The blanks after a name wipe a longer name drawn before it; the field
    // is as wide as the widest name, whatever the font makes of the blanks.
    const int nameField = moveNameFieldWidth();
    c.textOut(design::moveNameLeft, playerTop, state.moveName1 + QStringLiteral("  "), nameField);
    c.textOut(design::computerLineLeft, computerTop,
              design::computerLabel + toolkit::intToQString(state.wins2));
    c.textOut(design::moveNameLeft, computerTop, state.moveName2 + QStringLiteral("  "), nameField);
    c.setFontColor(design::maroon);
    c.textOut(design::roundLeft, design::roundTop, toolkit::intToQString(state.roundNo));
    c.setFontColor(Qt::black);
}

int TForm1::moveNameFieldWidth() const {
    const QFontMetrics metrics(canvas().font());
    int width = 0;
    for (int move = shared::Rock; move <= shared::Paper; ++move)
        width = std::max(width,
                         metrics.horizontalAdvance(shared::moveName(move) + QStringLiteral("  ")));
    return width;
}

QPoint TForm1::verdictPlace() const {
    return {design::verdictLeft, design::verdictTop - geometry.scoreOffset};
}

void TForm1::FormKeyDown(int key) {
    if (key == toolkit::vk::Escape) {
        toolkit::terminateProgram();
        return;
    }
    if (const int cell = shared::BoardGeometry::cellForKey(key)) {
        state.pick = QString::number(cell);
        procik9();
    }
}

void TForm1::FormMouseDown(int x, int y) {
    if (const int cell = geometry.cellAt(x, y)) {
        state.pick = QString::number(cell);
        procik9();
    }
}

void TForm1::Button1Click() {
    toolkit::terminateProgram();
}

void TForm1::Button2Click() {
    if (Form2)
        Form2->showModal();
}

void TForm1::Button3Click() {
    state.wins1 = 0;
    state.wins2 = 0;
    state.roundNo = 0;
    state.verdict = QStringLiteral("0");
    state.moveName1.clear();
    state.moveName2.clear();
    auto& c = canvas();
    if (const toolkit::Picture* noResult = pictures.get(shared::Pictures::NoResult))
        c.draw(design::newGameVerdictLeft, design::newGameVerdictTop, *noResult);
    const QString wipe(30, QLatin1Char(' '));
    c.textOut(design::playerLineLeft, design::newGamePlayerTop,
              design::playerLabel + toolkit::intToQString(state.wins1) + wipe);
    c.textOut(design::computerLineLeft, design::newGameComputerTop,
              design::computerLabel + toolkit::intToQString(state.wins2) + wipe);
    c.setFontColor(design::maroon);
    c.textOut(design::roundLeft, design::roundTop, QStringLiteral("0      "));
    c.setFontColor(Qt::black);
    random.randomize();
}

} // namespace solo
