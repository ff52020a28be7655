// SPDX-License-Identifier: MIT
// The game's core (knb.mjs, knb.wasm) as the pages and the worker call it:
// an action in, its effects out, both JSON (bridge.cpp). A game plays in
// the language of the code given ("ru", "en").
import createKnb from './knb.mjs';

export async function loadCore() {
    const knb = await createKnb();
    const call = (name, types, args) => knb.ccall(name, 'string', types, args);
    class PairPage {
        constructor(language) {
            this.handle = knb.ccall('knb_pair_new', 'number', ['string'], [language]);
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
        constructor(language) {
            this.handle = knb.ccall('knb_solo_new', 'number', ['string'], [language]);
        }
        act(action) {
            return JSON.parse(call('knb_solo_act', ['number', 'string'],
                [this.handle, JSON.stringify(action)]));
        }
    }
    const runHashJob = (job) => call('knb_run_hash_job', ['string'], [job]);
    // The board of 'pairtoss' or 'solotoss': the cells' rectangles, the
    // digits' and pictures' places, the verdicts' pictures and names.
    const boardLayout = (game, language) => JSON.parse(
        call('knb_board_layout', ['string', 'string'], [game, language]));
    // The languages, {"<code>": "<its own name>"}, Russian first.
    const languages = () => JSON.parse(call('knb_languages', [], []));
    // A text of the page: msgid in its context, in the language.
    const say = (language, context, msgid) => call('knb_say', ['string', 'string', 'string'],
        [language, context, msgid]);
    return { PairPage, SoloPage, runHashJob, boardLayout, languages, say };
}
