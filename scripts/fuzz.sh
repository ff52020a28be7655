#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/ and
# runs them.
#   scripts/fuzz.sh                       every target: its seed corpus replayed
#                                         (each file once), then a fixed number of
#                                         inputs fuzzed from a fixed seed (the test
#                                         command's run: the same verdict every time)
#   scripts/fuzz.sh <target> [seconds]    one target fuzzed longer (600 s unless given)
#   scripts/fuzz.sh <target> <file>...    one target run once on each file, to
#                                         replay a finding
# Targets: fuzz_picture fuzz_helpfile fuzz_received fuzz_digitstrings
# fuzz_integers fuzz_pairwindows fuzz_matchfile. New inputs go to
# build-fuzz/work/<target>/,
# findings (crashes, leaks, hangs, broken promises) to
# build-fuzz/findings/<target>/; the source tree is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=(fuzz_picture fuzz_helpfile fuzz_received fuzz_digitstrings fuzz_integers fuzz_pairwindows
         fuzz_matchfile)

# The preset "fuzz" (CMakePresets.json) configures with clang, and its build
# preset builds the fuzz targets alone.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export KNB_DATA_DIR=$root/data
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# libFuzzer's options for a target: a time limit for one input, the longest
# input, and memory: no single allocation over 100 MiB, the whole process
# under 2 GiB (sanitizers and Qt included).
options() {
    local timeout max_len
    case $1 in
        fuzz_picture) timeout=30 max_len=16384 ;;
        fuzz_helpfile) timeout=20 max_len=4096 ;;
        fuzz_received) timeout=10 max_len=64 ;;
        fuzz_digitstrings) timeout=20 max_len=512 ;;
        fuzz_integers) timeout=10 max_len=64 ;;
        fuzz_pairwindows) timeout=60 max_len=512 ;;
        fuzz_matchfile) timeout=10 max_len=4096 ;;
        *) echo "fuzz.sh: unknown target $1 (${targets[*]})" >&2; exit 2 ;;
    esac
    mkdir -p "$root/build-fuzz/findings/$1"
    echo "-timeout=$timeout -max_len=$max_len -malloc_limit_mb=100 -rss_limit_mb=2048" \
         "-artifact_prefix=$root/build-fuzz/findings/$1/"
}

program() { echo "$root/build-fuzz/tests/fuzz/$1"; }

# Replays the seed corpus of a target: every file once.
replay() {
    local t=$1
    # shellcheck disable=SC2046
    "$(program "$t")" $(options "$t") "$root/tests/fuzz/corpus/$t"/* >"$root/build-fuzz/findings/$t.replay.log" 2>&1
}

# Fuzzes a target for some seconds, starting from its seeds and what earlier
# runs found.
fuzz() {
    local t=$1 seconds=$2 work=$root/build-fuzz/work/$1
    mkdir -p "$work"
    # shellcheck disable=SC2046
    "$(program "$t")" $(options "$t") -max_total_time="$seconds" -print_final_stats=1 \
        "$work" "$root/tests/fuzz/corpus/$t" >"$root/build-fuzz/findings/$t.fuzz.log" 2>&1
}

# How many inputs the test command's run of a target tries: about ten
# seconds' worth on a fast machine.
smoke_runs() {
    case $1 in
        fuzz_picture) echo 35000 ;;
        fuzz_helpfile) echo 12000 ;;
        fuzz_received | fuzz_digitstrings | fuzz_integers) echo 300000 ;;
        fuzz_pairwindows) echo 200 ;;
        fuzz_matchfile) echo 500000 ;;
    esac
}

# The test command's run of a target: a fixed number of inputs from a fixed
# seed, starting from the seed corpus alone in a folder of its own, so that
# every run tries the same inputs and gives the same verdict. What it finds
# is added to the target's work folder for the longer runs. The time bound
# only guards against a target that hangs.
smoke() {
    local t=$1 fresh=$root/build-fuzz/smoke/$1 work=$root/build-fuzz/work/$1
    rm -rf "$fresh"
    mkdir -p "$fresh" "$work"
    # shellcheck disable=SC2046
    "$(program "$t")" $(options "$t") -seed=1 -runs="$(smoke_runs "$t")" -max_total_time=600 \
        -print_final_stats=1 "$fresh" "$root/tests/fuzz/corpus/$t" \
        >"$root/build-fuzz/findings/$t.fuzz.log" 2>&1 || return 1
    cp -n "$fresh"/* "$work"/ 2>/dev/null || true
}

# Tells how to see a failure again.
failed() {
    local t=$1 what=$2 log=$root/build-fuzz/findings/$1.$2.log
    echo "FAIL: $t ($what); the end of $log:" >&2
    grep -vE '^(#[0-9]|INFO:|"|MS:)' "$log" | tail -n 40 >&2
    local finding
    finding=$(grep -oE "Test unit written to [^ ]+" "$log" | tail -n 1 | cut -d' ' -f5 || true)
    if [ -n "$finding" ]; then
        echo "Replay: scripts/fuzz.sh $t $finding" >&2
    else
        echo "Replay: scripts/fuzz.sh $t $root/tests/fuzz/corpus/$t/*" >&2
    fi
}

if [ $# -eq 0 ]; then
    failures=0
    for t in "${targets[@]}"; do
        start=$SECONDS
        if ! replay "$t"; then
            failed "$t" replay
            failures=$((failures + 1))
            continue
        fi
        if ! smoke "$t"; then
            failed "$t" fuzz
            failures=$((failures + 1))
            continue
        fi
        runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$root/build-fuzz/findings/$t.fuzz.log" | grep -oE '[0-9]+$' || echo "?")
        echo "$t: seeds replayed, fuzzed from seed 1 ($runs runs), no finding ($((SECONDS - start)) s)"
    done
    [ "$failures" -eq 0 ] || { echo "fuzz.sh: $failures target(s) failed" >&2; exit 1; }
    exit 0
fi

t=$1
shift
options "$t" >/dev/null
if [ $# -eq 0 ] || [[ $1 =~ ^[0-9]+$ ]]; then
    seconds=${1:-600}
    echo "Fuzzing $t for $seconds s; log in build-fuzz/findings/$t.fuzz.log"
    if fuzz "$t" "$seconds"; then
        grep -E '^(Done|stat::number_of_executed_units)' "$root/build-fuzz/findings/$t.fuzz.log" || true
        echo "$t: no finding"
    else
        failed "$t" fuzz
        exit 1
    fi
else
    # shellcheck disable=SC2046
    exec "$(program "$t")" $(options "$t") "$@"
fi
