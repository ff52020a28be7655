#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, testing and playing need, and
# only those that are missing. Runs apt-get directly as root, through sudo
# otherwise.
set -euo pipefail

# Building and playing: the compiler, CMake, Qt, libsodium (the hashes of
# fair play), nlohmann-json (the saved match) and fonts with Cyrillic
# letters: Liberation Sans and Mono, the games' faces, and DejaVu, the
# system's default faces. Testing the installation and the Debian package:
# the launcher and metainfo validators, dpkg's tools (dpkg-shlibdeps, and
# file, which CPack uses to find the binaries), lintian, and a headless X
# server with xdotool for the installed games, and xclip, through which the
# test of a killed pairtoss carries the numbers. The sanitizer build and the
# fuzz targets: clang with libFuzzer and the sanitizer runtimes, and
# llvm-symbolizer for readable reports. The start-up benchmark
# (scripts/bench-startup.sh): valgrind. The web build: Emscripten, and what
# builds libsodium for it from Debian's source package (autoconf, automake,
# libtool; dpkg-dev unpacks the source); node runs the WebAssembly programs
# and, with npm, the browser tests in Debian's chromium; python3 serves the
# page; Qt's WebP plugin (qt6-image-formats-plugins) writes the page's
# pictures (tools/webdata).
packages=(g++ make cmake pkg-config qt6-base-dev qt6-image-formats-plugins libgl-dev libsodium-dev nlohmann-json3-dev
          fonts-dejavu-core fonts-liberation
          desktop-file-utils appstream dpkg-dev file lintian xvfb xdotool xclip
          clang libclang-rt-14-dev llvm valgrind
          emscripten nodejs autoconf automake libtool chromium python3 "$@")
# Some builds of nodejs carry npm themselves and conflict with Debian's npm
# package: that one only when no npm is there.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo to install them; run this as root." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
