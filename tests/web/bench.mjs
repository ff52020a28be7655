// SPDX-License-Identifier: MIT
// The web page against its budgets, in Debian's chromium (a benchmark, not a
// test: scripts/bench-web.sh runs it):
// - everything a page loads, service worker's keeping included, gzipped as
//   a static host sends it: at most 150 KB;
// - ready to play on Chromium's "Fast 4G" network with a CPU four times
//   slower, from a cold start: at most 1 s;
// - a tap's answer on screen within one frame: on a phone (a touch screen
//   of 360 × 640) with the CPU four times slower, from the tap's click
//   reaching the page to the page's change of its screen (its own work: the
//   core's action and the drawing) at most 16.7 ms, so that the next frame
//   shows it; the slowest of every tap measured (a pick, the count button
//   taking a number, in both games);
// - fair play's hash at the protocol's cost in the page's worker: at most
//   three times the desktop's (fairhash of the desktop build), fastest of
//   several runs each.
//
//   node bench.mjs <site folder> <npm folder> <desktop build> [runs]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const [siteArgument, npmDir, desktopBuild, runsArgument] = process.argv.slice(2);
if (!desktopBuild) {
    console.error('usage: node bench.mjs <site> <npm> <desktop build> [runs]');
    process.exit(2);
}
const runs = Number(runsArgument ?? 3);
const site = resolve(siteArgument);
const puppeteer = createRequire(join(resolve(npmDir), 'package.json'))('puppeteer-core');

const types = {
    '.html': 'text/html; charset=utf-8', '.mjs': 'text/javascript', '.js': 'text/javascript',
    '.css': 'text/css', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm', '.png': 'image/png', '.webp': 'image/webp',
    '.txt': 'text/plain; charset=utf-8',
};
// Every file sent gzipped, as a static host sends it, with an hour's
// freshness, and counted.
let sent = new Map();
const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    const file = join(site, path === sep ? 'index.html' : path);
    const type = types[extname(file)];
    if (!file.startsWith(site + sep) || !type || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
        response.writeHead(404).end();
        return;
    }
    const body = gzipSync(readFileSync(file), { level: 9 });
    sent.set(request.url, (sent.get(request.url) ?? 0) + body.length);
    response.writeHead(200, { 'Content-Type': type, 'Content-Encoding': 'gzip',
        'Content-Length': body.length, 'Cache-Control': 'max-age=3600' }).end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), 'knb-bench-'));
const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

const fastest = (values) => Math.min(...values);
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
let over = false;

// A cold load of each page: a fresh context, no cache, no service worker.
for (const path of ['pairtoss.html', 'solotoss.html']) {
    const times = [];
    let bytes = 0;
    for (let run = 0; run < runs; ++run) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions['Fast 4G']);
        await page.emulateCPUThrottling(4);
        sent = new Map();
        await page.goto(`${origin}/${path}`);
        await page.waitForSelector('body[data-ready]');
        // From the start of the navigation to the page's mark that it takes
        // the player's first tap.
        times.push(Math.round(await page.evaluate(
            () => performance.getEntriesByName('knb-ready')[0].startTime)));
        // What follows the first frame: the worker, the service worker's
        // keeping of the site.
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForNetworkIdle({ idleTime: 500 });
        bytes = [...sent.values()].reduce((a, b) => a + b, 0);
        await context.close();
    }
    const time = fastest(times);
    console.log(`${path}: ready to play in ${time} ms on Fast 4G with a 4× slower CPU `
        + `(fastest of ${runs}, budget 1000 ms); `
        + `${kb(bytes)} gzipped in all (budget 150 KB)`);
    over ||= time > 1000 || bytes > 150 * 1024;
}

// A tap's answer. Each tap's click is timed where it reaches the page
// (window's capturing listener), its change of the page where the page has
// made it (a mutation observer's callback, which runs once the page's
// handler is done), and the frame that shows it (the next animation frame).
const frame = 1000 / 60;
const timeTaps = () => {
    window.tapTimes = [];
    let tap = null;
    addEventListener('click', () => { tap = { at: performance.now(), changed: null }; }, true);
    new MutationObserver(() => {
        if (!tap || tap.changed !== null) return;
        const timed = tap;
        timed.changed = performance.now();
        requestAnimationFrame(() => {
            window.tapTimes.push({ work: timed.changed - timed.at, shown: performance.now() - timed.at });
        });
    }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
};
// A page of its own browser context: two copies of pairtoss in one would
// share their storage, and the second would only be told that the first
// keeps the match.
async function phonePage(path) {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.setViewport({ width: 360, height: 640, hasTouch: true, isMobile: true });
    await page.evaluateOnNewDocument(timeTaps);
    await page.goto(`${origin}/${path}`);
    await page.waitForSelector('body[data-ready]');
    await page.emulateCPUThrottling(4);
    return page;
}
// Taps the control and waits for the frame that shows its answer: that
// tap's times.
async function timedTap(page, selector) {
    await page.bringToFront();
    const before = await page.evaluate(() => window.tapTimes.length);
    await page.tap(selector);
    await page.waitForFunction((n) => window.tapTimes.length > n, {}, before);
    return page.evaluate(() => window.tapTimes.at(-1));
}
async function typeInto(page, selector, text) {
    await page.bringToFront();
    await page.$eval(selector, (e) => { e.value = ''; });
    await page.type(selector, text);
}
const tapTimes = {};
const timedAs = (what, times) => (tapTimes[what] ??= []).push(times);
{
    const one = await phonePage('pairtoss.html');
    const two = await phonePage('pairtoss.html');
    // A page in the background draws no frames: each is brought to the
    // front for its taps.
    await one.bringToFront();
    await one.tap('#player1Button');
    await one.tap('#matchButton');
    await two.bringToFront();
    await two.tap('#player2Button');
    await two.tap('#matchButton');
    const half1 = await one.$eval('#ownHalfBox', (e) => e.value);
    const half2 = await two.$eval('#ownHalfBox', (e) => e.value);
    await typeInto(two, '#peerHalfBox', half1);
    timedAs('the count button taking a half', await timedTap(two, '#countButton'));
    await typeInto(one, '#peerHalfBox', half2);
    await one.keyboard.press('Enter');
    await one.waitForFunction(() => document.getElementById('peerHalfBox').hidden);
    for (let run = 0; run < runs; ++run) {
        timedAs('a pick (Player 1)', await timedTap(one, '#board .cell[data-cell="1"]'));
        await typeInto(two, '#receiveBox', (await one.$eval('#sendBox', (e) => e.value)).trim());
        timedAs('the count button taking a number', await timedTap(two, '#countButton'));
        timedAs('a pick (Player 2)', await timedTap(two, '#board .cell[data-cell="3"]'));
        const answer = (await two.$eval('#sendBox', (e) => e.value)).trim();
        timedAs('the count button: a new round', await timedTap(two, '#countButton'));
        await typeInto(one, '#receiveBox', answer);
        timedAs('the count button taking the answer', await timedTap(one, '#countButton'));
    }
    const solo = await phonePage('solotoss.html');
    for (let run = 0; run < runs; ++run) {
        timedAs('a pick against the computer', await timedTap(solo, `#board .cell[data-cell="${1 + (run % 3)}"]`));
        timedAs('«новая игра»', await timedTap(solo, '#newGameButton'));
    }
    for (const page of [one, two, solo]) await page.browserContext().close();
}
const ms = (value) => `${value.toFixed(1)} ms`;
let slowestWork = 0;
for (const [what, times] of Object.entries(tapTimes)) {
    const work = Math.max(...times.map((t) => t.work));
    const shown = Math.max(...times.map((t) => t.shown));
    slowestWork = Math.max(slowestWork, work);
    console.log(`a tap on a phone with a 4× slower CPU, ${what}: the page's own work ${ms(work)}, `
        + `on screen ${ms(shown)} after the tap (slowest of ${times.length})`);
}
console.log(`a tap's answer: the page's own work at most ${ms(slowestWork)} (budget one frame, ${ms(frame)})`);
over ||= slowestWork > frame;

// Fair play's hash: the page's worker against the desktop, the same round.
const job = JSON.stringify({
    kind: 'commit', matchId: '1', player1Half: '0417', player2Half: '0093', round: 3,
    player2Previous: '21746305', operations: '14', memoryBytes: String(64 * 1024 * 1024),
    pick: 2, secret: '50938172640031', commitment: '', opening: '',
});
const page = await browser.newPage();
await page.goto(`${origin}/pairtoss.html`);
await page.waitForSelector('body[data-ready]');
const timed = await page.evaluate(async (job, runs) => {
    const worker = new Worker('./hashworker.mjs', { type: 'module' });
    const once = () => new Promise((done) => {
        const start = performance.now();
        worker.onmessage = (event) => done([performance.now() - start, event.data]);
        worker.postMessage(job);
    });
    await once(); // the module and its memory ready
    const results = [];
    for (let run = 0; run < runs; ++run) results.push(await once());
    return results;
}, job, runs);
const browserTime = fastest(timed.map(([time]) => time)) / 1000;
const commitment = JSON.parse(timed[0][1]).commitment;
const native = execFileSync(join(desktopBuild, 'tools/keydigest/fairhash'), [String(runs)],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const nativeTime = Number(/fastest ([0-9.]+) s/.exec(
    execFileSync('sh', ['-c', `"${join(desktopBuild, 'tools/keydigest/fairhash')}" ${runs} 2>&1 >/dev/null`],
        { encoding: 'utf8' }))[1]);
const agrees = native.includes(commitment);
const ratio = browserTime / nativeTime;
console.log(`fair play's hash at the protocol's cost: desktop ${nativeTime.toFixed(3)} s, `
    + `the page's worker ${browserTime.toFixed(3)} s, ${ratio.toFixed(2)} times (budget 3); `
    + `the same commitment: ${agrees ? 'yes' : 'NO'}`);
over ||= ratio > 3 || !agrees;

await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
process.exit(over ? 1 : 0);
