# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced through lib.sh by the install tests: what an installation of knb
# holds, and the checks of its files.

KNB_GAMES="solotoss pairtoss"
KNB_ICON_SIZES="16 22 24 32 48 64 128 192 256 512"
KNB_DATA_FILES="knb0.bmp knb1.bmp knb2.bmp knb3.bmp knb4.bmp knb2a.txt knb2b.txt knb2a.en.txt knb2b.en.txt"

# knb_expected_files <program-folder>: every file of an installation with the
# GNU default folders, relative to the prefix, one a line, sorted. The
# programs are in bin, or in games in the Debian package.
knb_expected_files() {
    local game size file
    {
        for game in $KNB_GAMES; do
            echo "$1/$game"
            echo "share/applications/org.knb.$game.desktop"
            echo "share/metainfo/org.knb.$game.metainfo.xml"
            echo "share/man/man6/$game.6.gz"
            for size in $KNB_ICON_SIZES; do
                echo "share/icons/hicolor/${size}x${size}/apps/org.knb.$game.png"
            done
        done
        for file in $KNB_DATA_FILES; do
            echo "share/knb/$file"
        done
        echo "share/doc/knb/LICENSE"
        echo "share/doc/knb/copyright"
        echo "share/doc/knb/changelog.gz"
    } | LC_ALL=C sort
}

# knb_compare_lists <what> <expected> <actual>: fails, naming the missing and
# the unexpected lines, unless the two sorted lists are equal.
knb_compare_lists() {
    local missing unexpected
    missing=$(LC_ALL=C comm -23 "$2" "$3")
    unexpected=$(LC_ALL=C comm -13 "$2" "$3")
    if [ -n "$missing" ] || [ -n "$unexpected" ]; then
        echo "FAIL: $1 does not hold the expected files" >&2
        [ -z "$missing" ] || printf 'missing:\n%s\n' "$missing" >&2
        [ -z "$unexpected" ] || printf 'unexpected:\n%s\n' "$unexpected" >&2
        return 1
    fi
}

# knb_check_program <file>: an executable ELF file with no run path: the
# installed program finds its Qt in the system's folders, never in a build
# tree.
knb_check_program() {
    [[ -f $1 && -x $1 ]] || knb_fail "$1 is not an executable file"
    [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || knb_fail "$1 is no ELF binary"
    local dynamic
    dynamic=$(readelf -d "$1") || knb_fail "readelf cannot read $1"
    if grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" >&2; then
        knb_fail "$1 keeps a run path"
    fi
}

# knb_check_gzip <file>: a valid gzip stream whose header holds neither a file
# name nor a time stamp (gzip -n), so rebuilding gives the same bytes.
knb_check_gzip() {
    gzip -t "$1" || knb_fail "$1 is no valid gzip file"
    local id1 id2 method flags t0 t1 t2 t3
    read -r id1 id2 method flags t0 t1 t2 t3 < <(od -An -tu1 -N8 "$1")
    [[ $id1 -eq 31 && $id2 -eq 139 && $method -eq 8 ]] || knb_fail "$1 has no gzip header"
    [ $((flags & 8)) -eq 0 ] || knb_fail "$1 stores the source file name (gzip without -n)"
    [ "$t0$t1$t2$t3" = 0000 ] || knb_fail "$1 stores a time stamp (gzip without -n)"
}

# knb_png_size <file>: the width and height of a PNG picture, "W H".
knb_png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || knb_fail "$1 is no PNG"
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    echo "$w $h"
}
