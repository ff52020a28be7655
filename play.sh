#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and starts a game: solotoss, or pairtoss when named; or builds the
# web page of both and serves it on this machine.
#   ./play.sh            the game against the computer
#   ./play.sh pairtoss   the game for two players on two machines
#   ./play.sh web        both games as a web page, served on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"

game=${1:-solotoss}
if [ "$game" = web ]; then
    scripts/setup.sh
    scripts/web-sodium.sh build-web-sodium
    cmake --preset web >/dev/null
    cmake --build --preset web -j"$(nproc)" --target site
    port=${KNB_WEB_PORT:-8080}
    echo "The games are at http://127.0.0.1:$port/ (Ctrl-C ends the server)."
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
case "$game" in
    solotoss) dir=solo ;;
    pairtoss) dir=pair ;;
    *) echo "Unknown game '$game': name solotoss, pairtoss or web." >&2; exit 2 ;;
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
