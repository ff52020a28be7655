// SPDX-License-Identifier: MIT
// Fair play's hashes, off the page's thread: each message is a job of the
// match (JSON), each answer its result, worked out by the same core.
import { loadCore } from './core.mjs';

const core = loadCore();
addEventListener('message', async (event) => {
    const knb = await core;
    postMessage(knb.runHashJob(event.data));
});
