// SPDX-License-Identifier: MIT
#include "bmp.h"

#include "errors.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

// All sizes and positions are kept in 64 bits. Every header field is at most
// 32 bits wide, so no sum or product of two of them can wrap around.
using u64 = std::uint64_t;
using i64 = std::int64_t;

constexpr u64 fileHeaderBytes = 14;
constexpr u64 coreHeaderBytes = 12; // the OS/2 header: 16-bit sides, 3-byte colours

constexpr std::uint32_t compressionNone = 0;
constexpr std::uint32_t compressionRle8 = 1;
constexpr std::uint32_t compressionRle4 = 2;
constexpr std::uint32_t compressionBitFields = 3;
constexpr std::uint32_t compressionAlphaBitFields = 6;

[[noreturn]] void refuse() {
    throw InvalidBitmapError();
}

// The file's bytes. Every read checks the end of the file first, so a value
// the file does not hold is never read; running off the end refuses the file.
class Bytes {
public:
    Bytes(const std::uint8_t* data, u64 size) : data_(data), size_(size) {}

    u64 size() const { return size_; }

    bool holds(u64 at, u64 count) const { return at <= size_ && count <= size_ - at; }

    const std::uint8_t* at(u64 at, u64 count) const {
        if (!holds(at, count))
            refuse();
        return data_ + at;
    }

    std::uint8_t u8(u64 at) const { return *this->at(at, 1); }

    std::uint16_t u16(u64 at) const {
        const std::uint8_t* p = this->at(at, 2);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }

    std::uint32_t u32(u64 at) const { return le32(this->at(at, 4)); }

    static std::uint32_t le32(const std::uint8_t* p) {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }

private:
    const std::uint8_t* data_;
    u64 size_;
};

constexpr std::uint32_t opaque = 0xff000000u;

std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return opaque | red << 16 | green << 8 | blue;
}

// One colour channel of a 16- or 32-bit pixel, from its bit mask.
class Channel {
public:
    Channel() = default;
    explicit Channel(std::uint32_t mask) {
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift_;
        }
        max_ = mask;
    }

    // The channel scaled to 0..255, rounded to the nearest value, so that the
    // largest value of a channel of any width is 255 (a 5-bit 31 gives 255).
    std::uint32_t operator()(std::uint32_t pixel) const {
        const u64 value = (pixel >> shift_) & max_;
        return static_cast<std::uint32_t>((2 * 255 * value + max_) / (2 * u64(max_)));
    }

private:
    unsigned shift_ = 0;
    std::uint32_t max_ = 0;
};

bool isContiguous(std::uint32_t mask) {
    while (mask != 0 && (mask & 1) == 0)
        mask >>= 1;
    return (mask & (u64(mask) + 1)) == 0;
}

// Checks the masks of a bit-field bitmap: each colour mask is one run of set
// bits within the pixel, and no two masks share a bit. The alpha mask is not
// used (the picture is opaque) but, when given, must fit alongside them.
void checkMasks(const std::array<std::uint32_t, 4>& masks, unsigned bitCount) {
    const u64 pixelBits = (u64(1) << bitCount) - 1;
    std::uint32_t taken = 0;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const std::uint32_t mask = masks[i];
        const bool isAlpha = i == 3;
        if (mask == 0 && isAlpha)
            continue;
        if (mask == 0 || !isContiguous(mask) || (mask & ~pixelBits) != 0 || (mask & taken) != 0)
            refuse();
        taken |= mask;
    }
}

// What the headers say, checked.
struct Layout {
    i64 width = 0;
    i64 rows = 0;
    bool topDown = false;
    unsigned bitCount = 0;
    std::uint32_t compression = compressionNone;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha
    std::vector<std::uint32_t> colours;   // the colour table of a paletted bitmap
    u64 pixelsAt = 0;
};

Layout readHeaders(const Bytes& file) {
    if (file.u8(0) != 'B' || file.u8(1) != 'M')
        refuse();
    Layout layout;
    layout.pixelsAt = file.u32(10);
    // The file size field at offset 2 is not used: the file is what we were
    // given, and every part of it is checked against its real end.
    const u64 headerBytes = file.u32(14);
    const bool isCore = headerBytes == coreHeaderBytes;
    if (!isCore && headerBytes != 40 && headerBytes != 52 && headerBytes != 56 &&
        headerBytes != 108 && headerBytes != 124)
        refuse();
    if (!file.holds(fileHeaderBytes, headerBytes))
        refuse();

    unsigned planes = 0;
    u64 colourCount = 0;
    if (isCore) {
        layout.width = file.u16(18);
        layout.rows = file.u16(20);
        planes = file.u16(22);
        layout.bitCount = file.u16(24);
        if (layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8 &&
            layout.bitCount != 24)
            refuse();
        // This header has no colour count: a paletted bitmap has a full table.
        colourCount = layout.bitCount <= 8 ? u64(1) << layout.bitCount : 0;
    } else {
        layout.width = static_cast<std::int32_t>(file.u32(18));
        const i64 height = static_cast<std::int32_t>(file.u32(22));
        layout.topDown = height < 0;
        layout.rows = height < 0 ? -height : height;
        planes = file.u16(26);
        layout.bitCount = file.u16(28);
        layout.compression = file.u32(30);
        colourCount = file.u32(46);
    }
    if (planes != 1 || layout.width < 1 || layout.width > maxBitmapSide || layout.rows < 1 ||
        layout.rows > maxBitmapSide)
        refuse();

    const unsigned bits = layout.bitCount;
    const bool paletted = bits <= 8;
    switch (layout.compression) {
    case compressionNone:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            refuse();
        break;
    case compressionRle8:
    case compressionRle4:
        // Run-length codes always climb from the bottom row, so a top-down
        // run-length bitmap is not valid.
        if (bits != (layout.compression == compressionRle8 ? 8u : 4u) || layout.topDown)
            refuse();
        break;
    case compressionBitFields:
    case compressionAlphaBitFields:
        if (bits != 16 && bits != 32)
            refuse();
        break;
    default: // JPEG or PNG inside, or unknown
        refuse();
    }

    // The masks of a bit-field bitmap follow a 40-byte header; the longer
    // headers hold them (the 52-byte one without the alpha mask).
    u64 tableAt = fileHeaderBytes + headerBytes;
    const bool hasMasks = layout.compression == compressionBitFields ||
                          layout.compression == compressionAlphaBitFields;
    if (hasMasks) {
        const u64 maskCount = layout.compression == compressionAlphaBitFields ? 4 : 3;
        const u64 masksAt = fileHeaderBytes + 40;
        const u64 inFile = headerBytes == 40 ? maskCount : headerBytes == 52 ? 3 : 4;
        for (u64 i = 0; i < inFile; ++i)
            layout.masks[i] = file.u32(masksAt + 4 * i);
        if (headerBytes == 40)
            tableAt += 4 * maskCount;
        checkMasks(layout.masks, bits);
    } else if (bits == 16) {
        // Without bit-field compression the fixed layouts apply, whatever
        // masks a longer header holds.
        layout.masks = {0x7c00, 0x03e0, 0x001f, 0}; // 5-5-5, top bit unused
    } else if (bits == 32) {
        layout.masks = {0xff0000, 0x00ff00, 0x0000ff, 0}; // top byte unused
    }

    // A colour count of 0 means the full table of a paletted bitmap. A
    // paletted bitmap cannot have more colours than its pixels can name.
    // Bitmaps of 16 bits and more may carry a table of the given count that
    // the pixels do not use; it is skipped but must still be there.
    if (paletted && colourCount == 0)
        colourCount = u64(1) << bits;
    if (paletted && colourCount > u64(1) << bits)
        refuse();
    const u64 entryBytes = isCore ? 3 : 4;
    const u64 headersEnd = tableAt + colourCount * entryBytes;

    // The pixels come after all of the headers, masks and colour table; an
    // offset of 0 or one into them is not a bitmap any program wrote whole.
    if (layout.pixelsAt == 0 || layout.pixelsAt < headersEnd || layout.pixelsAt > file.size())
        refuse();

    if (paletted) {
        const std::uint8_t* table = file.at(tableAt, colourCount * entryBytes);
        layout.colours.reserve(colourCount);
        for (u64 i = 0; i < colourCount; ++i) {
            const std::uint8_t* entry = table + i * entryBytes; // blue, green, red
            layout.colours.push_back(rgb(entry[2], entry[1], entry[0]));
        }
    }
    return layout;
}

bool isRunLength(const Layout& layout) {
    return layout.compression == compressionRle8 || layout.compression == compressionRle4;
}

// The bytes of one row of an uncompressed bitmap: rows end on 4-byte bounds.
u64 rowBytes(const Layout& layout) {
    return (static_cast<u64>(layout.width) * layout.bitCount + 31) / 32 * 4;
}

// The colour index of pixel x in a row of a paletted bitmap of 1, 4 or 8 bits
// a pixel; the leftmost pixel is in the high bits of its byte.
unsigned colourIndex(const std::uint8_t* row, u64 x, unsigned bits) {
    const u64 bitAt = x * bits;
    const unsigned shift = 8 - bits - static_cast<unsigned>(bitAt % 8);
    return (row[bitAt / 8] >> shift) & ((1u << bits) - 1);
}

// Checks that every pixel of an uncompressed paletted bitmap names a colour
// of its table, without decoding the picture; refuses the file otherwise.
// Pixels of more bits hold colours, not indices, and need no check.
void checkColourIndices(const Bytes& file, const Layout& layout) {
    const unsigned bits = layout.bitCount;
    if (bits > 8)
        return;
    const u64 width = static_cast<u64>(layout.width);
    const u64 rows = static_cast<u64>(layout.rows);
    const u64 stride = rowBytes(layout);
    const std::uint8_t* data = file.at(layout.pixelsAt, stride * rows);
    for (u64 r = 0; r < rows; ++r) {
        const std::uint8_t* row = data + r * stride;
        for (u64 x = 0; x < width; ++x)
            if (colourIndex(row, x, bits) >= layout.colours.size())
                refuse();
    }
}

// One row of 24-bit pixels (blue, green, red) as colours. Four pixels are
// twelve bytes: three 32-bit words make four colours.
void decodeRow24(const std::uint8_t* row, std::uint32_t* line, u64 width) {
    u64 x = 0;
    for (; x + 4 <= width; x += 4, row += 12) {
        const std::uint32_t w[3] = {Bytes::le32(row), Bytes::le32(row + 4), Bytes::le32(row + 8)};
        line[x] = opaque | (w[0] & 0xffffff);
        line[x + 1] = opaque | w[0] >> 24 | (w[1] & 0xffff) << 8;
        line[x + 2] = opaque | w[1] >> 16 | (w[2] & 0xff) << 16;
        line[x + 3] = opaque | w[2] >> 8;
    }
    for (; x < width; ++x, row += 3)
        line[x] = rgb(row[2], row[1], row[0]);
}

// Decodes the rows of an uncompressed bitmap into out, a row of the picture
// every stride colours, each row by a loop made for its pixel format.
// Paletted pixels name a colour of the table: checkColourIndices() has seen
// to that when the table is short, and a full table has a colour for every
// index.
void decodeRows(const Bytes& file, const Layout& layout, std::uint32_t* out, u64 stride) {
    const u64 width = static_cast<u64>(layout.width);
    const u64 rows = static_cast<u64>(layout.rows);
    const u64 rowSize = rowBytes(layout);
    const std::uint8_t* data = file.at(layout.pixelsAt, rowSize * rows);
    const unsigned bits = layout.bitCount;
    const Channel red(layout.masks[0]);
    const Channel green(layout.masks[1]);
    const Channel blue(layout.masks[2]);
    const std::uint32_t* colours = layout.colours.data();

    for (u64 r = 0; r < rows; ++r) {
        const std::uint8_t* row = data + r * rowSize;
        const u64 y = layout.topDown ? r : rows - 1 - r;
        std::uint32_t* line = out + y * stride;
        switch (bits) {
        case 1:
        case 4:
        case 8:
            for (u64 x = 0; x < width; ++x)
                line[x] = colours[colourIndex(row, x, bits)];
            break;
        case 16:
            for (u64 x = 0; x < width; ++x) {
                const std::uint32_t value = row[2 * x] | std::uint32_t(row[2 * x + 1]) << 8;
                line[x] = rgb(red(value), green(value), blue(value));
            }
            break;
        case 24:
            decodeRow24(row, line, width);
            break;
        default:
            for (u64 x = 0; x < width; ++x) {
                const std::uint32_t value = Bytes::le32(row + 4 * x);
                line[x] = rgb(red(value), green(value), blue(value));
            }
            break;
        }
    }
}

// Follows the codes of a run-length coded bitmap. With out null it only
// checks them; otherwise it writes the coded pixels into out, a row every
// stride colours, which holds colour table entry 0 already: the pixels the codes skip (an early end
// of line or of the bitmap, a delta jump) keep it, as in most viewers. Codes that would go past a
// row or the picture refuse the file, as does a code stream that runs off the end of the file
// before its end-of-bitmap code.
void followRuns(const Bytes& file, const Layout& layout, std::uint32_t* out, u64 stride = 0) {
    const bool isRle4 = layout.compression == compressionRle4;
    const i64 width = layout.width;
    const i64 rows = layout.rows;
    const std::vector<std::uint32_t>& colours = layout.colours;
    i64 x = 0;
    i64 y = 0; // counted from the bottom row up
    u64 at = layout.pixelsAt;

    // Checks that count pixels fit from the current place on, in its row.
    const auto checkRoom = [&](i64 count) {
        if (y >= rows || x + count > width)
            refuse();
    };
    const auto put = [&](unsigned index) {
        if (index >= colours.size())
            refuse();
        if (out != nullptr)
            out[static_cast<u64>(rows - 1 - y) * stride + static_cast<u64>(x)] = colours[index];
        ++x;
    };

    for (;;) {
        const unsigned first = file.u8(at);
        const unsigned second = file.u8(at + 1);
        at += 2;
        if (first > 0) { // a run of first pixels of one index, or of two alternating
            checkRoom(first);
            for (unsigned i = 0; i < first; ++i)
                put(!isRle4 ? second : i % 2 == 0 ? second >> 4 : second & 0xf);
        } else if (second == 0) { // end of line
            if (y >= rows)
                refuse();
            x = 0;
            ++y;
        } else if (second == 1) { // end of bitmap
            return;
        } else if (second == 2) { // delta: move right and up
            const i64 right = file.u8(at);
            const i64 up = file.u8(at + 1);
            at += 2;
            if (x + right > width || y + up >= rows)
                refuse();
            x += right;
            y += up;
        } else { // an absolute run of second pixels, padded to a 2-byte bound
            checkRoom(second);
            const u64 bytes = isRle4 ? (second + 1) / 2 : second;
            const std::uint8_t* run = file.at(at, bytes);
            for (unsigned i = 0; i < second; ++i)
                put(!isRle4 ? run[i] : i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 0xf);
            at += bytes + bytes % 2;
        }
    }
}

// Checks a whole file as decodeBmp() would, allocating nothing but the
// colour table, and returns what its headers say.
Layout checkedLayout(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size > maxBitmapFileBytes)
        refuse();
    const Bytes file(data, size);
    Layout layout = readHeaders(file);
    if (isRunLength(layout)) {
        // A small file can code a large picture, so the codes are checked
        // through before the pixels are allocated.
        followRuns(file, layout, nullptr);
    } else {
        // The whole of every row, padding included, must be in the file.
        if (!file.holds(layout.pixelsAt, rowBytes(layout) * static_cast<u64>(layout.rows)))
            refuse();
        // Pixels that name no colour refuse the file; only a table shorter
        // than the pixels can name leaves room for them.
        if (layout.bitCount <= 8 && layout.colours.size() < std::size_t(1) << layout.bitCount)
            checkColourIndices(file, layout);
    }
    return layout;
}

} // namespace

BitmapSize checkBmp(const std::uint8_t* data, std::size_t size) {
    const Layout layout = checkedLayout(data, size);
    return {static_cast<int>(layout.width), static_cast<int>(layout.rows)};
}

void decodeBmpInto(const std::uint8_t* data, std::size_t size, std::uint32_t* out,
                   std::size_t stride) {
    const Layout layout = checkedLayout(data, size);
    const Bytes file(data, size);
    if (!isRunLength(layout)) {
        decodeRows(file, layout, out, stride);
        return;
    }
    // The pixels the codes skip keep colour table entry 0.
    const u64 width = static_cast<u64>(layout.width);
    for (u64 y = 0; y < static_cast<u64>(layout.rows); ++y)
        std::fill_n(out + y * stride, width, layout.colours[0]);
    followRuns(file, layout, out, stride);
}

Bitmap decodeBmp(const std::uint8_t* data, std::size_t size) {
    const BitmapSize picture = checkBmp(data, size);
    // At most maxBitmapSide² pixels: 64 MiB, allocated only for a file that
    // has passed every check.
    Bitmap bitmap;
    bitmap.width = picture.width;
    bitmap.height = picture.height;
    bitmap.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    decodeBmpInto(data, size, bitmap.pixels.data(), static_cast<std::size_t>(picture.width));
    return bitmap;
}

} // namespace toolkit
