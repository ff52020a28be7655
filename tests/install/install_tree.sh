#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the built project into a scratch folder and checks what lands
# there: every file at its place and nothing else, the files themselves, and
# the launchers and metainfo through their validators.
#   install_tree.sh <build-dir> <source-dir>
set -euo pipefail
build=$1
source=$2
. "$(dirname "$0")/lib.sh"

knb_require cmake desktop-file-validate appstreamcli readelf gzip
version=$(knb_project_version "$build")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The prefix is a made-up absolute folder and DESTDIR stages it under the
# scratch folder: a rule with an absolute destination would land in the
# stage beside the prefix, where the check below sees it, instead of in the
# machine's own folders.
prefix=/knb-prefix
stage=$tmp/stage
root=$stage$prefix
knb_install "$build" "$stage" "$prefix" "$tmp/install.log"
outside=$(cd "$stage" && find . ! -type d ! -path "./${prefix#/}/*")
[ -z "$outside" ] || knb_fail "installed outside the prefix: $outside"

(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/actual"
knb_expected_files bin >"$tmp/expected"
knb_compare_lists "the installation" "$tmp/expected" "$tmp/actual" || exit 1

for game in $KNB_GAMES; do
    knb_check_program "$root/bin/$game"
done
executable=$(cd "$root" && find . -type f -perm /111 ! -path './bin/*')
[ -z "$executable" ] || knb_fail "data files marked executable: $executable"

for file in $KNB_DATA_FILES; do
    cmp "$source/data/$file" "$root/share/knb/$file" || knb_fail "share/knb/$file differs from data/$file"
done

for game in $KNB_GAMES; do
    for size in $KNB_ICON_SIZES; do
        icon=icons/hicolor/${size}x${size}/apps/org.knb.$game.png
        cmp "$source/data/$icon" "$root/share/$icon" || knb_fail "share/$icon differs from data/$icon"
        [ "$(knb_png_size "$root/share/$icon")" = "$size $size" ] ||
            knb_fail "share/$icon is $(knb_png_size "$root/share/$icon"), not $size x $size"
    done
done

# Man pages and the changelog: compressed reproducibly, the sources unchanged
# inside, and the version they state the project's.
for game in $KNB_GAMES; do
    page=$root/share/man/man6/$game.6.gz
    knb_check_gzip "$page"
    gzip -dc "$page" | cmp - "$source/packaging/$game.6" || knb_fail "$page is not packaging/$game.6"
    upper=$(tr '[:lower:]' '[:upper:]' <<<"$game")
    grep -q "^\.TH $upper 6 .*\"knb $version\"" "$source/packaging/$game.6" ||
        knb_fail "packaging/$game.6 has no .TH line for $upper in section 6 of knb $version"
done
changelog=$root/share/doc/knb/changelog.gz
knb_check_gzip "$changelog"
gzip -dc "$changelog" | cmp - "$source/packaging/changelog" || knb_fail "$changelog is not packaging/changelog"
latest=$(gzip -dc "$changelog" | sed -n 1p)
[[ $latest == "knb ($version) "* ]] || knb_fail "the changelog's latest entry is not version $version: $latest"
cmp "$source/LICENSE" "$root/share/doc/knb/LICENSE" || knb_fail "share/doc/knb/LICENSE differs"
cmp "$source/packaging/copyright" "$root/share/doc/knb/copyright" || knb_fail "share/doc/knb/copyright differs"

# Launchers: valid, and naming the installed program, icon and window class.
for game in $KNB_GAMES; do
    desktop=$root/share/applications/org.knb.$game.desktop
    report=$(desktop-file-validate "$desktop" 2>&1) || knb_fail "desktop-file-validate rejects $desktop: $report"
    [ -z "$report" ] || knb_fail "desktop-file-validate on $desktop says: $report"
    for key in Exec TryExec StartupWMClass; do
        [ "$(sed -n "s/^$key=//p" "$desktop")" = "$game" ] || knb_fail "$desktop: $key is not $game"
    done
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "org.knb.$game" ] || knb_fail "$desktop: Icon is not org.knb.$game"
done

# Metainfo: valid with warnings counted as failures, and naming the
# installed launcher and program and the project's version.
for game in $KNB_GAMES; do
    metainfo=$root/share/metainfo/org.knb.$game.metainfo.xml
    if ! report=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
        knb_fail "appstreamcli rejects $metainfo: $report"
    fi
    if grep -E '^ *[EW]: ' <<<"$report" >&2; then
        knb_fail "appstreamcli warns about $metainfo"
    fi
    grep -q "<id>org.knb.$game</id>" "$metainfo" || knb_fail "$metainfo: id is not org.knb.$game"
    grep -q "<launchable type=\"desktop-id\">org.knb.$game.desktop</launchable>" "$metainfo" ||
        knb_fail "$metainfo does not launch org.knb.$game.desktop"
    grep -q "<binary>$game</binary>" "$metainfo" || knb_fail "$metainfo does not provide $game"
    grep -q "<release version=\"$version\"" "$metainfo" || knb_fail "$metainfo has no release $version"
done

# The tree as a whole: each metainfo file finds its launcher there.
if ! report=$(appstreamcli validate-tree --no-net "$root" 2>&1); then
    knb_fail "appstreamcli rejects the installed tree: $report"
fi
if grep -E '^ *[EW]: ' <<<"$report" >&2; then
    knb_fail "appstreamcli warns about the installed tree"
fi

echo "install_tree: $(wc -l <"$tmp/actual") files installed as expected"
