#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures the plain build (build/, see CMakePresets.json) and builds it:
# everything, or only the targets named.
#   scripts/build.sh                   every target, the tests included
#   scripts/build.sh solotoss ...      those targets and what they need
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset plain >/dev/null
if [ $# -eq 0 ]; then
    cmake --build --preset plain -j"$(nproc)"
else
    cmake --build --preset plain -j"$(nproc)" --target "$@"
fi
