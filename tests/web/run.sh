#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the web build's checks: the packages (scripts/setup.sh),
# libsodium for WebAssembly (build-web-sodium/), the desktop build's
# keydigest and fairhash (build/), the WebAssembly ones, the browser test's
# npm packages and the check page (build-web/), then CTest there: the key
# digest of every pair of halves and the commitments, desktop against node,
# and the check page in headless chromium against the desktop
# (screenshot: build-web/page.png).
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/setup.sh
scripts/web-sodium.sh build-web-sodium
if [ ! -f build/CMakeCache.txt ]; then
    cmake --preset plain
fi
cmake -S tests/web -B build-web --toolchain "$PWD/cmake/web.cmake" \
    -DKNB_WEB_SODIUM="$PWD/build-web-sodium" -DKNB_NATIVE_BUILD="$PWD/build"
cmake --build build-web -j2
ctest --test-dir build-web -j2 --output-on-failure
