#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times fair play's commitment at the protocol's cost, the desktop build
# against the WebAssembly one under node, and fails when the WebAssembly one
# takes more than three times as long. A benchmark, run by hand after
# tests/web/run.sh on a machine that is otherwise idle: the fastest of
# several runs counts.
#
#   tests/web/hashtime.sh [<runs>]     (5 unless told)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}

fastest() {
    # fairhash reports "... fastest <seconds> s, mean ..." on its standard error.
    "$@" 2>&1 >/dev/null | sed -n 's/.*fastest \([0-9.]*\) s.*/\1/p'
}
native=$(fastest build/tools/keydigest/fairhash "$runs")
wasm=$(fastest node --no-experimental-fetch build-web/keydigest/fairhash.js "$runs")
if [ -z "$native" ] || [ -z "$wasm" ]; then
    echo "fairhash did not report its time: build both with tests/web/run.sh first" >&2
    exit 1
fi
awk -v native="$native" -v wasm="$wasm" -v runs="$runs" 'BEGIN {
    ratio = wasm / native
    printf "protocol-cost commitment, fastest of %d: desktop %.3f s, WebAssembly under node %.3f s, %.2f times\n",
        runs, native, wasm, ratio
    if (ratio > 3) {
        print "over the budget of three times the desktop"
        exit 1
    }
}'
