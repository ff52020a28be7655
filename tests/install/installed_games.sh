#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the built project into a scratch folder and plays the installed
# games from outside: their command line with no display at all, then their
# windows on a headless X server, started from an empty folder, from a folder
# with a board picture of the test's own and from a folder with some of the
# game's files, and once more after the installed tree has been moved.
#   installed_games.sh <build-dir> <source-dir> <screenprobe>
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -euo pipefail
build=$1
source=$2
probe=$3
. "$(dirname "$0")/lib.sh"

knb_skip_without Xvfb xdotool
knb_require cmake perl timeout
[ -x "$probe" ] || knb_fail "no screen probe at $probe"
version=$(knb_project_version "$build")

knb_scratch

game_pid=
xvfb_pid=
display=

stop_game() {
    knb_stop "$game_pid"
    game_pid=
}

cleanup() {
    local status=$?
    stop_game
    knb_finish $status "$tmp"
}
trap cleanup EXIT
trap 'exit 143' HUP INT TERM

# Every program runs with a clean environment of its own: no settings, fonts
# or logging rules of the machine's user, no display unless one is given.
clean_env() {
    env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" "$@"
}
on_display() {
    clean_env DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
}
x11() {
    on_display timeout 5 "$@"
}

# Shows what the screen held when a check failed, then fails.
fail() {
    if [ -n "$display" ]; then
        if on_display timeout 10 "$probe" save "$tmp/failure.png"; then
            echo "the screen is saved in $tmp/failure.png" >&2
        fi
        echo "visible windows:" >&2
        local window
        for window in $(x11 xdotool search --onlyvisible --name '' 2>/dev/null); do
            echo "  $window $(x11 xdotool getwindowname "$window" 2>/dev/null)" \
                "$(x11 xdotool getwindowgeometry --shell "$window" 2>/dev/null | tr '\n' ' ')" >&2
        done
    fi
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
        local status=0
        wait "$game_pid" || status=$?
        game_pid=
        echo "the game has ended with status $status" >&2
    fi
    if [ -n "${err:-}" ] && [ -s "$err" ]; then
        echo "the game's standard error:" >&2
        cat "$err" >&2
    fi
    knb_fail "$@"
}

# poll <seconds> <command>...: runs the command every 0.1 s until it succeeds;
# fails after the given seconds, or at once when the running game has ended.
game_running() {
    [ -z "$game_pid" ] || kill -0 "$game_pid" 2>/dev/null
}
poll() {
    knb_poll "$1" game_running "${@:2}"
}

# ---------------------------------------------------------------------------
# The installation: as install_tree does, staged under the scratch folder.
stage=$tmp/stage
root=$stage/knb-prefix
knb_install "$build" "$stage" /knb-prefix "$tmp/install.log"
for game in $KNB_GAMES; do
    [ -x "$root/bin/$game" ] || knb_fail "$root/bin/$game is not installed"
done

# ---------------------------------------------------------------------------
# The command line with no display at all: no DISPLAY, no WAYLAND_DISPLAY and
# no QT_QPA_PLATFORM. A game that made its windows first would fail here.
for game in $KNB_GAMES; do
    knb_check_command_line "$root/bin/$game" "$version" "$tmp"
done

# ---------------------------------------------------------------------------
# The X server.
knb_start_xvfb "$tmp"
on_display timeout 10 "$probe" ink 0 0 1 1 >/dev/null || knb_fail "the screen probe cannot read display :$display"

# What the games' windows are, as the player sees them: captions, client
# areas (left top width height), the board's top in the client area after
# start-up, the help button and the help window.
error_caption='K-H-Б lorvask'
help_caption='Помощь К-Н-Б'
design() {
    case $1 in
    solotoss)
        caption='Камень-Ножницы-Бумага с компьютером'
        place='337 211 371 333'
        board_top=65
        help_button='256 11 98 33'
        help_place='613 276 379 308'
        help_file=knb2b.txt
        ;;
    pairtoss)
        caption='Игра Камень-Ножницы-Бумага On-line'
        place='304 170 371 524'
        board_top=105
        help_button='280 59 82 33'
        help_place='606 247 419 534'
        help_file=knb2a.txt
        ;;
    esac
}
# The board picture stands 19 px from the client's left edge. A start-up
# stopped by a file that cannot be loaded leaves both games at the exchange
# game's places, the board 105 px from the top.
board_left=19
stopped_board_top=105
# What the games draw over the board, left out when the board is compared:
# the grid, whose top line crosses the picture's row 2 and whose inner lines
# its columns 109 and 221, and the places at the top left of the three cells
# where the exchange game writes its pick (blanks before one).
drawn_over=(--except 0 2 337 1 --except 109 0 1 125 --except 221 0 1 125
            --except 11 15 30 30 --except 121 15 30 30 --except 236 15 30 30)

# start_game <program> <folder>: starts a game in the folder with a fresh
# state folder of its own, its output in the scratch folder.
start_game() {
    out=$tmp/$(basename "$2").out
    err=$tmp/$(basename "$2").err
    local state
    state=$(knb_fresh_state "$tmp")
    (cd "$2" && exec env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" \
        XDG_STATE_HOME="$state" DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$1") >"$out" 2>"$err" &
    game_pid=$!
}

# The visible windows of the running game with the given caption.
game_windows() {
    x11 xdotool search --all --onlyvisible --pid "$game_pid" --name "^$1\$" 2>/dev/null || true
}
one_window() {
    window=$(game_windows "$1")
    [ -n "$window" ] && [ "$(wc -l <<<"$window")" -eq 1 ]
}
# wait_window <caption>: waits for the game's one visible window with that
# caption; sets window.
wait_window() {
    poll 10 one_window "$1" || fail "no window \"$1\" of the game appeared"
}
no_window() {
    [ -z "$(x11 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]
}

# The client area of a window: "left top width height".
geometry_of() {
    local shell
    shell=$(x11 xdotool getwindowgeometry --shell "$1") || fail "cannot read the geometry of window $1"
    echo "$(sed -n 's/^X=//p' <<<"$shell") $(sed -n 's/^Y=//p' <<<"$shell")" \
        "$(sed -n 's/^WIDTH=//p' <<<"$shell") $(sed -n 's/^HEIGHT=//p' <<<"$shell")"
}

# shows <bmp> <x> <y>: the screen shows the picture there, but for what is
# drawn over it.
shows() {
    on_display timeout 10 "$probe" shows "$1" "$2" "$3" "${drawn_over[@]}" >"$tmp/shows.log"
}
# shows_not <bmp> <x> <y>: the screen does not show the picture there (and the
# probe did compare).
shows_not() {
    local status=0
    on_display timeout 10 "$probe" shows "$1" "$2" "$3" "${drawn_over[@]}" >/dev/null || status=$?
    [ $status -eq 1 ]
}
# wait_board <bmp> <x> <y>: waits until the screen shows the board there.
wait_board() {
    poll 5 shows "$@" || fail "the screen does not show $1 at ($2, $3): $(cat "$tmp/shows.log")"
}

# The lines of a help file that hold text: one digit a line for the first
# <count> lines, 1 for text and 0 for a blank line or none.
text_lines() {
    LC_ALL=C awk -v count="$2" '
        NR <= count { sub(/\r$/, ""); line[NR] = ($0 ~ /[^ \t]/) ? 1 : 0 }
        END { for (n = 1; n <= count; ++n) printf "%d", (n in line) ? line[n] : 0; print "" }' "$1"
}
# The lines the help window at "left top width height" draws, the same way:
# line n stands in the band from y = 19 n to 19 n + 18 of the client area,
# from x = 30. A band with some ink holds text, a band with none is blank.
shown_lines() {
    local left top n ink counts bands=() result=
    read -r left top _ _ <<<"$1"
    for ((n = 1; n <= $2; ++n)); do
        bands+=($((left + 30)) $((top + 19 * n)) 200 19)
    done
    counts=$(on_display timeout 10 "$probe" ink "${bands[@]}") || return 1
    for ink in $counts; do
        if [ "$ink" -ge 30 ]; then
            result+=1
        elif [ "$ink" -eq 0 ]; then
            result+=0
        else
            result+='?'
        fi
    done
    echo "$result"
}
# The lines fully inside a help window's client area.
help_bands() {
    local height
    read -r _ _ _ height <<<"$1"
    echo $((height / 19 - 1))
}
# help_shows <lines> <help window> <count>: the window shows the lines.
help_shows() {
    seen_lines=$(shown_lines "$2" "$3")
    [ "$seen_lines" = "$1" ]
}

# open_help <help text>: presses the help button of the main window (client
# area in place) and checks that the help window lists the text.
open_help() {
    local left top bx by bw bh expected bands
    read -r left top _ _ <<<"$place"
    read -r bx by bw bh <<<"$help_button"
    x11 xdotool mousemove --sync $((left + bx + bw / 2)) $((top + by + bh / 2)) click 1 ||
        fail "xdotool cannot click the help button"
    # The pointer leaves for the far corner of the screen.
    x11 xdotool mousemove --sync 1279 1023 || fail "xdotool cannot move the pointer"
    wait_window "$help_caption"
    local help_geometry
    help_geometry=$(geometry_of "$window")
    [ "$help_geometry" = "$help_place" ] ||
        fail "the help window's client area is $help_geometry, not $help_place"
    bands=$(help_bands "$help_geometry")
    expected=$(text_lines "$1" "$bands")
    poll 5 help_shows "$expected" "$help_geometry" "$bands" ||
        fail "the help window shows lines $seen_lines, $1 has $expected (1: text, 0: blank)"
    no_window "$error_caption" || fail "an error box came up with the help window"
}

# The main window comes up where its game puts it; sets main_place.
wait_main_window() {
    wait_window "$caption"
    main_place=$(geometry_of "$window")
    [ "$main_place" = "$place" ] || fail "the main window's client area is $main_place, not $place"
}

# from_empty_folder <prefix> <game> [help]: the game finds everything in the
# installed data folder: its board at its place, no error box, nothing on
# standard error; with "help", the help button shows the installed help text.
from_empty_folder() {
    local game=$2 folder
    folder=$tmp/empty-$(basename "$1")-$2
    design "$game"
    mkdir -p "$folder"
    start_game "$1/bin/$game" "$folder"
    wait_main_window
    read -r left top _ _ <<<"$main_place"
    wait_board "$source/data/knb0.bmp" $((left + board_left)) $((top + board_top))
    no_window "$error_caption" || fail "$game started from an empty folder shows an error box"
    if [ "${3:-}" = help ]; then
        open_help "$source/data/$help_file"
    fi
    [ ! -s "$err" ] || fail "$game started from an empty folder writes to standard error"
    [ ! -s "$out" ] || fail "$game started from an empty folder writes to standard output"
    stop_game
}

# missing_file <folder> <file>: the game reports the file of the folder
# missing, once, in an error box before its main window shows and on standard
# error; the box is closed with Return and the main window comes up.
missing_file() {
    local expected="$game: Cannot open file \"$1/$2\". No such file or directory."
    wait_window "$error_caption"
    local box=$window
    [ -z "$(game_windows "$caption")" ] || fail "the main window shows before the error box is closed"
    poll 5 test -s "$err" || fail "$game writes nothing to standard error"
    [ "$(cat "$err")" = "$expected" ] || fail "$game does not report $1/$2 alone: $(cat "$err")"
    x11 xdotool windowfocus --sync "$box" || fail "xdotool cannot focus the error box"
    x11 xdotool key Return || fail "xdotool cannot press Return"
    wait_main_window
    poll 5 no_window "$error_caption" || fail "the error box stays after Return"
    read -r left top _ _ <<<"$main_place"
}

# A board picture of the test's own: 8 px squares of red and blue, shaded
# along the picture, 337 x 125 pixels, 24 bits a pixel.
own_board() {
    perl -e '
        my ($w, $h) = (337, 125);
        my $row = ($w * 3 + 3) & ~3;
        binmode STDOUT;
        print pack("a2 V v v V", "BM", 54 + $row * $h, 0, 0, 54);
        print pack("V l l v v V V l l V V", 40, $w, $h, 1, 24, 0, $row * $h, 3780, 3780, 0, 0);
        for my $y (reverse 0 .. $h - 1) {
            my $line = "";
            for my $x (0 .. $w - 1) {
                $line .= ((int($x / 8) + int($y / 8)) % 2)
                    ? pack("C3", 0x30, 0x20 + $x % 64, 0xD0)
                    : pack("C3", 0xE0, 0x40, 0x20 + $y % 64);
            }
            print $line, "\0" x ($row - $w * 3);
        }' >"$1"
}

# A help text of the test's own: text on lines 1 and 4 only.
own_help() {
    printf 'XXXXXXXXXXXX\r\n\r\n   \r\nWWWWWW WWWWWW\r\n' >"$1"
}

# ---------------------------------------------------------------------------
for game in $KNB_GAMES; do
    design "$game"

    # (a) From an empty folder: everything from the installed data folder.
    from_empty_folder "$root" "$game" help

    # (b) From a folder with a board of its own: the folder is used, its
    # second picture is missing, and the window draws the folder's board.
    folder=$tmp/board-$game
    mkdir -p "$folder"
    own_board "$folder/knb0.bmp"
    start_game "$root/bin/$game" "$folder"
    missing_file "$folder" knb1.bmp
    wait_board "$folder/knb0.bmp" $((left + board_left)) $((top + stopped_board_top))
    shows_not "$source/data/knb0.bmp" $((left + board_left)) $((top + board_top)) ||
        fail "$game draws the installed board at its place"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "$game reports more than the missing picture"
    stop_game

    # (c) From a folder with some of the files (the first three pictures,
    # copies of the installed ones, and a help text of the test's own): the
    # first missing picture is reported in the folder, the board before it is
    # drawn, and the help window lists the folder's help text.
    folder=$tmp/some-$game
    mkdir -p "$folder"
    cp "$root/share/knb/knb0.bmp" "$root/share/knb/knb1.bmp" "$root/share/knb/knb2.bmp" "$folder/"
    own_help "$folder/$help_file"
    start_game "$root/bin/$game" "$folder"
    missing_file "$folder" knb3.bmp
    wait_board "$source/data/knb0.bmp" $((left + board_left)) $((top + stopped_board_top))
    open_help "$folder/$help_file"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "$game reports more than the missing picture"
    stop_game
done

# The installed tree moved elsewhere still finds its data.
moved=$stage/knb-moved
mv "$root" "$moved"
for game in $KNB_GAMES; do
    from_empty_folder "$moved" "$game"
done

echo "installed_games: both installed games find their files and report the missing ones"
