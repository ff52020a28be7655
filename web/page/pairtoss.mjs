// SPDX-License-Identifier: MIT
// The pairtoss page: the desktop window's controls at their places, drawn
// from the match's screen (the core, knb.mjs), every tap and key handed to
// the match. Fair play's hashes run in a worker; the match is kept in the
// browser's storage as the same JSON the desktop writes.

import {
    Board, boxOpen, cellOfKey, core, keepOffline, loadLayout, makeBox, makeButton, makeChoice,
    makeLabel, makeWindow, reportError, showHelp, useBoxDesign,
} from './page.mjs';

const savedKey = 'knb-pairtoss-match';
const lockName = 'knb-pairtoss-match';

const layout = await loadLayout();
const design = layout.pairtoss;
const knb = await core;
const match = new knb.PairPage();
// Tests make fair play's hashes cheap; both copies of a match must agree.
if (new URLSearchParams(location.search).get('hashcost') === 'least')
    match.setHashCost('1', '8192');

const window_ = makeWindow(design);
const control = (id) => design.controls.find((c) => c.id === id);
const boxDesign = (id) => design.boxes.find((b) => b.id === id);

const ui = {};
ui.player1Button = makeChoice(window_, control('player1Button'), 'radio', 'role',
    (on) => on && act('role', '1'));
ui.player2Button = makeChoice(window_, control('player2Button'), 'radio', 'role',
    (on) => on && act('role', '2'));
ui.fairPlayBox = makeChoice(window_, control('fairPlayBox'), 'checkbox', null,
    (on) => act('play', on ? 'fair' : 'classic'));
ui.countButton = makeButton(window_, control('countButton'), () => act('count'));
ui.matchButton = makeButton(window_, control('matchButton'), () => act('matchButton'));
ui.helpButton = makeButton(window_, control('helpButton'), () => showHelp(design.help));
for (const label of design.labels) ui[label.id] = makeLabel(window_, label);
for (const id of ['sendBox', 'receiveBox', 'ownHalfBox', 'peerHalfBox'])
    ui[id] = makeBox(window_, boxDesign(id));
for (const box of [ui.sendBox, ui.ownHalfBox]) {
    // The numbers to send: read-only, and plainly readable.
    box.readOnly = true;
    box.classList.add('readable');
}
const board = new Board(window_, knb.boardLayout('pairtoss'), design.window.font,
    (cell) => pick(cell));

// What the player types reaches the match; what the page shows in a box
// never comes back, since setting a box's value raises no input event.
ui.peerHalfBox.addEventListener('input', () => act('peerHalf', ui.peerHalfBox.value));
ui.receiveBox.addEventListener('input', () => act('received', ui.receiveBox.value));
const onEnter = (box, action) => box.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
        event.preventDefault();
        act(action);
    }
});
onEnter(ui.peerHalfBox, 'enterHalf');
onEnter(ui.ownHalfBox, 'enterHalf');
onEnter(ui.receiveBox, 'enterReceived');
onEnter(ui.sendBox, 'enterSend');

addEventListener('keydown', (event) => {
    if (boxOpen() || event.target instanceof HTMLInputElement) return;
    const cell = cellOfKey(event);
    if (cell) pick(cell);
});

// The number or half to send, offered on the clipboard and by the bar's
// buttons.
let offered = '';
const copyButton = document.getElementById('copyButton');
const shareButton = document.getElementById('shareButton');
copyButton.addEventListener('click', async () => {
    if (await writeClipboard(offered)) {
        copyButton.textContent = 'скопировано';
        setTimeout(() => { copyButton.textContent = 'копировать'; }, 1500);
    }
});
if (navigator.share) {
    shareButton.hidden = false;
    shareButton.addEventListener('click', () => navigator.share({ text: offered }).catch(() => {}));
}

async function writeClipboard(text) {
    try {
        await navigator.clipboard.writeText(text);
        return true;
    } catch {
        return false;
    }
}

const worker = new Worker('./hashworker.mjs', { type: 'module' });
worker.addEventListener('message', (event) => act('hashDone', event.data));

// Whether this tab keeps the match: another tab of the page that plays
// holds it, and this one then plays without keeping.
let keeping = true;
let lastStamp = null;

function pick(cell) {
    if (!boxOpen()) act('pick', String(cell));
}

function act(action, argument = '') {
    apply(match.act(action, argument));
}

function apply(json) {
    const answer = JSON.parse(json);
    render(answer.screen);
    if (answer.clipboard !== undefined) writeClipboard(answer.clipboard);
    if (answer.hashJob) worker.postMessage(JSON.stringify(answer.hashJob));
    if (answer.change !== 'none' && keeping) {
        if (answer.over) localStorage.removeItem(savedKey);
        else localStorage.setItem(savedKey, answer.saved);
    }
    if (answer.error) reportError(answer.error);
}

function showText(element, shown) {
    element.textContent = shown.text;
    element.style.visibility = shown.shown ? 'visible' : 'hidden';
}

function showBox(box, shown, enabled) {
    if (box.value !== shown.text) box.value = shown.text;
    box.hidden = !shown.shown;
    box.disabled = !enabled;
}

function render(s) {
    ui.matchButton.textContent = s.matchCaption;
    ui.matchButton.disabled = !s.matchEnabled;
    ui.countButton.textContent = s.countCaption;
    ui.countButton.disabled = !s.countEnabled;
    ui.helpButton.disabled = s.busy;
    ui.player1Button.checked = s.chosenRole === 1;
    ui.player2Button.checked = s.chosenRole === 2;
    ui.fairPlayBox.checked = s.fairPlay;
    for (const choice of [ui.player1Button, ui.player2Button, ui.fairPlayBox])
        choice.disabled = !s.choicesEnabled;
    showText(ui.promptLabel, s.prompt);
    showText(ui.clipboardNoteLabel, s.clipboardNote);
    showText(ui.receiveLabel, s.receiveCaption);
    showText(ui.takeHalfLabel, s.takeHalf);
    showText(ui.sendHalfLabel, s.sendHalf);
    ui.errorLine.textContent = s.errorLine;
    ui.player1ScoreLabel.textContent = s.player1Score;
    ui.player2ScoreLabel.textContent = s.player2Score;
    ui.roundLabel.textContent = s.round;
    useBoxDesign(ui.sendBox, boxDesign(s.wideSendBox ? 'fairSendBox' : 'sendBox'));
    useBoxDesign(ui.receiveBox, boxDesign(s.wideReceiveBox ? 'fairReceiveBox' : 'receiveBox'));
    showBox(ui.sendBox, s.sendBox, true);
    showBox(ui.receiveBox, s.receiveBox, !s.busy);
    showBox(ui.ownHalfBox, s.ownHalfBox, true);
    showBox(ui.peerHalfBox, s.peerHalfBox, !s.busy);
    document.body.classList.toggle('busy', s.busy);
    board.showPick(s.boardPick);
    if (s.verdictStamp !== lastStamp) {
        lastStamp = s.verdictStamp;
        board.showVerdict(s.verdict);
    }
    offered = s.sendBox.shown ? s.sendBox.text : s.ownHalfBox.shown ? s.ownHalfBox.text : '';
    document.getElementById('bar').classList.toggle('idle', offered === '');
    copyButton.disabled = offered === '';
    shareButton.disabled = offered === '';
}

// A match kept in this browser goes on where it stood; one the core cannot
// go on with is kept aside under another name, never deleted.
function resume() {
    const saved = localStorage.getItem(savedKey);
    if (saved === null) return;
    const answer = JSON.parse(match.resume(saved));
    if (answer.problem === undefined) {
        apply(JSON.stringify({ ...answer, change: 'none' }));
        return;
    }
    const aside = `${savedKey}-set-aside-${new Date().toISOString()}`;
    localStorage.setItem(aside, saved);
    localStorage.removeItem(savedKey);
    reportError(`Сохранённую партию не удаётся продолжить: ${answer.problem}. Она сохранена в `
        + `хранилище браузера как «${aside}», начинается новая партия`);
}

function start(held) {
    keeping = held;
    if (keeping) {
        resume();
    } else {
        reportError('Игра уже открыта в другой вкладке: здесь партия идёт без сохранения');
    }
    apply(match.screen());
    performance.mark('knb-ready');
    document.body.dataset.ready = 'true';
}

// Two tabs never play the same match: the tab that holds the lock keeps it.
if (navigator.locks) {
    navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
        start(lock !== null);
        // Held for as long as the page lives.
        return lock ? new Promise(() => {}) : undefined;
    });
} else {
    start(true);
}
keepOffline();
