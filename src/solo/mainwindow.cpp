// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "design.h"
#include "guard.h"
#include "keycodes.h"
#include "qtconv.h"

#include <QFontMetrics>

#include <algorithm>

namespace solo {
// Runs a rock-paper-scissors game against the computer and draws it straight onto a canvas. The
// constructor builds the controls, then runs FormCreate() for the start values. A key or mouse
// press becomes a cell number in state.pick, from which procik9() sets both moves before procik2()
// judges the round and shows it. FormPaint() redraws the same picture from state alone, so
// whatever must survive a repaint has to be kept there.
TForm1::TForm1(const QString& dataFolder) : GameWindow(design::form, dataFolder) {
    Label13 = new toolkit::Label(this, design::creditLabel);
    Button3 = toolkit::makeButton(this, design::newGameButton, [this] { Button3Click(); });
    Button1 = toolkit::makeButton(this, design::exitButton, [this] { Button1Click(); });
    makeHelpButton(design::helpButton);
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, Button2);
    Button3->setFocus();

    enableKeyPreview();

    toolkit::guarded([this] { FormCreate(); });
}

// The order matters on failure: an exception from loadPictures() skips the steps below it, while
// pick and role are already set.
void TForm1::FormCreate() {
    state.pick = QStringLiteral("0");
    state.role = QStringLiteral("5");
    loadPictures();
    state.verdict = QStringLiteral("0");
    random.randomize();
    geometry.boardOffset = design::boardOffset;
    geometry.scoreOffset = design::scoreOffset;
    canvas().setFontPointSize(design::canvasFontPoints);
}

void TForm1::FormPaint() {
    drawBoard();
    drawScore();
    drawVerdict(verdictPlace());
}

// Expects state.pick to hold the chosen digit already; both input handlers store it just before
// calling.
void TForm1::procik9() {
    shared::drawDigits(canvas(), geometry, state.pick);
    state.move1 = toolkit::strToInt(state.pick);
    // The + 1 shifts the draw to the move numbers, which start at 1: a draw of 0 becomes move 1.
    state.move2 = random.below(3) + 1;
    state.role = QStringLiteral("5");
    procik2();
}

void TForm1::procik2() {
    // Must come before the drawing, which shows the wins, names and verdict held in state.
    rules::judgeRound(state);
    state.roundNo = toolkit::incremented(state.roundNo);
    drawScore();
    drawVerdict(verdictPlace());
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

// Measures with the canvas's current font, so the field follows a change of font size. The loop
// relies on the move numbers running without gaps from Rock to Paper.
int TForm1::moveNameFieldWidth() const {
    const QFontMetrics metrics(canvas().font());
    int width = 0;
    for (int move = rules::Rock; move <= rules::Paper; ++move)
        width = std::max(width,
                         metrics.horizontalAdvance(rules::moveName(move) + QStringLiteral("  ")));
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
    if (const int cell = rules::BoardGeometry::cellForKey(key)) {
        state.pick = QString::number(cell);
        procik9();
    }
}

void TForm1::FormMouseDown(int x, int y) {
    // Cell 0 means the press hit no cell, so no round is played.
    if (const int cell = geometry.cellAt(x, y)) {
        state.pick = QString::number(cell);
        procik9();
    }
}

void TForm1::Button1Click() {
    toolkit::terminateProgram();
}

void TForm1::Button3Click() {
    state.wins1 = 0;
    state.wins2 = 0;
    state.roundNo = 0;
    state.verdict = QStringLiteral("0");
    state.moveName1.clear();
    state.moveName2.clear();
    auto& c = canvas();
    // Without this picture the old verdict stays on the canvas, but the score is still reset.
    if (const toolkit::Picture* noResult = pictures.get(shared::Pictures::NoResult))
        c.draw(design::newGameVerdictLeft, design::newGameVerdictTop, *noResult);
    const QString wipe(30, QLatin1Char(' '));
    c.textOut(design::playerLineLeft, design::newGamePlayerTop,
              design::playerLabel + toolkit::intToQString(state.wins1) + wipe);
    c.textOut(design::computerLineLeft, design::newGameComputerTop,
              design::computerLabel + toolkit::intToQString(state.wins2) + wipe);
    c.setFontColor(design::maroon);
    // The trailing blanks wipe the remaining digits of a longer count, such as the 2 of 12.
    c.textOut(design::roundLeft, design::roundTop, QStringLiteral("0      "));
    c.setFontColor(Qt::black);
    random.randomize();
}

} // namespace solo
