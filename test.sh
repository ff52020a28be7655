#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test, headless; the Qt-free core alone
# (build-core/); the web page (build-web/); then the whole suite again
# built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/),
# and the fuzz targets, each on its seed corpus and then on a fixed number of
# inputs fuzzed from a fixed seed (build-fuzz/). Any failure, sanitizer report or fuzz finding fails it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
part() {
    local start=$SECONDS
    "$@"
    echo "== $* took $((SECONDS - start)) s"
}
part scripts/build.sh
part ctest --preset plain
# The core alone, with no Qt at all: it builds, and plays the same matches.
part cmake --preset core
part cmake --build --preset core -j"$(nproc)"
part ctest --preset core
# The web page: libsodium for WebAssembly (build-web-sodium/, made once), the
# core and the page built with Emscripten (build-web/), the same numbers as
# the desktop under node, and the page played in headless chromium.
part scripts/web-sodium.sh build-web-sodium
part cmake --preset web
part cmake --build --preset web -j"$(nproc)"
part ctest --preset web
part scripts/sanitize.sh
part scripts/fuzz.sh
