// SPDX-License-Identifier: MIT
#pragma once

// A reader of BMP files, in plain C++ so that it can be used and fuzzed
// without Qt.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit {

// A decoded picture: width × height colours 0xffRRGGBB (always opaque), the
// top row first, each row left to right.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Bounds on what a bitmap file may hold, so that a hostile or broken file
// cannot take unbounded memory. The largest picture takes 64 MiB of pixels.
constexpr int maxBitmapSide = 4096;
constexpr std::size_t maxBitmapFileBytes = 64 * 1024 * 1024;

// Decodes a whole BMP file held in memory (size bytes at data). Throws
// InvalidBitmapError for anything that is not a complete, valid bitmap within
// the bounds above; then nothing larger than a colour table has been
// allocated. Never reads outside the given bytes.
Bitmap decodeBmp(const std::uint8_t* data, std::size_t size);

} // namespace toolkit
