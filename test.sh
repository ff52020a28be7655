#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test, headless; the Qt-free core alone
# (build-core/); then the whole suite again
# built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/),
# and the fuzz targets, each on its seed corpus and then fuzzed for 20 s
# (build-fuzz/). Any failure, sanitizer report or fuzz finding fails it.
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
part scripts/sanitize.sh
part scripts/fuzz.sh
