// SPDX-License-Identifier: MIT
// Derives the match key of every pair of key halves the players can type and
// prints one digest of all of them, so that two builds of the exchange core
// (the desktop's and the web page's WebAssembly) can be compared by one line.
//
//   keydigest [<first> <last>]
//
// Player 1's halves run from first to last (by default the whole range,
// -999..9999), each paired with every half of Player 2 in that range, in
// that order; each key comes from Exchange::combineKey on Player 1's copy,
// the call a match makes. A range given in parts can be run in parallel and
// compared part by part.
//
// The digest is 64-bit FNV-1a over every key as two bytes, low byte first:
// fixed-width bytes need no separators and cannot be read two ways, the
// order of the pairs counts, and the arithmetic is exact 64-bit integer
// arithmetic wherever the program is built. It catches accidents, not
// adversaries, which is all a comparison of two builds asks, and it needs
// nothing beyond the core.

#include "conv.h"
#include "coreerrors.h"
#include "exchange.h"
#include "matchkey.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::uint64_t fnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnvPrime = 0x100000001b3ULL;

struct Digest {
    std::uint64_t hash = fnvOffsetBasis;
    std::uint64_t count = 0;

    void addByte(unsigned byte) {
        hash ^= byte;
        hash *= fnvPrime;
    }
    void addKey(int key) {
        const auto value = static_cast<unsigned>(key);
        addByte(value & 0xffu);
        addByte((value >> 8) & 0xffu);
        ++count;
    }
};

int usage() {
    std::fprintf(stderr, "usage: keydigest [<first> <last>]  (Player 1's halves, %d..%d)\n",
                 pair::lowestHalf, pair::highestHalf);
    return 2;
}

bool readHalf(const char* text, int& half) {
    try {
        half = core::strToInt(text);
    } catch (const core::ConversionError&) {
        return false;
    }
    return half >= pair::lowestHalf && half <= pair::highestHalf;
}

} // namespace

int main(int argc, char** argv) {
    int first = pair::lowestHalf;
    int last = pair::highestHalf;
    if (argc == 3) {
        if (!readHalf(argv[1], first) || !readHalf(argv[2], last) || first > last)
            return usage();
    } else if (argc != 1) {
        return usage();
    }

    core::Random random;
    pair::Exchange exchange(random);
    Digest digest;
    for (int player1 = first; player1 <= last; ++player1) {
        exchange.ownHalf = player1;
        for (int player2 = pair::lowestHalf; player2 <= pair::highestHalf; ++player2) {
            exchange.peerHalf = player2;
            exchange.combineKey(rules::Role::Player1);
            if (exchange.key < 0 || exchange.key > 9999) {
                std::fprintf(stderr, "halves %d and %d give the key %d, outside 0..9999\n", player1,
                             player2, exchange.key);
                return 1;
            }
            digest.addKey(exchange.key);
        }
    }
    std::printf("halves %d..%d x %d..%d: %" PRIu64 " keys, fnv1a64 %016" PRIx64 "\n", first, last,
                pair::lowestHalf, pair::highestHalf, digest.count, digest.hash);
    return 0;
}
