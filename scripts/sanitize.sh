#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs the whole test suite there with leak detection
# on (the options are in each test's environment, see tests/CMakeLists.txt).
# The first report of any sanitizer fails its test, and so this script.
set -euo pipefail
cd "$(dirname "$0")/.."
# The preset "sanitize" (CMakePresets.json) builds for Debug: no
# _FORTIFY_SOURCE, whose checked C library calls would bypass
# AddressSanitizer's own checks.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)"
status=0
ctest --preset sanitize || status=$?
# A report that did not end its program still fails the run.
log=build-asan/Testing/Temporary/LastTest.log
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    echo "sanitize.sh: a sanitizer reported a fault; see $log" >&2
    status=1
fi
exit "$status"
