// SPDX-License-Identifier: MIT
// Loads the check page (tests/web/page, with keydigest and fairhash built as
// ES modules beside it) in Debian's chromium, headless, served from
// 127.0.0.1, and fails unless what the page shows is exactly what the desktop
// build's programs print for the same arguments. Takes a screenshot of the
// page.
//
//   node browser.mjs <page folder> <desktop tools folder> <npm folder> <screenshot.png>
//
// The npm folder holds web/package.json with its packages installed (npm ci).

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';

const [pageArgument, nativeDir, npmDir, screenshot] = process.argv.slice(2);
if (!screenshot) {
    console.error('usage: node browser.mjs <page folder> <desktop tools folder> <npm folder> <screenshot.png>');
    process.exit(2);
}
const pageDir = resolve(pageArgument);
const puppeteer = createRequire(join(resolve(npmDir), 'package.json'))('puppeteer-core');

const first = '0';
const last = '99';
const expected = {
    keydigest: execFileSync(join(nativeDir, 'keydigest'), [first, last], { encoding: 'utf8' }),
    fairhash: execFileSync(join(nativeDir, 'fairhash'), [], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }),
};

// The page's files, each with the type a browser needs: a module script as
// JavaScript, and the .wasm as application/wasm so that it compiles while it
// loads.
const types = {
    '.html': 'text/html; charset=utf-8',
    '.mjs': 'text/javascript',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
};
const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    const file = join(pageDir, path === sep ? 'index.html' : path);
    const type = types[extname(file)];
    if (!file.startsWith(pageDir + sep) || !type) {
        response.writeHead(404).end();
        return;
    }
    try {
        const body = readFileSync(file);
        response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' }).end(body);
    } catch {
        response.writeHead(404).end();
    }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/?first=${first}&last=${last}`;

const profile = mkdtempSync(join(tmpdir(), 'knb-chromium-'));
const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
        '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`,
    ],
});

const failures = [];
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 900, height: 480 });
    page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error')
            failures.push(`console: ${message.text()}`);
    });
    page.on('requestfailed', (request) => failures.push(`request failed: ${request.url()}`));
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForSelector('#status[data-result]', { timeout: 60000 });
    const result = JSON.parse(await page.$eval('#status', (status) => status.dataset.result));
    await page.screenshot({ path: screenshot });

    if (result.failure)
        failures.push(`the page failed: ${result.failure}`);
    else {
        for (const program of ['keydigest', 'fairhash']) {
            if (result[program] !== expected[program])
                failures.push(`${program} in the browser:\n${result[program]}desktop:\n${expected[program]}`);
        }
        if (result.statuses.some((status) => status !== 0))
            failures.push(`exit statuses ${result.statuses}`);
        console.log(`${result.keydigest}${result.fairhash}${result.stderr.join('\n')}`);
        console.log(`page worked for ${result.seconds.toFixed(2)} s`);
    }
    if (statSync(screenshot).size === 0)
        failures.push('the screenshot is empty');
} finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
}

if (failures.length > 0) {
    console.error(failures.join('\n'));
    process.exit(1);
}
console.log(`the page in chromium prints what the desktop build prints; screenshot: ${screenshot}`);
