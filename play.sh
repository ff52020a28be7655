#!/usr/bin/env bash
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

scripts/setup.sh
scripts/build.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: $game is a window program and needs an X11 or Wayland session (DISPLAY is not set)." >&2
    exit 1
fi

# The games read their pictures and help texts from the current directory.
cd data
exec "../build/src/$dir/$game"
