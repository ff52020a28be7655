// SPDX-License-Identifier: MIT
#pragma once

// What the core's own tests share, with no test framework and no Qt (they
// run natively and under node): checks that count their failures and name
// the case they fail in, and one seeded sequence for every draw.

#include "fairplay.h"
#include "random.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace coretest {

inline int failures = 0;
inline std::string current; // the case being checked, named in a failure

inline void check(bool ok, const std::string& what, int line) {
    if (ok)
        return;
    ++failures;
    std::printf("FAIL %s (line %d): %s\n", current.c_str(), line, what.c_str());
}

inline std::string toText(const std::string& text) {
    return text;
}
inline std::string toText(std::string_view text) {
    return std::string(text);
}
inline std::string toText(const char* text) {
    return text;
}
template <class T> inline std::string toText(const T& value) {
    return std::to_string(static_cast<long long>(value));
}

// Every draw of a test comes from here: the copies' clocks (their
// generators seed from them at each new match) and fair play's halves and
// secrets.
inline std::uint64_t draws = 0;
inline std::uint64_t nextDraw() {
    draws += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = draws;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
inline std::uint32_t seededUniform(std::uint32_t upperBound) {
    return upperBound < 2 ? 0 : static_cast<std::uint32_t>(nextDraw() % upperBound);
}
inline void seedEverything(std::uint64_t seed) {
    draws = seed;
    core::Random::setClock([] { return nextDraw(); });
    pair::fair::setUniformSource(seededUniform);
}

// libsodium's least: the matches of the tests hash quickly.
inline const pair::fair::HashCost cheap{1, 8192};

} // namespace coretest

#define CHECK(condition) coretest::check((condition), #condition, __LINE__)
#define CHECK_EQ(actual, expected)                                                                 \
    coretest::check((actual) == (expected),                                                        \
                    std::string(#actual " == " #expected ": \"") + coretest::toText(actual) +      \
                        "\" against \"" + coretest::toText(expected) + "\"",                       \
                    __LINE__)
