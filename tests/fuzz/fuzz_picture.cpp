// SPDX-License-Identifier: MIT
// The picture loader, and the picture drawn as the window draws it.
//
// Input: the bytes of a picture file. Promises checked:
// - decodeBmp, checkBmp and Picture::loadFromFile (which checks the file
//   whole and decodes it when first drawn) refuse a file only with
//   InvalidBitmapError, never with another failure, and agree on which
//   files they take; checkBmp gives the decoded picture's size, and
//   decodeBmpInto puts the same rows into rows that stand further apart;
// - an accepted picture has the size its header declares, is opaque, and the
//   loaded image holds exactly the decoded pixels;
// - the file holds all the pixel data its header promises (every row with
//   its padding, or the run-length codes up to their end-of-bitmap code);
//   cut anywhere inside that data it is refused, cut right after it it gives
//   the same picture;
// - drawn on a window's canvas, the canvas shows exactly the picture's
//   pixels where it stands and the window colour everywhere else.

#include "bmp.h"
#include "errors.h"
#include "form.h"
#include "fuzzqt.h"
#include "picture.h"

#include <QColor>
#include <QImage>

#include <cstring>
#include <exception>
#include <optional>
#include <vector>

namespace {

using fuzzcheck::Bytes;
using toolkit::Bitmap;

std::uint32_t le16(const std::uint8_t* p) {
    return p[0] | std::uint32_t(p[1]) << 8;
}
std::uint32_t le32(const std::uint8_t* p) {
    return le16(p) | le16(p + 2) << 16;
}

// The picture, or nothing when the decoder refuses the bytes.
std::optional<Bitmap> decoded(const std::uint8_t* data, std::size_t size, const char* what) {
    try {
        return toolkit::decodeBmp(data, size);
    } catch (const toolkit::InvalidBitmapError&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "decodeBmp (%s, %zu bytes) threw something else: %s", what, size,
                   e.what());
    }
}

// The size checkBmp gives, or nothing when it refuses the bytes.
std::optional<toolkit::BitmapSize> checked(const std::uint8_t* data, std::size_t size) {
    try {
        return toolkit::checkBmp(data, size);
    } catch (const toolkit::InvalidBitmapError&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "checkBmp (%zu bytes) threw something else: %s", size, e.what());
    }
}

// The rows decodeBmpInto writes one colour further apart than the picture is
// wide are the decoded rows, and the colour between them is left alone.
void checkDecodedApart(const std::uint8_t* data, std::size_t size, const Bitmap& bitmap) {
    const auto width = static_cast<std::size_t>(bitmap.width);
    const std::size_t stride = width + 1;
    constexpr std::uint32_t untouched = 0x00c0ffee;
    std::vector<std::uint32_t> out(stride * static_cast<std::size_t>(bitmap.height), untouched);
    toolkit::decodeBmpInto(data, size, out.data(), stride);
    for (std::size_t y = 0; y < static_cast<std::size_t>(bitmap.height); ++y) {
        FUZZ_CHECK(std::memcmp(out.data() + y * stride, bitmap.pixels.data() + y * width,
                               width * sizeof(std::uint32_t)) == 0,
                   "row %zu decoded into rows %zu apart differs", y, stride);
        FUZZ_CHECK(out[y * stride + width] == untouched,
                   "decoding into rows %zu apart wrote past row %zu", stride, y);
    }
}

bool samePicture(const Bitmap& a, const Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// What the headers of an accepted file say, read here on their own.
struct Declared {
    long long width = 0;
    long long height = 0;
    std::uint64_t pixelsAt = 0;
    // Where the pixel data the header promises ends: past the padding of the
    // last row, or past the end-of-bitmap code of a run-length file.
    std::uint64_t dataEnd = 0;
};

// Follows the run-length codes from the pixel offset to the end-of-bitmap
// code; false when the file ends first.
bool runLengthEnd(const std::uint8_t* data, std::size_t size, std::uint64_t at, bool fourBit,
                  std::uint64_t& end) {
    for (;;) {
        if (at + 2 > size)
            return false;
        const unsigned first = data[at], second = data[at + 1];
        at += 2;
        if (first != 0 || second == 0)
            continue; // a run, or the end of a line
        if (second == 1) {
            end = at;
            return true;
        }
        if (second == 2) {
            at += 2; // a delta move
            continue;
        }
        const std::uint64_t bytes = fourBit ? (second + 1) / 2 : second;
        at += bytes + bytes % 2; // an absolute run, padded to two bytes
    }
}

Declared declaredBy(const std::uint8_t* data, std::size_t size) {
    FUZZ_CHECK(size >= 26, "an accepted file of %zu bytes cannot hold its headers", size);
    Declared d;
    d.pixelsAt = le32(data + 10);
    const std::uint32_t headerBytes = le32(data + 14);
    unsigned bits = 0;
    std::uint32_t compression = 0;
    if (headerBytes == 12) {
        d.width = le16(data + 18);
        d.height = le16(data + 20);
        bits = le16(data + 24);
    } else {
        FUZZ_CHECK(size >= 54, "an accepted file of %zu bytes cannot hold its headers", size);
        d.width = static_cast<std::int32_t>(le32(data + 18));
        const long long height = static_cast<std::int32_t>(le32(data + 22));
        d.height = height < 0 ? -height : height;
        bits = le16(data + 28);
        compression = le32(data + 30);
    }
    if (compression == 1 || compression == 2) {
        FUZZ_CHECK(runLengthEnd(data, size, d.pixelsAt, compression == 2, d.dataEnd),
                   "an accepted run-length file has no end-of-bitmap code");
    } else {
        const std::uint64_t stride = (static_cast<std::uint64_t>(d.width) * bits + 31) / 32 * 4;
        d.dataEnd = d.pixelsAt + stride * static_cast<std::uint64_t>(d.height);
    }
    return d;
}

// The picture as loadFromFile reads it from a file holding the bytes; empty
// when it refuses the file.
toolkit::Picture loaded(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzcheck::writeScratchFile(
        QStringLiteral("picture.bmp"), std::string(reinterpret_cast<const char*>(data), size));
    toolkit::Picture picture;
    try {
        picture.loadFromFile(path);
    } catch (const toolkit::InvalidBitmapError&) {
        FUZZ_CHECK(picture.isEmpty(), "a refused picture is not empty");
        return picture;
    } catch (const core::Error& e) {
        FUZZ_CHECK(false, "loadFromFile refused a regular file with: %s", e.message().c_str());
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, "loadFromFile threw something else: %s", e.what());
    }
    FUZZ_CHECK(!picture.isEmpty(), "loadFromFile took the file but holds no picture");
    return picture;
}

void checkLoadedImage(const QImage& image, const Bitmap& bitmap) {
    FUZZ_CHECK(image.width() == bitmap.width && image.height() == bitmap.height,
               "the loaded image is %dx%d, the decoded picture %dx%d", image.width(),
               image.height(), bitmap.width, bitmap.height);
    FUZZ_CHECK(image.format() == QImage::Format_RGB32, "the loaded image has format %d",
               int(image.format()));
    const auto rowBytes = static_cast<std::size_t>(bitmap.width) * 4;
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint32_t* decodedRow =
            bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width;
        FUZZ_CHECK(std::memcmp(image.constScanLine(y), decodedRow, rowBytes) == 0,
                   "row %d of the loaded image differs from the decoded picture", y);
    }
}

// A window whose canvas the pictures are drawn on; it is never shown, and
// its canvas is cleared before every drawing.
toolkit::Form& window() {
    static toolkit::Form* form = [] {
        fuzzcheck::application();
        auto* f = new toolkit::Form;
        f->setDesign({QStringLiteral("fuzz"),
                      QRect(0, 0, 96 + 2 * toolkit::Form::frameBorder,
                            64 + 2 * toolkit::Form::frameBorder + toolkit::Form::captionHeight),
                      QColor(0xC0, 0xC0, 0xC0),
                      {}});
        f->canvas().resize(QSize(96, 64), 1.0);
        return f;
    }();
    return *form;
}

// Draws the picture at a place that follows from the input, partly off the
// canvas at times, and compares every pixel of the canvas.
void checkDrawing(const toolkit::Picture& picture, std::uint64_t hash) {
    toolkit::WindowCanvas& canvas = window().canvas();
    const QSize size = canvas.size();
    FUZZ_CHECK(size == QSize(96, 64), "the canvas is %dx%d", size.width(), size.height());
    canvas.fill(QRegion(QRect(QPoint(0, 0), size)));
    const QRgb brush = canvas.brushColor().rgb();
    const int x = static_cast<int>(hash % 97) - 48;
    const int y = static_cast<int>(hash / 97 % 65) - 32;
    canvas.draw(x, y, picture);

    const QImage& image = picture.image();
    const QImage& shown = canvas.image();
    for (int cy = 0; cy < size.height(); ++cy) {
        for (int cx = 0; cx < size.width(); ++cx) {
            const int px = cx - x, py = cy - y;
            const bool inside = px >= 0 && py >= 0 && px < image.width() && py < image.height();
            const QRgb want = inside ? image.pixel(px, py) : brush;
            const QRgb got = shown.pixel(cx, cy);
            FUZZ_CHECK(got == want,
                       "canvas (%d,%d) shows #%08x, want #%08x (picture %dx%d drawn at %d,%d)", cx,
                       cy, got, want, image.width(), image.height(), x, y);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Bitmap> bitmap = decoded(data, size, "whole file");
    const toolkit::Picture picture = loaded(data, size);
    FUZZ_CHECK(bitmap.has_value() == !picture.isEmpty(),
               "decodeBmp %s the file, loadFromFile %s it", bitmap ? "takes" : "refuses",
               picture.isEmpty() ? "refuses" : "takes");
    const std::optional<toolkit::BitmapSize> checkedSize = checked(data, size);
    FUZZ_CHECK(bitmap.has_value() == checkedSize.has_value(),
               "decodeBmp %s the file, checkBmp %s it", bitmap ? "takes" : "refuses",
               checkedSize ? "takes" : "refuses");
    if (!bitmap)
        return 0;
    FUZZ_CHECK(checkedSize->width == bitmap->width && checkedSize->height == bitmap->height,
               "checkBmp gives %dx%d, decodeBmp %dx%d", checkedSize->width, checkedSize->height,
               bitmap->width, bitmap->height);
    checkDecodedApart(data, size, *bitmap);

    const Declared declared = declaredBy(data, size);
    FUZZ_CHECK(bitmap->width == declared.width && bitmap->height == declared.height,
               "the picture is %dx%d, its header declares %lldx%lld", bitmap->width, bitmap->height,
               declared.width, declared.height);
    FUZZ_CHECK(bitmap->width >= 1 && bitmap->width <= toolkit::maxBitmapSide &&
                   bitmap->height >= 1 && bitmap->height <= toolkit::maxBitmapSide,
               "the picture is %dx%d", bitmap->width, bitmap->height);
    FUZZ_CHECK(bitmap->pixels.size() == std::size_t(bitmap->width) * bitmap->height,
               "%zu pixels for %dx%d", bitmap->pixels.size(), bitmap->width, bitmap->height);
    for (const std::uint32_t pixel : bitmap->pixels)
        FUZZ_CHECK(pixel >> 24 == 0xff, "pixel #%08x is not opaque", pixel);
    checkLoadedImage(picture.image(), *bitmap);

    // Every byte the header promises is in the file; cut inside that data the
    // file is refused, cut right after it the picture is the same.
    FUZZ_CHECK(declared.dataEnd <= size, "the file has %zu bytes, its pixel data ends at %llu",
               size, static_cast<unsigned long long>(declared.dataEnd));
    const auto end = static_cast<std::size_t>(declared.dataEnd);
    const std::optional<Bitmap> whole = decoded(data, end, "cut after the pixel data");
    FUZZ_CHECK(whole && samePicture(*whole, *bitmap),
               "cut to the %zu bytes its pixel data ends at, the file %s", end,
               whole ? "gives another picture" : "is refused");
    const std::uint64_t hash = fuzzcheck::hashOf(data, size);
    const std::size_t start = std::min<std::size_t>(declared.pixelsAt, end - 1);
    const std::size_t cuts[] = {end - 1, start + static_cast<std::size_t>(hash % (end - start)),
                                static_cast<std::size_t>(hash >> 32) % end};
    for (const std::size_t cut : cuts)
        FUZZ_CHECK(!decoded(data, cut, "cut inside the pixel data"),
                   "cut to %zu of the %zu bytes its pixel data needs, the file is still taken", cut,
                   end);

    checkDrawing(picture, hash);
    return 0;
}
