#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds with ThreadSanitizer into build-tsan/ the tests whose pairtoss
# windows work out fair play's hashes off the window's thread, and runs them:
# a hash job that touched the match from its own thread, or a result handed
# back to a window that is gone, is a reported race. The first report ends
# its test with a failure, and so this script.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset threads >/dev/null
cmake --build --preset threads -j"$(nproc)"
status=0
ctest --preset threads || status=$?
log=build-tsan/Testing/Temporary/LastTest.log
if grep -q 'WARNING: ThreadSanitizer' "$log"; then
    echo "threads.sh: ThreadSanitizer reported a race; see $log" >&2
    status=1
fi
exit "$status"
