// SPDX-License-Identifier: MIT
// The web page in Debian's chromium, headless, served from 127.0.0.1 as any
// static host would serve it. One check a run, named on the command line:
//
//   node page.mjs <check> <site folder> <npm folder> <desktop build> <data folder> <screenshots>
//
//   pages-classic, pages-fair   two pages play a whole match against each
//                               other, the numbers carried through the
//                               clipboard
//   desktop-classic, desktop-fair
//                               a page plays a whole match against the
//                               desktop pairtoss (tests/webpeer/pairpeer)
//   mistyped                    a mistyped number is refused and retyped
//   reload                      a reload in mid-round goes on where it stood
//   tabs                        two tabs never share a match
//   responsive                  the page answers at once while it hashes
//                               at the protocol's cost
//   offline                     after the first load, a reload with no
//                               network still plays
//   quiet                       no request leaves the page during a match
//   solo                        the game against the computer
//   screenshots                 both games at 360 × 640 and 1280 × 800
//   installable                 the start page and both games can be
//                               installed as an app, with icons as large as
//                               a phone's home screen wants
//   board-taps                  a tap inside each cell picks it, a tap on a
//                               grid line nothing, in both games at
//                               360 × 640 and 1280 × 800
//   offered-again               after a reload, the half or number to send
//                               is offered again, though the clipboard was
//                               overwritten meanwhile
//   copy-share                  the copy and share buttons give the half or
//                               number to send
//   refused-saved               a saved match the page cannot go on with is
//                               reported once and kept under another key
//   match-over                  an ended or failed match leaves nothing in
//                               the storage, and the next start says nothing
//   reload-hashing              a reload while either hash runs at the
//                               protocol's cost goes on to the verdict
//   storage-fails               storage that throws on writing, or cannot be
//                               read: told once, the match goes on
//   axe                         axe-core finds nothing of serious or critical
//                               impact in any state a player sees, on the
//                               start page and in both games, at 360 × 640
//                               and 1280 × 800
//   keyboard-only               two pages play whole rounds with the keyboard
//                               alone, every focus seen on the way; the
//                               board's cells are buttons named by their
//                               moves, the pick pressed
//   shared-number               a number, and a half in its invitation,
//                               shared to the page from a chat land in the
//                               box that waits for them
//   paste-button                the paste button puts the clipboard's number
//                               into the box that waits for it
//   half-by-button              a classic half of 1050 typed in is taken by
//                               the count button alone, with no Enter
//   digit-keyboard              the four number boxes ask a phone for its
//                               digit keyboard, in both ways of play
//   thumb                       on a phone (a touch screen of 360 × 640,
//                               320 × 568 and 640 × 360), in every state a
//                               player sees: every control takes taps over
//                               44 × 44 px at least, no text is drawn under
//                               12 px, nothing sticks out sideways, overlaps
//                               or is cut off; and a classic round by taps
//                               alone
//   touch-words                 on a phone the note under the number and
//                               both helps speak of a finger, with a mouse
//                               of the keyboard and the mouse
//   phone-shots                 both games in every state, on a phone at
//                               360 × 640, 320 × 568 and 640 × 360 and with
//                               a mouse at 1280 × 800
//
// Any error on a page's console, any error box not expected, or a failed
// check ends it with a failure.

import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createInterface } from 'node:readline';

const [check, siteArgument, npmDir, desktopBuild, dataDir, shotsDir] = process.argv.slice(2);
if (!shotsDir) {
    console.error('usage: node page.mjs <check> <site> <npm> <desktop build> <data> <screenshots>');
    process.exit(2);
}
const site = resolve(siteArgument);
const puppeteer = createRequire(join(resolve(npmDir), 'package.json'))('puppeteer-core');

function fail(message) {
    throw new Error(message);
}
function expect(condition, message) {
    if (!condition) fail(message);
}
function equal(actual, expected, what) {
    if (actual !== expected) fail(`${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
}

// The site, with the types a static host gives its files. Every request is
// counted, so that a check can tell that none came.
const types = {
    '.html': 'text/html; charset=utf-8',
    '.mjs': 'text/javascript',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.webp': 'image/webp',
    '.txt': 'text/plain; charset=utf-8',
};
let requests = [];
const server = createServer((request, response) => {
    requests.push(request.url);
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    const file = join(site, path === sep ? 'index.html' : path);
    const type = types[extname(file)];
    let body = null;
    try {
        if (file.startsWith(site + sep) && type && statSync(file).isFile()) body = readFileSync(file);
    } catch {
        body = null;
    }
    if (!body) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), 'knb-chromium-'));
const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

// A browser set to English.
const english = ['en-GB', 'en'];

// The browser's languages as a page reads them (navigator.languages), in
// the order of the player's settings.
async function speakLanguages(page, languages) {
    await page.evaluateOnNewDocument((list) => {
        Object.defineProperty(Navigator.prototype, 'languages', { configurable: true, get: () => list });
        Object.defineProperty(Navigator.prototype, 'language', { configurable: true, get: () => list[0] });
    }, languages);
}

// A page of its own browser context (its own storage and locks), or a tab
// of the given context, in a browser set to the languages given (Russian
// unless a check says otherwise). Error boxes are collected, not shown.
// prepare(page) runs before the page loads (to stand in for a part of the
// browser).
async function openPage(path, {
    context = null, width = 360, height = 640, prepare = null, languages = ['ru-RU', 'ru'],
} = {}) {
    const ctx = context ?? await browser.createBrowserContext();
    await ctx.overridePermissions(origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await ctx.newPage();
    page.errors = [];
    page.on('console', (message) => {
        if (message.type() === 'error') page.errors.push(message.text());
    });
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.setViewport({ width, height });
    await speakLanguages(page, languages);
    if (prepare) await prepare(page);
    await page.goto(`${origin}/${path}`);
    await ready(page);
    return page;
}

// Waits for a page to be ready to play; when it never is, says what its
// console said.
async function ready(page) {
    try {
        await page.waitForSelector('body[data-ready]');
    } catch (error) {
        fail(`the page never got ready (${error.message}); its errors: ${page.errors.join(' | ')}`);
    }
}

function clean(page) {
    expect(page.errors.length === 0, `the page reported errors: ${page.errors.join(' | ')}`);
}

// The text of the error box on screen, closed; null when none is open.
async function takeErrorBox(page) {
    const text = await page.evaluate(() => {
        const dialog = document.getElementById('dialog');
        return dialog.open ? dialog.querySelector('.message')?.textContent ?? null : null;
    });
    if (text !== null) await page.click('#dialog button');
    return text;
}
async function noErrorBox(page) {
    const text = await takeErrorBox(page);
    expect(text === null, `an error box: ${text}`);
}

const value = (page, id) => page.$eval(`#${id}`, (e) => e.value);
const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);
const visible = (page, id) => page.$eval(`#${id}`, (e) => !e.hidden && e.style.visibility !== 'hidden');

async function clipboard(page) {
    await page.bringToFront();
    return page.evaluate(() => navigator.clipboard.readText());
}

// Types over what a box holds, as a player pastes.
async function paste(page, id, number) {
    await page.$eval(`#${id}`, (e) => e.select());
    await page.keyboard.press('Backspace');
    await page.type(`#${id}`, number);
}

async function press(page, id) {
    await page.waitForFunction((id) => !document.getElementById(id).disabled, {}, id);
    await page.click(`#${id}`);
}

async function settled(page) {
    await page.waitForFunction(() => !document.body.classList.contains('busy'), { timeout: 60000 });
}

async function scoreLines(page) {
    return `${await text(page, 'player1ScoreLabel')}|${await text(page, 'player2ScoreLabel')}|${await text(page, 'roundLabel')}`;
}

// A player at a page that speaks the language given: its role, and how it
// starts, takes a half, picks, takes a number and counts on.
function pagePlayer(page, language = 'ru') {
    return {
        page,
        language,
        async start(role, fair) {
            await page.click(role === 1 ? '#player1Button' : '#player2Button');
            const checked = await page.$eval('#fairPlayBox', (e) => e.checked);
            if (checked !== fair) await page.click('#fairPlayBox');
            await press(page, 'matchButton');
            const half = await value(page, 'ownHalfBox');
            equal(await clipboard(page), half, 'the half offered on the clipboard');
            return half;
        },
        async takeHalf(half) {
            await paste(page, 'peerHalfBox', half);
            await page.keyboard.press('Enter');
        },
        async pick(move) {
            await page.bringToFront();
            await page.keyboard.press(`Digit${move}`);
            await settled(page);
            return clipboard(page);
        },
        async take(number) {
            await paste(page, 'receiveBox', number);
            await press(page, 'countButton');
            await settled(page);
        },
        async countOn() {
            await press(page, 'countButton');
        },
        async sent() {
            return clipboard(page);
        },
        async score() {
            return scoreLines(page);
        },
        async message() {
            return text(page, 'errorLine');
        },
    };
}

// The desktop program as a player, through pairpeer's commands.
async function desktopPlayer() {
    const peer = spawn(join(desktopBuild, 'tests/webpeer/pairpeer'), [dataDir, 'least'],
        { stdio: ['pipe', 'pipe', 'inherit'],
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_STATE_HOME: profile } });
    const lines = createInterface({ input: peer.stdout });
    const answers = lines[Symbol.asyncIterator]();
    const send = async (command) => {
        peer.stdin.write(`${command}\n`);
        const { value: line, done } = await answers.next();
        expect(!done, `pairpeer ended at "${command}"`);
        return JSON.parse(line);
    };
    let last = null;
    return {
        peer,
        language: 'ru',
        async start(role, fair) {
            last = await send(`start ${role} ${fair ? 'fair' : 'classic'}`);
            return last.ownHalf;
        },
        async takeHalf(half) {
            last = await send(`half ${half}`);
        },
        async pick(move) {
            last = await send(`pick ${move}`);
            return last.clipboard;
        },
        async take(number) {
            await send(`receive ${number}`);
            last = await send('count');
        },
        async countOn() {
            last = await send('count');
        },
        async sent() {
            return last.clipboard;
        },
        async score() {
            return `${last.player1}|${last.player2}|${last.round}`;
        },
        async message() {
            return last.errorLine;
        },
        close() {
            peer.stdin.end();
        },
    };
}

// Two pages of their own, with a player at each.
async function twoPages(query = '') {
    const a = await openPage(`pairtoss.html${query}`);
    const b = await openPage(`pairtoss.html${query}`);
    return [a, b, pagePlayer(a), pagePlayer(b)];
}

// Both start a match, Player 1 first, and take each other's half.
async function swapHalves(one, two, fair) {
    const half1 = await one.start(1, fair);
    const half2 = await two.start(2, fair);
    await one.takeHalf(half2);
    await two.takeHalf(half1);
}

// One round of the moves given, its numbers carried by hand from one player
// to the other.
async function playRound(one, two, fair, move1, move2) {
    const first = await one.pick(move1);
    await two.take(first);
    const answer = await two.pick(move2);
    if (!fair) await two.countOn();
    await one.take(answer);
    if (fair) {
        const opening = await one.sent();
        await one.countOn();
        await two.take(opening);
    }
}

// Whether move a (1 rock, 2 scissors, 3 paper) beats move b.
const beats = (a, b) => (a === 1 && b === 2) || (a === 2 && b === 3) || (a === 3 && b === 1);

// The numbers of score lines as score() gives them, the same in every
// language: each player's wins (after the colon), the round.
function scoreNumbers(score) {
    const [line1, line2, round] = score.split('|');
    const wins = (line) => /:\s*(\d+)/.exec(line)?.[1] ?? `none in ${JSON.stringify(line)}`;
    return `${wins(line1)}:${wins(line2)} in round ${round}`;
}

// A whole match: the halves, then rounds of the moves given, carried by
// hand from one player to the other. Both show the same score (in their
// own words, when they speak two languages); watch(round) looks at each
// round's end.
async function playMatch(one, two, fair, rounds, watch = async () => {}) {
    await swapHalves(one, two, fair);
    let wins1 = 0;
    let wins2 = 0;
    for (const [round, [move1, move2]] of rounds.entries()) {
        await playRound(one, two, fair, move1, move2);
        if (beats(move1, move2)) wins1 += 1;
        else if (beats(move2, move1)) wins2 += 1;
        const score1 = await one.score();
        const score2 = await two.score();
        equal(scoreNumbers(score2), scoreNumbers(score1), 'both scores');
        equal(scoreNumbers(score1), `${wins1}:${wins2} in round ${round + 1}`, `the score ${score1}`);
        if (one.language === two.language) equal(score2, score1, 'both score lines');
        await watch(round + 1);
    }
}

// The board in the desktop window's pixels, as the desktop draws and picks
// by it (rules::BoardGeometry), written out here so that the page's places
// are checked rather than trusted: the grid's outline and the lines between
// the cells; solotoss draws it 40 px higher.
const desktopBoard = { left: 17, right: 356, top: 107, bottom: 230, lines: [128, 240] };

// The window's pixels to tap on a board raised by offset, each as pixels to
// try in turn: of each cell, the four corners just inside its lines (or the
// pixels next to them inwards) and its middle; of the grid, the lines
// between the cells and the outline, each at the middle of a cell's side or
// the grid's height (or the pixels next to it along the line).
function boardPixels(offset) {
    const top = desktopBoard.top - offset;
    const bottom = desktopBoard.bottom - offset;
    const edges = [desktopBoard.left, ...desktopBoard.lines, desktopBoard.right];
    const middle = Math.floor((top + bottom) / 2);
    const cells = [1, 2, 3].map((cell) => {
        const left = edges[cell - 1] + 1;
        const right = edges[cell] - 1;
        const near = (x, y, dx, dy) => [[x, y], [x + dx, y], [x, y + dy], [x + dx, y + dy]];
        return [near(left, top + 1, 1, 1), near(right, top + 1, -1, 1),
            near(left, bottom - 1, 1, -1), near(right, bottom - 1, -1, -1),
            near(Math.floor((left + right) / 2), middle, 1, 1)];
    });
    const along = (at) => [0, 1, -1, 2, -2].map((step) => at + step);
    const columns = edges.map((x) => along(middle).map((y) => [x, y]));
    const rows = [];
    for (let cell = 1; cell <= 3; cell += 1) {
        const x = Math.floor((edges[cell - 1] + edges[cell]) / 2);
        for (const y of [top, bottom]) rows.push(along(x).map((x) => [x, y]));
    }
    return { cells, columns, rows };
}

// A tap within the window's pixel (x, y), wherever the page has scaled the
// window to: a mouse event stands at a whole screen pixel, the first that
// falls within it. Below a scale of 1 a window's pixel may have none: then
// no tap reaches it, and this answers false.
async function tapPixel(page, [x, y]) {
    const at = await page.evaluate((x, y) => {
        const window_ = document.getElementById('window');
        const bounds = window_.getBoundingClientRect();
        const scale = bounds.width / window_.offsetWidth;
        const within = (start, n) => {
            const from = start + n * scale;
            const first = Math.ceil(from + 0.01);
            return first < from + scale - 0.01 ? first : null;
        };
        return [within(bounds.left, x), within(bounds.top, y)];
    }, x, y);
    if (at[0] === null || at[1] === null) return false;
    await page.mouse.click(at[0], at[1]);
    return true;
}

// A tap on the first of the pixels given that a tap reaches: that pixel, or
// null when none. must: fails when none.
async function tapFirst(page, pixels, must, what) {
    for (const pixel of pixels) {
        if (await tapPixel(page, pixel)) return pixel;
    }
    expect(!must, `${what}: no tap reaches ${pixels[0]} or the pixels by it`);
    return null;
}

// The cells whose digit the board shows.
const shownDigits = (page) => page.$$eval('#window .digit',
    (digits) => digits.map((d) => d.textContent.trim()).filter((t) => t !== '').join(''));

const classicRounds = [[1, 2], [3, 3], [2, 1], [1, 3]];
const fairRounds = [[2, 3], [1, 1], [3, 2]];

const savedKey = 'knb-pairtoss-match';
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// What another program put on the clipboard meanwhile.
const elsewhere = 'текст из другой программы';
async function overwriteClipboard(page) {
    await page.bringToFront();
    await page.evaluate((text) => navigator.clipboard.writeText(text), elsewhere);
    equal(await clipboard(page), elsewhere, 'the clipboard, overwritten');
}

// Waits a few seconds for the clipboard to hold the text: a page writes it
// a moment after the action.
async function clipboardHolds(page, expected, what) {
    let held = null;
    for (let tries = 0; tries < 50; tries += 1) {
        held = await clipboard(page);
        if (held === expected) return;
        await pause(100);
    }
    fail(`${what}: the clipboard holds ${JSON.stringify(held)}, not ${JSON.stringify(expected)}`);
}

// Reloads a page, as a player does who closed its tab and came back.
async function reloadPage(page) {
    await page.reload();
    await ready(page);
}

// The error boxes a page shows now, each closed in turn, after a moment for
// one on its way.
async function boxesShown(page) {
    await pause(300);
    const texts = [];
    for (let box = await takeErrorBox(page); box !== null; box = await takeErrorBox(page))
        texts.push(box);
    return texts;
}
async function waitForBox(page, what) {
    try {
        await page.waitForFunction(() => document.getElementById('dialog').open, { timeout: 10000 });
    } catch {
        fail(`${what}: no error box came`);
    }
}
// Exactly one error box comes; its text.
async function oneBox(page, what) {
    await waitForBox(page, what);
    const texts = await boxesShown(page);
    equal(texts.length, 1, `${what}: the error boxes (${texts.join(' | ')})`);
    return texts[0];
}
async function noBoxes(page, what) {
    const texts = await boxesShown(page);
    expect(texts.length === 0, `${what}: error boxes: ${texts.join(' | ')}`);
}

// The player presses the page's copy and share buttons: both give the text
// offered, whatever the clipboard held before.
async function copyButtonCopies(page, offered, what) {
    for (const id of ['copyButton', 'shareButton']) {
        if (id === 'shareButton' && !(await page.evaluate(() => 'share' in navigator))) continue;
        expect(await visible(page, id) && await page.$eval(`#${id}`, (e) => !e.disabled
            && getComputedStyle(e).visibility === 'visible'), `${what}: the ${id} offers nothing`);
    }
    await overwriteClipboard(page);
    await page.click('#copyButton');
    await clipboardHolds(page, offered, `${what}, from the copy button`);
}
// The share button gives a number alone, and a half with its invitation.
async function buttonsOffer(page, offered, what, invitation = false) {
    await copyButtonCopies(page, offered, what);
    const shared = await shareButtonShares(page, what);
    if (invitation) expectInvitation(shared, offered, what);
    else equal(shared, offered, `${what}, from the share button`);
    return offered;
}
// The text one press of the share button shares.
async function shareButtonShares(page, what) {
    const before = await page.evaluate(() => window.sharedTexts.length);
    await page.click('#shareButton');
    await page.waitForFunction((count) => window.sharedTexts.length > count, { timeout: 5000 }, before)
        .catch(() => fail(`${what}: the share button shared nothing`));
    const shared = await page.evaluate(() => window.sharedTexts);
    equal(shared.length, before + 1, `${what}: texts shared by one press`);
    return shared[before];
}
// The text shared with a half invites a friend who has never seen the
// game: more than the half, it carries the page's address (and not the
// query the page was opened with), and the half last.
function expectInvitation(shared, half, what) {
    const words = JSON.stringify(shared);
    expect(typeof shared === 'string' && shared !== half, `${what}: shared with no invitation: ${words}`);
    expect(shared.includes(`${origin}/pairtoss.html`), `${what}: the invitation has no address: ${words}`);
    expect(!shared.includes('hashcost'), `${what}: the invitation carries the page's query: ${words}`);
    expect(shared.endsWith(half), `${what}: the invitation does not end with the half ${half}: ${words}`);
}

// A browser that shares: navigator.share records what it is given.
async function recordShares(page) {
    await page.evaluateOnNewDocument(() => {
        window.sharedTexts = [];
        Object.defineProperty(Navigator.prototype, 'share', {
            configurable: true,
            writable: true,
            value(data) {
                window.sharedTexts.push(data?.text);
                return Promise.resolve();
            },
        });
    });
}

// A reload of a page while it hashes at the protocol's cost; the reloaded
// page runs the hash again.
async function reloadWhileHashing(page) {
    await page.waitForFunction(() => document.body.classList.contains('busy'), { timeout: 10000 });
    await reloadPage(page);
    expect(await page.evaluate(() => document.body.classList.contains('busy')),
        'the reloaded page hashes again');
}

// Waits for a hash to end, a minute at most.
async function hashEnds(page, what) {
    try {
        await settled(page);
    } catch {
        fail(`${what}: the hash never ended`);
    }
}

// A number with one digit changed: its check fails.
function changedDigit(number) {
    const at = [...number].findIndex((c, i) => i >= 3 && /[0-9]/.test(c));
    return number.slice(0, at) + String((Number(number[at]) + 1) % 10) + number.slice(at + 1);
}

// The keys of the page's storage that hold the given text.
const keysHolding = (page, bytes) => page.evaluate((bytes) => Object.keys(localStorage)
    .filter((key) => localStorage.getItem(key) === bytes), bytes);

// A match saved by the game (tests/pair/saved/), and what the page makes of
// that match changed so that it cannot go on with it.
const savedMatch = readFileSync(new URL('../pair/saved/classic-player1-sent.json', import.meta.url),
    'utf8');
function changedMatch(from, to) {
    const changed = savedMatch.replace(from, to);
    expect(changed !== savedMatch, `the saved match holds ${from}`);
    return changed;
}
const refusedMatches = [
    ['cut short', savedMatch.slice(0, savedMatch.length / 2)],
    ['no JSON', 'это не партия'],
    ['of another version', changedMatch('"version": 1', '"version": 99')],
    ['at a step Player 1 never reaches', changedMatch('"step": "awaitAnswer"', '"step": "awaitNumber"')],
];

// Ways a match ends, each leaving one page whose match is over: the page.
const endings = [
    ['Player 1 ends it', async (a, b, one, two) => {
        await playMatch(one, two, false, classicRounds.slice(0, 1));
        equal(await text(a, 'matchButton'), ' конец ', 'the match button');
        await press(a, 'matchButton');
        return a;
    }],
    ['Player 2 ends it', async (a, b, one, two) => {
        await playMatch(one, two, false, classicRounds.slice(0, 1));
        equal(await text(b, 'matchButton'), ' конец ', 'the match button');
        await press(b, 'matchButton');
        return b;
    }],
    ['Player 2 refuses a changed number', async (a, b, one, two) => {
        await swapHalves(one, two, false);
        const first = await one.pick(2);
        await two.take(changedDigit(first));
        const told = await two.message();
        expect(told.includes('конец игры'), `the number refused: ${told}`);
        return b;
    }],
    ['Player 1 refuses a changed answer', async (a, b, one, two) => {
        await swapHalves(one, two, false);
        await two.take(await one.pick(2));
        const answer = await two.pick(1);
        await two.countOn();
        await one.take(changedDigit(answer));
        const told = await one.message();
        expect(told.includes('конец игры'), `the answer refused: ${told}`);
        return a;
    }],
];

// Storage the browser will not let the page use.
const brokenStorage = [
    ['storage that throws on writing', () => {
        Storage.prototype.setItem = function setItem() {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
    }],
    ['storage that cannot be read', () => {
        Object.defineProperty(window, 'localStorage', {
            configurable: true,
            get() {
                throw new DOMException('Access is denied for this document.', 'SecurityError');
            },
        });
    }],
];

const checks = {
    async 'pages-classic'() {
        const a = await openPage('pairtoss.html');
        const b = await openPage('pairtoss.html');
        await playMatch(pagePlayer(a), pagePlayer(b), false, classicRounds);
        for (const page of [a, b]) {
            await noErrorBox(page);
            clean(page);
        }
    },
    async 'pages-fair'() {
        const a = await openPage('pairtoss.html?hashcost=least');
        const b = await openPage('pairtoss.html?hashcost=least');
        await playMatch(pagePlayer(a), pagePlayer(b), true, fairRounds);
        for (const page of [a, b]) {
            await noErrorBox(page);
            clean(page);
        }
    },
    async 'desktop-classic'() {
        const page = await openPage('pairtoss.html');
        const desktop = await desktopPlayer();
        // The page as Player 1, then as Player 2.
        await playMatch(pagePlayer(page), desktop, false, classicRounds.slice(0, 2));
        await press(page, 'matchButton');
        const again = await openPage('pairtoss.html');
        const desktop2 = await desktopPlayer();
        await playMatch(desktop2, pagePlayer(again), false, classicRounds.slice(2));
        desktop.close();
        desktop2.close();
        clean(page);
        clean(again);
    },
    async 'desktop-fair'() {
        const page = await openPage('pairtoss.html?hashcost=least');
        const desktop = await desktopPlayer();
        await playMatch(pagePlayer(page), desktop, true, fairRounds.slice(0, 2));
        const again = await openPage('pairtoss.html?hashcost=least');
        const desktop2 = await desktopPlayer();
        await playMatch(desktop2, pagePlayer(again), true, fairRounds.slice(1));
        desktop.close();
        desktop2.close();
        clean(page);
        clean(again);
    },
    async mistyped() {
        const [a, b, one, two] = await twoPages('?hashcost=least');
        await swapHalves(one, two, true);
        const commitment = await one.pick(2);
        // One digit changed: refused as mistyped, the box stays open.
        const digits = commitment.replace(/\s/g, '');
        const wrong = digits.slice(0, 5) + String((Number(digits[5]) + 1) % 10) + digits.slice(6);
        await two.take(wrong);
        equal(await two.message(), 'опечатка в числе: наберите его снова.', 'the message');
        expect(await visible(b, 'receiveBox'), 'the receive box stays open');
        // A classic slip: a letter in an eight-digit number.
        await two.take(commitment);
        const answer = await two.pick(1);
        await one.take(`${answer.slice(0, 3)}x${answer.slice(4)}`);
        expect((await one.message()).includes('ОШИБКА ВВОДА'), 'the input error');
        await one.take(answer);
        const opening = await one.sent();
        await one.countOn();
        await two.take(opening);
        equal(await two.score(), await one.score(), 'both score lines');
        expect((await one.score()).startsWith('Игрок1 : 0'), 'scissors lose to rock');
        clean(a);
        clean(b);
    },
    async reload() {
        const [a, b, one, two] = await twoPages('');
        await swapHalves(one, two, false);
        const first = await one.pick(3);
        // Player 1's tab is reloaded while his number travels.
        await a.reload();
        await a.waitForSelector('body[data-ready]');
        equal(await text(a, 'errorLine'), 'партия продолжается с того же места.', 'the notice');
        equal(await value(a, 'sendBox'), first, 'the number sent, shown again');
        equal(await clipboard(a), first, 'the number sent, offered again');
        await two.take(first);
        const answer = await two.pick(2);
        await two.countOn();
        // Player 2's tab too, after he counted on.
        await b.reload();
        await b.waitForSelector('body[data-ready]');
        equal(await text(b, 'errorLine'), 'партия продолжается с того же места.', 'the notice');
        equal(await clipboard(b), answer, "Player 2's number, offered again");
        await one.take(answer);
        equal(await one.score(), await two.score(), 'both score lines');
        expect((await one.score()).startsWith('Игрок1 : 0'), 'paper loses to scissors');
        clean(a);
        clean(b);
    },
    async tabs() {
        const first = await openPage('pairtoss.html');
        await pagePlayer(first).start(1, false);
        const saved = await first.evaluate(() => localStorage.getItem('knb-pairtoss-match'));
        expect(saved !== null, 'the match is kept');
        const second = await openPage('pairtoss.html', { context: first.browserContext() });
        const told = await takeErrorBox(second);
        expect(told !== null && told.includes('другой вкладке'), `the second tab is told: ${told}`);
        equal(await text(second, 'matchButton'), ' новая ', 'the second tab plays no match yet');
        await press(second, 'matchButton');
        equal(await second.evaluate(() => localStorage.getItem('knb-pairtoss-match')), saved,
            "the first tab's match, untouched");
        clean(first);
        clean(second);
    },
    async responsive() {
        const [a, b, one, two] = await twoPages('');
        await swapHalves(one, two, true);
        await a.bringToFront();
        const hashStart = performance.now();
        await a.keyboard.press('Digit1');
        // While the commitment is worked out (at the protocol's cost), the
        // page answers at once: its slowest answer is judged against the
        // hash's own time, which a busy machine stretches as much. A hash on
        // the page's own thread would hold one answer back for all of it.
        let probes = 0;
        let slowest = 0;
        while (await a.evaluate(() => document.body.classList.contains('busy'))) {
            const took = await a.evaluate(() => new Promise((done) => {
                const start = performance.now();
                setTimeout(() => done(performance.now() - start), 0);
            }));
            slowest = Math.max(slowest, took);
            probes += 1;
            await new Promise((done) => setTimeout(done, 20));
        }
        const hashing = performance.now() - hashStart;
        expect(probes >= 5, `only ${probes} probes while hashing`);
        expect(slowest * 4 < hashing,
            `the page took ${slowest.toFixed(1)} ms to answer during a hash of ${hashing.toFixed(0)} ms`);
        expect((await clipboard(a)).replace(/\s/g, '').length === 16, 'the commitment came');
        console.log(`${probes} probes while hashing for ${hashing.toFixed(0)} ms, the slowest ${slowest.toFixed(1)} ms`);
        clean(a);
        clean(b);
    },
    async offline() {
        const page = await openPage('pairtoss.html');
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.reload();
        await page.waitForSelector('body[data-ready]');
        expect(await page.evaluate(() => navigator.serviceWorker.controller !== null),
            'the service worker keeps the page');
        await page.setOfflineMode(true);
        const before = requests.length;
        for (const path of ['pairtoss.html', 'solotoss.html']) {
            await page.goto(`${origin}/${path}`);
            await page.waitForSelector('body[data-ready]');
        }
        // The site's folder opens its start page, in the language kept.
        await page.goto(`${origin}/`);
        await page.waitForSelector('a.game[href="pairtoss.html"]');
        equal(await page.$eval('#languageList', (e) => e.value), 'ru', 'the start page\'s language');
        equal(requests.length, before, 'requests with no network');
        await page.goto(`${origin}/solotoss.html`);
        await page.waitForSelector('body[data-ready]');
        await page.keyboard.press('Digit2');
        expect((await text(page, 'roundLabel')) === '1', 'a round played offline');
        await page.goto(`${origin}/pairtoss.html`);
        await page.waitForSelector('body[data-ready]');
        await pagePlayer(page).start(1, false);
        clean(page);
    },
    async quiet() {
        const a = await openPage('pairtoss.html?hashcost=least');
        const b = await openPage('pairtoss.html?hashcost=least');
        for (const page of [a, b]) await page.evaluate(() => navigator.serviceWorker.ready);
        const before = requests.length;
        await playMatch(pagePlayer(a), pagePlayer(b), true, fairRounds.slice(0, 2));
        await press(a, 'helpButton');
        await a.waitForSelector('#dialog[open] .helpline');
        await a.click('#dialog button');
        equal(requests.slice(before).join(' '), '', 'requests during a match');
        clean(a);
        clean(b);
    },
    async solo() {
        const page = await openPage('solotoss.html');
        for (const key of ['Digit1', 'Digit2', 'Numpad3']) await page.keyboard.press(key);
        equal(await text(page, 'roundLabel'), '3', 'rounds counted');
        const shown = await page.$eval('#verdict', (e) => e.dataset.verdict);
        expect(['won', 'lost', 'draw'].includes(shown), `the verdict ${shown}`);
        const box = await page.$eval('#board', (e) => e.getBoundingClientRect().toJSON());
        await page.mouse.click(box.x + box.width * 0.5, box.y + box.height * 0.5);
        equal(await text(page, 'roundLabel'), '4', 'a tap picks');
        await page.click('#newGameButton');
        equal(await text(page, 'roundLabel'), '0', 'a new game');
        clean(page);
    },
    async screenshots() {
        mkdirSync(shotsDir, { recursive: true });
        for (const [width, height] of [[360, 640], [1280, 800]]) {
            const solo = await openPage('solotoss.html', { width, height });
            await solo.keyboard.press('Digit2');
            await solo.screenshot({ path: join(shotsDir, `solotoss-${width}x${height}.png`) });
            const a = await openPage('pairtoss.html', { width, height });
            const b = await openPage('pairtoss.html', { width, height });
            const one = pagePlayer(a);
            const two = pagePlayer(b);
            const half1 = await one.start(1, false);
            await a.screenshot({ path: join(shotsDir, `pairtoss-halves-${width}x${height}.png`) });
            const half2 = await two.start(2, false);
            await one.takeHalf(half2);
            await two.takeHalf(half1);
            await one.pick(1);
            await a.screenshot({ path: join(shotsDir, `pairtoss-sent-${width}x${height}.png`) });
            // Nothing sticks out sideways on a phone.
            const wide = await a.evaluate(() => document.documentElement.scrollWidth);
            expect(wide <= width, `the page is ${wide} px wide on a screen of ${width}`);
            // Every control can be tapped with a finger: at least 20 px, and
            // buttons and choices reach a few pixels beyond their edges.
            const small = await a.evaluate(() => [...document.querySelectorAll('#window .control')]
                .filter((e) => !e.hidden && e.getBoundingClientRect().height > 0)
                .filter((e) => {
                    const r = e.getBoundingClientRect();
                    if (r.height < 20 || r.width < 20) return true;
                    if (e.tagName === 'INPUT') return false;
                    const reaches = (y) => {
                        const hit = document.elementFromPoint(r.left + r.width / 2, y);
                        return hit === null || hit.closest('.control') === e
                            || (hit.closest('.control') !== null && hit.closest('.control') !== e);
                    };
                    return !reaches(r.top - 4) || !reaches(r.bottom + 4);
                })
                .map((e) => e.id || e.textContent));
            expect(small.length === 0, `too small to tap: ${small.join(', ')}`);
            clean(solo);
            clean(a);
            clean(b);
        }
    },
    async installable() {
        // 127.0.0.1 is a secure origin to the browser without https, as a
        // static host's https address is.
        expect(new URL(origin).hostname === '127.0.0.1', `served from ${origin}`);
        // Width, height and colour type from a PNG's header (its IHDR chunk).
        const pngHeader = (bytes, what) => {
            expect(bytes.length > 26
                && bytes.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]))
                && bytes.toString('latin1', 12, 16) === 'IHDR', `${what} is no PNG`);
            return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20), colourType: bytes[25] };
        };
        // The browser's own profile: an app cannot be installed from an
        // incognito context, as browser.createBrowserContext() makes.
        // Each page in each language: it links its language's manifest.
        const pages = ['index.html', 'pairtoss.html', 'solotoss.html'].flatMap((file) =>
            [['ru-RU', 'ru'], english].map((languages) => ({ file, languages })));
        for (const { file: path, languages } of pages) {
            const page = await browser.newPage();
            await speakLanguages(page, languages);
            page.errors = [];
            page.on('console', (message) => {
                if (message.type() === 'error') page.errors.push(message.text());
            });
            page.on('pageerror', (error) => page.errors.push(error.message));
            await page.goto(`${origin}/${path}`);
            expect(await page.evaluate(() => window.isSecureContext), `${path} is no secure context`);
            // The service worker kept the site and took the page; a page
            // opened before it came is taken at its next load.
            await page.evaluate(() => navigator.serviceWorker.ready);
            if (!await page.evaluate(() => navigator.serviceWorker.controller !== null)) {
                await page.reload();
            }
            expect(await page.evaluate(() => navigator.serviceWorker.controller !== null),
                `the service worker does not control ${path}`);
            // ...and answers the page's requests for its files itself.
            await page.evaluate(() => fetch('./index.html?kept').then((response) => response.text()));
            expect(!requests.includes('/index.html?kept'),
                `the service worker let ${path}'s request for a file it keeps through`);
            const cdp = await page.createCDPSession();
            const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
            equal(JSON.stringify(installabilityErrors), '[]', `why ${path} cannot be installed`);
            const manifest = await cdp.send('Page.getAppManifest');
            equal(JSON.stringify(manifest.errors), '[]', `the errors in ${path}'s manifest`);
            equal(JSON.parse(manifest.data).lang, languages[1], `the language of ${path}'s manifest`);
            const icons = JSON.parse(manifest.data).icons ?? [];
            // Every icon is the PNG, of the size, the manifest says.
            const found = [];
            for (const icon of icons) {
                const url = new URL(icon.src, manifest.url);
                const response = await fetch(url);
                expect(response.ok, `the icon ${url} is not served`);
                equal(response.headers.get('content-type'), 'image/png', `the type of ${url}`);
                const header = pngHeader(Buffer.from(await response.arrayBuffer()), url);
                equal(icon.type, 'image/png', `the type the manifest gives ${icon.src}`);
                equal(icon.sizes, `${header.width}x${header.height}`, `the size of ${icon.src}`);
                found.push({ ...header, purpose: (icon.purpose ?? 'any').split(/\s+/) });
            }
            for (const size of [192, 512]) {
                expect(found.some((icon) => icon.width === size && icon.purpose.includes('any')),
                    `${path}'s manifest has no icon of ${size} px`);
            }
            // A maskable icon fills its square to the edges: it has no
            // transparency (colour type 2, truecolour).
            const maskable = found.filter((icon) => icon.purpose.includes('maskable'));
            expect(maskable.some((icon) => icon.width >= 512 && icon.colourType === 2),
                `${path}'s manifest has no opaque maskable icon of at least 512 px: `
                + JSON.stringify(maskable));
            clean(page);
            await page.close();
        }
    },
    async 'board-taps'() {
        for (const [width, height] of [[360, 640], [1280, 800]]) {
            const size = `${width} × ${height}`;
            // The grid's lines, each tapped once: the columns at any scale,
            // the outline's rows where a tap reaches them.
            const tapLines = async (page, board, check) => {
                let rows = 0;
                for (const [i, line] of [...board.columns, ...board.rows].entries()) {
                    const column = i < board.columns.length;
                    const tapped = await tapFirst(page, line, column, size);
                    if (tapped !== null) await check(tapped);
                    if (!column && tapped !== null) rows += 1;
                }
                console.log(`${size}: ${board.columns.length} columns and ${rows} of ` +
                    `${board.rows.length} rows of the grid tapped`);
            };

            // solotoss: a tap on a line plays no round; each tap in a cell
            // plays one, with that cell's move.
            const solo = await openPage('solotoss.html', { width, height });
            const soloBoard = boardPixels(40);
            await tapLines(solo, soloBoard, async (pixel) => {
                equal(await text(solo, 'roundLabel'), '0', `solotoss ${size}: rounds after a tap at ${pixel}`);
            });
            let rounds = 0;
            for (const [i, pixels] of soloBoard.cells.entries()) {
                for (const near of pixels) {
                    const pixel = await tapFirst(solo, near, true, `solotoss ${size}`);
                    rounds += 1;
                    equal(await text(solo, 'roundLabel'), String(rounds),
                        `solotoss ${size}: rounds after a tap at ${pixel}`);
                    equal(await shownDigits(solo), String(i + 1), `solotoss ${size}: the pick at ${pixel}`);
                }
            }
            clean(solo);

            // pairtoss at Player 1's pick: a tap on a line sends nothing; a
            // tap in a cell sends the number of that cell's move, and ends
            // his turn, so each tap in a cell has a match of its own.
            const a = await openPage('pairtoss.html', { width, height });
            const b = await openPage('pairtoss.html', { width, height });
            const one = pagePlayer(a);
            const peerHalf = await pagePlayer(b).start(2, false);
            const pairBoard = boardPixels(0);
            let first = true;
            for (const [i, pixels] of pairBoard.cells.entries()) {
                for (const near of pixels) {
                    await one.start(1, false);
                    await one.takeHalf(peerHalf);
                    equal(await value(a, 'sendBox'), '', `pairtoss ${size}: sent before the pick`);
                    if (first) {
                        await tapLines(a, pairBoard, async (line) => {
                            equal(await shownDigits(a), '', `pairtoss ${size}: the pick after a tap at ${line}`);
                            equal(await value(a, 'sendBox'), '', `pairtoss ${size}: sent after a tap at ${line}`);
                        });
                        first = false;
                    }
                    const pixel = await tapFirst(a, near, true, `pairtoss ${size}`);
                    equal(await shownDigits(a), String(i + 1), `pairtoss ${size}: the pick at ${pixel}`);
                    const sent = await value(a, 'sendBox');
                    expect(/^\d{8}$/.test(sent.trim()), `pairtoss ${size}: sent ${JSON.stringify(sent)} at ${pixel}`);
                    // The match ends; the next starts afresh.
                    await press(a, 'matchButton');
                    equal(await shownDigits(a), '', `pairtoss ${size}: the pick after the match ended`);
                }
            }
            await noErrorBox(a);
            clean(a);
            clean(b);
        }
    },
    async 'offered-again'() {
        // At each moment a number or half waits to be sent, a reload offers
        // it again, though another program took the clipboard meanwhile.
        const offersAgain = async (page, offered, what) => {
            await overwriteClipboard(page);
            await reloadPage(page);
            await clipboardHolds(page, offered, `${what}, offered again after a reload`);
            await copyButtonCopies(page, offered, `${what}, after a reload`);
            await noBoxes(page, what);
        };
        for (const fair of [false, true]) {
            const [a, b, one, two] = await twoPages(fair ? '?hashcost=least' : '');
            const half1 = await one.start(1, fair);
            await offersAgain(a, half1, "Player 1's half");
            const half2 = await two.start(2, fair);
            await offersAgain(b, half2, "Player 2's half");
            await one.takeHalf(half2);
            await two.takeHalf(half1);
            const first = await one.pick(1);
            await offersAgain(a, first, fair ? "Player 1's commitment" : "Player 1's number");
            await two.take(first);
            const answer = await two.pick(3);
            await offersAgain(b, answer, "Player 2's number");
            if (!fair) {
                await two.countOn();
                await offersAgain(b, answer, "Player 2's number after he counted on");
            }
            await one.take(answer);
            if (fair) {
                const opening = await one.sent();
                await offersAgain(a, opening, "Player 1's opening");
                await one.countOn();
                await offersAgain(a, opening, "Player 1's opening after he counted on");
                await two.take(opening);
            }
            const score = await one.score();
            equal(await two.score(), score, 'both score lines');
            expect(score.startsWith('Игрок1 : 0 ') && score.includes('Игрок2 : 1 '),
                `paper beats rock: ${score}`);
            clean(a);
            clean(b);
        }
    },
    async 'copy-share'() {
        // Every number and half of a round carried by the copy button, and
        // the share button given the same.
        for (const fair of [false, true]) {
            const query = fair ? '?hashcost=least' : '';
            const a = await openPage(`pairtoss.html${query}`, { prepare: recordShares });
            const b = await openPage(`pairtoss.html${query}`, { prepare: recordShares });
            for (const page of [a, b]) {
                for (const id of ['copyButton', 'shareButton'])
                    expect(await page.$eval(`#${id}`, (e) => e.disabled), `${id}: nothing to send yet`);
            }
            const one = pagePlayer(a);
            const two = pagePlayer(b);
            const half1 = await buttonsOffer(a, await one.start(1, fair), "Player 1's half", true);
            const half2 = await buttonsOffer(b, await two.start(2, fair), "Player 2's half", true);
            await one.takeHalf(half2);
            await two.takeHalf(half1);
            const first = await buttonsOffer(a, await one.pick(2),
                fair ? "Player 1's commitment" : "Player 1's number");
            await two.take(first);
            const answer = await buttonsOffer(b, await two.pick(3), "Player 2's number");
            if (!fair) await two.countOn();
            await one.take(answer);
            if (fair) {
                const opening = await buttonsOffer(a, await one.sent(), "Player 1's opening");
                await one.countOn();
                await two.take(opening);
            }
            const score = await one.score();
            equal(await two.score(), score, 'both score lines');
            expect(score.startsWith('Игрок1 : 1 ') && score.includes('Игрок2 : 0 '),
                `scissors beat paper: ${score}`);
            for (const page of [a, b]) {
                await noBoxes(page, 'after the round');
                clean(page);
            }
        }
    },
    async 'refused-saved'() {
        // The saved match as the game writes it goes on: what the rows below
        // change is what makes the page refuse them.
        const control = await openPage('pairtoss.html');
        await control.evaluate((key, bytes) => localStorage.setItem(key, bytes), savedKey, savedMatch);
        await reloadPage(control);
        await noBoxes(control, 'a match that goes on');
        equal(await text(control, 'matchButton'), ' конец ', 'the match goes on');
        clean(control);
        for (const [what, bytes] of refusedMatches) {
            const page = await openPage('pairtoss.html');
            await page.evaluate((key, bytes) => localStorage.setItem(key, bytes), savedKey, bytes);
            await reloadPage(page);
            await oneBox(page, `a saved match ${what}`);
            const kept = await keysHolding(page, bytes);
            equal(kept.length, 1, `a saved match ${what}: the keys that keep it (${kept.join(', ')})`);
            expect(kept[0] !== savedKey, `a saved match ${what} is set aside, not kept as the match`);
            equal(await text(page, 'matchButton'), ' новая ', `a saved match ${what}: no match on`);
            // Told once: the next start says nothing and keeps it as it is.
            await reloadPage(page);
            await noBoxes(page, `a saved match ${what}, after a reload`);
            equal((await keysHolding(page, bytes)).join(), kept.join(),
                `a saved match ${what}, kept after a reload`);
            // A new match keeps it too.
            await pagePlayer(page).start(1, false);
            await noBoxes(page, `a saved match ${what}, a new match`);
            equal((await keysHolding(page, bytes)).join(), kept.join(),
                `a saved match ${what}, kept during a new match`);
            clean(page);
        }
    },
    async 'match-over'() {
        // A match that is over leaves nothing of it in the storage, and the
        // next start begins afresh without a word.
        for (const [what, end] of endings) {
            const [a, b, one, two] = await twoPages('');
            const page = await end(a, b, one, two);
            await noBoxes(page, what);
            const left = await page.evaluate(() => Object.keys(localStorage)
                .filter((key) => key.startsWith('knb-pairtoss')));
            equal(left.join(', '), '', `${what}: what the storage keeps`);
            await reloadPage(page);
            await noBoxes(page, `${what}, after a reload`);
            equal(await text(page, 'matchButton'), ' новая ', `${what}: after a reload, the match button`);
            equal(await text(page, 'roundLabel'), '0', `${what}: after a reload, the rounds`);
            for (const id of ['ownHalfBox', 'sendBox', 'receiveBox'])
                expect(!(await visible(page, id)), `${what}: after a reload, ${id} is shown`);
            clean(a);
            clean(b);
        }
    },
    async 'reload-hashing'() {
        // At the protocol's cost, a reload while Player 1 works out his
        // commitment, or while Player 2 checks the opening: the round goes
        // on to its verdict.
        for (const during of ['commitment', 'opening']) {
            const [a, b, one, two] = await twoPages('');
            await swapHalves(one, two, true);
            await a.bringToFront();
            await a.keyboard.press('Digit1');
            if (during === 'commitment') await reloadWhileHashing(a);
            await hashEnds(a, `reloaded during the ${during}: the commitment`);
            const commitment = await one.sent();
            await two.take(commitment);
            const answer = await two.pick(2);
            await one.take(answer);
            const opening = await one.sent();
            await one.countOn();
            await paste(b, 'receiveBox', opening);
            await press(b, 'countButton');
            if (during === 'opening') await reloadWhileHashing(b);
            await hashEnds(b, `reloaded during the ${during}: the check of the opening`);
            const score = await one.score();
            equal(await two.score(), score, `reloaded during the ${during}: both score lines`);
            expect(score.startsWith('Игрок1 : 1 ') && score.includes('Игрок2 : 0 ')
                && score.endsWith('|1'), `reloaded during the ${during}: rock beats scissors: ${score}`);
            equal(await a.$eval('#verdict', (e) => e.dataset.verdict), 'won', "Player 1's verdict");
            equal(await b.$eval('#verdict', (e) => e.dataset.verdict), 'lost', "Player 2's verdict");
            for (const page of [a, b]) {
                await noBoxes(page, `reloaded during the ${during}`);
                clean(page);
            }
        }
    },
    async 'storage-fails'() {
        // The page plays on with no storage: the player is told once that
        // the match is not kept, and every other box still comes.
        for (const [what, breakStorage] of brokenStorage) {
            const a = await openPage('pairtoss.html?hashcost=least',
                { prepare: (page) => page.evaluateOnNewDocument(breakStorage) });
            const b = await openPage('pairtoss.html?hashcost=least');
            const one = pagePlayer(a);
            const two = pagePlayer(b);
            const told = await boxesShown(a);
            const half1 = await one.start(1, true);
            if (told.length === 0) await waitForBox(a, `${what}: the match not kept`);
            told.push(...await boxesShown(a));
            equal(told.length, 1, `${what}: the boxes until the match started (${told.join(' | ')})`);
            const half2 = await two.start(2, true);
            await paste(a, 'peerHalfBox', '12a4');
            const bad = await oneBox(a, `${what}: a bad half`);
            expect(bad.includes('12a4'), `${what}: the box for a bad half: ${bad}`);
            await one.takeHalf(half2);
            await two.takeHalf(half1);
            await playRound(one, two, true, 2, 1);
            const score = await one.score();
            equal(await two.score(), score, `${what}: both score lines`);
            expect(score.startsWith('Игрок1 : 0 ') && score.includes('Игрок2 : 1 '),
                `${what}: rock beats scissors: ${score}`);
            await noBoxes(a, `${what}: after the round`);
            clean(a);
            clean(b);
        }
    },
    async 'shared-number'() {
        // Player 1's number, shared from a chat with the chat's words around
        // it: Player 2's page opens from the share sheet, goes on with its
        // match, and the number lands in the box that waits for it.
        {
            const [a, b, one, two] = await twoPages('');
            await swapHalves(one, two, false);
            const first = await one.pick(1);
            const message = `Лови число: ${first} — жду ответ до 21:30`;
            await openShared(b, '', { text: message });
            equal(await value(b, 'receiveBox'), first, 'the shared number in the receive box');
            expect(await b.$eval('#countButton', (e) => !e.disabled), 'the count button wakes for it');
            equal(await b.evaluate(() => location.search), '', 'the address after the shared text was taken');
            await noBoxes(b, 'a shared number');
            // A reload pastes nothing again.
            await paste(b, 'receiveBox', '1');
            await reloadPage(b);
            equal(await value(b, 'receiveBox'), '1', 'the receive box after a reload');
            await two.take(first);
            const answer = await two.pick(3);
            await two.countOn();
            await one.take(answer);
            const score = await one.score();
            equal(await two.score(), score, 'both score lines');
            expect(score.startsWith('Игрок1 : 0 ') && score.includes('Игрок2 : 1 '),
                `paper beats rock: ${score}`);
            clean(a);
            clean(b);
        }
        // Player 1's half in the invitation his share button gives, shared
        // with the page's address beside it, on a page that plays fair.
        {
            const query = '?hashcost=least';
            const a = await openPage(`pairtoss.html${query}`, { prepare: recordShares });
            const b = await openPage(`pairtoss.html${query}`);
            const one = pagePlayer(a);
            const two = pagePlayer(b);
            const half1 = await one.start(1, true);
            const invitation = await shareButtonShares(a, "Player 1's half");
            expectInvitation(invitation, half1, "Player 1's half");
            const half2 = await two.start(2, true);
            await openShared(b, query, { text: invitation, url: `${origin}/pairtoss.html` });
            equal(await value(b, 'peerHalfBox'), half1, 'the shared half in the half box');
            equal(await b.evaluate(() => location.search), query, 'the address after the shared half was taken');
            await press(b, 'countButton');
            await one.takeHalf(half2);
            await playRound(one, two, true, 2, 3);
            const score = await one.score();
            equal(await two.score(), score, 'both score lines');
            expect(score.startsWith('Игрок1 : 1 ') && score.includes('Игрок2 : 0 '),
                `scissors beat paper: ${score}`);
            await noBoxes(b, 'a shared half');
            clean(a);
            clean(b);
        }
    },
    async 'paste-button'() {
        // The clipboard's number, in a chat's words or bare, put into the
        // box that waits for it by the paste button; where none waits, the
        // button sleeps.
        const [a, b, one, two] = await twoPages('');
        await pasteSleeps(a, 'no match on');
        const half1 = await one.start(1, false);
        const half2 = await two.start(2, false);
        await pasteInto(a, `моё число ${half2}, играем!`, 'peerHalfBox', half2, "Player 2's half");
        await a.focus('#peerHalfBox');
        await a.keyboard.press('Enter');
        await pasteSleeps(a, 'Player 1 picks');
        await two.takeHalf(half1);
        const first = await one.pick(2);
        // A clipboard with no number of the kind: the player is told, and
        // the box keeps what it held.
        await putOnClipboard(b, 'тут нет числа');
        await b.click('#pasteButton');
        await oneBox(b, 'a paste with no number');
        equal(await value(b, 'receiveBox'), '', 'the receive box after a paste with no number');
        await pasteInto(b, first, 'receiveBox', first, "Player 1's number");
        expect(await b.$eval('#countButton', (e) => !e.disabled), 'the count button wakes for the number');
        await press(b, 'countButton');
        const answer = await two.pick(1);
        await two.countOn();
        await pasteInto(a, answer, 'receiveBox', answer, "Player 2's number");
        await press(a, 'countButton');
        const score = await one.score();
        equal(await two.score(), score, 'both score lines');
        expect(score.startsWith('Игрок1 : 0 ') && score.includes('Игрок2 : 1 '),
            `rock beats scissors: ${score}`);
        await noBoxes(a, 'after the round');
        await noBoxes(b, 'after the round');
        clean(a);
        clean(b);

        // A browser that will not let the page read the clipboard: the
        // player is told, and the box keeps what it held.
        const refusing = await openPage('pairtoss.html', {
            prepare: (page) => page.evaluateOnNewDocument(() => {
                Clipboard.prototype.readText = () => Promise.reject(new DOMException('no', 'NotAllowedError'));
            }),
        });
        // (The test cannot read that clipboard either.)
        await refusing.click('#player1Button');
        await press(refusing, 'matchButton');
        await refusing.click('#pasteButton');
        await oneBox(refusing, 'a clipboard the page may not read');
        equal(await value(refusing, 'peerHalfBox'), '', 'the half box after a refused paste');
        clean(refusing);
    },
    async 'half-by-button'() {
        // A phone's digit keyboard may have no Enter key: a half that a
        // classic copy draws, 1000 and up, must wake the count button, and a
        // click on it take the half, in either role.
        for (const role of [1, 2]) {
            const page = await openPage('pairtoss.html');
            const player = pagePlayer(page);
            await player.start(role, false);
            await page.type('#peerHalfBox', '1050');
            equal(await value(page, 'peerHalfBox'), '1050', `Player ${role}: the half typed in`);
            equal(await page.$eval('#countButton', (e) => e.disabled), false,
                `Player ${role}: the count button asleep for the half 1050`);
            await page.click('#countButton');
            await noErrorBox(page);
            equal(await visible(page, 'peerHalfBox'), false, `Player ${role}: the half box shown`);
            equal(await text(page, 'errorLine'), '', `Player ${role}: the error line`);
            if (role === 1) {
                equal(await visible(page, 'promptLabel'), true, 'Player 1: the prompt to pick');
                expect((await text(page, 'promptLabel')).includes('Игрок 1, выбирайте'),
                    `Player 1: the prompt: ${await text(page, 'promptLabel')}`);
            } else {
                equal(await visible(page, 'receiveBox'), true, 'Player 2: the box for the number');
            }
            clean(page);
        }
    },
    async 'digit-keyboard'() {
        // Every number box asks for the digit keyboard, with an action key
        // that says it is done, and no word help: in classic play, and in
        // fair play with its wide boxes for sixteen digits in groups.
        const wanted = { inputmode: 'numeric', enterkeyhint: 'done', autocomplete: 'off',
            autocorrect: 'off', autocapitalize: 'off', spellcheck: 'false' };
        for (const fair of [false, true]) {
            const play = fair ? 'fair' : 'classic';
            const page = await openPage('pairtoss.html?hashcost=least');
            const player = pagePlayer(page);
            await player.start(2, fair);
            await player.takeHalf(fair ? '0123' : '4321');
            equal(await visible(page, 'receiveBox'), true, `${play}: the box for the number`);
            for (const id of ['sendBox', 'receiveBox', 'ownHalfBox', 'peerHalfBox']) {
                const shown = await page.$eval(`#${id}`, (e, names) =>
                    Object.fromEntries(names.map((name) => [name, e.getAttribute(name)])),
                Object.keys(wanted));
                equal(JSON.stringify(shown), JSON.stringify(wanted), `${play}: #${id}'s attributes`);
            }
            clean(page);
        }
    },
};

// axe-core (web/package.json) run on a page as it stands: the rules it finds
// broken, each with its impact and the elements that break it.
const axePath = createRequire(join(resolve(npmDir), 'package.json')).resolve('axe-core');
async function axeViolations(page) {
    if (!await page.evaluate(() => 'axe' in window)) await page.addScriptTag({ path: axePath });
    return page.evaluate(async () => {
        const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
        return violations.map((rule) => ({
            id: rule.id,
            impact: rule.impact,
            nodes: rule.nodes.map((node) => node.target.join(' ')),
        }));
    });
}

// Fails on any rule of serious or critical impact that axe-core finds broken
// on the page in the state named; lesser ones are reported in the log.
async function accessible(page, what) {
    const violations = await axeViolations(page);
    const grave = violations.filter((rule) => ['serious', 'critical'].includes(rule.impact));
    for (const rule of violations.filter((rule) => !grave.includes(rule)))
        console.log(`${what}: ${rule.id} (${rule.impact}) at ${rule.nodes.join(', ')}`);
    expect(grave.length === 0, `${what}: ${grave.map((rule) =>
        `${rule.id} (${rule.impact}) at ${rule.nodes.join(', ')}`).join('; ')}`);
}

Object.assign(checks, {
    async axe() {
        // Every state is checked, and all that fail are told together.
        const failures = [];
        for (const [width, height] of [[360, 640], [1280, 800]]) {
            const size = `${width} × ${height}`;
            const check = async (page, what) => {
                try {
                    await accessible(page, `${what}, ${size}`);
                } catch (error) {
                    failures.push(error.message);
                }
            };

            const start = await (await browser.createBrowserContext()).newPage();
            await start.setViewport({ width, height });
            await start.goto(`${origin}/index.html`);
            await check(start, 'the start page');

            const solo = await openPage('solotoss.html', { width, height });
            await check(solo, 'solotoss at the start');
            await solo.keyboard.press('Digit2');
            expect(['won', 'lost', 'draw'].includes(
                await solo.$eval('#verdict', (e) => e.dataset.verdict)), `solotoss ${size}: no verdict`);
            await check(solo, 'solotoss with a verdict');
            await press(solo, 'helpButton');
            await solo.waitForSelector('#dialog[open] .helpline');
            await check(solo, 'solotoss with its help open');
            clean(solo);

            const [a, b, one, two] = await twoPages();
            await check(a, 'pairtoss at the start');
            const half1 = await one.start(1, false);
            expect(await visible(a, 'ownHalfBox') && await visible(a, 'peerHalfBox'),
                `pairtoss ${size}: the halves' boxes`);
            await check(a, 'pairtoss in the key exchange');
            await paste(a, 'peerHalfBox', '12a4');
            await waitForBox(a, `pairtoss ${size}: a bad half`);
            await check(a, 'pairtoss with an error box');
            await takeErrorBox(a);
            const half2 = await two.start(2, false);
            await one.takeHalf(half2);
            await two.takeHalf(half1);
            const first = await one.pick(1);
            expect(await visible(b, 'receiveBox') && await visible(a, 'receiveBox'),
                `pairtoss ${size}: the receive boxes`);
            await check(a, 'pairtoss, Player 1 waiting for the answer');
            await check(b, 'pairtoss, Player 2 waiting for the number');
            await two.take(first);
            const answer = await two.pick(3);
            await two.countOn();
            await one.take(answer);
            for (const [page, verdict] of [[a, 'lost'], [b, 'won']]) {
                equal(await page.$eval('#verdict', (e) => e.dataset.verdict), verdict,
                    `pairtoss ${size}: the verdict`);
            }
            await check(a, 'pairtoss, Player 1 with a verdict');
            await check(b, 'pairtoss, Player 2 with a verdict');
            const next = await one.pick(2);
            await two.take(changedDigit(next));
            expect((await two.message()).includes('конец игры'), `pairtoss ${size}: the match failed`);
            await check(b, 'pairtoss, a failed match');
            await press(a, 'helpButton');
            await a.waitForSelector('#dialog[open] .helpline');
            await check(a, 'pairtoss with its help open');
            clean(a);
            clean(b);
        }
        expect(failures.length === 0, failures.join('\n'));
    },
});

// Where the keyboard is on a page, and whether the player sees it: the
// focused control draws a line round it, which it did not draw before it had
// the focus (the control that had it last, now without, draws none).
async function focusSeen(page) {
    return page.evaluate(() => {
        const outline = (e) => {
            const style = getComputedStyle(e);
            return style.outlineStyle === 'none' || parseFloat(style.outlineWidth) === 0
                || style.outlineColor === 'rgba(0, 0, 0, 0)'
                ? 'none' : `${style.outlineStyle} ${style.outlineWidth} ${style.outlineColor}`;
        };
        const focused = document.activeElement;
        const last = window.lastFocused;
        window.lastFocused = focused;
        const name = (e) => e.id || e.getAttribute('aria-label') || e.textContent;
        const after = last && last !== focused && last.isConnected ? outline(last) : 'none';
        if (!focused || focused === document.body) return { name: null, seen: true, after };
        const box = focused.getBoundingClientRect();
        return {
            name: name(focused),
            id: focused.id,
            label: focused.getAttribute('aria-label'),
            seen: focused.matches(':focus-visible') && outline(focused) !== 'none'
                && box.width > 0 && box.height > 0 && getComputedStyle(focused).visibility === 'visible',
            outline: outline(focused),
            after,
            lastName: last ? name(last) : null,
        };
    });
}

// Presses Tab until the control of the id, or named so, has the focus; every
// control the focus passes is seen to have it.
async function tabTo(page, target) {
    await page.bringToFront();
    const passed = [];
    for (let tabs = 0; tabs < 40; tabs += 1) {
        await page.keyboard.press('Tab');
        const focus = await focusSeen(page);
        expect(focus.seen, `tabbing to ${target}: the focus on ${focus.name} is not seen (${focus.outline})`);
        expect(focus.after === 'none',
            `tabbing to ${target}: ${focus.lastName} keeps its line without the focus (${focus.after})`);
        passed.push(focus.name);
        if (focus.id === target || focus.label === target) return;
    }
    fail(`Tab never reaches ${target}: ${passed.join(', ')}`);
}

// Types into the box that has the focus, and ends with Enter.
async function typeEntered(page, text) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
}

// The board's cells as a screen reader has them: pressed or not, by name.
const cellsPressed = (page) => page.$$eval('#board button',
    (cells) => cells.map((c) => `${c.getAttribute('aria-label')}:${c.getAttribute('aria-pressed')}`).join(' '));

Object.assign(checks, {
    async 'keyboard-only'() {
        const a = await openPage('pairtoss.html');
        const b = await openPage('pairtoss.html');
        equal(await cellsPressed(a), 'камень:false ножницы:false бумага:false', 'the board before a pick');
        // Player 1 takes his role with Space, Player 2 his with an arrow.
        await tabTo(a, 'player1Button');
        await a.keyboard.press('Space');
        await tabTo(a, 'matchButton');
        await a.keyboard.press('Enter');
        await tabTo(b, 'player1Button');
        await b.keyboard.press('ArrowRight');
        expect(await b.$eval('#player2Button', (e) => e.checked), 'Player 2 chosen by an arrow');
        await tabTo(b, 'matchButton');
        await b.keyboard.press('Space');
        const half1 = await value(a, 'ownHalfBox');
        const half2 = await value(b, 'ownHalfBox');
        expect(/^\d{4}$/.test(half1) && /^\d{4}$/.test(half2), `the halves ${half1} and ${half2}`);
        await tabTo(a, 'peerHalfBox');
        await typeEntered(a, half2);
        await tabTo(b, 'peerHalfBox');
        await typeEntered(b, half1);

        // A round by the board's buttons and the count button.
        await tabTo(a, 'камень');
        await a.keyboard.press('Space');
        equal(await cellsPressed(a), 'камень:true ножницы:false бумага:false', "Player 1's pick");
        const first = await value(a, 'sendBox');
        expect(/^\d{8}$/.test(first.trim()), `Player 1 sent ${JSON.stringify(first)}`);
        await tabTo(b, 'receiveBox');
        await b.keyboard.type(first);
        await tabTo(b, 'countButton');
        await b.keyboard.press('Enter');
        await tabTo(b, 'ножницы');
        await b.keyboard.press('Enter');
        equal(await cellsPressed(b), 'камень:false ножницы:true бумага:false', "Player 2's pick");
        const answer = await value(b, 'sendBox');
        await tabTo(b, 'countButton');
        await b.keyboard.press('Space');
        await tabTo(a, 'receiveBox');
        await typeEntered(a, answer);
        let score = await scoreLines(a);
        equal(await scoreLines(b), score, 'both score lines after the first round');
        expect(score.startsWith('Игрок1 : 1 ') && score.includes('Игрок2 : 0 ') && score.endsWith('|1'),
            `rock beats scissors: ${score}`);
        for (const [page, verdict] of [[a, 'won'], [b, 'lost']]) {
            const shown = await page.$eval('#verdict', (e) => [e.dataset.verdict, e.alt]);
            equal(shown[0], verdict, 'the verdict');
            expect(shown[1] !== '', `the ${verdict} verdict's picture has no words`);
            equal(await text(page, 'spokenVerdict'), shown[1], `the ${verdict} verdict read aloud`);
        }

        // A round by the digit keys, the numbers taken by Enter.
        await a.bringToFront();
        await a.keyboard.press('Digit3');
        equal(await cellsPressed(a), 'камень:false ножницы:false бумага:true', "Player 1's second pick");
        await tabTo(b, 'receiveBox');
        await typeEntered(b, await value(a, 'sendBox'));
        await b.keyboard.press('Digit3');
        const second = await value(b, 'sendBox');
        await tabTo(b, 'countButton');
        await b.keyboard.press('Enter');
        await tabTo(a, 'receiveBox');
        await typeEntered(a, second);
        score = await scoreLines(a);
        equal(await scoreLines(b), score, 'both score lines after the second round');
        expect(score.startsWith('Игрок1 : 1 ') && score.includes('Игрок2 : 0 ') && score.endsWith('|2'),
            `paper against paper: ${score}`);
        equal(await a.$eval('#verdict', (e) => e.dataset.verdict), 'draw', 'the draw');
        for (const page of [a, b]) {
            await noErrorBox(page);
            clean(page);
        }
    },
});

// Opens a page again as the share sheet opens the installed game: at the
// manifest's share target, with what is shared (text, title, url) under the
// names the manifest gives them, after the query the page had (settings);
// and waits for it to be ready.
async function openShared(page, settings, shared) {
    const manifestUrl = `${origin}/manifest.webmanifest`;
    const target = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8')).share_target;
    expect(target && target.method === 'GET', `the manifest's share target: ${JSON.stringify(target)}`);
    const address = new URL(target.action, manifestUrl);
    equal(address.href, `${origin}/pairtoss.html`, "the share target's page");
    address.search = settings;
    for (const [field, value] of Object.entries(shared)) {
        expect(typeof target.params[field] === 'string', `the share target takes no ${field}`);
        address.searchParams.set(target.params[field], value);
    }
    await page.goto(address.href);
    await ready(page);
}

async function putOnClipboard(page, text) {
    await page.bringToFront();
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
}

// The paste button, pressed with the text on the clipboard, puts the number
// into the box.
async function pasteInto(page, text, box, number, what) {
    await putOnClipboard(page, text);
    expect(await visible(page, 'pasteButton') && await page.$eval('#pasteButton',
        (e) => !e.disabled && getComputedStyle(e).visibility === 'visible'),
    `${what}: the paste button is not there to press`);
    await page.click('#pasteButton');
    await page.waitForFunction((box, number) => document.getElementById(box).value === number,
        { timeout: 5000 }, box, number)
        .catch(async () => fail(`${what}: the ${box} holds ${JSON.stringify(await value(page, box))}, `
            + `not ${JSON.stringify(number)}`));
}

async function pasteSleeps(page, what) {
    expect(await page.$eval('#pasteButton', (e) => e.disabled
        && getComputedStyle(e).visibility === 'hidden'), `${what}: the paste button is awake`);
}

// A phone: the screen of the size given, a touch screen and no mouse.
const phoneSizes = [[360, 640], [320, 568], [640, 360]];
const onPhone = (width, height) => async (page) => {
    await page.setViewport({ width, height, hasTouch: true, isMobile: true });
};
async function openPhone(path, [width, height], context = null, languages = undefined) {
    return openPage(path, { width, height, context, prepare: onPhone(width, height), languages });
}

// What a finger meets on the page as it stands, measured from what the
// browser drew: the tap area of every control a player sees (what
// document.elementFromPoint answers around it), every text's size as drawn
// (its computed size times the scale it is drawn at), what sticks out
// sideways, what overlaps and what is cut off. The problems found, in words.
// With fingers false, for a mouse: what overlaps, sticks out or is cut off
// alone (a mouse needs no tap areas, and the desktop's sizes are its own).
function thumbProblems(fingers = true) {
    const problems = [];
    const dialog = document.getElementById('dialog');
    const scope = dialog?.open ? dialog : document.body;
    const seen = (e) => e.checkVisibility({ visibilityProperty: true, opacityProperty: true })
        && e.getBoundingClientRect().width > 1 && e.getBoundingClientRect().height > 1;
    const nameOf = (e) => e.id || e.getAttribute('aria-label')
        || (e.children.length === 0 && e.textContent.trim()) || `${e.tagName.toLowerCase()}${e.className ? `.${e.className}` : ''}`;
    // What takes a tap: a choice's label, a board's cell (the grid picks the
    // cell under the finger), the control itself.
    const cellUnder = (grid, x, y) => [...grid.querySelectorAll('.cell')].find((cell) => {
        const r = cell.getBoundingClientRect();
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }) ?? null;
    const taker = (x, y) => {
        const hit = document.elementFromPoint(x, y);
        if (!hit) return null;
        const label = hit.closest('label');
        if (label) return label.querySelector('input') ?? label;
        if (hit.classList.contains('grid')) return cellUnder(hit, x, y);
        return hit.closest('button, input, a[href], select, textarea');
    };
    const area = (control) => {
        const label = control.closest('label');
        return (label ?? control).getBoundingClientRect();
    };
    const controls = [...scope.querySelectorAll('button, input, a[href], select, textarea')]
        .filter((e) => seen(e.closest('label') ?? e));
    for (const control of fingers ? controls : []) {
        (control.closest('label') ?? control).scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const r = area(control);
        const x0 = r.left + r.width / 2;
        const y0 = r.top + r.height / 2;
        const reach = (dx, dy) => {
            let n = 0;
            while (n < 60 && taker(x0 + dx * (n + 1), y0 + dy * (n + 1)) === control) n += 1;
            return n;
        };
        if (taker(x0, y0) !== control) {
            problems.push(`${nameOf(control)}: a tap at its middle reaches ${nameOf(document.elementFromPoint(x0, y0) ?? document.body)}`);
            continue;
        }
        const left = reach(-1, 0);
        const right = reach(1, 0);
        const up = reach(0, -1);
        const down = reach(0, 1);
        const width = left + right + 1;
        const height = up + down + 1;
        if (width < 44 || height < 44) {
            problems.push(`${nameOf(control)}: taps reach it over ${width} × ${height} px`);
            continue;
        }
        // The whole square of 44 px about its middle takes the tap.
        const cx = x0 + (right - left) / 2;
        const cy = y0 + (down - up) / 2;
        const missed = [];
        for (let i = 0; i <= 6; i += 1) {
            for (let j = 0; j <= 6; j += 1) {
                const x = cx - 21.5 + (43 * i) / 6;
                const y = cy - 21.5 + (43 * j) / 6;
                if (taker(x, y) !== control) missed.push(`${Math.round(x)},${Math.round(y)}`);
            }
        }
        if (missed.length) problems.push(`${nameOf(control)}: taps at ${missed.join(' ')} miss it`);
    }
    // No two controls overlap.
    const boxes = controls.map((c) => [c, area(c)]);
    for (let i = 0; i < boxes.length; i += 1) {
        for (let j = i + 1; j < boxes.length; j += 1) {
            const [a, ra] = boxes[i];
            const [b, rb] = boxes[j];
            if (ra === rb || a.closest('label') === b || b.closest('label') === a) continue;
            const w = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
            const h = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
            if (w > 0.5 && h > 0.5) problems.push(`${nameOf(a)} and ${nameOf(b)} overlap`);
        }
    }
    // Nothing sideways.
    // The screen's width: a phone's browser widens its layout to what sticks
    // out (innerWidth grows with it), the page's own width does not.
    const screenWidth = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > screenWidth)
        problems.push(`the page is ${document.documentElement.scrollWidth} px wide on ${screenWidth}`);
    // Every text: its size as drawn, inside the screen's width and every box
    // that clips it, and over no control but its own.
    const drawnScale = (e) => (e.offsetHeight > 0 ? e.getBoundingClientRect().height / e.offsetHeight : 1);
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const texts = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.textContent.trim() === '' || node.parentElement.closest('script, style, .spoken, title')) continue;
        if (!seen(node.parentElement)) continue;
        texts.push(node);
    }
    for (const node of texts) {
        const owner = node.parentElement;
        const size = parseFloat(getComputedStyle(owner).fontSize) * drawnScale(owner);
        const words = node.textContent.trim().slice(0, 30);
        if (fingers && size < 11.95) problems.push(`«${words}» is drawn at ${size.toFixed(1)} px`);
        const range = document.createRange();
        range.selectNodeContents(node);
        const t = range.getBoundingClientRect();
        if (t.left < -0.5 || t.right > screenWidth + 0.5)
            problems.push(`«${words}» stands outside the screen's width (${Math.round(t.left)} to ${Math.round(t.right)})`);
        // A box cuts off what it hides (a button, too, what stands out of
        // it); one that scrolls down hides nothing, one that scrolls
        // sideways is told below.
        for (let box = owner; box && box !== document.documentElement; box = box.parentElement) {
            const style = getComputedStyle(box);
            if (style.display === 'contents') continue;
            const hides = (overflow) => overflow === 'hidden' || overflow === 'clip' || box.tagName === 'BUTTON';
            const b = box.getBoundingClientRect();
            if ((hides(style.overflowX) && (t.left < b.left - 1 || t.right > b.right + 1))
                || (hides(style.overflowY) && (t.top < b.top - 1 || t.bottom > b.bottom + 1))) {
                problems.push(`«${words}» is cut off by ${nameOf(box)}`);
                break;
            }
            if (['auto', 'scroll'].includes(style.overflowX) && box.scrollWidth > box.clientWidth + 1) {
                problems.push(`«${words}» is in ${nameOf(box)}, which scrolls sideways`);
                break;
            }
        }
        // Behind an open box, nothing takes a tap.
        if (!scope.contains(owner)) continue;
        const own = owner.closest('button, label, a');
        for (const [control, r] of boxes) {
            if (own && (own === control || own === control.closest('label'))) continue;
            // A board's digit stands in its own cell.
            if (owner.classList.contains('digit') && owner.dataset.cell === control.dataset.cell) continue;
            const w = Math.min(t.right, r.right) - Math.max(t.left, r.left);
            const h = Math.min(t.bottom, r.bottom) - Math.max(t.top, r.top);
            if (w > 1 && h > 1) problems.push(`«${words}» lies over ${nameOf(control)}`);
        }
    }
    // What a box holds fits in it, and its size as drawn.
    for (const box of controls.filter((c) => c.tagName === 'INPUT' && c.type === 'text' && c.value.trim())) {
        const size = parseFloat(getComputedStyle(box).fontSize) * drawnScale(box);
        if (fingers && size < 11.95) problems.push(`${nameOf(box)}'s number is drawn at ${size.toFixed(1)} px`);
        if (box.scrollWidth > box.clientWidth + 1)
            problems.push(`${nameOf(box)} shows ${box.clientWidth} px of its ${box.scrollWidth}`);
    }
    return problems;
}

// Every state a player sees in each game, at the size given, on a phone or
// with a mouse, in a browser of the languages given (Russian unless told):
// visit(page, game, state) in each, with the page showing it.
async function everyState(size, phone, visit, languages = undefined) {
    const open = (path) => (phone ? openPhone(path, size, null, languages)
        : openPage(path, { width: size[0], height: size[1], languages }));
    const solo = await open('solotoss.html');
    await visit(solo, 'solotoss', 'start');
    await solo.keyboard.press('Digit2');
    await visit(solo, 'solotoss', 'verdict');
    await press(solo, 'helpButton');
    await solo.waitForSelector('#dialog[open] .helpline');
    await visit(solo, 'solotoss', 'help');
    clean(solo);
    await solo.close();

    const a = await open('pairtoss.html');
    const b = await open('pairtoss.html');
    const one = pagePlayer(a);
    const two = pagePlayer(b);
    await visit(a, 'pairtoss', 'start');
    const half1 = await one.start(1, false);
    await visit(a, 'pairtoss', 'halves');
    const half2 = await two.start(2, false);
    await one.takeHalf(half2);
    await two.takeHalf(half1);
    const first = await one.pick(1);
    await visit(b, 'pairtoss', 'waiting');
    await visit(a, 'pairtoss', 'sent');
    await two.take(first);
    const answer = await two.pick(3);
    await two.countOn();
    await one.take(answer);
    await visit(a, 'pairtoss', 'verdict');
    await press(a, 'helpButton');
    await a.waitForSelector('#dialog[open] .helpline');
    await visit(a, 'pairtoss', 'help');
    clean(a);
    clean(b);
    await a.close();
    await b.close();
}

// A tap on the control of the id, once it is awake.
async function tap(page, selector) {
    await page.bringToFront();
    await page.waitForFunction((selector) => {
        const e = document.querySelector(selector);
        return e && !e.disabled && getComputedStyle(e).visibility === 'visible';
    }, { timeout: 10000 }, selector).catch(() => fail(`${selector} is never there to tap`));
    await page.tap(selector);
}

// What the help says, line after line, once it is open.
async function helpText(page) {
    await press(page, 'helpButton');
    await page.waitForSelector('#dialog[open] .helpline');
    const words = await page.$$eval('#dialog .helpline', (lines) => lines.map((l) => l.textContent).join('\n'));
    await page.keyboard.press('Escape');
    return words;
}

// Words of the keyboard and the mouse, which a finger has not.
const desktopWords = /Ctrl|Num Lock|Esc\b|мыш|щелч|щёлк|щелк|клавиш/i;

Object.assign(checks, {
    async thumb() {
        // Every size and state is measured, and all that fail told together.
        const failures = [];
        for (const size of phoneSizes) {
            const start = await openPhone('index.html', size);
            for (const problem of await start.evaluate(thumbProblems))
                failures.push(`the start page, ${size.join(' × ')}: ${problem}`);
            clean(start);
            await everyState(size, true, async (page, game, state) => {
                const problems = await page.evaluate(thumbProblems);
                for (const problem of problems) failures.push(`${game} ${state}, ${size.join(' × ')}: ${problem}`);
            });
        }
        // A whole classic round by taps alone, the numbers carried by the
        // copy and paste buttons.
        const a = await openPhone('pairtoss.html', [360, 640]);
        const b = await openPhone('pairtoss.html', [360, 640]);
        try {
            await tap(a, '#player1Button');
            await tap(a, '#matchButton');
            await tap(b, '#player2Button');
            await tap(b, '#matchButton');
            // Each half copied, and pasted by the other before his count.
            const half1 = await value(a, 'ownHalfBox');
            await tap(a, '#copyButton');
            await clipboardHolds(a, half1, "Player 1's half copied");
            await tap(b, '#pasteButton');
            await b.waitForFunction((half) => document.getElementById('peerHalfBox').value === half,
                { timeout: 5000 }, half1).catch(() => fail("Player 1's half is never pasted"));
            const half2 = await value(b, 'ownHalfBox');
            await tap(b, '#copyButton');
            await clipboardHolds(b, half2, "Player 2's half copied");
            await tap(b, '#countButton');
            await tap(a, '#pasteButton');
            await a.waitForFunction((half) => document.getElementById('peerHalfBox').value === half,
                { timeout: 5000 }, half2).catch(() => fail("Player 2's half is never pasted"));
            await tap(a, '#countButton');
            await tap(a, '#board .cell[data-cell="1"]');
            const first = await value(a, 'sendBox');
            expect(/^\d{8}$/.test(first.trim()), `Player 1 sent ${JSON.stringify(first)}`);
            await tap(a, '#copyButton');
            await clipboardHolds(a, first.trim(), "Player 1's number copied");
            await tap(b, '#pasteButton');
            await b.waitForFunction((n) => document.getElementById('receiveBox').value === n,
                { timeout: 5000 }, first.trim()).catch(() => fail("Player 1's number is never pasted"));
            await tap(b, '#countButton');
            await tap(b, '#board .cell[data-cell="2"]');
            const answer = await value(b, 'sendBox');
            await tap(b, '#copyButton');
            await clipboardHolds(b, answer.trim(), "Player 2's number copied");
            await tap(b, '#countButton');
            await tap(a, '#pasteButton');
            await a.waitForFunction((n) => document.getElementById('receiveBox').value === n,
                { timeout: 5000 }, answer.trim()).catch(() => fail("Player 2's number is never pasted"));
            await tap(a, '#countButton');
            const score = await scoreLines(a);
            equal(await scoreLines(b), score, 'both score lines after a round of taps');
            expect(score.startsWith('Игрок1 : 1 ') && score.includes('Игрок2 : 0 ') && score.endsWith('|1'),
                `rock beats scissors by taps: ${score}`);
            equal(await a.$eval('#verdict', (e) => e.dataset.verdict), 'won', "Player 1's verdict");
            for (const page of [a, b]) {
                await noErrorBox(page);
                clean(page);
            }
        } catch (error) {
            failures.push(`a round by taps: ${error.message}`);
        }
        expect(failures.length === 0, failures.join('\n'));
    },
    async 'touch-words'() {
        // On a phone: the note under the half and the number, and both helps.
        const a = await openPhone('pairtoss.html', [360, 640]);
        const b = await openPhone('pairtoss.html', [360, 640]);
        const fingers = /«отправить»|«копировать»|«вставить»|косн/;
        const byFinger = async (page, what) => {
            const note = await text(page, 'clipboardNoteLabel');
            expect(await visible(page, 'clipboardNoteLabel') && note.trim() !== '', `${what}: no note`);
            expect(!desktopWords.test(note) && fingers.test(note), `${what}, on a phone: ${JSON.stringify(note)}`);
        };
        const one = pagePlayer(a);
        const two = pagePlayer(b);
        const half1 = await one.start(1, false);
        await byFinger(a, 'the note under the half');
        const half2 = await two.start(2, false);
        await one.takeHalf(half2);
        await two.takeHalf(half1);
        await one.pick(2);
        await byFinger(a, 'the note under the number');
        for (const [path, page] of [['pairtoss', a], ['solotoss', await openPhone('solotoss.html', [360, 640])]]) {
            const words = await helpText(page);
            expect(!desktopWords.test(words) && fingers.test(words),
                `${path}'s help on a phone: ${JSON.stringify(words)}`);
            clean(page);
        }
        // With a mouse, the desktop's words.
        const c = await openPage('pairtoss.html');
        await pagePlayer(c).start(1, false);
        equal(await text(c, 'clipboardNoteLabel'), 'это число уже в буфере клавиатуры (Ctrl-V).',
            'the note with a mouse');
        const solo = await openPage('solotoss.html');
        const help = await helpText(solo);
        expect(help.includes('Num Lock') && help.includes('мыши'), `solotoss's help with a mouse: ${help}`);
        expect((await helpText(c)).includes('Ctrl-V'), "pairtoss's help with a mouse");
        for (const page of [b, c, solo]) clean(page);
    },
    async 'phone-shots'() {
        mkdirSync(shotsDir, { recursive: true });
        for (const [languages, suffix] of [[undefined, ''], [english, '-en']]) {
            for (const size of [...phoneSizes, [1280, 800]]) {
                const phone = size[0] !== 1280;
                await everyState(size, phone, async (page, game, state) => {
                    await page.bringToFront();
                    await page.screenshot({ path: join(shotsDir,
                        `${game}-${state}-${size.join('x')}${phone ? '-touch' : ''}${suffix}.png`),
                    fullPage: true });
                }, languages);
            }
        }
    },
});

// The game in English, which a browser set to it gets: no Cyrillic letter
// reaches what the page shows, says or gives, and the numbers are the same
// as a Russian copy's.

// Where the page shows a Cyrillic letter: its title, every text of its body
// and its open box, the names a screen reader reads, what the boxes hold.
// Text marked as another language (the list's own name for Russian) is the
// way back for its reader, and stays.
function cyrillicShown() {
    const cyrillic = /[\u0400-\u04ff]/;
    const found = [];
    const foreign = (e) => !(e.closest('[lang]')?.lang ?? 'en').startsWith('en');
    if (cyrillic.test(document.title)) found.push(`the title «${document.title}»`);
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const owner = node.parentElement;
        if (cyrillic.test(node.textContent) && !owner.closest('script, style') && !foreign(owner))
            found.push(`«${node.textContent.trim()}» in ${owner.id || owner.tagName.toLowerCase()}`);
    }
    for (const element of document.body.querySelectorAll('*')) {
        if (foreign(element)) continue;
        for (const name of ['aria-label', 'alt', 'title', 'placeholder']) {
            const words = element.getAttribute(name) ?? '';
            if (cyrillic.test(words)) found.push(`${name} «${words}» of ${element.id || element.tagName}`);
        }
        if (element instanceof HTMLInputElement && cyrillic.test(element.value))
            found.push(`«${element.value}» in ${element.id}`);
    }
    return found;
}
async function noCyrillic(page, what) {
    const found = await page.evaluate(cyrillicShown);
    expect(found.length === 0, `${what}: Cyrillic on the English page: ${found.join(' | ')}`);
}
const hasCyrillic = (text) => /[\u0400-\u04ff]/.test(text);

Object.assign(checks, {
    async english() {
        // An English copy against a Russian one: a whole classic match and
        // a whole fair one, every round looked at, a mistyped number, the
        // half's invitation, the help and the error box.
        for (const fair of [false, true]) {
            const query = fair ? '?hashcost=least' : '';
            const play = fair ? 'fair' : 'classic';
            const a = await openPage(`pairtoss.html${query}`, { languages: english, prepare: recordShares });
            const b = await openPage(`pairtoss.html${query}`);
            equal(await a.evaluate(() => document.documentElement.lang), 'en', 'the English page\'s language');
            equal(await b.evaluate(() => document.documentElement.lang), 'ru', 'the Russian page\'s language');
            await noCyrillic(a, `${play}: at the start`);
            if (!fair) await accessible(a, 'pairtoss in English');
            const one = pagePlayer(a, 'en');
            const two = pagePlayer(b, 'ru');
            const half1 = await one.start(1, fair);
            await noCyrillic(a, `${play}: the half offered`);
            const invitation = await shareButtonShares(a, `${play}: the English half`);
            expectInvitation(invitation, half1, `${play}: the English invitation`);
            expect(!hasCyrillic(invitation), `${play}: the invitation is not English: ${invitation}`);
            const half2 = await two.start(2, fair);
            await one.takeHalf(half2);
            await two.takeHalf(half1);
            await noCyrillic(a, `${play}: the halves taken`);
            // A slip in the answer first, then the rounds.
            const first = await one.pick(1);
            await noCyrillic(a, `${play}: the first number sent`);
            await two.take(first);
            const answer = await two.pick(2);
            if (!fair) await two.countOn();
            await one.take(`${answer.slice(0, 3)}x${answer.slice(4)}`);
            const slip = await one.message();
            expect(slip.trim() !== '' && !hasCyrillic(slip), `${play}: the input error reads «${slip}»`);
            await noCyrillic(a, `${play}: a mistyped number`);
            const box = await takeErrorBox(a);
            expect(box === null || !hasCyrillic(box), `${play}: the error box reads «${box}»`);
            await one.take(answer);
            if (fair) {
                const opening = await one.sent();
                await one.countOn();
                await two.take(opening);
            }
            equal(scoreNumbers(await one.score()), scoreNumbers(await two.score()), `${play}: the first round`);
            equal(scoreNumbers(await one.score()), '1:0 in round 1', `${play}: rock beats scissors`);
            await noCyrillic(a, `${play}: the first round judged`);
            // The rest of a match, the English copy as Player 1 again.
            await press(a, 'matchButton');
            await press(b, 'matchButton');
            await playMatch(one, two, fair, fair ? fairRounds : classicRounds,
                (round) => noCyrillic(a, `${play}: round ${round}`));
            await press(a, 'helpButton');
            await a.waitForSelector('#dialog[open] .helpline');
            await noCyrillic(a, `${play}: the help`);
            await a.keyboard.press('Escape');
            clean(a);
            clean(b);
        }
        // solotoss, on a phone and with a mouse, and its help of each kind;
        // the start page and the app's name.
        for (const phone of [false, true]) {
            const solo = phone ? await openPhone('solotoss.html', [360, 640], null, english)
                : await openPage('solotoss.html', { languages: english });
            await noCyrillic(solo, 'solotoss at the start');
            await solo.keyboard.press('Digit3');
            await noCyrillic(solo, 'solotoss after a round');
            expect(!hasCyrillic(await helpText(solo)), `solotoss's help${phone ? ' for a finger' : ''} is not English`);
            const pair = phone ? await openPhone('pairtoss.html', [360, 640], null, english)
                : await openPage('pairtoss.html', { languages: english });
            expect(!hasCyrillic(await helpText(pair)), `pairtoss's help${phone ? ' for a finger' : ''} is not English`);
            clean(solo);
            clean(pair);
        }
        const start = await openPage('index.html', { languages: english });
        await noCyrillic(start, 'the start page');
        const manifest = await start.evaluate(async () => {
            const link = document.querySelector('link[rel=manifest]');
            return (await fetch(link.href)).text();
        });
        const { name, short_name: shortName, lang } = JSON.parse(manifest);
        equal(lang, 'en', 'the English manifest\'s language');
        expect(!hasCyrillic(name + shortName), `the app's name in English: ${name}, ${shortName}`);
    },
    async 'language-switch'() {
        // A browser of a language the game does not speak gets Russian.
        const context = await browser.createBrowserContext();
        const german = ['de-DE', 'de'];
        const a = await openPage('pairtoss.html', { context, languages: german });
        equal(await a.evaluate(() => document.documentElement.lang), 'ru', 'the language for German');
        const names = await a.$$eval('#languageList option', (options) => options.map((o) => `${o.value}:${o.textContent}:${o.lang}`));
        equal(names.join(' '), 'ru:Русский:ru en:English:en', 'the list of languages, each in itself');
        equal(await a.$eval('#languageList', (e) => e.getAttribute('aria-label')), 'Язык', 'the list\'s name');
        // A match under way goes on in the language chosen: the page opens
        // again in it, with the same half and the same step.
        const half = await pagePlayer(a).start(1, false);
        equal(await text(a, 'matchButton'), ' конец ', 'the match button in Russian');
        await Promise.all([a.waitForNavigation(), a.select('#languageList', 'en')]);
        await ready(a);
        equal(await a.evaluate(() => document.documentElement.lang), 'en', 'the language chosen');
        equal(await value(a, 'ownHalfBox'), half, 'the half after the change');
        equal(await text(a, 'matchButton'), ' end ', 'the match button in English');
        equal(await a.$eval('#languageList', (e) => e.getAttribute('aria-label')), 'Language', 'the list\'s name in English');
        await noCyrillic(a, 'after the change');
        // The choice is kept in this browser, over its own languages: the
        // start page and the other game speak it.
        const start = await openPage('index.html', { languages: german, context });
        equal(await start.evaluate(() => document.documentElement.lang), 'en', 'the start page after the change');
        await noCyrillic(start, 'the start page after the change');
        const solo = await openPage('solotoss.html', { context, languages: german });
        equal(await solo.evaluate(() => document.documentElement.lang), 'en', 'solotoss after the change');
        // And back: a browser set to English still gets the Russian chosen.
        await Promise.all([solo.waitForNavigation(), solo.select('#languageList', 'ru')]);
        await ready(solo);
        const other = await openPage('solotoss.html', { context, languages: english });
        equal(await other.evaluate(() => document.documentElement.lang), 'ru', 'the choice over the browser\'s');
        equal(await text(other, 'newGameButton'), 'новая игра', 'the button in Russian');
        for (const page of [a, solo, other]) clean(page);
        // Storage refused: the list stays where it was, and nothing breaks.
        const refused = await openPage('solotoss.html', {
            languages: english,
            prepare: (page) => page.evaluateOnNewDocument(() => {
                Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
            }),
        });
        equal(await refused.evaluate(() => document.documentElement.lang), 'en', 'the browser\'s language without storage');
        await refused.select('#languageList', 'ru');
        await pause(300);
        equal(await refused.$eval('#languageList', (e) => e.value), 'en', 'the list with no storage');
        clean(refused);
    },
    async 'english-fits'() {
        // Every English caption in its place: at each phone size with a
        // finger (thumbProblems, as the Russian page is held to), and with a
        // mouse at a desktop's sizes and a phone's, the window as designed.
        const failures = [];
        const sizes = [...phoneSizes.map((size) => [size, true]),
            [[1280, 800], false], [[1024, 600], false], [[360, 640], false]];
        for (const [size, phone] of sizes) {
            const start = phone ? await openPhone('index.html', size, null, english)
                : await openPage('index.html', { width: size[0], height: size[1], languages: english });
            for (const problem of await start.evaluate(thumbProblems, phone))
                failures.push(`the start page, ${size.join(' × ')}${phone ? '' : ' with a mouse'}: ${problem}`);
            clean(start);
            await everyState(size, phone, async (page, game, state) => {
                await noCyrillic(page, `${game} ${state}`);
                const problems = await page.evaluate(thumbProblems, phone);
                for (const problem of problems) {
                    failures.push(`${game} ${state}, ${size.join(' × ')}${phone ? '' : ' with a mouse'}: ${problem}`);
                }
            }, english);
            // Fair play's own captions and wider boxes, each step of a round.
            const open = () => (phone ? openPhone('pairtoss.html?hashcost=least', size, null, english)
                : openPage('pairtoss.html?hashcost=least', { width: size[0], height: size[1], languages: english }));
            const a = await open();
            const b = await open();
            const look = async (page, state) => {
                await page.bringToFront();
                for (const problem of await page.evaluate(thumbProblems, phone))
                    failures.push(`pairtoss fair ${state}, ${size.join(' × ')}${phone ? '' : ' with a mouse'}: ${problem}`);
            };
            const [one, two] = [pagePlayer(a, 'en'), pagePlayer(b, 'en')];
            const half1 = await one.start(1, true);
            await look(a, 'halves');
            await one.takeHalf(await two.start(2, true));
            await two.takeHalf(half1);
            const commitment = await one.pick(2);
            await look(a, 'pledge sent');
            await two.take(commitment);
            await look(b, 'pledge taken');
            const answer = await two.pick(1);
            await one.take(answer);
            await look(a, 'opening offered');
            await one.countOn();
            await two.take(await one.sent());
            await look(b, 'verdict');
            clean(a);
            clean(b);
            await a.close();
            await b.close();
        }
        expect(failures.length === 0, `the English page does not fit:\n${failures.join('\n')}`);
    },
});

let status = 0;
try {
    const run = checks[check];
    expect(run !== undefined, `no check named ${check}`);
    await run();
    console.log(`${check}: passed`);
} catch (error) {
    console.error(`${check}: ${error.stack ?? error}`);
    status = 1;
} finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
