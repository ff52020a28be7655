// SPDX-License-Identifier: MIT
// What both games' pages share: the window built from the desktop's design
// (data/web/layout-<game>.json), scaled to the screen; the board; the help
// window and the error box; the game's core (knb.mjs) and the language it
// speaks. Nothing here knows a rule of the game: the core decides, the page
// draws.

import { loadCore } from './core.mjs';
import { pageLanguage, useLanguage } from './language.mjs';

export const core = loadCore();

// The language the page speaks (language.mjs), of those the core speaks:
// its code, and its texts by context and msgid, as the catalogues have them.
let speech = null;
export const language = core.then((knb) => {
    const names = knb.languages();
    const code = pageLanguage(Object.keys(names));
    speech = { code, names, first: Object.keys(names)[0],
        say: (context, msgid) => knb.say(code, context, msgid) };
    return speech;
});
// A design's caption in the language: in the context the design gives it;
// one the session fills in later has none.
const captionOf = ({ caption, context }) => (context ? speech.say(context, caption) : caption);

// A touch screen, where the player's finger is the pointer: the page lays
// its controls out for a thumb there (style.css), and the words speak of a
// finger. A mouse, a pen or no pointer at all keep the desktop's window.
export const touchScreen = matchMedia('(pointer: coarse)');

// The window's design (data/web/layout-<game>.json), written into the page.
let layout = null;
export function loadLayout() {
    layout ??= JSON.parse(document.getElementById('layout').textContent);
    return Promise.resolve(layout);
}

// A font of the design as CSS.
export function fontOf(font) {
    const family = font.mono
        ? '"Liberation Mono", "Cousine", "Courier New", monospace'
        : '"Liberation Sans", "Arimo", Arial, Helvetica, sans-serif';
    return `${font.bold ? 'bold ' : ''}${font.px}px ${family}`;
}

function place(element, rect) {
    element.style.left = `${rect[0]}px`;
    element.style.top = `${rect[1]}px`;
    if (rect.length > 2) {
        element.style.width = `${rect[2]}px`;
        element.style.height = `${rect[3]}px`;
    }
}

// A colour "#rrggbb" or "rgb(r, g, b)" as its three channels.
function channels(color) {
    const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(color);
    if (hex) return hex.slice(1).map((c) => parseInt(c, 16));
    return (/rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(color) ?? [0, 0, 0, 0]).slice(1).map(Number);
}

// WCAG's relative luminance, and the contrast of two colours.
function luminance(color) {
    const [r, g, b] = channels(color).map((c) => {
        const v = c / 255;
        return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function contrast(a, b) {
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// A design's text colour, darkened just enough to be read on the background
// (WCAG AA's 4.5 : 1 for text of any size): the same hue, as near to the
// desktop's colour as that allows.
export function readableOn(color, background) {
    let shade = channels(color);
    const css = (c) => `rgb(${c.join(', ')})`;
    for (let step = 1; step <= 100 && contrast(css(shade), background) < 4.5; step += 1)
        shade = channels(color).map((c) => Math.round(c * (1 - step / 100)));
    return css(shade);
}

function styleText(element, font, color) {
    element.style.font = fontOf(font);
    // The design's size, for a touch screen's least sizes (style.css).
    element.style.setProperty('--px', `${font.px}px`);
    if (font.spacing) element.style.letterSpacing = `${font.spacing}px`;
    if (color) element.style.color = color;
}

// The window of a game: a box of the design's size on the window's colour,
// scaled to fit the screen, with a bar below for what the desktop has not:
// there, the list of languages. The page speaks its language (language,
// awaited first): its title, the bar's words (marked data-say, Russian in
// the page) and its manifest.
export function makeWindow(design) {
    const title = captionOf({ caption: design.window.title, context: design.window.context });
    document.title = title;
    // The page's one heading, for a screen reader: the game's title.
    document.getElementById('heading').textContent = title;
    useLanguage(speech.code, speech.names, (msgid) => speech.say('web page', msgid));
    const frame = document.getElementById('frame');
    const window_ = document.getElementById('window');
    window_.style.width = `${design.window.width}px`;
    window_.style.height = `${design.window.height}px`;
    window_.style.background = design.window.color;
    // A touch screen's column stands on the window's colour (style.css).
    document.documentElement.style.setProperty('--window-color', design.window.color);
    styleText(window_, design.window.font);
    const fit = () => {
        const bar = document.getElementById('bar');
        const barHeight = bar ? bar.offsetHeight : 0;
        const scale = Math.min(
            innerWidth / design.window.width,
            (innerHeight - barHeight) / design.window.height,
            2.5,
        );
        window_.style.transform = `scale(${scale})`;
        frame.style.width = `${design.window.width * scale}px`;
        frame.style.height = `${design.window.height * scale}px`;
        // A touch screen's column draws the board alone scaled, as wide as
        // the column lets it (style.css).
        const board = window_.querySelector('.boardframe');
        if (board) {
            const column = Math.min(document.documentElement.clientWidth, 560) - 12;
            window_.style.setProperty('--board-zoom',
                String(Math.min(column / board.offsetWidth, 1.25)));
        }
    };
    addEventListener('resize', fit);
    window_.fit = fit;
    fit();
    return window_;
}

export function makeButton(parent, control, onClick) {
    const button = document.createElement('button');
    button.id = control.id;
    button.type = 'button';
    button.className = 'control';
    button.textContent = captionOf(control);
    place(button, control.rect);
    styleText(button, control.font);
    button.addEventListener('click', onClick);
    parent.append(button);
    return button;
}

// A radio button or check box with its caption, at its design place.
export function makeChoice(parent, control, type, name, onChange) {
    const label = document.createElement('label');
    label.className = 'control choice';
    place(label, control.rect);
    styleText(label, control.font);
    const input = document.createElement('input');
    input.type = type;
    input.id = control.id;
    if (name) input.name = name;
    input.addEventListener('change', () => onChange(input.checked));
    label.append(input, document.createTextNode(captionOf(control)));
    parent.append(label);
    return input;
}

export function makeLabel(parent, design) {
    const label = document.createElement('div');
    label.id = design.id;
    label.className = 'label';
    place(label, design.at);
    styleText(label, design.font, design.color
        && readableOn(design.color, getComputedStyle(parent).backgroundColor));
    label.textContent = captionOf(design);
    parent.append(label);
    return label;
}

export function makeBox(parent, design) {
    const box = document.createElement('input');
    box.type = 'text';
    box.id = design.id;
    box.className = 'control box';
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('autocorrect', 'off');
    // Every box takes digits, so a phone opens its digit keyboard. Fair
    // play's numbers need no blanks or dashes when typed by hand (the digits
    // alone are read), and a paste brings them in whatever the keyboard.
    box.setAttribute('inputmode', 'numeric');
    box.setAttribute('enterkeyhint', 'done');
    place(box, design.rect);
    styleText(box, design.font);
    parent.append(box);
    return box;
}

export function useBoxDesign(box, design) {
    place(box, design.rect);
    styleText(box, design.font);
}

// The board: its picture, the grid over it, a button over each cell's
// inside named by its move, the digit of the pick in its cell, and the
// verdict picture, all where the core's geometry puts them (knb.boardLayout,
// in the window's pixels, scaled with the window). A press picks the cell
// whose rectangle holds the window's pixel under it; the grid's lines are in
// none and pick nothing. The cells' buttons are for the keyboard and screen
// readers (a press goes through them to the grid, which knows the pixels
// better than the browser's rounding of a scaled window); the pick's button
// is pressed, and each new verdict is read aloud.
export class Board {
    constructor(parent, layout, canvasFont, onPick) {
        this.layout = layout;
        const [left, top, right, bottom] = layout.grid;
        // The board's picture, grid and digits stand together in a frame of
        // their own, at the window's place of the board: a touch screen's
        // column moves and scales it as one.
        const origin = [Math.min(layout.picture[0], left), Math.min(layout.picture[1], top)];
        const within = ([x, y, ...size]) => [x - origin[0], y - origin[1], ...size];
        const frame = document.createElement('div');
        frame.className = 'boardframe';
        place(frame, [...origin, right + 1 - origin[0], bottom + 1 - origin[1]]);
        parent.append(frame);
        const picture = document.createElement('img');
        picture.className = 'picture';
        picture.alt = '';
        picture.src = './knb0.webp';
        place(picture, within(layout.picture));
        frame.append(picture);
        const grid = document.createElement('div');
        grid.id = 'board';
        grid.className = 'grid';
        place(grid, within([left, top, right - left + 1, bottom - top + 1]));
        for (const x of layout.lines) {
            const line = document.createElement('div');
            line.className = 'gridline';
            line.style.left = `${x - left - 1}px`;
            grid.append(line);
        }
        // Inside the grid's outline, whose line is the grid's border.
        this.cells = layout.cells.map(({ cell, rect: [x, y, width, height], name }) => {
            const button = document.createElement('button');
            button.type = 'button';
            button.className = 'cell';
            button.dataset.cell = String(cell);
            button.setAttribute('aria-label', name);
            button.setAttribute('aria-pressed', 'false');
            place(button, [x - left - 1, y - top - 1, width, height]);
            button.addEventListener('click', (event) => {
                event.stopPropagation();
                onPick(cell);
            });
            grid.append(button);
            return button;
        });
        grid.addEventListener('click', (event) => {
            // The window's pixel under the press.
            const bounds = grid.getBoundingClientRect();
            const scale = bounds.width / (right - left + 1);
            const x = Math.floor(left + (event.clientX - bounds.left) / scale);
            const y = Math.floor(top + (event.clientY - bounds.top) / scale);
            const hit = layout.cells.find(({ rect: [cellX, cellY, width, height] }) =>
                x >= cellX && x < cellX + width && y >= cellY && y < cellY + height);
            if (hit) onPick(hit.cell);
        });
        frame.append(grid);
        this.digits = layout.cells.map(({ cell, digit: at }) => {
            const digit = document.createElement('div');
            digit.className = 'digit';
            digit.dataset.cell = String(cell);
            // The pressed button says which cell is picked.
            digit.setAttribute('aria-hidden', 'true');
            styleText(digit, canvasFont);
            place(digit, within(at));
            frame.append(digit);
            return digit;
        });
        this.verdict = document.createElement('img');
        this.verdict.id = 'verdict';
        this.verdict.className = 'picture';
        this.verdict.alt = '';
        parent.append(this.verdict);
        this.spokenVerdict = document.createElement('div');
        this.spokenVerdict.id = 'spokenVerdict';
        this.spokenVerdict.className = 'spoken';
        this.spokenVerdict.setAttribute('aria-live', 'polite');
        parent.append(this.spokenVerdict);
        this.showVerdict('none');
        // The window fits itself again, with its board's frame there.
        parent.fit?.();
    }

    showPick(cell) {
        this.digits.forEach((digit) => {
            digit.textContent = digit.dataset.cell === String(cell) ? String(cell) : '\u00a0\u00a0';
        });
        this.cells.forEach((button) => {
            button.setAttribute('aria-pressed', String(button.dataset.cell === String(cell)));
        });
    }

    // The picture of a verdict ('none', 'draw', 'won', 'lost') from the
    // local player's side, at its place, and its words read aloud: a new
    // text each time, so that the same verdict twice is told twice.
    showVerdict(verdict) {
        const { picture, at, name } = this.layout.verdicts[verdict];
        this.verdict.src = `./knb${picture}.webp`;
        this.verdict.alt = name;
        this.verdict.dataset.verdict = verdict;
        place(this.verdict, at);
        this.spokenVerdict.replaceChildren(document.createTextNode(name));
    }
}

// One modal box at a time: the error box and the help window.
const boxes = [];
function showNext() {
    const dialog = document.getElementById('dialog');
    if (dialog.open || boxes.length === 0) return;
    const { build } = boxes[0];
    dialog.replaceChildren();
    build(dialog);
    dialog.showModal();
}
function closeBox() {
    const dialog = document.getElementById('dialog');
    const { resolve } = boxes.shift();
    dialog.close();
    resolve();
    showNext();
}
function queueBox(build) {
    return new Promise((resolve) => {
        boxes.push({ build, resolve });
        showNext();
    });
}
addEventListener('DOMContentLoaded', () => {
    document.getElementById('dialog')?.addEventListener('cancel', (event) => {
        event.preventDefault();
        closeBox();
    });
});

// An error box: the message with a closing full stop, under the title of
// the game's boxes.
export async function reportError(message) {
    const layout = await loadLayout();
    const text = message.endsWith('.') ? message : `${message}.`;
    return queueBox((dialog) => {
        dialog.className = 'errorbox';
        const title = document.createElement('div');
        title.id = 'dialogTitle';
        title.className = 'title';
        title.textContent = captionOf({ caption: layout.applicationTitle,
            context: layout.applicationContext });
        const body = document.createElement('p');
        body.id = 'dialogMessage';
        body.className = 'message';
        body.textContent = text;
        const ok = document.createElement('button');
        ok.type = 'button';
        ok.textContent = 'OK';
        ok.addEventListener('click', closeBox);
        dialog.setAttribute('role', 'alertdialog');
        dialog.setAttribute('aria-describedby', body.id);
        dialog.append(title, body, ok);
        queueMicrotask(() => ok.focus());
    });
}

// The help window: the help text line by line, as the desktop lists it, in
// the page's language where it has its help, else in Russian.
export async function showHelp(help) {
    // On a touch screen, the help that speaks of a finger.
    const files = touchScreen.matches ? help.touchFiles : help.files;
    const file = files[speech.code] ?? files[speech.first];
    const text = await fetch(`./${file}`).then((r) => (r.ok ? r.text() : Promise.reject()))
        .catch(() => null);
    if (text === null) {
        await reportError('File not found');
        return;
    }
    return queueBox((dialog) => {
        dialog.className = 'helpbox';
        dialog.removeAttribute('role');
        dialog.removeAttribute('aria-describedby');
        const title = document.createElement('div');
        title.id = 'dialogTitle';
        title.className = 'title';
        title.textContent = captionOf({ caption: help.title, context: help.context });
        const page = document.createElement('div');
        page.className = 'helppage';
        page.style.width = `${help.client[0]}px`;
        page.style.height = `${help.client[1]}px`;
        page.style.background = help.color;
        // Line n (from 1) stands at lineStep * n; the last line shown is the
        // last whose top is inside the window.
        const lines = text.split('\n');
        // A touch screen's help scrolls, and shows every line.
        const shown = touchScreen.matches ? lines.length
            : Math.floor((help.client[1] - 1) / help.lineStep);
        lines.slice(0, shown).forEach((line, i) => {
            const row = document.createElement('div');
            row.className = 'helpline';
            styleText(row, help.font);
            place(row, [help.lineLeft, help.lineStep * (i + 1)]);
            row.textContent = line;
            page.append(row);
        });
        const close = document.createElement('button');
        close.type = 'button';
        close.className = 'control';
        close.textContent = captionOf(help);
        styleText(close, help.closeFont);
        place(close, help.button);
        close.addEventListener('click', closeBox);
        page.append(close);
        // Scaled as a whole to fit the screen, like the game's window.
        const frame = document.createElement('div');
        frame.className = 'helpframe';
        const scale = Math.min(1, (innerWidth * 0.95) / help.client[0],
            (innerHeight * 0.95 - 28) / help.client[1]);
        page.style.transform = `scale(${scale})`;
        frame.style.width = `${help.client[0] * scale}px`;
        frame.style.height = `${help.client[1] * scale}px`;
        frame.append(page);
        dialog.append(title, frame);
        queueMicrotask(() => close.focus());
    });
}

export function boxOpen() {
    return document.getElementById('dialog')?.open ?? false;
}

// The keys of the board: 1, 2, 3 on the digit row or the number pad, by
// the key's place, so that a shifted digit still picks.
export function cellOfKey(event) {
    const match = /^(?:Digit|Numpad)([123])$/.exec(event.code);
    return match ? Number(match[1]) : 0;
}

// Keeps the page's files for playing offline.
export function keepOffline() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
        navigator.serviceWorker.register('./sw.js').catch(() => {});
}
