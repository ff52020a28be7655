// SPDX-License-Identifier: MIT
#include "bmp.h"
#include "errors.h"
#include "picture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <tuple>
#include <vector>

// Every allocation of the test program goes through here, so that a test can
// see the largest block asked for while the last file was decoded.
namespace {
// A high-water mark in bytes, not a running total: it holds the largest single request since
// decode() last set it to 0. It is atomic because any thread may allocate, and its constant
// initialisation makes it usable by allocations that run before main.
std::atomic<std::size_t> largestAllocation{0};
}

void* operator new(std::size_t bytes) {
    // Raises the mark to bytes without losing a larger value from another thread. A failed
    // exchange reloads seen, so with bytes 200 and another thread storing 300 meanwhile, seen
    // becomes 300 and the loop ends. A spurious failure of the weak exchange merely goes round
    // again.
    std::size_t seen = largestAllocation.load();
    while (bytes > seen && !largestAllocation.compare_exchange_weak(seen, bytes)) {
    }
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a real pointer even for zero bytes; hence the 1.
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
        return block;
    throw std::bad_alloc();
}
// Blocks come from malloc in the operator new above, so they must go back through free. The
// library's default array forms call these single-object ones, so new[] and delete[] stay paired
// too.
void operator delete(void* block) noexcept {
    std::free(block);
}
// The sized form, which the compiler may call when it knows the size; free needs no size, so the
// argument is dropped.
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// At 1 or 4 bits a row takes 4 bytes, at 8 bits 8, at 16 bits 12, at 24 bits 16 and at 32 bits 20.
// Of these depths only 32 leaves nothing to pad.
constexpr int pictureWidth = 5; // odd, so that rows need padding
constexpr int pictureHeight = 3;
// The 15 pixels that every fixture's expected list must hold; the hand-written index lists of the
// run-length fixtures have to match it.
constexpr int pictureSize = pictureWidth * pictureHeight;

// Values of the header's compression field. 0, written as a plain number in this file, means
// uncompressed rows in the standard layout for their depth. Code 3 comes with red, green and blue
// masks, code 6 with an alpha mask as well.
constexpr quint32 compressionRle8 = 1;
constexpr quint32 compressionRle4 = 2;
constexpr quint32 compressionBitFields = 3;
constexpr quint32 compressionAlphaBitFields = 6;

// Appends the low byte first, as BMP stores numbers. Bits above the lowest 16 are dropped, so a
// negative side cast to quint32 comes out as its 16-bit two's complement.
void put16(QByteArray& bytes, quint32 value) {
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8 & 0xff));
}

// The low half goes first, which makes the four bytes little-endian: 2835 (0x0b13) becomes 13 0b
// 00 00.
void put32(QByteArray& bytes, quint32 value) {
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// Overwrites four bytes of a finished file and nothing else, so sizes and offsets elsewhere keep
// their old values. The array is taken by value, which leaves the caller's file intact for the
// next case. The positions at to at + 3 must lie inside the file.
QByteArray withU32(QByteArray bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i) & 0xff);
    return bytes;
}

// The two-byte counterpart of withU32, for the planes and bit count fields, the \"BM\" mark and
// the 16-bit sides of a 12-byte header.
QByteArray withU16(QByteArray bytes, int at, quint32 value) {
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8 & 0xff);
    return bytes;
}

// Field positions in a file with a 40-byte or longer header.
constexpr int offsetAt = 10;
// The file header takes 14 bytes and the header's own size 4 more, so the width stands at 18. A
// 12-byte header has 16-bit sides at 18 and 20 instead, so these constants do not fit it beyond
// widthAt.
constexpr int widthAt = 18;
constexpr int heightAt = 22;
constexpr int planesAt = 26;
constexpr int bitCountAt = 28;
constexpr int compressionAt = 30;
constexpr int coloursUsedAt = 46;
// 14 + 40: the masks stand here both when they follow a 40-byte header and when they are the first
// fields that a longer header adds.
constexpr int masksAt = 54;

// Writes a BMP file field by field, so that a test can write any file,
// broken ones included.
struct BmpFile {
    // Chooses the layout in bytes(): 12 gives 16-bit sides and three-byte colour entries, 40 puts
    // the masks after the header, and 52 or more puts them inside it.
    quint32 headerSize = 40;
    // The sides are 64-bit so that a test can hold the extremes of the file's signed 32-bit fields
    // and take their absolute value without overflow; bytes() cuts them to the field's width.
    qint64 width = pictureWidth;
    qint64 height = pictureHeight; // negative: the top row comes first
    quint32 planes = 1;
    quint32 bitCount = 24;
    quint32 compression = 0;
    // Written as it stands, whatever the length of colours, so the two can be made to disagree. 0
    // stands for the full table of the bit depth, such as 256 entries at 8 bits. A 12-byte header
    // has no such field.
    quint32 coloursUsed = 0;
    QList<quint32> colours; // the colour table, 0xRRGGBB
    QList<quint32> masks;   // red, green, blue (and alpha)
    QByteArray pixelData;
    qint64 offset = -1; // -1: the pixels follow the colour table

    // Where the pixels start when offset is -1.
    qint64 headersEnd() const {
        // Only a 40-byte header has its masks counted here, since longer ones include them in
        // headerSize. A full 8-bit table ends at 14 + 40 + 256 * 4 = 1078, and with a 12-byte
        // header at 14 + 12 + 256 * 3 = 794. This sum must follow the layout that bytes() writes.
        const qint64 maskBytes = headerSize == 40 ? 4 * masks.size() : 0;
        return 14 + headerSize + maskBytes + colours.size() * (headerSize == 12 ? 3 : 4);
    }

    // Builds everything between the file header and the pixels first, because the file header
    // states the total size and the pixel offset, which depend on it. Field values are not checked
    // against each other, so a contradictory file is written as asked.
    QByteArray bytes() const {
        QByteArray info;
        put32(info, headerSize);
        // This short header ends after the bit count: compression and coloursUsed are not written,
        // so setting them has no effect on such a file.
        if (headerSize == 12) {
            put16(info, quint32(width));
            put16(info, quint32(height));
            put16(info, planes);
            put16(info, bitCount);
        } else {
            put32(info, quint32(width));
            put32(info, quint32(height));
            put16(info, planes);
            put16(info, bitCount);
            put32(info, compression);
            put32(info, quint32(pixelData.size()));
            put32(info, 2835); // 72 dots per inch
            put32(info, 2835);
            put32(info, coloursUsed);
            put32(info, 0);
            // A mask field is written only if the header is long enough to contain it: none at 40
            // or 41, three at 52, four from 56 on. Masks that were not given are written as 0.
            for (int i = 0; i < 4 && headerSize >= 44u + 4 * i; ++i)
                put32(info, i < masks.size() ? masks[i] : 0);
            // These 4 + 48 bytes take the 56 written so far to exactly 108.
            if (headerSize >= 108) {
                put32(info, 0x73524742); // sRGB
                info.append(48, '\0');   // end points and gammas, unused for sRGB
            }
            // Four more fields of 4 bytes bring 108 up to 124.
            if (headerSize >= 124) {
                put32(info, 4); // rendering intent
                put32(info, 0); // no colour profile
                put32(info, 0);
                put32(info, 0);
            }
            // Fills odd header sizes up to the length they claim: 41 gets one zero byte and 64
            // gets eight. The sizes 40, 52, 56, 108 and 124 are already complete here, so nothing
            // is added to them.
            info.append(qMax<qint64>(0, headerSize - info.size()), '\0');
            if (headerSize == 40)
                for (quint32 mask : masks)
                    put32(info, mask);
        }
        // Entries are stored blue, green, red, then a zero byte that the 12-byte header's table
        // does not have. headersEnd() counts the same 3 or 4 bytes.
        for (quint32 colour : colours) {
            info.append(char(colour & 0xff));
            info.append(char(colour >> 8 & 0xff));
            info.append(char(colour >> 16 & 0xff));
            if (headerSize != 12)
                info.append('\0');
        }
        // A given offset beyond the headers is honoured by filling the gap with zeros: offset 64
        // after a 40-byte header without a table gives 64 - 14 - 40 = 10 bytes. An offset that
        // points into the headers adds nothing and moves nothing; only the field says so.
        const qint64 pixelsAt = offset < 0 ? headersEnd() : offset;
        const qint64 gap = qMax<qint64>(0, pixelsAt - 14 - info.size());
        QByteArray file("BM");
        // With the two letters before them, these three fields make up the 14 bytes that
        // headersEnd() and the gap count on.
        put32(file, quint32(14 + info.size() + gap + pixelData.size()));
        put32(file, 0);
        put32(file, quint32(pixelsAt));
        return file + info + QByteArray(gap, '\0') + pixelData;
    }
};

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, 16 bytes.
qint64 rowBytes(qint64 width, quint32 bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

// Stores pixel values (top row first) as the rows of a file: bottom row first
// unless topDown, each row padded to 4 bytes with set bits, so that a reader
// that takes the padding for pixels shows it.
QByteArray packRows(const QList<quint32>& values, int width, int height, quint32 bitCount,
                    bool topDown) {
    const qint64 stride = rowBytes(width, bitCount);
    QByteArray rows;
    for (int r = 0; r < height; ++r) {
        // r counts rows as they lie in the file, y as they lie in the picture. With three rows and
        // topDown false, the first stored row is y = 2.
        const int y = topDown ? r : height - 1 - r;
        QByteArray row(stride, char(0xff));
        for (int x = 0; x < width; ++x) {
            const quint32 value = values[y * width + x];
            if (bitCount <= 8) {
                // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 3 starts at
                // bit 12, which is byte 1 with shift 8 - 4 - 4 = 0, its low half.
                const int bitAt = x * int(bitCount);
                const int shift = 8 - int(bitCount) - bitAt % 8;
                const quint32 ones = (1u << bitCount) - 1;
                quint8 byte = quint8(row[bitAt / 8]);
                // The row starts out as all ones, so the pixel's bits have to be cleared before
                // the value is put in. The value must fit in bitCount bits, or it would spill into
                // its neighbour.
                byte = quint8((byte & ~(ones << shift)) | (value << shift));
                row[bitAt / 8] = char(byte);
            } else {
                // Low byte first, which turns a 24-bit 0xRRGGBB into blue, green, red.
                for (quint32 i = 0; i < bitCount / 8; ++i)
                    row[x * int(bitCount / 8) + int(i)] = char(value >> (8 * i) & 0xff);
            }
        }
        rows += row;
    }
    return rows;
}

// Decoded pixels are compared as whole 32-bit values, so an expected colour needs the full alpha
// byte that the decoder gives.
quint32 opaque(quint32 colour) {
    return 0xff000000u | colour;
}

// Distinct colours for the entries of a colour table (the multiplier is odd,
// so no two of the first 2^24 entries are alike). Entry 0 is not black, so a
// pixel left unset does not pass for it.
quint32 tableColour(int entry) {
    // Entry 0 is 0x102030 and entry 1 is 0x3b1d07 + 0x102030 = 0x4b3d37.
    return (quint32(entry) * 0x3b1d07u + 0x102030u) & 0xffffff;
}

// The count may exceed what a depth allows; the test of 257 colours relies on that.
QList<quint32> colourTable(int count) {
    QList<quint32> colours;
    for (int i = 0; i < count; ++i)
        colours << tableColour(i);
    return colours;
}

// A picture for a colour table of count entries: distinct indices that reach
// the table's ends where it is small.
int pictureIndex(int pixel, int count) {
    // Pixel 0 takes the last entry, and steps of 7 follow: 15, 6, 13, 4 for 16 colours, while 2
    // colours alternate 1, 0. As 7 shares no factor with 2, 15, 16, 20 or 256, no index returns
    // before the table is used up.
    return (pixel * 7 + count - 1) % count;
}

// One file that the decoder must load, and the picture it holds.
struct Fixture {
    QString name;
    BmpFile file;
    QList<quint32> expected; // 0xffRRGGBB, top row first
    int width = pictureWidth;
    int height = pictureHeight;
    // Set only where two readers cannot differ, because qtReadsTheFixturesAlike compares these
    // fixtures with Qt's reader. A channel of another width may be rounded differently, and pixels
    // that a run-length stream skips have no colour of their own.
    bool exact = false; // 8-bit colour channels and no skipped pixels: any reader agrees

    bool isRunLength() const {
        return file.compression == compressionRle8 || file.compression == compressionRle4;
    }
};

// Builds the stored indices and the expected colours from the same pictureIndex values, so the two
// cannot drift apart. A negative height announces rows stored top first, and packRows must get the
// same topDown, or the picture would be upside down.
Fixture paletted(const QString& name, quint32 headerSize, quint32 bitCount, int tableSize,
                 bool topDown = false) {
    Fixture fixture;
    fixture.name = name;
    fixture.exact = true;
    BmpFile& file = fixture.file;
    file.headerSize = headerSize;
    file.bitCount = bitCount;
    file.height = topDown ? -pictureHeight : pictureHeight;
    const int fullTable = 1 << bitCount;
    // A full table is announced with 0, so the decoder has to work out the count from the depth.
    // Only a shorter table has its length written, which a 12-byte header has no field for;
    // fixtures with that header therefore use full tables.
    file.coloursUsed = tableSize == fullTable ? 0 : quint32(tableSize);
    file.colours = colourTable(tableSize);
    QList<quint32> indices;
    for (int p = 0; p < pictureSize; ++p) {
        indices << quint32(pictureIndex(p, tableSize));
        fixture.expected << opaque(tableColour(pictureIndex(p, tableSize)));
    }
    file.pixelData = packRows(indices, pictureWidth, pictureHeight, bitCount, topDown);
    return fixture;
}

// Pixel 0 is 0x0a0b0c and pixel 1 is 0x593623: the three bytes differ, so a reader that swaps
// channels does not pass.
quint32 trueColour(int pixel) {
    return (quint32(pixel) * 0x4f2b17u + 0x0a0b0cu) & 0xffffff;
}

// Compression stays 0 and no masks are given, so headers of 52 bytes and more carry mask fields
// that are all zero. The decoder has to ignore them here and not refuse the file for them.
Fixture truecolour(const QString& name, quint32 headerSize, bool topDown = false) {
    Fixture fixture;
    fixture.name = name;
    fixture.exact = true;
    BmpFile& file = fixture.file;
    file.headerSize = headerSize;
    file.bitCount = 24;
    file.height = topDown ? -pictureHeight : pictureHeight;
    QList<quint32> values;
    for (int p = 0; p < pictureSize; ++p) {
        values << trueColour(p);
        fixture.expected << opaque(trueColour(p));
    }
    file.pixelData = packRows(values, pictureWidth, pictureHeight, 24, topDown);
    return fixture;
}

// Where a channel sits in a 16- or 32-bit pixel.
struct Field {
    int shift = 0;
    int bits = 0;
    // For example, shift 11 with 5 bits gives 0x1f << 11 = 0xf800. An absent channel, with 0 bits,
    // has an empty mask. bits must stay below 32, since a shift by the full width is undefined.
    quint32 mask() const { return bits == 0 ? 0 : ((1u << bits) - 1) << shift; }
};

// The value of channel c of a pixel, for a channel of the given bits: the
// first pixel is at full strength, the second black.
quint32 channelValue(int pixel, int channel, int bits) {
    // The two ends of the range come first because any correct scaling must turn them into 255 and
    // 0. For later pixels the channel number shifts the value: pixel 2 of a 5-6-5 picture has 11,
    // 22 and 33 % 32 = 1.
    const quint32 max = (1u << bits) - 1;
    if (pixel == 0)
        return max;
    if (pixel == 1)
        return 0;
    return quint32(pixel * 5 + channel * 11 + 1) % (max + 1);
}

// The 8-bit channel that a reader shows for value out of a bits-wide channel:
// scaled to 0..255 and rounded.
quint32 scaledTo8(quint32 value, int bits) {
    // A 5-bit 11 gives 11 * 255 / 31 = 90.5, rounded from 90.48 to 90, and an 8-bit value is
    // unchanged. A 10-bit 11 gives 2.74 and so 3, where merely dropping the two low bits would
    // give 2. bits must not be 0, which would divide by zero.
    return quint32(std::lround(value * 255.0 / double((1u << bits) - 1)));
}

// A 16- or 32-bit fixture. The masks are written for the bit-field
// compressions; every pixel bit outside the colour fields is set in every
// other pixel, so that a reader that does not mask shows it.
Fixture fields(const QString& name, quint32 headerSize, quint32 bitCount, quint32 compression,
               Field red, Field green, Field blue, Field alpha = {}, bool topDown = false) {
    Fixture fixture;
    fixture.name = name;
    fixture.exact = red.bits == 8 && green.bits == 8 && blue.bits == 8;
    BmpFile& file = fixture.file;
    file.headerSize = headerSize;
    file.bitCount = bitCount;
    file.compression = compression;
    file.height = topDown ? -pictureHeight : pictureHeight;
    // With compression 0 the file says nothing about the channels, so the caller must pass the
    // standard layout: 5-5-5 at 16 bits, or 8-8-8 with blue lowest at 32.
    if (compression == compressionBitFields || compression == compressionAlphaBitFields) {
        file.masks = {red.mask(), green.mask(), blue.mask()};
        // The fourth mask is written only where the file has a place for it: with compression 6,
        // or in a header of at least 56 bytes. An alpha that was not given is written as a zero
        // mask.
        if (compression == compressionAlphaBitFields || headerSize >= 56)
            file.masks << alpha.mask();
    }
    // 32 bits need their own case, because shifting a 32-bit 1 by 32 is undefined.
    const quint32 pixelBits = bitCount == 32 ? 0xffffffffu : (1u << bitCount) - 1;
    // The alpha bits count as unused as well. Odd pixels therefore carry full alpha and even ones
    // zero, yet all are expected opaque: the decoder must ignore alpha. In 5-5-5 this is the
    // single bit 0x8000; in 5-6-5 nothing is left over.
    const quint32 unused = pixelBits & ~(red.mask() | green.mask() | blue.mask());
    QList<quint32> values;
    for (int p = 0; p < pictureSize; ++p) {
        const quint32 r = channelValue(p, 0, red.bits);
        const quint32 g = channelValue(p, 1, green.bits);
        const quint32 b = channelValue(p, 2, blue.bits);
        values << (r << red.shift | g << green.shift | b << blue.shift | (p % 2 ? unused : 0));
        fixture.expected << opaque(scaledTo8(r, red.bits) << 16 | scaledTo8(g, green.bits) << 8 |
                                   scaledTo8(b, blue.bits));
    }
    file.pixelData = packRows(values, pictureWidth, pictureHeight, bitCount, topDown);
    return fixture;
}

// A 5×3 run-length fixture from its code stream and the colour indices it
// codes, top row first (skipped pixels are entry 0).
Fixture runLength(const QString& name, quint32 bitCount, int tableSize, const QByteArray& codes,
                  const QList<int>& indices) {
    // The expected picture comes from the separate index list and not from the codes, so a misread
    // code shows as a difference. exact stays false; a caller sets it when the codes cover every
    // pixel.
    Fixture fixture;
    fixture.name = name;
    BmpFile& file = fixture.file;
    file.bitCount = bitCount;
    file.compression = bitCount == 8 ? compressionRle8 : compressionRle4;
    file.coloursUsed = tableSize == 1 << bitCount ? 0 : quint32(tableSize);
    file.colours = colourTable(tableSize);
    file.pixelData = codes;
    for (int index : indices)
        fixture.expected << opaque(tableColour(index));
    return fixture;
}

// Builds the whole list anew on each call, so callers may change the copies they get. Names must
// be unique: they label the test rows, and fixtureNamed returns the first match.
QList<Fixture> validFixtures() {
    QList<Fixture> fixtures = {
        paletted("1-bit", 40, 1, 2),
        paletted("1-bit os/2", 12, 1, 2),
        paletted("1-bit top-down", 40, 1, 2, true),
        paletted("4-bit", 40, 4, 16),
        paletted("4-bit, 15 colours", 40, 4, 15), // the padding names colour 15
        paletted("4-bit os/2", 12, 4, 16),
        paletted("8-bit", 40, 8, 256),
        paletted("8-bit, 20 colours", 40, 8, 20),
        paletted("8-bit os/2", 12, 8, 256),
        paletted("8-bit top-down", 40, 8, 256, true),
        paletted("8-bit v5 header", 124, 8, 256),
        truecolour("24-bit", 40),
        truecolour("24-bit os/2", 12),
        truecolour("24-bit v2 header", 52),
        truecolour("24-bit v3 header", 56),
        truecolour("24-bit v4 header", 108),
        truecolour("24-bit v5 header", 124),
        truecolour("24-bit top-down", 40, true),
        fields("16-bit 5-5-5", 40, 16, 0, {10, 5}, {5, 5}, {0, 5}),
        fields("16-bit 5-5-5 top-down", 40, 16, 0, {10, 5}, {5, 5}, {0, 5}, {}, true),
        fields("16-bit 5-6-5 fields", 40, 16, compressionBitFields, {11, 5}, {5, 6}, {0, 5}),
        fields("16-bit 5-6-5 fields v2 header", 52, 16, compressionBitFields, {11, 5}, {5, 6},
               {0, 5}),
        fields("16-bit 5-6-5 fields v5 header", 124, 16, compressionBitFields, {11, 5}, {5, 6},
               {0, 5}),
        fields("16-bit 4-4-4 alpha fields", 40, 16, compressionAlphaBitFields, {8, 4}, {4, 4},
               {0, 4}, {12, 4}),
        fields("32-bit", 40, 32, 0, {16, 8}, {8, 8}, {0, 8}),
        fields("32-bit v4 header", 108, 32, 0, {16, 8}, {8, 8}, {0, 8}),
        fields("32-bit fields, blue high", 40, 32, compressionBitFields, {0, 8}, {8, 8}, {16, 8}),
        fields("32-bit fields v3 header", 56, 32, compressionBitFields, {16, 8}, {8, 8}, {0, 8},
               {24, 8}),
        fields("32-bit 10-10-10 fields v5 header", 124, 32, compressionBitFields, {20, 10},
               {10, 10}, {0, 10}, {30, 2}),
        fields("32-bit fields top-down", 40, 32, compressionBitFields, {16, 8}, {8, 8}, {0, 8}, {},
               true),
    };

    // The three entries move the pixels from 54 to 54 + 12 = 66, so the decoder must go by the
    // offset, not by where a 24-bit file's pixels usually start.
    Fixture withTable = truecolour("24-bit with an unused colour table", 40);
    withTable.file.coloursUsed = 3;
    withTable.file.colours = colourTable(3);
    fixtures << withTable;

    Fixture withGap = truecolour("24-bit with a gap before the pixels", 40);
    // headersEnd() does not look at offset, so the sum is 54 + 10 = 64, and bytes() fills the ten
    // bytes between with zeros.
    withGap.file.offset = withGap.file.headersEnd() + 10;
    fixtures << withGap;

    // Rows are coded bottom up; the index lists are top row first.
    fixtures << runLength("rle8 runs and absolute runs", 8, 8,
                          QByteArray::fromHex("0205 0003 010203 00 0000"  // 5 5 1 2 3, end of line
                                              "0005 0102030405 00 0000"   // 1 2 3 4 5, end of line
                                              "0004 06050403 0102 0001"), // 6 5 4 3 2, end
                          {6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 5, 5, 1, 2, 3});
    // These codes write all 15 pixels, so no reader has a choice about what to fill in.
    fixtures.last().exact = true;
    fixtures << runLength(
        "rle8 early ends of line", 8, 8,
        QByteArray::fromHex("0203 0000"                  // 3 3, end of line
                            "0104 0000"                  // 4, end of line
                            "0003 060507 00 0000 0001"), // 6 5 7, end of line, end
        {6, 5, 7, 0, 0, 4, 0, 0, 0, 0, 3, 3, 0, 0, 0});
    // After the single 2 the position is column 1 of the bottom row. The delta takes it to column
    // 3 of the middle row, where 6 6 fills the last two columns. The pixels jumped over, in both
    // rows, stay entry 0.
    fixtures << runLength("rle8 delta", 8, 8,
                          QByteArray::fromHex("0102 0002 0201" // 2, then 2 right and 1 up
                                              "0206 0000"      // 6 6, end of line
                                              "0503 0001"),    // 3 3 3 3 3, end
                          {3, 3, 3, 3, 3, 0, 0, 0, 6, 6, 2, 0, 0, 0, 0});
    // The end comes two pixels into the middle row; the rest of that row and the whole top row
    // must still be filled with entry 0.
    fixtures << runLength("rle8 early end of bitmap", 8, 8,
                          QByteArray::fromHex("0501 0000 0202 0001"),
                          {0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 1, 1, 1, 1, 1});
    fixtures << runLength("rle8 end of bitmap only", 8, 8, QByteArray::fromHex("0001"),
                          QList<int>(pictureSize, 0));
    // A 4-bit run alternates the two halves of its byte, so 0512 gives 1 2 1 2 1. Absolute runs
    // are padded to an even number of bytes: five indices take three bytes and one of padding,
    // while three take two and need none.
    fixtures << runLength("rle4 runs and absolute runs", 4, 16,
                          QByteArray::fromHex("0512 0000"             // 1 2 1 2 1, end of line
                                              "0005 345670 00 0000"   // 3 4 5 6 7, end of line
                                              "0003 89a0 02bc 0001"), // 8 9 10, 11 12, end
                          {8, 9, 10, 11, 12, 3, 4, 5, 6, 7, 1, 2, 1, 2, 1});
    fixtures.last().exact = true;
    fixtures << runLength("rle4 delta and early ends", 4, 16,
                          QByteArray::fromHex("03de 0002 0101"   // 13 14 13, 1 right and 1 up
                                              "01f0 0000"        // 15, end of line
                                              "0004 def1 0001"), // 13 14 15 1, end
                          {13, 14, 15, 1, 0, 0, 0, 0, 0, 15, 13, 14, 13, 0, 0});
    // The f halves lie beyond the table of 4 colours but are not drawn: 013f draws one pixel, and
    // the fourth half of 123f is filler. A decoder that checked every half byte would refuse this
    // valid file.
    fixtures << runLength("rle4 unused nibbles beyond the table", 4, 4,
                          QByteArray::fromHex("013f 0412 0000"   // 3, 1 2 1 2, end of line
                                              "0533 0000"        // 3 3 3 3 3, end of line
                                              "0003 123f 0001"), // 1 2 3, end
                          {1, 2, 3, 0, 0, 3, 3, 3, 3, 3, 3, 1, 2, 1, 2});
    return fixtures;
}

// Lookup for tests that start from one known file. An unknown name ends the program, since a
// misspelt name would otherwise leave a test without its base.
Fixture fixtureNamed(const QString& name) {
    for (const Fixture& fixture : validFixtures())
        if (fixture.name == name)
            return fixture;
    qFatal("no fixture %s", qPrintable(name));
}

// Decodes a copy of bytes in a block of exactly their size, so that the
// address sanitizer sees any read past the end.
toolkit::Bitmap decode(const QByteArray& bytes) {
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    // Must follow the copy above, or a large file's own copy would count as the decoder's
    // allocation and break the limits that the tests put on it.
    largestAllocation = 0;
    return toolkit::decodeBmp(exact.data(), exact.size());
}

// Whether the decoder refuses the file as an invalid bitmap; any other
// exception fails the test.
bool isRefused(const QByteArray& bytes) {
    try {
        decode(bytes);
    } catch (const toolkit::InvalidBitmapError& error) {
        // The message is compared as text, not by address. A different message gives false, just
        // as a successful decode does; other exceptions pass through to the test.
        return QByteArray(error.what()) == "Bitmap image is not valid";
    }
    return false;
}

// An empty text when the picture is the expected one, or its first difference.
QString difference(const toolkit::Bitmap& bitmap, int width, int height,
                   const QList<quint32>& expected) {
    // Size and pixel count are compared before any pixel, because the loop below indexes both
    // lists by the length of expected and works out positions from width: with width 5, i = 7 is
    // pixel (2, 1).
    if (bitmap.width != width || bitmap.height != height)
        return QString("size %1×%2, expected %3×%4")
            .arg(bitmap.width)
            .arg(bitmap.height)
            .arg(width)
            .arg(height);
    if (bitmap.pixels.size() != std::size_t(expected.size()))
        return QString("%1 pixels, expected %2").arg(bitmap.pixels.size()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i)
        if (bitmap.pixels[std::size_t(i)] != expected[i])
            return QString("pixel (%1, %2) is %3, expected %4")
                .arg(i % width)
                .arg(i / width)
                .arg(bitmap.pixels[std::size_t(i)], 8, 16, QChar('0'))
                .arg(expected[i], 8, 16, QChar('0'));
    return {};
}

// The same for the picture decoded from bytes, which must not be refused.
QString decodedDifference(const QByteArray& bytes, int width, int height,
                          const QList<quint32>& expected) {
    // Turns a refusal into text, so the calling test fails with a message in the same form as any
    // other difference.
    try {
        return difference(decode(bytes), width, height, expected);
    } catch (const toolkit::InvalidBitmapError&) {
        return "refused as not valid";
    }
}

// A 5×3 8-bit run-length file with a table of 8 colours (4 for 4-bit).
QByteArray runLengthFile(const QByteArray& codes, quint32 bitCount = 8) {
    // The small tables make 8 the first invalid index at 8 bits, and 4 at 4 bits. The index list
    // stays empty because only the file's bytes are wanted.
    return runLength("", bitCount, bitCount == 8 ? 8 : 4, codes, {}).file.bytes();
}

} // namespace

// Checks the bitmap decoder against files built by BmpFile, against Qt's own reader and through
// the picture class. Qt Test runs the private slots in order; a slot whose name ends in _data
// fills a table first, and its partner then runs once for each row, fetching the columns by name.
// Valid fixtures are the common stock: they are decoded whole, cut short, altered in one field and
// mutated at random. A refusal means InvalidBitmapError, and the tests of refused and oversized
// files also read largestAllocation right after decoding.
class TestBmp : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryKind_data();
    void decodesEveryKind();
    void qtReadsTheFixturesAlike_data();
    void qtReadsTheFixturesAlike();
    void cutShortIsRefused_data();
    void cutShortIsRefused();
    void invalidIsRefused_data();
    void invalidIsRefused();
    void sideLimits_data();
    void sideLimits();
    void fileSizeLimit();
    void noData();
    void corruptionsNeverCrash();
    void realPicturesMatchQt_data();
    void realPicturesMatchQt();
    void truecolourRowsOfEveryWidth_data();
    void truecolourRowsOfEveryWidth();
    void decodesIntoRowsApart_data();
    void decodesIntoRowsApart();
    void pictureDecodesWhatItChecked();
};

// Column names and types must match the QFETCH lines of the tests that use them.
// decodesIntoRowsApart takes its rows from here too.
void TestBmp::decodesEveryKind_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<quint32>>("expected");
    for (const Fixture& fixture : validFixtures())
        QTest::newRow(qPrintable(fixture.name)) << fixture.file.bytes() << fixture.expected;
}

// The bytes as a picture file, loaded the way the games load their pictures:
// the image, or a null image when the loader refuses the file as no valid
// bitmap.
QImage loadedAsPicture(const QByteArray& bytes) {
    // The directory and the file in it are deleted when this function returns, so the image is
    // fetched from the picture before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("knb0.bmp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // Flushes what QFile still buffers; without it the loader could find a shorter file at the
    // path.
    file.close();
    toolkit::Picture picture;
    try {
        picture.loadFromFile(path);
    } catch (const toolkit::InvalidBitmapError&) {
        // A picture that was refused must hold nothing. The check uses qFatal because QVERIFY only
        // works in functions that return void.
        if (!picture.isEmpty())
            qFatal("a refused picture is not empty");
        return QImage();
    }
    return picture.image();
}

void TestBmp::decodesEveryKind() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<quint32>, expected);
    const QString different = decodedDifference(bytes, pictureWidth, pictureHeight, expected);
    QVERIFY2(different.isEmpty(), qPrintable(different));

    // The games' picture loader hands the drawing code a plain 32-bit image
    // of exactly these pixels.
    const QImage image = loadedAsPicture(bytes);
    // This format keeps pixels as 0xffRRGGBB, so they compare directly with the expected values. A
    // failed QCOMPARE leaves the test, so the loop runs only once the size is known to be right.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(pictureWidth, pictureHeight));
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            QCOMPARE(image.pixel(x, y), expected[y * pictureWidth + x]);
}

// The fixtures are standard files: Qt's own reader sees the same pictures in
// those whose colours leave no room for rounding or filling choices (it does
// not read the 52- and 56-byte headers).
void TestBmp::qtReadsTheFixturesAlike_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<quint32>>("expected");
    for (const Fixture& fixture : validFixtures())
        if (fixture.exact && fixture.file.headerSize != 52 && fixture.file.headerSize != 56)
            QTest::newRow(qPrintable(fixture.name)) << fixture.file.bytes() << fixture.expected;
}

void TestBmp::qtReadsTheFixturesAlike() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<quint32>, expected);
    // If Qt cannot read the file, the null image stays null through the conversion, and the size
    // comparison fails.
    const QImage image = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(pictureWidth, pictureHeight));
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            QCOMPARE(image.pixel(x, y), expected[y * pictureWidth + x]);
}

void TestBmp::cutShortIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    for (const Fixture& fixture : validFixtures()) {
        const QByteArray bytes = fixture.file.bytes();
        const qint64 pixelBytes = fixture.file.pixelData.size();
        // For most uncompressed depths the single byte cut here is mere padding, as in a 24-bit
        // row with 15 bytes of pixels and 1 of padding. The file must be refused all the same: the
        // last row has to be complete. In a run-length file the cut splits the end marker.
        QList<QPair<QString, qint64>> cuts = {{"one byte", 1}, {"all pixels", pixelBytes}};
        if (fixture.isRunLength()) {
            // The fixtures' streams end in 0001, so two bytes less leaves every pixel code in
            // place and takes away just the end of bitmap.
            cuts << QPair<QString, qint64>("end of bitmap", 2)
                 << QPair<QString, qint64>("half the codes", (pixelBytes + 1) / 2);
        } else {
            // The last stored rows go missing; unless the file is top-down, those are the top rows
            // of the picture.
            cuts << QPair<QString, qint64>("one row",
                                           rowBytes(fixture.width, fixture.file.bitCount))
                 << QPair<QString, qint64>("two rows",
                                           2 * rowBytes(fixture.width, fixture.file.bitCount));
        }
        for (const auto& cut : cuts)
            QTest::addRow("%s, less %s", qPrintable(fixture.name), qPrintable(cut.first))
                << bytes.left(bytes.size() - cut.second);
    }
    // Files that end inside the headers or the colour table.
    const QByteArray eightBit = fixtureNamed("8-bit").file.bytes();
    // 100 of the 256 entries are left.
    QTest::newRow("8-bit, ends inside the colour table") << eightBit.left(14 + 40 + 4 * 100);
    // The file ends right after the bit count, before the compression field at 30.
    QTest::newRow("8-bit, ends inside the info header") << eightBit.left(30);
    // This cuts the pixel offset, at bytes 10 to 13, in half.
    QTest::newRow("8-bit, ends inside the file header") << eightBit.left(12);
    const QByteArray os2 = fixtureNamed("8-bit os/2").file.bytes();
    QTest::newRow("8-bit os/2, ends inside the colour table") << os2.left(14 + 12 + 3 * 200);
    // The width is still there, the height at 20 is not.
    QTest::newRow("8-bit os/2, ends inside the header") << os2.left(20);
    const QByteArray masked = fixtureNamed("16-bit 5-6-5 fields").file.bytes();
    // Six bytes hold the red mask and half of the green one.
    QTest::newRow("16-bit fields, ends inside the masks") << masked.left(14 + 40 + 6);
}

void TestBmp::cutShortIsRefused() {
    QFETCH(QByteArray, bytes);
    QVERIFY(isRefused(bytes));
    QVERIFY(loadedAsPicture(bytes).isNull());
}

void TestBmp::invalidIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The bases are valid files, and most rows below change one thing in them, so that the refusal
    // tests that one rule.
    const QByteArray truecolour = fixtureNamed("24-bit").file.bytes();
    const BmpFile eightBit = fixtureNamed("8-bit").file;
    const QByteArray masked = fixtureNamed("16-bit 5-6-5 fields").file.bytes();
    const BmpFile rle8 = fixtureNamed("rle8 runs and absolute runs").file;
    const BmpFile rle4 = fixtureNamed("rle4 runs and absolute runs").file;

    QTest::newRow("empty") << QByteArray();
    // withU16 stores the low byte first, so these values write the letters \"MB\" here and \"BA\"
    // in the next row.
    QTest::newRow("not BM") << withU16(truecolour, 0, 'B' << 8 | 'M');
    QTest::newRow("BA") << withU16(truecolour, 0, 'A' << 8 | 'B');

    // Header sizes that are none of the known ones.
    for (quint32 size : {0u, 16u, 41u, 64u, 0xffffffffu}) {
        // Sizes 41 and 64 are built in full, with a header really that long, so the size itself is
        // what is wrong. The others cannot be built that way and are written over the size field
        // of a valid file.
        BmpFile file = fixtureNamed("24-bit").file;
        file.headerSize = size;
        QTest::addRow("header size %u", size)
            << (size >= 40 && size < 1000 ? file.bytes() : withU32(truecolour, 14, size));
    }

    for (quint32 planes : {0u, 2u})
        QTest::addRow("%u planes", planes) << withU16(truecolour, planesAt, planes);
    for (quint32 bits : {0u, 2u, 3u, 7u, 12u, 48u, 64u})
        QTest::addRow("%u bits per pixel", bits) << withU16(truecolour, bitCountAt, bits);
    for (quint32 bits : {16u, 32u}) {
        BmpFile file = fixtureNamed("24-bit os/2").file;
        file.bitCount = bits;
        // The pixel data has the right length for the new depth, so the file is not refused for
        // being too short.
        file.pixelData = QByteArray(rowBytes(pictureWidth, bits) * pictureHeight, '\0');
        QTest::addRow("os/2 with %u bits per pixel", bits) << file.bytes();
    }
    for (quint32 compression : {4u, 5u, 7u, 11u, 0x80000000u})
        QTest::addRow("compression %u", compression)
            << withU32(truecolour, compressionAt, compression);
    // Masks are supplied and the pixel offset moves with them, so the file is consistent except
    // that bit fields do not go with 24 or 8 bits.
    for (const BmpFile& base : {fixtureNamed("24-bit").file, eightBit}) {
        BmpFile file = base;
        file.compression = compressionBitFields;
        file.masks = {0xff0000, 0x00ff00, 0x0000ff};
        QTest::addRow("bit fields with %u bits", file.bitCount) << file.bytes();
    }
    QTest::newRow("rle8 with 24 bits") << withU32(truecolour, compressionAt, compressionRle8);
    QTest::newRow("rle4 with 8 bits") << withU32(eightBit.bytes(), compressionAt, compressionRle4);
    QTest::newRow("rle8 with 4 bits") << withU16(rle8.bytes(), bitCountAt, 4);
    // The rle4 fixture announces its full table with 0, which would mean 256 entries once the
    // depth reads 8, far more than the file holds. Writing 16 leaves the clash of depth and
    // compression as the only fault.
    QTest::newRow("rle4 with 8 bits, full table")
        << withU16(withU32(rle4.bytes(), coloursUsedAt, 16), bitCountAt, 8);
    {
        // Run-length codes build the picture from the bottom row up, so a negative height is not
        // allowed with them.
        BmpFile file = rle8;
        file.height = -pictureHeight;
        QTest::newRow("rle8 top-down") << file.bytes();
        file = rle4;
        file.height = -pictureHeight;
        QTest::newRow("rle4 top-down") << file.bytes();
    }

    QTest::newRow("width 0") << withU32(truecolour, widthAt, 0);
    QTest::newRow("width -5") << withU32(truecolour, widthAt, quint32(-5));
    QTest::newRow("height 0") << withU32(truecolour, heightAt, 0);
    // A 12-byte header has 16-bit sides, at 18 and 20.
    QTest::newRow("os/2 width 0") << withU16(fixtureNamed("24-bit os/2").file.bytes(), 18, 0);
    QTest::newRow("os/2 height 0") << withU16(fixtureNamed("24-bit os/2").file.bytes(), 20, 0);

    // Masks.
    QTest::newRow("zero red mask") << withU32(masked, masksAt, 0);
    QTest::newRow("zero green mask") << withU32(masked, masksAt + 4, 0);
    QTest::newRow("zero blue mask") << withU32(masked, masksAt + 8, 0);
    // 0xffe0 covers green's bits 0x07e0 as well as red's own.
    QTest::newRow("overlapping masks") << withU32(masked, masksAt, 0xffe0);
    // 0x0015 is 10101 in binary: it stays inside blue's bits but is not one unbroken run.
    QTest::newRow("split mask") << withU32(masked, masksAt + 8, 0x0015);
    // 0x1f0000 is unbroken and overlaps nothing, but a 16-bit pixel has no such bits.
    QTest::newRow("mask past 16 bits") << withU32(masked, masksAt, 0x1f0000);
    {
        Fixture alpha = fixtureNamed("16-bit 4-4-4 alpha fields");
        // 0xf800 shares the bit 0x0800 with red's mask, 0x0f00.
        alpha.file.masks[3] = 0xf800;
        QTest::newRow("alpha mask overlapping red") << alpha.file.bytes();
    }

    // Pixel offsets.
    QTest::newRow("offset 0") << withU32(truecolour, offsetAt, 0);
    QTest::newRow("offset inside the file header") << withU32(truecolour, offsetAt, 10);
    QTest::newRow("offset inside the info header") << withU32(truecolour, offsetAt, 14 + 20);
    QTest::newRow("offset inside the masks") << withU32(masked, offsetAt, 14 + 40 + 4);
    // This is 1074, where the last table entry starts; the first valid offset is 1078.
    QTest::newRow("offset inside the colour table")
        << withU32(eightBit.bytes(), offsetAt, 14 + 40 + 4 * 255);
    // One byte beyond the file's length, the nearest offset that is outside in any case.
    QTest::newRow("offset past the end")
        << withU32(truecolour, offsetAt, quint32(truecolour.size() + 1));
    QTest::newRow("offset 2^32-1") << withU32(truecolour, offsetAt, 0xffffffffu);
    QTest::newRow("os/2 offset inside the colour table")
        << withU32(fixtureNamed("8-bit os/2").file.bytes(), offsetAt, 14 + 12 + 3 * 255);

    // Colour tables.
    QTest::newRow("1-bit, 3 colours")
        << withU32(fixtureNamed("1-bit").file.bytes(), coloursUsedAt, 3);
    QTest::newRow("4-bit, 17 colours")
        << withU32(fixtureNamed("4-bit").file.bytes(), coloursUsedAt, 17);
    {
        // A table of 257 real entries is written and the pixels follow it, so nothing but the
        // count is wrong.
        BmpFile file = eightBit;
        file.colours = colourTable(257);
        file.coloursUsed = 257;
        QTest::newRow("8-bit, 257 colours") << file.bytes();
    }
    // In 32-bit arithmetic 54 + 4 * (2^32 - 1) wraps round to 50, which would seem to end before
    // the pixels. The count must be limited first or the sum done in a wider type.
    QTest::newRow("8-bit, 2^32-1 colours") << withU32(eightBit.bytes(), coloursUsedAt, 0xffffffffu);
    QTest::newRow("24-bit, 2^32-1 colours") << withU32(truecolour, coloursUsedAt, 0xffffffffu);
    // Two entries would end at 54 + 8 = 62, but the pixels start at 54.
    QTest::newRow("24-bit, table past the offset") << withU32(truecolour, coloursUsedAt, 2);

    // Colour indices beyond the table.
    for (const auto& beyond : {std::make_tuple(1, 1, 1), std::make_tuple(4, 5, 5),
                               std::make_tuple(8, 20, 20), std::make_tuple(8, 20, 255)}) {
        const auto [bits, tableSize, index] = beyond;
        Fixture fixture = paletted("", 40, quint32(bits), tableSize);
        QList<quint32> indices(pictureSize, 0);
        // A single pixel, (2, 1), gets the bad index and the rest are entry 0. The cases take the
        // first index beyond the table, and for 20 colours also 255, the highest that 8 bits hold.
        indices[7] = quint32(index);
        fixture.file.pixelData =
            packRows(indices, pictureWidth, pictureHeight, quint32(bits), false);
        QTest::addRow("%d-bit, %d colours, index %d", bits, tableSize, index)
            << fixture.file.bytes();
    }
    QTest::newRow("rle8 run beyond the table") << runLengthFile(QByteArray::fromHex("0108 0001"));
    QTest::newRow("rle8 absolute run beyond the table")
        << runLengthFile(QByteArray::fromHex("0003010802 00 0001"));
    // Only the first half byte is drawn by a run of one, so the index 4 has to be caught there;
    // the next row puts it in the second half of a run of two.
    QTest::newRow("rle4 run, first beyond the table")
        << runLengthFile(QByteArray::fromHex("0140 0001"), 4);
    QTest::newRow("rle4 run, second beyond the table")
        << runLengthFile(QByteArray::fromHex("0214 0001"), 4);
    QTest::newRow("rle4 absolute run beyond the table")
        << runLengthFile(QByteArray::fromHex("00031250 0001"), 4);

    // Run-length codes that leave the picture, or never end it.
    QTest::newRow("rle8 run past the row") << runLengthFile(QByteArray::fromHex("0601 0001"));
    // Six pixels in a row of five.
    QTest::newRow("rle8 run after a full row without end of line")
        << runLengthFile(QByteArray::fromHex("0501 0101 0001"));
    // A full row does not move on by itself: without an end of line, the next run has no place in
    // it and must not flow into the row above.
    QTest::newRow("rle8 absolute run past the row")
        << runLengthFile(QByteArray::fromHex("0006010101010101 0001"));
    // One pixel and a step of 5 lead to column 6, beyond the row's end at 5.
    QTest::newRow("rle8 delta past the row")
        << runLengthFile(QByteArray::fromHex("0101 00020500 0001"));
    QTest::newRow("rle8 delta past the top") << runLengthFile(QByteArray::fromHex("00020003 0001"));
    // Three ends of line, one for each row, are valid, as a fixture above shows; the fourth has no
    // row left to end.
    QTest::newRow("rle8 end of line past the top")
        << runLengthFile(QByteArray::fromHex("0000 0000 0000 0000 0001"));
    QTest::newRow("rle8 run past the top")
        << runLengthFile(QByteArray::fromHex("0000 0000 0000 0101 0001"));
    // All three rows are complete, but the stream still has to close with 0001.
    QTest::newRow("rle8 no end of bitmap")
        << runLengthFile(QByteArray::fromHex("0501 0000 0502 0000 0503 0000"));
    QTest::newRow("rle8 ends inside an escape") << runLengthFile(QByteArray::fromHex("0501 00"));
    QTest::newRow("rle8 ends inside a delta") << runLengthFile(QByteArray::fromHex("000201"));
    QTest::newRow("rle8 ends inside an absolute run")
        << runLengthFile(QByteArray::fromHex("00050102"));
    // Three index bytes need a fourth as padding, and the data stops before it.
    QTest::newRow("rle8 ends before an absolute run's padding")
        << runLengthFile(QByteArray::fromHex("0003010203"));
    QTest::newRow("rle4 run past the row") << runLengthFile(QByteArray::fromHex("0611 0001"), 4);

    // Large pictures refused for their last pixels, which must not be
    // allocated for.
    {
        // At 4 bytes a pixel this picture would take 64 MiB, while the file itself is tiny. The
        // bad part comes last, so the codes have to be walked to their end before anything is
        // allocated for the pixels.
        BmpFile file = rle8;
        file.width = toolkit::maxBitmapSide;
        file.height = toolkit::maxBitmapSide;
        file.pixelData = QByteArray::fromHex("0000 0501");
        QTest::newRow("largest rle8 without end of bitmap") << file.bytes();
        file.pixelData = QByteArray::fromHex("0000 0501 0108 0001");
        QTest::newRow("largest rle8, last index beyond the table") << file.bytes();
    }
    {
        BmpFile file;
        file.width = toolkit::maxBitmapSide;
        file.height = toolkit::maxBitmapSide;
        file.bitCount = 1;
        file.coloursUsed = 1;
        file.colours = colourTable(1);
        file.pixelData = QByteArray(rowBytes(file.width, 1) * file.height, '\0');
        // The lowest bit of the last byte is the rightmost pixel of the last stored row. With one
        // colour in the table, index 1 is already out of range, and 2 MiB of valid pixels come
        // before it.
        file.pixelData[file.pixelData.size() - 1] = '\x01'; // the top right pixel
        QTest::newRow("largest 1-bit, last index beyond the table") << file.bytes();
    }
    QTest::newRow("rle4 absolute run past the row")
        << runLengthFile(QByteArray::fromHex("0006111111 00 0001"), 4);
}

void TestBmp::invalidIsRefused() {
    QFETCH(QByteArray, bytes);
    QVERIFY(isRefused(bytes));
    // Nothing but a colour table is allocated for a file that is refused.
    QVERIFY2(largestAllocation < 4096, qPrintable(QString::number(largestAllocation.load())));
    // Comes after the allocation check because loading the picture allocates too and could raise
    // the mark.
    QVERIFY(loadedAsPicture(bytes).isNull());
}

void TestBmp::sideLimits_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<quint32>("compression");
    QTest::addColumn<bool>("valid");
    // 4096 is the largest valid side; both sides, both row orders and run-length files are tried
    // at the limit and one beyond it.
    QTest::newRow("4096 wide") << qint64(4096) << qint64(1) << 0u << true;
    QTest::newRow("4097 wide") << qint64(4097) << qint64(1) << 0u << false;
    QTest::newRow("4096 high") << qint64(1) << qint64(4096) << 0u << true;
    QTest::newRow("4097 high") << qint64(1) << qint64(4097) << 0u << false;
    QTest::newRow("4096 high, top-down") << qint64(1) << qint64(-4096) << 0u << true;
    QTest::newRow("4097 high, top-down") << qint64(1) << qint64(-4097) << 0u << false;
    // This height has no positive counterpart in 32 bits, so taking its absolute value there would
    // overflow.
    QTest::newRow("height -2^31") << qint64(1) << qint64(INT32_MIN) << 0u << false;
    QTest::newRow("height 2^31-1") << qint64(1) << qint64(INT32_MAX) << 0u << false;
    QTest::newRow("width -2^31") << qint64(INT32_MIN) << qint64(1) << 0u << false;
    QTest::newRow("width 2^31-1") << qint64(INT32_MAX) << qint64(1) << 0u << false;
    QTest::newRow("width -1") << qint64(-1) << qint64(1) << 0u << false;
    QTest::newRow("rle 4096×4096") << qint64(4096) << qint64(4096) << compressionRle8 << true;
    QTest::newRow("rle 4097×4096") << qint64(4097) << qint64(4096) << compressionRle8 << false;
    QTest::newRow("rle 4096×4097") << qint64(4096) << qint64(4097) << compressionRle8 << false;
    // The product of these sides is close to 2^62, so the sides must be checked before any size is
    // worked out in 32 bits.
    QTest::newRow("rle 2^31-1 square")
        << qint64(INT32_MAX) << qint64(INT32_MAX) << compressionRle8 << false;
}

// 8-bit pictures with a 2-colour table whose pixels are all entry 0: whole
// rows when uncompressed, a lone end of bitmap when run-length coded.
void TestBmp::sideLimits() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(quint32, compression);
    QFETCH(bool, valid);
    BmpFile file;
    file.width = width;
    file.height = height;
    file.bitCount = 8;
    file.compression = compression;
    file.coloursUsed = 2;
    file.colours = colourTable(2);
    // Sides up to 4097 get all their pixels, so a 4097 file is refused for its side and not for
    // missing data. The extreme sizes get none.
    if (compression == compressionRle8)
        file.pixelData = QByteArray::fromHex("0001");
    else if (width > 0 && width <= 4097 && qAbs(height) <= 4097)
        file.pixelData = QByteArray(rowBytes(width, 8) * qAbs(height), '\0');
    const QByteArray bytes = file.bytes();
    if (!valid) {
        QVERIFY(isRefused(bytes));
        QVERIFY2(largestAllocation < 4096, qPrintable(QString::number(largestAllocation.load())));
        return;
    }
    const toolkit::Bitmap bitmap = decode(bytes);
    // The largest case needs 4096 * 4096 * 4 bytes, 64 MiB, in one block; the bound leaves room
    // for that but not for one twice as large.
    QVERIFY2(largestAllocation <= 100 * 1024 * 1024,
             qPrintable(QString::number(largestAllocation.load())));
    QCOMPARE(bitmap.width, int(width));
    QCOMPARE(bitmap.height, int(qAbs(height)));
    QCOMPARE(bitmap.pixels.size(), std::size_t(width * qAbs(height)));
    const quint32 entry0 = opaque(tableColour(0));
    QVERIFY(std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                        [&](std::uint32_t pixel) { return pixel == entry0; }));
}

void TestBmp::fileSizeLimit() {
    const Fixture fixture = fixtureNamed("24-bit");
    const QByteArray bytes = fixture.file.bytes();
    // Zeros after the pixels bring the file to exactly 64 MiB. The size field in the header still
    // holds the small original length, so the decoder must accept both the extra bytes and the
    // mismatch. One byte more and the file is refused.
    QByteArray largest = bytes + QByteArray(64 * 1024 * 1024 - bytes.size(), '\0');
    const QString different =
        decodedDifference(largest, pictureWidth, pictureHeight, fixture.expected);
    QVERIFY2(different.isEmpty(), qPrintable(different));
    largest.append('\0');
    QVERIFY(isRefused(largest));
}

void TestBmp::noData() {
    try {
        // A null pointer with length 0 must end in InvalidBitmapError before anything is read.
        toolkit::decodeBmp(nullptr, 0);
        QFAIL("no data decoded");
    } catch (const toolkit::InvalidBitmapError&) {
    }
}

// Mutated fixtures either decode to a whole opaque picture or are refused;
// run under the address sanitizer, this also shows that no read strays.
void TestBmp::corruptionsNeverCrash() {
    // The fixed seed gives the same mutations on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    const QList<Fixture> fixtures = validFixtures();
    int decoded = 0;
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        for (const Fixture& fixture : fixtures) {
            QByteArray bytes = fixture.file.bytes();
            const int changes = 1 + int(random() % 4);
            for (int i = 0; i < changes; ++i) {
                // Half the changes hit the headers, where the sizes are.
                const int span = random() % 2 ? qMin<int>(bytes.size(), 70) : int(bytes.size());
                const int at = int(random() % quint32(span));
                // Values at the ends of the signed and unsigned ranges, which half of the changes
                // use; the rest take a random byte.
                static const char edges[] = {'\0', '\x01', '\x02', '\x7f', '\x80', '\xff'};
                bytes[at] = random() % 2 ? edges[random() % sizeof edges] : char(random());
            }
            // About one file in eight is also cut to a random length, which may be 0.
            if (random() % 8 == 0)
                bytes.truncate(int(random() % quint32(bytes.size())));
            try {
                const toolkit::Bitmap bitmap = decode(bytes);
                // A mutated file that still decodes may show any picture, so only what holds for
                // all of them is checked: sides within the limits, one pixel for each position,
                // and full alpha.
                QVERIFY(bitmap.width >= 1 && bitmap.width <= toolkit::maxBitmapSide);
                QVERIFY(bitmap.height >= 1 && bitmap.height <= toolkit::maxBitmapSide);
                QCOMPARE(bitmap.pixels.size(), std::size_t(bitmap.width) * bitmap.height);
                QVERIFY(std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                                    [](std::uint32_t pixel) { return pixel >> 24 == 0xff; }));
                ++decoded;
            } catch (const toolkit::InvalidBitmapError&) {
                ++refused;
            }
        }
    }
    // Both outcomes are exercised, or the mutations tell nothing.
    QVERIFY(decoded > 0);
    QVERIFY(refused > 0);
}

void TestBmp::realPicturesMatchQt_data() {
    QTest::addColumn<QString>("path");
    const QByteArray dataDir = qgetenv("KNB_DATA_DIR");
    // Without this check, an unset variable would give paths such as /knb0.bmp and a less clear
    // failure.
    QVERIFY2(!dataDir.isEmpty(), "KNB_DATA_DIR names the data directory");
    for (int i = 0; i <= 4; ++i) {
        const QString name = QString("knb%1.bmp").arg(i);
        QTest::newRow(qPrintable(name)) << QString::fromLocal8Bit(dataDir) + "/" + name;
    }
}

void TestBmp::realPicturesMatchQt() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    // Qt's reader supplies the expected picture; the conversion gives every pixel an alpha of
    // 0xff, as the decoder does.
    const QImage image = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    QList<quint32> expected;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            expected << image.pixel(x, y);
    const QString different = decodedDifference(bytes, image.width(), image.height(), expected);
    QVERIFY2(different.isEmpty(), qPrintable(different));
}

void TestBmp::truecolourRowsOfEveryWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("topDown");
    // Widths 1 to 13 bring every padding length from 0 to 3 bytes and several remainders for a
    // decoder that takes pixels in groups.
    for (int width = 1; width <= 13; ++width)
        for (const bool topDown : {false, true})
            QTest::addRow("%d wide%s", width, topDown ? ", top row first" : "") << width << topDown;
}

// Rows of 24-bit pixels are decoded several pixels at a time: every width
// and both row orders give each pixel its own blue, green and red bytes.
void TestBmp::truecolourRowsOfEveryWidth() {
    QFETCH(int, width);
    QFETCH(bool, topDown);
    constexpr int height = 3;
    // Each row of the table gets its own seed, so every case has different colours but repeats
    // them from run to run.
    std::mt19937 random(std::uint32_t(width * 2 + topDown));
    BmpFile file;
    file.width = width;
    file.height = topDown ? -height : height;
    QList<quint32> expected(width * height);
    const int stride = rowBytes(width, 24);
    for (int row = 0; row < height; ++row) {
        QByteArray bytes(stride, char(0x5a)); // padding that must not show
        for (int x = 0; x < width; ++x) {
            const quint32 colour = random() & 0xffffff;
            bytes[3 * x] = char(colour & 0xff);
            bytes[3 * x + 1] = char(colour >> 8 & 0xff);
            bytes[3 * x + 2] = char(colour >> 16);
            // The row as stored goes to its place in the picture; the expected list always has the
            // top row first.
            const int y = topDown ? row : height - 1 - row;
            expected[y * width + x] = 0xff000000u | colour;
        }
        file.pixelData += bytes;
    }
    const QString different = decodedDifference(file.bytes(), width, height, expected);
    QVERIFY2(different.isEmpty(), qPrintable(different));
}

void TestBmp::decodesIntoRowsApart_data() {
    decodesEveryKind_data();
}

// Decoding into rows that stand further apart than the picture is wide, as
// an image's rows may: each row lands at its place, the space between rows
// is left alone, and checking the file gives the picture's size.
void TestBmp::decodesIntoRowsApart() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<quint32>, expected);
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    // checkBmp gives the size without decoding, which a caller needs to provide rows for
    // decodeBmpInto.
    const toolkit::BitmapSize size = toolkit::checkBmp(exact.data(), exact.size());
    QCOMPARE(size.width, pictureWidth);
    QCOMPARE(size.height, pictureHeight);
    // The distance between row starts counts pixels, not bytes: 5 + 3 = 8, so row 1 starts at
    // out[8]. decodeBmpInto is not told the buffer's length, so the buffer must cover all rows.
    constexpr std::size_t stride = pictureWidth + 3;
    // Its top byte is 0x12, while decoded pixels have 0xff there, so no decoded pixel can pass for
    // an untouched one.
    constexpr quint32 untouched = 0x12345678;
    std::vector<std::uint32_t> out(stride * pictureHeight, untouched);
    toolkit::decodeBmpInto(exact.data(), exact.size(), out.data(), stride);
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x)
            QCOMPARE(out[y * stride + x], expected[y * pictureWidth + x]);
        for (std::size_t x = pictureWidth; x < stride; ++x)
            QCOMPARE(out[y * stride + x], untouched);
    }
}

// A picture reads and checks its whole file when loaded and decodes it when
// first drawn: what it draws is what the file held when loaded, whatever
// becomes of the file afterwards, and a broken file is refused at loading.
void TestBmp::pictureDecodesWhatItChecked() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("knb1.bmp"));
    const Fixture fixture = fixtureNamed("24-bit");
    // The QFile is closed as the lambda returns, so the bytes are on disk before the next step
    // reads them. Truncate matters for the second write, whose shorter text must not keep the tail
    // of the old bitmap.
    const auto write = [&path](const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    };
    QVERIFY(write(fixture.file.bytes()));
    toolkit::Picture picture;
    picture.loadFromFile(path);
    QVERIFY(!picture.isEmpty());
    // Must stand between loading and the first image() call: a picture that went back to the file
    // to decode would now find this text.
    QVERIFY(write(QByteArray("not a picture any more")));
    const QImage image = picture.image();
    QCOMPARE(image.size(), QSize(pictureWidth, pictureHeight));
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            QCOMPARE(image.pixel(x, y), fixture.expected[y * pictureWidth + x]);

    // Loads the same path, which now holds the text written above.
    toolkit::Picture broken;
    QVERIFY_THROWS_EXCEPTION(toolkit::InvalidBitmapError, broken.loadFromFile(path));
    QVERIFY(broken.isEmpty());
    QVERIFY(broken.image().isNull());
}

// Makes a main without a GUI application, which QImage does not need. The moc output is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestBmp)
#include "test_bmp.moc"
