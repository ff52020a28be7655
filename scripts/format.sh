#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Formats the C++ sources with clang-format (.clang-format at the root), and
# only them. clang-format reads any other file as C++ too: given a
# CMakeLists.txt or a shell script it rewrites "# SPDX-License-Identifier"
# into "#SPDX - License - Identifier" and indents commands as statements.
#   scripts/format.sh             every C++ file git knows of
#   scripts/format.sh <file>...   those files, which must be C++
#   scripts/format.sh --check     changes nothing; fails naming the files
#                                 clang-format would change
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [ "${1:-}" = --check ]; then
    mode=(--dry-run -Werror)
    shift
fi
if [ $# -eq 0 ]; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    files=("$@")
fi
for file in "${files[@]}"; do
    case $file in
        *.cpp | *.h) ;;
        *) echo "format.sh: $file is no C++ source (.cpp or .h); left alone" >&2; exit 2 ;;
    esac
done
clang-format "${mode[@]}" "${files[@]}"
