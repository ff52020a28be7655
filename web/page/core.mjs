// SPDX-License-Identifier: MIT
// The game's core (knb.mjs, knb.wasm) as the pages and the worker call it:
// an action in, its effects out, both JSON (bridge.cpp).
import createKnb from './knb.mjs';

export async function loadCore() {
    const knb = await createKnb();
    const call = (name, types, args) => knb.ccall(name, 'string', types, args);
    class PairPage {
        constructor() {
            this.handle = knb.ccall('knb_pair_new', 'number', [], []);
        }
        setHashCost(operations, memoryBytes) {
            knb.ccall('knb_pair_set_hash_cost', null, ['number', 'string', 'string'],
                [this.handle, operations, memoryBytes]);
        }
        act(action) {
            return JSON.parse(call('knb_pair_act', ['number', 'string'],
                [this.handle, JSON.stringify(action)]));
        }
    }
    class SoloPage {
        constructor() {
            this.handle = knb.ccall('knb_solo_new', 'number', [], []);
        }
        act(action) {
            return JSON.parse(call('knb_solo_act', ['number', 'string'],
                [this.handle, JSON.stringify(action)]));
        }
    }
    const runHashJob = (job) => call('knb_run_hash_job', ['string'], [job]);
    // The board of 'pairtoss' or 'solotoss': the cells' rectangles, the
    // digits' and pictures' places, the verdicts' pictures.
    const boardLayout = (game) => JSON.parse(call('knb_board_layout', ['string'], [game]));
    return { PairPage, SoloPage, runHashJob, boardLayout };
}
