#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds with a sanitizer and runs the tests built with it; the options are
# in each test's environment (tests/CMakeLists.txt). The first report of a
# sanitizer fails its test, and so this script.
#   scripts/sanitize.sh           AddressSanitizer (leak detection on) and
#                                 UndefinedBehaviorSanitizer, the whole suite,
#                                 in build-asan/
#   scripts/sanitize.sh threads   ThreadSanitizer, the tests whose pairtoss
#                                 windows work out fair play's hashes off the
#                                 window's thread, in build-tsan/: a hash job
#                                 that touched the match from its own thread,
#                                 or a result handed to a window that is gone,
#                                 is a reported race
set -euo pipefail
cd "$(dirname "$0")/.."
# The presets are in CMakePresets.json. "sanitize" builds for Debug: no
# _FORTIFY_SOURCE, whose checked C library calls would bypass
# AddressSanitizer's own checks.
case ${1:-address} in
    address) preset=sanitize folder=build-asan
             report='ERROR: (Address|Leak)Sanitizer|runtime error:' ;;
    threads) preset=threads folder=build-tsan report='WARNING: ThreadSanitizer' ;;
    *) echo "sanitize.sh: name no sanitizer, or threads" >&2; exit 2 ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
status=0
ctest --preset "$preset" || status=$?
# A report that did not end its program still fails the run.
log=$folder/Testing/Temporary/LastTest.log
if grep -qE "$report" "$log"; then
    echo "sanitize.sh: a sanitizer reported a fault; see $log" >&2
    status=1
fi
exit "$status"
