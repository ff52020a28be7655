#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two copies of the built pairtoss play a classic match on a headless X
# server, driven only as two players would drive them: clicks, keys 1, 2, 3,
# and each half and number carried from the X clipboard into the other
# window. Three times in the middle of a round one copy is killed with SIGKILL
# and started again on the same state folder: its window must show what it
# showed before (all but the message line, where the resume notice stands),
# the number it had to send must be on the clipboard again, and the match
# plays on to the end of its third round with both copies showing the same
# score. " конец " then removes each copy's saved match.
#   crash_resume.sh <pairtoss> <data-dir> <screenprobe>
# Exits 77 (skipped) where Xvfb, xdotool or xclip is missing.
set -euo pipefail
pairtoss=$1
data=$2
probe=$3
. "$(dirname "$0")/lib.sh"

knb_skip_without Xvfb xdotool xclip
knb_require perl timeout
[ -x "$pairtoss" ] || knb_fail "no pairtoss at $pairtoss"
[ -x "$probe" ] || knb_fail "no screen probe at $probe"
[ -f "$data/knb0.bmp" ] || knb_fail "no pictures in $data"
# The copies start in the data folder.
pairtoss=$(realpath "$pairtoss")

knb_scratch

# The two copies, by player: 1 and 2. Each has a state folder of its own for
# the whole test, the process and window of its current run, how often it
# was started, and where its window stands. Player 1's window stays where the
# game puts it; Player 2's is moved to its right, so that both can be seen
# and clicked.
caption='Игра Камень-Ножницы-Бумага On-line'
place='304 170 371 524'
top=170
width=371
height=524
left=([1]=304 [2]=700)
pid=([1]="" [2]="")
window=([1]="" [2]="")
starts=([1]=0 [2]=0)
state=([1]="$(knb_fresh_state "$tmp")" [2]="$(knb_fresh_state "$tmp")")
xvfb_pid=
display=

stop_copy() {
    knb_stop "${pid[$1]}"
    pid[$1]=
}

cleanup() {
    local status=$?
    stop_copy 1
    stop_copy 2
    knb_finish $status "$tmp"
}
trap cleanup EXIT
trap 'exit 143' HUP INT TERM

# Every program runs with a clean environment of its own on the test's display.
on_display() {
    env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" \
        DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
}
x11() {
    on_display timeout 5 "$@"
}

# Shows the screen, the saved matches and what the copies wrote to standard
# error, then fails.
fail() {
    local player file
    if [ -n "$display" ] && on_display timeout 10 "$probe" save "$tmp/failure.png"; then
        echo "the screen is saved in $tmp/failure.png" >&2
    fi
    for player in 1 2; do
        if [ -n "${pid[player]}" ] && ! kill -0 "${pid[player]}" 2>/dev/null; then
            local status=0
            wait "${pid[player]}" || status=$?
            pid[player]=
            echo "Player $player's copy has ended with status $status" >&2
        fi
        for file in "${state[player]}"/knb/match-*.json; do
            [ -f "$file" ] && echo "Player $player's saved match: $(cat "$file")" >&2
        done
        for file in "$tmp"/player"$player"-*.err; do
            if [ -s "$file" ]; then
                echo "$(basename "$file"):" >&2
                cat "$file" >&2
            fi
        done
    done
    knb_fail "$@"
}

copies_running() {
    local player
    for player in 1 2; do
        if [ -n "${pid[player]}" ] && ! kill -0 "${pid[player]}" 2>/dev/null; then
            return 1
        fi
    done
}

# poll <seconds> <command>...: runs the command every 0.1 s until it succeeds;
# fails after the given seconds, or at once when a copy has ended.
poll() {
    knb_poll "$1" copies_running "${@:2}"
}

# ---------------------------------------------------------------------------
# The X server.
knb_start_xvfb "$tmp"
on_display timeout 10 "$probe" ink 0 0 1 1 >/dev/null || knb_fail "the screen probe cannot read display :$display"

# ---------------------------------------------------------------------------
# The copies and their windows.

# The client area of a window: "left top width height".
geometry_of() {
    local shell
    shell=$(x11 xdotool getwindowgeometry --shell "$1") || fail "cannot read the geometry of window $1"
    echo "$(sed -n 's/^X=//p' <<<"$shell") $(sed -n 's/^Y=//p' <<<"$shell")" \
        "$(sed -n 's/^WIDTH=//p' <<<"$shell") $(sed -n 's/^HEIGHT=//p' <<<"$shell")"
}

# one_window <player>: the copy shows exactly one main window; sets window.
one_window() {
    local found
    found=$(x11 xdotool search --all --onlyvisible --pid "${pid[$1]}" --name "^$caption\$" \
        2>/dev/null || true)
    [ -n "$found" ] && [ "$(wc -l <<<"$found")" -eq 1 ] || return 1
    window[$1]=$found
}

# start_copy <player>: starts the player's copy in the data folder on his
# state folder, waits for its window and puts it in its place.
start_copy() {
    local player=$1 geometry
    starts[player]=$((starts[player] + 1))
    (cd "$data" && exec env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$runtime" XDG_STATE_HOME="${state[player]}" \
        DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$pairtoss") \
        >"$tmp/player$player-${starts[player]}.out" 2>"$tmp/player$player-${starts[player]}.err" &
    pid[player]=$!
    poll 10 one_window "$player" || fail "no window of Player $player's copy appeared"
    geometry=$(geometry_of "${window[player]}")
    [ "$geometry" = "$place" ] ||
        fail "Player $player's window has its client area at $geometry, not $place"
    if [ "${left[player]}" != "${place%% *}" ]; then
        x11 xdotool windowmove --sync "${window[player]}" "${left[player]}" "$top" ||
            fail "xdotool cannot move Player $player's window"
        geometry=$(geometry_of "${window[player]}")
        [ "$geometry" = "${left[player]} $top $width $height" ] ||
            fail "Player $player's window stands at $geometry after the move"
    fi
}

# kill_copy <player>: kills the copy at once, as a crash or a power cut would.
kill_copy() {
    local player=$1
    kill -KILL "${pid[player]}" || fail "cannot kill Player $player's copy"
    wait "${pid[player]}" 2>/dev/null || true
    pid[player]=
}

# The pointer waits in the far corner of the screen, away from every window,
# so that no control is drawn hovered. (xdotool waits for a move with --sync,
# which never comes when the pointer is there already.)
pointer_away() {
    local where
    where=$(x11 xdotool getmouselocation --shell) || fail "xdotool cannot find the pointer"
    if ! grep -qx 'X=1279' <<<"$where" || ! grep -qx 'Y=1023' <<<"$where"; then
        x11 xdotool mousemove --sync 1279 1023 || fail "xdotool cannot move the pointer"
    fi
}

# click <player> <x> <y> <w> <h>: clicks the middle of a control of the
# player's window, given by its rectangle in the client area.
click() {
    x11 xdotool windowfocus --sync "${window[$1]}" || fail "xdotool cannot focus Player $1's window"
    x11 xdotool mousemove --sync $((left[$1] + $2 + $4 / 2)) $((top + $3 + $5 / 2)) click 1 ||
        fail "xdotool cannot click Player $1's window"
    pointer_away
}

# press <player> <key>: presses a key in the player's window.
press() {
    x11 xdotool windowfocus --sync "${window[$1]}" || fail "xdotool cannot focus Player $1's window"
    x11 xdotool key "$2" || fail "xdotool cannot press $2"
}

# type_into <player> <x> <y> <w> <h> <text>: clicks the box and types.
type_into() {
    click "$1" "$2" "$3" "$4" "$5"
    x11 xdotool type --delay 20 "$6" || fail "xdotool cannot type $6"
}

# The controls' rectangles in the client area (src/pair/design.h).
player1_radio=(94 19 105 25)
player2_radio=(208 19 105 25)
match_button=(8 59 82 33)
count_button=(101 59 166 33)
peer_half_box=(262 339 69 32)
receive_box=(201 305 120 24)
# The message line, where a resumed copy says so: left out when its window is
# compared with what it showed before it was killed.
message_line=(--except 0 401 "$width" 16)
all_but_message_line=(--except 0 0 "$width" 401 --except 0 417 "$width" $((height - 417)))
# The score lines and the round counter.
score_lines=(0 428 275 62)
round_counter=(316 12 55 36)

# ---------------------------------------------------------------------------
# The saved matches.

# match_file <player>: the one saved match in the player's state folder.
match_file() {
    local files=("${state[$1]}"/knb/match-*.json)
    [ -f "${files[0]}" ] && [ ${#files[@]} -eq 1 ] || return 1
    echo "${files[0]}"
}

# field <player> <key>: a value of the player's saved match; for
# "scoreboard", the score as shown: "wins1 wins2 round move1 move2".
field() {
    local file
    file=$(match_file "$1") || return 1
    perl -MJSON::PP -e '
        my ($file, $key) = @ARGV;
        open my $in, "<:raw", $file or exit 1;
        local $/;
        my $match = eval { decode_json(<$in>) } or exit 1;
        binmode STDOUT, ":encoding(UTF-8)";
        if ($key eq "scoreboard") {
            my $s = $match->{scoreboard};
            print join(" ", $s->{wins1}, $s->{wins2}, $s->{round}, $s->{move1}, $s->{move2});
        } else {
            exists $match->{$key} or exit 1;
            print $match->{$key};
        }' "$file" "$2"
}

field_is() {
    [ "$(field "$1" "$2" 2>/dev/null)" = "$3" ]
}

# wait_field <player> <key> <value>: waits until the player's saved match
# holds the value.
wait_field() {
    poll 5 field_is "$@" ||
        fail "Player $1's saved match has $2 \"$(field "$1" "$2" 2>/dev/null || echo '(none)')\", not \"$3\""
}

# The X clipboard's text; fails where no program holds the clipboard.
clipboard() {
    x11 xclip -o -selection clipboard 2>/dev/null
}
clipboard_is() {
    [ "$(clipboard)" = "$1" ]
}
clipboard_empty() {
    ! clipboard >/dev/null
}

# taken_from_clipboard <player> <key>: waits until the clipboard holds what
# the player's copy has just put there, its saved match's value of the key,
# and prints it.
taken_from_clipboard() {
    local expected
    expected=$(field "$1" "$2") || fail "Player $1's saved match has no $2"
    [ -n "$expected" ] || fail "Player $1's saved match has an empty $2"
    poll 5 clipboard_is "$expected" ||
        fail "the clipboard holds \"$(clipboard || true)\", not Player $1's $2 $expected"
    echo "$expected"
}

# ---------------------------------------------------------------------------
# What a window shows.

# shot <player> <png>: saves the client area of the player's window.
shot() {
    on_display timeout 10 "$probe" save "$2" "${left[$1]}" "$top" "$width" "$height" ||
        fail "the screen probe cannot save Player $1's window"
}

# settled_shot <player> <png>: saves the client area once two shots in a row
# agree, so that no repaint is pending.
two_shots_agree() {
    shot "$1" "$tmp/settle-a.png"
    sleep 0.2
    shot "$1" "$2"
    on_display "$probe" same "$tmp/settle-a.png" "$2" >/dev/null
}
settled_shot() {
    poll 5 two_shots_agree "$@" || fail "Player $1's window keeps changing"
}

# shows_as_before <player> <png>: the window shows the saved shot, but for
# its message line.
shows_as_before() {
    shot "$1" "$tmp/after.png"
    on_display "$probe" same "$2" "$tmp/after.png" "${message_line[@]}" >"$tmp/same.log"
}

# dark_pixels <player> <x> <y> <w> <h>: how many pixels of the rectangle of
# the client area are dark.
dark_pixels() {
    on_display timeout 10 "$probe" ink $((left[$1] + $2)) $((top + $3)) "$4" "$5" ||
        fail "the screen probe cannot read Player $1's window"
}

# same_region <x> <y> <w> <h>: the two windows show the same pixels there.
same_region() {
    shot_region 1 "$tmp/region-1.png" "$@"
    shot_region 2 "$tmp/region-2.png" "$@"
    on_display "$probe" same "$tmp/region-1.png" "$tmp/region-2.png" >"$tmp/same.log"
}
shot_region() {
    local player=$1 file=$2
    shift 2
    on_display timeout 10 "$probe" save "$file" $((left[player] + $1)) $((top + $2)) "$3" "$4" ||
        fail "the screen probe cannot save a part of Player $player's window"
}

# ---------------------------------------------------------------------------
# crash_and_resume <player> [number]: kills the player's copy in the middle
# of a round and starts it again on its state folder. It must go on at the
# same step showing the same window, but for the resume notice in its message
# line. With a number: the copy had put it on the clipboard, the clipboard is
# empty once the copy is gone, and the restarted copy puts it there again.
crash_and_resume() {
    local player=$1 number=${2:-} step
    step=$(field "$player" step) || fail "Player $player's copy keeps no saved match"
    pointer_away
    settled_shot "$player" "$tmp/before-$player-${starts[player]}.png"
    local before=$tmp/before-$player-${starts[player]}.png

    kill_copy "$player"
    match_file "$player" >/dev/null || fail "Player $player's saved match is gone after the kill"
    if [ -n "$number" ]; then
        poll 5 clipboard_empty ||
            fail "the clipboard still holds \"$(clipboard)\" after Player $player's copy was killed"
    fi

    start_copy "$player"
    pointer_away
    wait_field "$player" step "$step"
    poll 10 shows_as_before "$player" "$before" ||
        fail "Player $player's window does not show what it showed before the kill" \
            "(before: $before, after: $tmp/after.png): $(cat "$tmp/same.log")"
    # The message line itself has changed, and holds text.
    local status=0
    on_display "$probe" same "$before" "$tmp/after.png" "${all_but_message_line[@]}" \
        >/dev/null || status=$?
    [ $status -eq 1 ] || fail "Player $player's restarted window shows no notice in its message line"
    [ "$(dark_pixels "$player" 0 401 "$width" 16)" -gt 100 ] ||
        fail "Player $player's restarted window has nothing in its message line"
    [ ! -e "${state[player]}/knb/set-aside" ] ||
        fail "Player $player's copy has set a saved match aside: $(ls "${state[player]}/knb/set-aside")"
    if [ -n "$number" ]; then
        poll 5 clipboard_is "$number" ||
            fail "the clipboard holds \"$(clipboard || true)\" after Player $player's restart, not $number"
    fi
}

# ---------------------------------------------------------------------------
start_copy 1
start_copy 2

# Each player chooses his side and starts a match; each copy offers its half
# on the clipboard, which is read before the other copy puts its own there.
click 1 "${player1_radio[@]}"
click 2 "${player2_radio[@]}"
click 1 "${match_button[@]}"
wait_field 1 step keyExchange
wait_field 1 role player1
half1=$(taken_from_clipboard 1 ownHalf)
click 2 "${match_button[@]}"
wait_field 2 step keyExchange
wait_field 2 role player2
half2=$(taken_from_clipboard 2 ownHalf)
[[ $half1 =~ ^[0-9]{4}$ && $half2 =~ ^[0-9]{4}$ ]] ||
    fail "the halves $half1 and $half2 are not four digits each"

# Each types the other's half and presses Enter.
type_into 1 "${peer_half_box[@]}" "$half2"
wait_field 1 peerHalfText "$half2"
press 1 Return
wait_field 1 step player1Picks
type_into 2 "${peer_half_box[@]}" "$half1"
wait_field 2 peerHalfText "$half1"
press 2 Return
wait_field 2 step awaitNumber

# Three rounds: the keys each player picks with, and the score after the
# round (Player 1's wins, Player 2's, the round, the moves of the round).
# Rock (1) breaks scissors (2), scissors cut paper (3), paper wraps rock.
rounds=("1 3 0 1 1 rock paper"
        "2 3 1 1 2 scissors paper"
        "3 1 2 1 3 paper rock")
for round in 1 2 3; do
    read -r key1 key2 score <<<"${rounds[round - 1]}"

    # Player 1 picks; his number goes to the clipboard.
    press 1 "$key1"
    wait_field 1 step awaitAnswer
    number1=$(taken_from_clipboard 1 outNumber)
    [[ $number1 =~ ^[0-9]{8}$ ]] || fail "Player 1's number $number1 is not eight digits"
    # Round 1: Player 1's copy dies after his pick, before Player 2 has his
    # number.
    [ "$round" -ne 1 ] || crash_and_resume 1 "$number1"

    # Player 2 types it in and presses Enter, then picks.
    type_into 2 "${receive_box[@]}" "$number1"
    wait_field 2 received "$number1"
    press 2 Return
    wait_field 2 step player2Picks
    # Round 2: Player 2's copy dies after taking Player 1's number, before his
    # pick.
    [ "$round" -ne 2 ] || crash_and_resume 2
    press 2 "$key2"
    wait_field 2 step player2Sent
    number2=$(taken_from_clipboard 2 outNumber)
    [[ $number2 =~ ^[0-9]{8}$ ]] || fail "Player 2's number $number2 is not eight digits"
    # Round 3: Player 2's copy dies after his pick, before he counts.
    [ "$round" -ne 3 ] || crash_and_resume 2 "$number2"

    # Player 2 counts and his copy judges the round; Player 1 types Player
    # 2's number in and presses Enter, and his copy judges it too.
    click 2 "${count_button[@]}"
    wait_field 2 step awaitNumber
    wait_field 2 scoreboard "$score"
    type_into 1 "${receive_box[@]}" "$number2"
    wait_field 1 received "$number2"
    press 1 Return
    wait_field 1 step player1Picks
    wait_field 1 scoreboard "$score"
done

# Both windows show the same score lines and round counter.
pointer_away
poll 5 same_region "${score_lines[@]}" ||
    fail "the two windows show different score lines: $(cat "$tmp/same.log")"
poll 5 same_region "${round_counter[@]}" ||
    fail "the two windows show different round counters: $(cat "$tmp/same.log")"
[ "$(dark_pixels 1 "${score_lines[@]}")" -gt 200 ] || fail "Player 1's window shows no score lines"
[ "$(dark_pixels 1 "${round_counter[@]}")" -gt 20 ] || fail "Player 1's window shows no round counter"

# " конец " ends the match on both copies and removes its saved match.
no_match_file() {
    ! match_file "$1" >/dev/null
}
for player in 1 2; do
    click "$player" "${match_button[@]}"
    poll 5 no_match_file "$player" ||
        fail "Player $player's saved match stays after \" конец \": $(match_file "$player")"
done

for player in 1 2; do
    for file in "$tmp"/player"$player"-*.err; do
        [ ! -s "$file" ] || fail "Player $player's copy wrote to standard error ($(basename "$file"))"
    done
done
echo "crash_resume: both copies went on after SIGKILL and finished the match with the same score"
