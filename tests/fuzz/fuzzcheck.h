// SPDX-License-Identifier: MIT
#pragma once

// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then keeps the input as a finding) and a reader of the input's
// bytes. fuzzqt.h adds what the targets that use Qt need.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzcheck {

// Reports a broken promise and aborts, so that libFuzzer writes the input
// out as a crash.
[[noreturn]] inline void fail(const char* file, int line, const char* format, ...) {
    std::fprintf(stderr, "\n==== broken promise at %s:%d: ", file, line);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::abort();
}

// A readable form of a byte string for the messages: printable ASCII as it
// is, everything else as \xNN.
inline std::string shown(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && u != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        }
    }
    return out;
}

} // namespace fuzzcheck

#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzzcheck::fail(__FILE__, __LINE__, __VA_ARGS__);                                    \
    } while (0)

namespace fuzzcheck {

// Takes the input apart byte by byte; past its end every read gives 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return at_ >= size_; }
    std::size_t left() const { return atEnd() ? 0 : size_ - at_; }

    std::uint8_t u8() { return atEnd() ? 0 : data_[at_++]; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | u8() << 8); }
    std::uint32_t u32() { return u16() | std::uint32_t(u16()) << 16; }
    std::uint64_t u64() { return u32() | std::uint64_t(u32()) << 32; }

    // Up to count bytes, fewer at the end of the input.
    std::string take(std::size_t count) {
        const std::size_t n = count < left() ? count : left();
        std::string out(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return out;
    }
    std::string rest() { return take(left()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A 64-bit hash of the input (FNV-1a), for choices that must follow from the
// input alone.
inline std::uint64_t hashOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

} // namespace fuzzcheck
