// SPDX-License-Identifier: MIT
#include "random.h"

#include <chrono>
#include <utility>

namespace core {
namespace {

// Steps a 64-bit state into fractions and reseeds it from a replaceable clock. That clock is
// created on first use and shared by all Random objects, so replacing it affects every later
// randomize().
Random::Clock& clock() {
    static Random::Clock value = [] {
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    };
    return value;
}

} // namespace

void Random::randomize() {
    state_ = clock()();
}

Random::Clock Random::setClock(Clock value) {
    return std::exchange(clock(), std::move(value));
}

double Random::next() {
    // splitmix64: one 64-bit step, the top 53 bits make the fraction.
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The shift leaves 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace core
