// SPDX-License-Identifier: MIT
// The solotoss page: the desktop window's buttons, board, score lines and
// verdict at their places; every pick is an action of the core's session,
// whose screen (the score lines, the round counter, the verdict, the pick)
// the page draws.

import {
    Board, boxOpen, cellOfKey, core, fontOf, keepOffline, language, loadLayout, makeButton,
    makeLabel, makeWindow, readableOn, reportError, showHelp,
} from './page.mjs';

const layout = await loadLayout();
const design = layout.solotoss;
const knb = await core;
const speech = await language;
const game = new knb.SoloPage(speech.code);

const window_ = makeWindow(design);
const control = (id) => design.controls.find((c) => c.id === id);
makeButton(window_, control('newGameButton'), () => show(game.act({ kind: 'newGame' })));
// The page has no program to end: the exit button leaves the game for the
// start page.
makeButton(window_, control('exitButton'), () => { location.href = './index.html'; });
makeButton(window_, control('helpButton'), () => showHelp(design.help));
for (const label of design.labels) makeLabel(window_, label);
// The canvas's font, in points at the screen's 96 dots to the inch.
const canvasFont = { px: Math.round((design.canvasFontPoints * 96) / 72), bold: false, mono: false };
const board = new Board(window_, knb.boardLayout('solotoss', speech.code), canvasFont, (cell) => pick(cell));

// The score lines and the round counter, drawn where the desktop draws them.
const line = (id, at) => {
    const element = document.createElement('div');
    element.id = id;
    element.className = 'label';
    element.style.font = fontOf(canvasFont);
    element.style.setProperty('--px', `${canvasFont.px}px`);
    element.style.left = `${at[0]}px`;
    element.style.top = `${at[1]}px`;
    // Read aloud as it changes.
    element.setAttribute('aria-live', 'polite');
    window_.append(element);
    return element;
};
const offset = design.board.scoreOffset;
const playerLine = line('playerLine', [design.score.player[0], design.score.player[1] - offset]);
const computerLine = line('computerLine',
    [design.score.computer[0], design.score.computer[1] - offset]);
const playerMove = line('playerMove', [design.score.moveNameLeft, design.score.player[1] - offset]);
const computerMove = line('computerMove',
    [design.score.moveNameLeft, design.score.computer[1] - offset]);
const round = line('roundLabel', design.score.round);
round.style.color = readableOn(design.maroon, design.window.color);

addEventListener('keydown', (event) => {
    if (boxOpen()) return;
    const cell = cellOfKey(event);
    if (cell) pick(cell);
});

function pick(cell) {
    if (!boxOpen()) show(game.act({ kind: 'pick', cell }));
}

function show(effects) {
    const s = effects.screen;
    board.showPick(s.pick);
    playerLine.textContent = s.playerLine;
    computerLine.textContent = s.computerLine;
    playerMove.textContent = s.playerMove;
    computerMove.textContent = s.computerMove;
    round.textContent = s.round;
    board.showVerdict(s.verdict);
    if (effects.error !== undefined) reportError(effects.error);
}

show(game.act({ kind: 'show' }));
performance.mark('knb-ready');
document.body.dataset.ready = 'true';
keepOffline();
