// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

namespace core {

// The uniform pseudo-random generator behind every draw of the games: the
// computer's move, the key halves and the noise digits. It starts from a fixed
// state, so a run that never reseeds repeats the same sequence; randomize()
// seeds it from the clock, seed() gives tests a known sequence.
class Random {
public:
    Random() = default;

    void seed(std::uint64_t value) { state_ = value; }
    // Where the sequence stands: seeding with it goes on with the same draws.
    std::uint64_t state() const { return state_; }
    void randomize();

    // A real in [0, 1).
    double next();

    // The integer part of next() * n, so 0 to n - 1, each equally likely.
    int below(int n) { return static_cast<int>(next() * n); }

    // The clock that randomize() reads, nanoseconds by default. A test that
    // must replay a run puts a clock of known readings in its place; returns
    // the clock that was there before.
    using Clock = std::function<std::uint64_t()>;
    static Clock setClock(Clock clock);

private:
    std::uint64_t state_ = 0x4b4e42u;
};

} // namespace core
