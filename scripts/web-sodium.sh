#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds libsodium for WebAssembly with Emscripten and installs it into a
# prefix: lib/libsodium.a, include/sodium.h and include/sodium/,
# lib/pkgconfig/libsodium.pc. The source is Debian's source package of the
# same version as the machine's libsodium-dev, Debian's patches applied, so
# the web build hashes with the very code the desktop games link.
#
#   scripts/web-sodium.sh <prefix>
#   WEB_SODIUM_CFLAGS="-O3 -msimd128" scripts/web-sodium.sh <prefix>
#
# A prefix that already holds this version, built with these flags (its
# libsodium-wasm.txt says which), is left as it is. Missing Debian packages
# are installed by scripts/setup.sh (as root, or through sudo). The source
# comes from the deb-src twins of the machine's own Debian entries, kept in a
# scratch folder with apt's lists: /etc/apt and apt's own lists are not
# touched, and nothing is fetched from anywhere but Debian's archives.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 <prefix>" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
prefix=$(cd "$1" && pwd)

"$root/scripts/setup.sh"

version=$(dpkg-query -W -f='${Version}' libsodium-dev)
# The library only (--enable-minimal leaves out what the games never call;
# Argon2id, BLAKE2b and the random source stay in). No assembly and no stack
# protector, which WebAssembly lacks; no threads, so that the page needs no
# shared memory. -O3: Argon2id's fill loop is most of the time of a
# commitment (-msimd128 made it about a tenth slower, so it stays out).
# WEB_SODIUM_CFLAGS replaces the compiler flags, to try others.
configure_flags=(--enable-minimal --disable-shared --disable-asm --disable-ssp --disable-pie
                 --without-pthreads)
cflags=${WEB_SODIUM_CFLAGS:--O3}
build="libsodium $version for wasm: ${configure_flags[*]} CFLAGS=$cflags"
stamp="$prefix/libsodium-wasm.txt"
if [ -f "$prefix/lib/libsodium.a" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$build" ]; then
    echo "$prefix already holds $build"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/web-sodium.XXXXXX")
trap 'rm -rf "$work"' EXIT
# apt fetches as the unprivileged user _apt when run as root: it must reach
# the scratch folder.
chmod 755 "$work"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists" "$work/apt/cache" "$work/source"

# deb-src entries for every deb entry of this Debian release (its codename,
# -updates, -security, ...), from both source formats; other repositories
# (a vendor's, a tool's) are left out.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
suite_pattern="^$codename(-[a-z]+)?$"
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v pattern="$suite_pattern" '
        function flush() {
            if (hasdeb && suites != "" && enabled) {
                print "Types: deb-src"
                print "Suites:" suites
                printf "%s", rest
                print ""
            }
            hasdeb = 0; suites = ""; rest = ""; enabled = 1; field = ""
        }
        BEGIN { enabled = 1 }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { if (field != "") rest = rest $0 "\n"; next }
        {
            name = tolower($1)
            if (name == "types:") {
                field = ""
                for (i = 2; i <= NF; i++) if ($i == "deb") hasdeb = 1
            } else if (name == "suites:") {
                field = ""
                for (i = 2; i <= NF; i++) if ($i ~ pattern) suites = suites " " $i
            } else if (name == "enabled:") {
                field = ""
                if (tolower($2) == "no") enabled = 0
            } else if (name == "architectures:") {
                field = ""
            } else {
                field = name
                rest = rest $0 "\n"
            }
        }
        END { flush() }
    ' "$file"
done >"$work/apt/sources.list.d/debian-source.sources"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v pattern="$suite_pattern" '
        $1 != "deb" { next }
        {
            uri = 2
            if ($2 ~ /^\[/) {
                while (uri <= NF && $uri !~ /\]$/) uri++
                uri++
            }
            if (uri + 1 > NF || $(uri + 1) !~ pattern) next
            sub(/^deb/, "deb-src")
            print
        }
    ' "$file"
done >"$work/apt/sources.list"
if ! grep -q . "$work/apt/sources.list" "$work/apt/sources.list.d/debian-source.sources"; then
    echo "no Debian $codename entry in the apt sources to derive deb-src entries from" >&2
    exit 1
fi

apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list"
             -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
             -o "Dir::State::Lists=$work/apt/lists"
             -o "Dir::Cache=$work/apt/cache"
             -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
echo "Fetching the source of libsodium $version from Debian's archives"
apt-get "${apt_options[@]}" -qq update
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$work/source"
fi
(cd "$work/source" && apt-get "${apt_options[@]}" -qq --download-only source "libsodium=$version")
dpkg-source --no-check -x "$work/source"/libsodium_*.dsc "$work/libsodium" >/dev/null

cd "$work/libsodium"
# autoreconf itself rather than autogen.sh, which would also download
# config.guess and config.sub from the web.
autoreconf -fi >/dev/null 2>&1
# emcc's JavaScript passes need Debian's acorn; configure runs its test
# programs under node, which must not try fetch() on a file.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
emconfigure ./configure --prefix="$prefix" "${configure_flags[@]}" CFLAGS="$cflags" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; exit 1; }
emmake make -j2 >"$work/make.log" 2>&1 || { tail -n 40 "$work/make.log" >&2; exit 1; }
emmake make install DESTDIR="$work/stage" >"$work/install.log" 2>&1

# The old build goes only once the new one is complete.
rm -rf "$prefix/include/sodium" "$prefix/include/sodium.h" "$prefix"/lib/libsodium.* \
    "$prefix/lib/pkgconfig/libsodium.pc"
cp -a "$work/stage$prefix/." "$prefix/"
echo "$build" >"$stamp"
echo "Installed $build into $prefix"
