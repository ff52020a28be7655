// SPDX-License-Identifier: MIT
// The pairtoss page: the desktop window's controls at their places. Every
// tap, key and typing is an action of the game's session (the core,
// knb.mjs), and the page carries out the effects it answers with: it draws
// the screen, fills the clipboard, runs fair play's hashes in a worker, and
// keeps or drops the match in the browser's storage as the session says
// (the same JSON the desktop writes). It decides nothing of the game.

import {
    Board, boxOpen, cellOfKey, core, keepOffline, language, loadLayout, makeBox, makeButton,
    makeChoice, makeLabel, makeWindow, reportError, showHelp, touchScreen, useBoxDesign,
} from './page.mjs';

const savedKey = 'knb-pairtoss-match';
const lockName = 'knb-pairtoss-match';

const layout = await loadLayout();
const design = layout.pairtoss;
const knb = await core;
const speech = await language;
const match = new knb.PairPage(speech.code);
// Tests make fair play's hashes cheap; both copies of a match must agree.
if (new URLSearchParams(location.search).get('hashcost') === 'least')
    match.setHashCost('1', '8192');

const window_ = makeWindow(design);
const control = (id) => design.controls.find((c) => c.id === id);
const boxDesign = (id) => design.boxes.find((b) => b.id === id);

const ui = {};
ui.player1Button = makeChoice(window_, control('player1Button'), 'radio', 'role',
    (on) => on && act({ kind: 'role', role: 1 }));
ui.player2Button = makeChoice(window_, control('player2Button'), 'radio', 'role',
    (on) => on && act({ kind: 'role', role: 2 }));
ui.fairPlayBox = makeChoice(window_, control('fairPlayBox'), 'checkbox', null,
    (on) => act({ kind: 'play', play: on ? 'fair' : 'classic' }));
// The controls in the order the keyboard goes through them: the window's
// rows from the top, each from the left.
ui.matchButton = makeButton(window_, control('matchButton'), () => act({ kind: 'matchButton' }));
ui.countButton = makeButton(window_, control('countButton'), () => act({ kind: 'count' }));
ui.helpButton = makeButton(window_, control('helpButton'), () => showHelp(design.help));
const board = new Board(window_, knb.boardLayout('pairtoss', speech.code), design.window.font,
    (cell) => pick(cell));
for (const label of design.labels) ui[label.id] = makeLabel(window_, label);
// Each box is named by the caption the window shows beside it.
const captions = {
    sendBox: 'promptLabel', ownHalfBox: 'sendHalfLabel', receiveBox: 'receiveLabel',
    peerHalfBox: 'takeHalfLabel',
};
for (const [id, caption] of Object.entries(captions)) {
    ui[id] = makeBox(window_, boxDesign(id));
    ui[id].setAttribute('aria-labelledby', caption);
}
for (const box of [ui.sendBox, ui.ownHalfBox]) {
    // The numbers to send: read-only, and plainly readable.
    box.readOnly = true;
    box.classList.add('readable');
}
// Read aloud as they change: the prompt and the score lines when the
// player is free to hear them, the error line at once.
for (const id of ['promptLabel', 'player1ScoreLabel', 'player2ScoreLabel', 'roundLabel'])
    ui[id].setAttribute('aria-live', 'polite');
ui.errorLine.setAttribute('role', 'alert');

// What the player types reaches the session; what the page shows in a box
// never comes back, since setting a box's value raises no input event.
ui.peerHalfBox.addEventListener('input',
    () => act({ kind: 'type', box: 'peerHalf', text: ui.peerHalfBox.value }));
ui.receiveBox.addEventListener('input',
    () => act({ kind: 'type', box: 'receive', text: ui.receiveBox.value }));
const onEnter = (element, box) => element.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
        event.preventDefault();
        act({ kind: 'enter', box });
    }
});
onEnter(ui.peerHalfBox, 'peerHalf');
onEnter(ui.ownHalfBox, 'ownHalf');
onEnter(ui.receiveBox, 'receive');
onEnter(ui.sendBox, 'send');

addEventListener('keydown', (event) => {
    if (boxOpen() || event.target instanceof HTMLInputElement) return;
    const cell = cellOfKey(event);
    if (cell) pick(cell);
});

// The number or half to send, as the session offers it, on the clipboard
// and by the bar's buttons: the copy button gives it bare, the share button
// the session's text to share (with the half, an invitation).
let offered = '';
let shared = '';
const copyButton = document.getElementById('copyButton');
const shareButton = document.getElementById('shareButton');
const pasteButton = document.getElementById('pasteButton');
const copyCaption = copyButton.textContent;
copyButton.addEventListener('click', async () => {
    if (await writeClipboard(offered)) {
        copyButton.textContent = speech.say('web page', 'скопировано');
        setTimeout(() => { copyButton.textContent = copyCaption; }, 1500);
    }
});
if (navigator.share) {
    shareButton.hidden = false;
    shareButton.addEventListener('click', () => navigator.share({ text: shared }).catch(() => {}));
}
// The clipboard's text, for the box that waits for it, where the browser
// lets the page read it; the session finds the number in it.
if (navigator.clipboard?.readText) {
    pasteButton.hidden = false;
    pasteButton.addEventListener('click', async () => {
        let text;
        try {
            text = await navigator.clipboard.readText();
        } catch {
            act({ kind: 'clipboardUnreadable' });
            return;
        }
        act({ kind: 'paste', text });
    });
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
worker.addEventListener('message',
    (event) => act({ kind: 'hashDone', result: JSON.parse(event.data) }));

let lastStamp = null;

function pick(cell) {
    if (!boxOpen()) act({ kind: 'pick', cell });
}

function act(action) {
    apply(match.act(action));
}

// Does what the storage is told, and hands the session its answer: storage
// that throws (full, or refused by the browser) is a failure, never an
// exception of the page.
function keep(work) {
    let kept = true;
    try {
        work(localStorage);
    } catch {
        kept = false;
    }
    act({ kind: 'storage', answer: kept ? 'kept' : 'failed' });
}

// Carries out the effects of an action.
function apply(effects) {
    render(effects.screen);
    offer(effects.offer, effects.share);
    if (effects.clipboard !== undefined) writeClipboard(effects.clipboard);
    if (effects.hashJob) worker.postMessage(JSON.stringify(effects.hashJob));
    switch (effects.keep) {
    case 'cheaply':
    case 'durably':
        keep((storage) => storage.setItem(savedKey, effects.bytes));
        break;
    case 'drop':
        keep((storage) => storage.removeItem(savedKey));
        break;
    case 'setAside':
        keep((storage) => {
            storage.setItem(effects.aside, effects.bytes);
            storage.removeItem(savedKey);
        });
        break;
    default:
        break;
    }
    if (effects.error !== undefined) reportError(effects.error);
    if (effects.notice !== undefined) reportError(effects.notice);
}

function offer(text, share) {
    offered = text;
    shared = share;
    document.getElementById('bar').classList.toggle('idle', offered === '');
    copyButton.disabled = offered === '';
    shareButton.disabled = offered === '';
}

// A text is written only when it changes, so that a screen reader says
// again only what is new.
function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
}

function showText(element, shown) {
    setText(element, shown.text);
    element.style.visibility = shown.shown ? 'visible' : 'hidden';
    // A touch screen's column gives a hidden caption no room.
    element.classList.toggle('unshown', !shown.shown);
}

function showBox(box, shown, enabled) {
    if (box.value !== shown.text) box.value = shown.text;
    box.hidden = !shown.shown;
    box.disabled = !enabled;
}

function render(s) {
    ui.matchButton.textContent = s.match;
    ui.matchButton.disabled = !s.matchAwake;
    ui.countButton.textContent = s.countButton;
    ui.countButton.disabled = !s.countAwake;
    pasteButton.disabled = !s.pasteWanted;
    ui.helpButton.disabled = s.busy;
    ui.player1Button.checked = s.chosen.role === 1;
    ui.player2Button.checked = s.chosen.role === 2;
    ui.fairPlayBox.checked = s.chosen.play === 'fair';
    for (const choice of [ui.player1Button, ui.player2Button, ui.fairPlayBox])
        choice.disabled = !s.choices;
    showText(ui.promptLabel, s.prompt);
    showText(ui.clipboardNoteLabel, s.clipboardNote);
    showText(ui.receiveLabel, s.receiveCaption);
    showText(ui.takeHalfLabel, s.takeHalf);
    showText(ui.sendHalfLabel, s.sendHalf);
    setText(ui.errorLine, s.message);
    setText(ui.player1ScoreLabel, s.player1);
    setText(ui.player2ScoreLabel, s.player2);
    setText(ui.roundLabel, s.round);
    useBoxDesign(ui.sendBox, boxDesign(s.wideSend ? 'fairSendBox' : 'sendBox'));
    useBoxDesign(ui.receiveBox, boxDesign(s.wideReceive ? 'fairReceiveBox' : 'receiveBox'));
    showBox(ui.sendBox, s.sendBox, true);
    showBox(ui.receiveBox, s.receiveBox, !s.busy);
    showBox(ui.ownHalfBox, s.ownHalfBox, true);
    showBox(ui.peerHalfBox, s.peerHalfBox, !s.busy);
    document.body.classList.toggle('busy', s.busy);
    board.showPick(s.board);
    if (s.verdictStamp !== lastStamp) {
        lastStamp = s.verdictStamp;
        board.showVerdict(s.verdict);
    }
}

// A match kept in this browser goes on where it stood: the session decides
// whether it can, and names what the page does with one it cannot go on
// with (kept aside under another name, never deleted).
function resume() {
    let saved = null;
    try {
        saved = localStorage.getItem(savedKey);
    } catch {
        act({ kind: 'storage', answer: 'unusable' });
        return;
    }
    if (saved === null) return;
    act({ kind: 'resume', bytes: saved, aside: `${savedKey}-set-aside-${new Date().toISOString()}` });
}

// A text shared to the installed game from another program (a chat): the
// manifest's share target opens the page with it in the address. It is
// handed to the session as a paste, once: the address loses it, so that a
// reload does not paste it again.
const sharedParts = ['title', 'text', 'url'];
function takeShared() {
    const address = new URL(location.href);
    if (!sharedParts.some((name) => address.searchParams.has(name))) return;
    const text = sharedParts.map((name) => address.searchParams.get(name) ?? '').join('\n');
    for (const name of sharedParts) address.searchParams.delete(name);
    history.replaceState(history.state, '', address);
    act({ kind: 'paste', text });
}

// Whether this tab keeps the match: another tab of the page that plays
// holds the lock, and this one then plays without keeping.
function start(held) {
    // Where the game opens, for the invitation that goes with the half.
    act({ kind: 'address', url: location.href });
    // On a touch screen the words speak of a finger; a phone may get a
    // mouse, or lose it.
    act({ kind: 'touch', on: touchScreen.matches });
    touchScreen.addEventListener('change', () => act({ kind: 'touch', on: touchScreen.matches }));
    if (held) resume();
    else act({ kind: 'storage', answer: 'otherCopy' });
    act({ kind: 'show' });
    takeShared();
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
