// SPDX-License-Identifier: MIT
#include "solowindow.h"

#include "windowtexts.h"

#include "design.h"
#include "guard.h"
#include "keycodes.h"
#include "qtconv.h"

#include <QFontMetrics>

#include <algorithm>

namespace solo {
SoloWindow::SoloWindow(const QString& dataFolder, texts::Language language)
    : GameWindow(design::form, shared::soloWindowContext, dataFolder, language), session(language),
      game(session.game()) {
    using shared::inLanguage;
    const char* context = shared::soloWindowContext;
    creditLabel = new toolkit::Label(this, inLanguage(language, context, design::creditLabel));
    newGameButton = toolkit::makeButton(this, inLanguage(language, context, design::newGameButton),
                                        [this] { startNewGame(); });
    exitButton = toolkit::makeButton(this, inLanguage(language, context, design::exitButton),
                                     [this] { exitGame(); });
    makeHelpButton(design::helpButton);
    setTabOrder(newGameButton, exitButton);
    setTabOrder(exitButton, helpButton);
    newGameButton->setFocus();

    enableKeyPreview();

    toolkit::guarded([this] { startUp(); });
}

// A picture that fails to load ends start-up there: the game then plays on
// with no offsets, the window's small font and the generator's start state.
void SoloWindow::startUp() {
    loadPictures();
    game.randomize();
    geometry.boardOffset = design::boardOffset;
    geometry.scoreOffset = design::scoreOffset;
    canvas().setFontPointSize(design::canvasFontPoints);
}

void SoloWindow::paintWindow() {
    drawBoard();
    // The region was just filled: no longer name stands there to be wiped.
    drawScore(false);
    drawVerdict(session.screen().verdict, verdictPlace());
}

void SoloWindow::playRound(rules::Move pick) {
    const Effects effects = session.act(act::Pick{pick});
    if (!effects.played)
        return;
    shared::drawDigits(canvas(), geometry, effects.screen.pick);
    showRound();
}

void SoloWindow::showRound() {
    drawScore(true);
    drawVerdict(session.screen().verdict, verdictPlace());
}

// The two score lines and the round counter; the counter is maroon and all
// text after it black. wipeNames: a move name drawn before may be longer than
// the one drawn now.
void SoloWindow::drawScore(bool wipeNames) {
    const int playerTop = design::playerLineTop - geometry.scoreOffset;
    const int computerTop = design::computerLineTop - geometry.scoreOffset;
    const Screen screen = session.screen();
    auto& c = canvas();
    c.textOut(design::playerLineLeft, playerTop, toolkit::toQString(screen.playerLine));
    // The blanks after a name wipe a longer name drawn before it; the field
    // is as wide as the widest name, whatever the font makes of the blanks.
    const int nameField = wipeNames ? moveNameFieldWidth() : 0;
    c.textOut(design::moveNameLeft, playerTop, toolkit::toQString(screen.playerMove + "  "),
              nameField);
    c.textOut(design::computerLineLeft, computerTop, toolkit::toQString(screen.computerLine));
    c.textOut(design::moveNameLeft, computerTop, toolkit::toQString(screen.computerMove + "  "),
              nameField);
    c.setFontColor(design::maroon);
    c.textOut(design::roundLeft, design::roundTop, toolkit::toQString(screen.round));
    c.setFontColor(Qt::black);
}

int SoloWindow::moveNameFieldWidth() const {
    const QFontMetrics metrics(canvas().font());
    int width = 0;
    for (const rules::Move move : {rules::Move::Rock, rules::Move::Scissors, rules::Move::Paper})
        width = std::max(width, metrics.horizontalAdvance(
                                    toolkit::toQString(rules::moveName(move, language()) + "  ")));
    return width;
}

QPoint SoloWindow::verdictPlace() const {
    const rules::Point at = geometry.verdictPlace({design::verdictLeft, design::verdictTop});
    return {at.x, at.y};
}

void SoloWindow::keyPressed(int key) {
    if (key == toolkit::vk::Escape) {
        toolkit::terminateProgram();
        return;
    }
    if (const int cell = rules::BoardGeometry::cellForKey(key))
        playRound(rules::moveForDigit(cell));
}

void SoloWindow::mousePressed(int x, int y) {
    if (const int cell = geometry.cellAt(x, y))
        playRound(rules::moveForDigit(cell));
}

void SoloWindow::exitGame() {
    toolkit::terminateProgram();
}

void SoloWindow::startNewGame() {
    const Screen screen = session.act(act::NewGame{}).screen;
    auto& c = canvas();
    if (const toolkit::Picture* noResult = pictures.get(shared::Pictures::NoResult))
        c.draw(design::newGameVerdictLeft, design::newGameVerdictTop, *noResult);
    // Blanks after the texts wipe longer ones drawn before.
    const QString wipe(30, QLatin1Char(' '));
    c.textOut(design::playerLineLeft, design::newGamePlayerTop,
              toolkit::toQString(screen.playerLine) + wipe);
    c.textOut(design::computerLineLeft, design::newGameComputerTop,
              toolkit::toQString(screen.computerLine) + wipe);
    c.setFontColor(design::maroon);
    c.textOut(design::roundLeft, design::roundTop,
              toolkit::toQString(screen.round) + QString(6, QLatin1Char(' ')));
    c.setFontColor(Qt::black);
}

} // namespace solo
