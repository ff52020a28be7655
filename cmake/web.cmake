# SPDX-License-Identifier: MIT
# The toolchain of the web build: Debian's Emscripten compiles to
# WebAssembly, node runs what it builds (CTest's tests, CMake's try_run), and
# libsodium comes from the prefix that scripts/web-sodium.sh fills.
#
#   scripts/web-sodium.sh build-web-sodium
#   cmake -S <source> -B <build> --toolchain "$PWD/cmake/web.cmake" \
#         [-DKNB_WEB_SODIUM=<prefix>] [-DCMAKE_BUILD_TYPE=Release]
#
# Give it to CMake directly, not through emcmake, which would set node up
# with a flag that node 20 refuses, and by its absolute path: CMake looks a
# relative one up in the build folder. Release is the default build type: the
# fair-play hash is too slow unoptimised.
#
# What every program gets, at compile and link time:
#   -fwasm-exceptions         the core throws and catches; WebAssembly's own
#                             exceptions cost nothing until one is thrown,
#                             where Emscripten's JavaScript ones make every
#                             call that may throw go out through JavaScript
#   -sALLOW_MEMORY_GROWTH=1   (link) the protocol's Argon2id takes 64 MiB, more
#                             than the 16 MiB a module starts with
# What a program chooses for itself (target_link_options), by where it runs:
#   node, for tests:          -sENVIRONMENT=node
#   the page:                 -sENVIRONMENT=web,worker -sMODULARIZE=1
#                             -sEXPORT_ES6=1 -sEXPORT_NAME=<factory>, and what
#                             the page calls (-sEXPORTED_FUNCTIONS,
#                             -sEXPORTED_RUNTIME_METHODS); an ES module loads
#                             in a browser but not in node 20.

set(KNB_WEB_SODIUM "${CMAKE_CURRENT_LIST_DIR}/../build-web-sodium"
    CACHE PATH "Prefix with libsodium for WebAssembly (scripts/web-sodium.sh <prefix>)")
get_filename_component(KNB_WEB_SODIUM "${KNB_WEB_SODIUM}" ABSOLUTE)
if(NOT EXISTS "${KNB_WEB_SODIUM}/lib/pkgconfig/libsodium.pc")
    message(FATAL_ERROR "No libsodium for WebAssembly in ${KNB_WEB_SODIUM}: "
                        "run scripts/web-sodium.sh ${KNB_WEB_SODIUM}")
endif()
# CMake's own test projects read this file again and must find the same.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KNB_WEB_SODIUM)

# Before Emscripten's toolchain, which keeps an emulator that is already set.
# Without --no-experimental-fetch node 20 loads the .wasm file beside the
# program with fetch(), which takes no file path.
find_program(KNB_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${KNB_NODE};--no-experimental-fetch")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type of the web build")
endif()
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
# The page's build (--preset web) is MinSizeRel: every byte is downloaded,
# so the game's own code is compiled for size. Fair play's hash, where the
# time goes, is libsodium's, built apart at -O3 (scripts/web-sodium.sh); the
# link optimises the whole module again, and at -Oz it would make the hash
# more than twice as slow for half a kilobyte: it links at -O3.
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-O3")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")

# An optimised link runs Emscripten's JavaScript passes under node, which
# find Debian's acorn only through NODE_PATH.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# libsodium: pkg-config reads only the prefix's libsodium.pc, and the
# libraries it names are found there although Emscripten's toolchain looks
# for libraries inside its own system root alone.
set(ENV{PKG_CONFIG_LIBDIR} "${KNB_WEB_SODIUM}/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
list(APPEND CMAKE_FIND_ROOT_PATH "${KNB_WEB_SODIUM}")
