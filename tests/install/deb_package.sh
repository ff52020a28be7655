#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack and checks it: its files and their
# permissions, its control fields, stripped binaries that still answer on
# their command line, and lintian's verdict.
#   deb_package.sh <build-dir> <source-dir>
# Ends with 77, which CTest reports as skipped, where dpkg-deb,
# dpkg-shlibdeps or lintian is missing.
set -euo pipefail
build=$1
source=$2
. "$(dirname "$0")/lib.sh"

knb_skip_without dpkg-deb dpkg-shlibdeps lintian
knb_require cpack dpkg readelf
version=$(knb_project_version "$build")
arch=$(dpkg --print-architecture)
[ -f "$source/packaging/CMakeLists.txt" ] || knb_fail "$source is not the source folder"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# CPack stages and writes the package in the scratch folder.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    knb_fail "cpack failed"
fi
deb=$tmp/out/knb_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
    ls "$tmp/out" >&2
    knb_fail "cpack made no $(basename "$deb")"
fi

# Files: exactly the installation's, under /usr with the games in
# /usr/games, owned by root, directories 0755, programs 0755, the rest 0644.
dpkg-deb -c "$deb" >"$tmp/contents"
awk '{ print $6 }' "$tmp/contents" | grep -v '^\./usr/' >&2 && knb_fail "the package has files outside /usr"
awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' "$tmp/contents" | LC_ALL=C sort >"$tmp/actual"
knb_expected_files games | sed 's|^|usr/|' >"$tmp/expected"
knb_compare_lists "the package" "$tmp/expected" "$tmp/actual" || exit 1
bad=$(awk '
    $2 != "root/root" { print; next }
    $1 ~ /^d/ { if ($1 != "drwxr-xr-x") print; next }
    $6 ~ /^\.\/usr\/games\/[^\/]+$/ { if ($1 != "-rwxr-xr-x") print; next }
    $1 != "-rw-r--r--" { print }
' "$tmp/contents")
[ -z "$bad" ] || knb_fail "wrong owner, type or permissions: $bad"

# Control fields. Depends joins what dpkg-shlibdeps found in the binaries
# with what it cannot see: Qt's platform plugins and a Cyrillic font.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = knb ] || knb_fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || knb_fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || knb_fail "Architecture is $(field Architecture)"
[ "$(field Section)" = games ] || knb_fail "Section is $(field Section)"
depends=$(field Depends)
# One alternative group a line, without version constraints.
sed -e 's/([^)]*)//g' -e 's/ //g' <<<"$depends" | tr ',' '\n' >"$tmp/depends"
for needed in libqt6widgets6 qt6-qpa-plugins 'fonts-liberation|fonts-dejavu-core'; do
    grep -qxF "$needed" "$tmp/depends" || knb_fail "Depends lacks $needed: $depends"
done

# The programs: stripped, without a run path, and still answering on their
# command line.
dpkg-deb -x "$deb" "$tmp/root"
for game in $KNB_GAMES; do
    program=$tmp/root/usr/games/$game
    knb_check_program "$program"
    sections=$(readelf -SW "$program")
    for section in .symtab .debug_info .comment; do
        if grep -qF " $section " <<<"$sections"; then
            knb_fail "usr/games/$game keeps its $section section"
        fi
    done
    knb_check_command_line "$program" "$version" "$tmp"
done

# lintian: no errors. Its warnings and notes are shown, not judged.
status=0
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
if grep -q '^E: ' "$tmp/lintian.log" || [ "$status" -ne 0 ]; then
    cat "$tmp/lintian.log" >&2
    knb_fail "lintian reports errors (exit status $status)"
fi
grep -E '^[WIP]: ' "$tmp/lintian.log" || true
echo "deb_package: $(basename "$deb") holds $(wc -l <"$tmp/actual") files, lintian finds no error"
