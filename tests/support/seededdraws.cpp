// SPDX-License-Identifier: MIT
// Every draw a test program makes comes from one seeded sequence: the clock
// that core::Random::randomize() reads (the key halves, the noise digits, the
// computer's moves) and fair play's random source (fair halves, secrets).
// A test therefore gives the same verdict on every run and every machine.
// KNB_TEST_SEED=<number> plays another sequence, to look for a test that
// holds only for some draws; the default is fixed.
//
// Linked into every test program as an object, so that it is in place before
// main() runs; a test that needs draws of its own still puts its own clock
// or seed in place and restores this one after.

#include "fairplay.h"
#include "random.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint64_t state = 0x6b6e622d74657374u; // "knb-test"

// splitmix64: every call a fresh 64-bit value of the sequence.
std::uint64_t nextValue() {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Uniform below the bound, the biased top of the range drawn again.
std::uint32_t seededUniform(std::uint32_t upperBound) {
    if (upperBound < 2)
        return 0;
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % upperBound;
    for (;;) {
        const std::uint64_t value = nextValue() >> 32;
        if (value < limit)
            return static_cast<std::uint32_t>(value % upperBound);
    }
}

struct SeededDraws {
    SeededDraws() {
        if (const char* seed = std::getenv("KNB_TEST_SEED"); seed && *seed) {
            state = std::strtoull(seed, nullptr, 0);
            std::fprintf(stderr, "draws seeded with KNB_TEST_SEED=%s\n", seed);
        }
        core::Random::setClock(nextValue);
        pair::fair::setUniformSource(seededUniform);
    }
} seededDraws;

} // namespace
