#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page against its budgets (a benchmark, not a test: run it by hand
# on an otherwise idle machine): everything a page loads at most 150 KB
# gzipped, ready to play within 1 s on Chromium's "Fast 4G" network with a CPU
# four times slower, a tap's answer on a phone within one frame of the page's
# own work, fair play's hash in the page's worker at most three times the
# desktop's. Builds
# what it measures first (build/ and build-web/, as ./test.sh does).
#   scripts/bench-web.sh [runs]      (3 unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh fairhash
scripts/web-sodium.sh build-web-sodium
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
exec node tests/web/bench.mjs build-web/site build-web/tests/web/npm build "${1:-3}"
