#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A benchmark, not a test: how much work each game does from exec to its
# first frame on screen, against a bare Qt window of the same size
# (tests/bench/barewindow.cpp). Each program runs on a headless X server
# under valgrind's callgrind, with tests/bench/firstframe.cpp preloaded to
# end it right after its first frame; the count is of instructions, which
# stay the same however loaded the machine is. Prints each program's count
# and the ratio of each game to its bare window.
#   scripts/bench-startup.sh          three runs of each, the median counted
#   scripts/bench-startup.sh <runs>   as many runs of each
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-3}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "bench-startup.sh: runs is a number: $runs" >&2; exit 2; }

scripts/setup.sh
scripts/build.sh solotoss pairtoss bench_barewindow bench_firstframe >/dev/null
. tests/install/lib.sh
knb_scratch
xvfb_pid=
trap 'knb_finish $? "$tmp"' EXIT
trap 'exit 143' HUP INT TERM
knb_start_xvfb "$tmp"

probe=$root/build/tests/bench/libbench_firstframe.so
bare=$root/build/tests/bench/bench_barewindow
# The client areas of the games' windows (their design.h less frame and
# title bar).
solo_size=(371 333)
pair_size=(371 524)

# run_clean <command>...: runs a program as a player would start it from the
# data folder, in a clean environment with a home and a state folder of its
# own, on the X server, with the probe preloaded. There is no session bus:
# Qt looks for one, and libdbus would fork to start one, which under valgrind
# is a second process counted apart, at a moment that varies.
run_clean() {
    local state
    state=$(knb_fresh_state "$tmp")
    (cd "$root/data" &&
        exec env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" \
            XDG_STATE_HOME="$state" DISPLAY=":$display" QT_QPA_PLATFORM=xcb \
            DBUS_SESSION_BUS_ADDRESS=disabled: LD_PRELOAD="$probe" "$@")
}

# count <command>...: the instructions of one run to the first frame.
count() {
    local out=$tmp/callgrind.out
    rm -f "$out"
    run_clean timeout 300 valgrind --tool=callgrind --callgrind-out-file="$out" "$@" \
        >"$tmp/run.log" 2>&1 || { cat "$tmp/run.log" >&2; knb_fail "$* did not reach its first frame"; }
    sed -n 's/^totals: *//p' "$out"
}

# measure <name> <command>...: the median count of the runs, after one run
# outside valgrind that warms the caches (fontconfig's among them).
measure() {
    local name=$1 counts=() i
    shift
    run_clean timeout 60 "$@" >/dev/null 2>&1 || knb_fail "$name did not reach its first frame"
    for ((i = 0; i < runs; i++)); do
        counts+=("$(count "$@")")
    done
    printf '%s\n' "${counts[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

solo=$(measure solotoss "$root/build/src/solo/solotoss")
bare_solo=$(measure "bare window ${solo_size[*]}" "$bare" "${solo_size[@]}")
pair=$(measure pairtoss "$root/build/src/pair/pairtoss")
bare_pair=$(measure "bare window ${pair_size[*]}" "$bare" "${pair_size[@]}")

row() {
    awk -v name="$1" -v n="$2" -v base="$3" \
        'BEGIN { printf "%-24s %8.1f M  %5.2f x\n", name, n / 1e6, n / base }'
}
echo "Instructions from exec to the first frame (median of $runs runs), and the"
echo "ratio to a bare Qt window of the same size:"
row "bare window ${solo_size[0]}x${solo_size[1]}" "$bare_solo" "$bare_solo"
row solotoss "$solo" "$bare_solo"
row "bare window ${pair_size[0]}x${pair_size[1]}" "$bare_pair" "$bare_pair"
row pairtoss "$pair" "$bare_pair"
