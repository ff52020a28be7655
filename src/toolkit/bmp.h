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

struct BitmapSize {
    int width = 0;
    int height = 0;
};

// Checks a whole BMP file held in memory (size bytes at data) and returns the
// size of its picture. Throws InvalidBitmapError for anything that is not a
// complete, valid bitmap within the bounds above. Allocates nothing larger
// than a colour table and never reads outside the given bytes.
BitmapSize checkBmp(const std::uint8_t* data, std::size_t size);

// Decodes a file that checkBmp() takes into out: its rows from the top, one
// every stride colours, each of the picture's width. Throws as checkBmp()
// does for any other file.
void decodeBmpInto(const std::uint8_t* data, std::size_t size, std::uint32_t* out,
                   std::size_t stride);

// Decodes a whole file into a picture of its own; throws as checkBmp() does,
// before anything larger than a colour table is allocated.
Bitmap decodeBmp(const std::uint8_t* data, std::size_t size);

} // namespace toolkit
