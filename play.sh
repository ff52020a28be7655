#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and starts a game: solotoss, or pairtoss when named.
#   ./play.sh            the game against the computer
#   ./play.sh pairtoss   the game for two players on two machines
set -euo pipefail
cd "$(dirname "$0")"

game=${1:-solotoss}
case "$game" in
    solotoss) dir=solo ;;
    pairtoss) dir=pair ;;
    *) echo "Unknown game '$game': name solotoss or pairtoss." >&2; exit 2 ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: $game is a window program and needs an X11 or Wayland session (DISPLAY is not set)." >&2
    exit 1
fi

scripts/setup.sh
# The game alone: the tests are built by ./test.sh.
scripts/build.sh "$game"

# The games read their pictures and help texts from the current directory.
cd data
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"../build/src/$dir/$game" 2>"$log" || status=$?
if [ "$status" -ne 0 ] && grep -q "could not connect to display" "$log"; then
    echo "Cannot open the display '${DISPLAY:-$WAYLAND_DISPLAY}': $game needs a running X11 or Wayland session." >&2
else
    grep -v "XDG_RUNTIME_DIR" "$log" >&2 || true
fi
exit "$status"
