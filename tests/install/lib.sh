# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the install tests: how a test fails or is skipped, the tools it
# needs, the build's version and installation, and the check of a game's
# command line. What an installation holds is in layout.sh, sourced here too.

# knb_fail <message>: reports a failed check and ends the test.
knb_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# knb_skip_without <tool>...: ends the test with 77, which CTest reports as
# skipped, where one of the tools is missing.
knb_skip_without() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is missing (scripts/setup.sh installs it)"
            exit 77
        fi
    done
}

# knb_require <tool>...: fails where one of the tools is missing.
knb_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || knb_fail "$tool is missing (scripts/setup.sh installs it)"
    done
}

# knb_project_version <build-dir>: the version the build was configured with;
# fails where the build has none.
knb_project_version() {
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$1/CMakeCache.txt")
    [ -n "$version" ] || knb_fail "no project version in $1/CMakeCache.txt"
    echo "$version"
}

# knb_install <build-dir> <stage> <prefix> <log>: installs the build at the
# prefix, staged under the stage folder (DESTDIR); fails showing the log.
knb_install() {
    if ! DESTDIR=$2 cmake --install "$1" --prefix "$3" >"$4" 2>&1; then
        cat "$4" >&2
        knb_fail "cmake --install failed"
    fi
}

# knb_fresh_state <scratch>: a new empty state folder in the scratch folder,
# for one start of a game: pairtoss keeps a running match in
# $XDG_STATE_HOME/knb/ and resumes it, and no start may find another's.
knb_fresh_state() {
    mktemp -d "$1/state.XXXXXX"
}

# knb_run_alone <scratch> <program> [argument]...: runs an installed game
# with no display at all (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM), a
# clean environment with a home of its own and a fresh state folder, from an
# empty folder. Its output lands in <scratch>/alone.out and alone.err; its
# exit status in knb_status.
knb_run_alone() {
    local scratch=$1 program=$2 state
    shift 2
    mkdir -p "$scratch/alone-home" "$scratch/alone-runtime"
    chmod 700 "$scratch/alone-runtime"
    state=$(knb_fresh_state "$scratch")
    knb_status=0
    (cd "$scratch/alone-home" &&
        exec env -i PATH="$PATH" HOME="$scratch/alone-home" LANG=C.UTF-8 \
            XDG_RUNTIME_DIR="$scratch/alone-runtime" XDG_STATE_HOME="$state" \
            "$program" "$@") >"$scratch/alone.out" 2>"$scratch/alone.err" || knb_status=$?
}

# knb_fail_showing <error-output> <message>: fails, showing what the game
# wrote to its standard error.
knb_fail_showing() {
    if [ -s "$1" ]; then
        echo "the game's standard error:" >&2
        cat "$1" >&2
    fi
    knb_fail "${@:2}"
}

# knb_check_command_line <program> <version> <scratch>: the game's --help,
# --version and an unknown option, which need no display: each answers on
# its own stream only, with the right exit status.
knb_check_command_line() {
    local program=$1 version=$2 scratch=$3 game
    game=$(basename "$program")
    local out=$scratch/alone.out err=$scratch/alone.err

    knb_run_alone "$scratch" "$program" --help
    [ $knb_status -eq 0 ] || knb_fail_showing "$err" "$game --help exits $knb_status"
    [ ! -s "$err" ] || knb_fail_showing "$err" "$game --help writes to standard error"
    [ "$(sed -n 1p "$out")" = "Использование: $game [--help] [--version]" ] ||
        knb_fail_showing "$err" "$game --help does not begin with its usage: $(sed -n 1p "$out")"
    grep -q -- '--version  показать версию и выйти' "$out" ||
        knb_fail_showing "$err" "$game --help does not explain --version"

    knb_run_alone "$scratch" "$program" --version
    [ $knb_status -eq 0 ] || knb_fail_showing "$err" "$game --version exits $knb_status"
    [ ! -s "$err" ] || knb_fail_showing "$err" "$game --version writes to standard error"
    [ "$(cat "$out")" = "$game (knb) $version" ] ||
        knb_fail_showing "$err" "$game --version says \"$(cat "$out")\", not \"$game (knb) $version\""

    knb_run_alone "$scratch" "$program" --no-such-option
    [ $knb_status -eq 2 ] || knb_fail_showing "$err" "$game --no-such-option exits $knb_status, not 2"
    [ ! -s "$out" ] || knb_fail_showing "$err" "$game --no-such-option writes to standard output"
    [ "$(wc -l <"$err")" -eq 1 ] ||
        knb_fail_showing "$err" "$game --no-such-option writes $(wc -l <"$err") lines to standard error"
    grep -q "^$game: .*«--no-such-option»" "$err" ||
        knb_fail_showing "$err" "$game does not name the unknown option: $(cat "$err")"
}

# The time in milliseconds.
knb_now_ms() {
    local micro=${EPOCHREALTIME//[!0-9]/}
    echo $((10#$micro / 1000))
}

# knb_poll <seconds> <alive> <command>...: runs the command every 0.1 s until
# it succeeds; fails after the given seconds, or at once when the command
# alive (whether what the test waits on still runs) fails.
knb_poll() {
    local deadline=$(($(knb_now_ms) + $1 * 1000)) alive=$2
    shift 2
    until "$@"; do
        "$alive" || return 1
        [ "$(knb_now_ms)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# knb_start_xvfb <folder>: a headless X server. Xvfb picks a free display
# number itself and writes it to descriptor 3 once it accepts clients; no
# window manager runs, so every window stands exactly where it is put. Sets
# xvfb_pid and display; the server's log is <folder>/xvfb.log.
knb_start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    # shellcheck disable=SC2317 # called through knb_poll
    knb_xvfb_answered() { [ -s "$1/display" ]; }
    knb_xvfb_running() { kill -0 "$xvfb_pid" 2>/dev/null; }
    if ! knb_poll 10 knb_xvfb_running knb_xvfb_answered "$1" || ! knb_xvfb_running; then
        cat "$1/xvfb.log" >&2
        knb_fail "Xvfb did not start"
    fi
    # shellcheck disable=SC2034 # for the test that sources this
    display=$(tr -d ' \n' <"$1/display")
}

# knb_stop <pid>: ends a program the test started, politely first and by
# force after 3 s; nothing for the empty text.
knb_stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    local tries=0
    while kill -0 "$1" 2>/dev/null && [ $tries -lt 30 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# knb_finish <status> <scratch>: at the end of a test, stops its X server and
# removes its scratch folder after a pass, or keeps it after a failure.
knb_finish() {
    knb_stop "${xvfb_pid:-}"
    if [ "$1" -eq 0 ]; then
        rm -rf "$2"
    else
        echo "the scratch folder is kept: $2" >&2
    fi
}

# knb_scratch: a scratch folder for a test that runs programs, named without
# symbolic links (the games report files by their full path from the
# physical current directory), with a home and a runtime folder inside. Sets
# tmp, home and runtime.
knb_scratch() {
    tmp=$(mktemp -d)
    tmp=$(cd "$tmp" && pwd -P)
    home=$tmp/home
    runtime=$tmp/runtime
    mkdir -p "$home" "$runtime"
    chmod 700 "$runtime"
}

. "${BASH_SOURCE[0]%/*}/layout.sh"
