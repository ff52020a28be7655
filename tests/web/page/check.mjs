// SPDX-License-Identifier: MIT
// Runs the core's keydigest and fairhash, built as ES modules, in the page
// and shows what they print. The page's address may choose Player 1's halves
// for keydigest: ?first=0&last=99 (the default).
import createKeyDigest from './keydigest.mjs';
import createFairHash from './fairhash.mjs';

// Runs a program's main with args: its exit status, and the lines it printed
// to the standard output and the standard error.
async function run(factory, args) {
    const printed = [];
    const stderr = [];
    const program = await factory({
        print: (line) => printed.push(line),
        printErr: (line) => stderr.push(line),
    });
    const status = program.callMain(args);
    return { status, printed, stderr };
}

const status = document.getElementById('status');
try {
    const query = new URLSearchParams(location.search);
    const halves = [query.get('first') ?? '0', query.get('last') ?? '99'];
    const started = performance.now();
    const keys = await run(createKeyDigest, halves);
    const fair = await run(createFairHash, []);
    const seconds = (performance.now() - started) / 1000;
    document.getElementById('keydigest').textContent = keys.printed.join('\n');
    document.getElementById('fairhash').textContent = fair.printed.join('\n');
    const result = {
        keydigest: keys.printed.join('\n') + '\n',
        fairhash: fair.printed.join('\n') + '\n',
        statuses: [keys.status, fair.status],
        stderr: keys.stderr.concat(fair.stderr),
        seconds,
    };
    status.textContent = `готово за ${seconds.toFixed(2)} с`;
    status.dataset.result = JSON.stringify(result);
} catch (error) {
    status.textContent = `ошибка: ${error}`;
    status.dataset.result = JSON.stringify({ failure: String(error) });
}
