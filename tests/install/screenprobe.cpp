// SPDX-License-Identifier: MIT
// Reads the pixels of the X screen for the tests of the games on a headless X
// server. It connects to the display named by DISPLAY and grabs the whole root
// window once per run.
//   screenprobe shows <bmp> <x> <y> [--except <x> <y> <w> <h>]...
//       exit 0 when every pixel of the picture, but for the rectangles of the
//       picture given with --except, stands on the screen with the picture's
//       top-left corner at (x, y); exit 1, printing what differs, otherwise
//   screenprobe ink <x> <y> <w> <h> [<x> <y> <w> <h>]...
//       prints how many pixels of each rectangle are dark, one count a line
//   screenprobe save <png> [<x> <y> <w> <h>]
//       writes the screen, or the rectangle of it, to a PNG file
//   screenprobe same <png> <png> [--except <x> <y> <w> <h>]...
//       needs no display: exit 0 when the two pictures have the same size and
//       the same pixels, but for the rectangles given with --except; exit 1,
//       printing what differs, otherwise
// Exit 2 for a wrong command line or a file that cannot be read or written.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: screenprobe shows <bmp> <x> <y> [--except <x> <y> <w> <h>]...\n"
                         "       screenprobe ink <x> <y> <w> <h> [<x> <y> <w> <h>]...\n"
                         "       screenprobe save <png> [<x> <y> <w> <h>]\n"
                         "       screenprobe same <png> <png> [--except <x> <y> <w> <h>]...\n");
    return 2;
}

std::optional<int> number(const char* text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used != std::strlen(text))
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Four numbers from argv[first] on, as a rectangle: left, top, width, height.
std::optional<QRect> rectangle(char* argv[], int first) {
    int values[4];
    for (int k = 0; k < 4; ++k) {
        const std::optional<int> value = number(argv[first + k]);
        if (!value)
            return std::nullopt;
        values[k] = *value;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

// The rectangles given as "--except <x> <y> <w> <h>" from argv[first] to the
// end; nothing when the arguments are not such a list.
std::optional<std::vector<QRect>> leftOutRects(int argc, char* argv[], int first) {
    std::vector<QRect> rects;
    for (int i = first; i < argc; i += 5) {
        if (std::strcmp(argv[i], "--except") != 0 || i + 4 >= argc)
            return std::nullopt;
        const std::optional<QRect> rect = rectangle(argv, i + 1);
        if (!rect)
            return std::nullopt;
        rects.push_back(*rect);
    }
    return rects;
}

QImage readPicture(const char* path) {
    const QImage picture(QString::fromLocal8Bit(path));
    if (picture.isNull())
        std::fprintf(stderr, "screenprobe: cannot read the picture %s\n", path);
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage grabScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// A colour as #RRGGBB, for the report of a difference.
std::string hex(QRgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFFu);
    return text;
}

// Compares every pixel of want, but for those in the rectangles left out,
// with the pixel of seen at the same place shifted by offset. Prints the first
// few differences and their count; exit 0 when there is none, 1 when there
// are, 2 when the rectangles leave nothing to compare.
int compare(const QImage& want, const QImage& seen, QPoint offset, const char* wantName,
            const char* seenName, const std::vector<QRect>& leftOut) {
    const auto isLeftOut = [&leftOut](int x, int y) {
        return std::any_of(leftOut.begin(), leftOut.end(),
                           [x, y](const QRect& rect) { return rect.contains(x, y); });
    };
    long compared = 0;
    long differing = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            if (isLeftOut(x, y))
                continue;
            ++compared;
            const QRgb wanted = want.pixel(x, y) & 0xFFFFFFu;
            const QRgb found = seen.pixel(offset.x() + x, offset.y() + y) & 0xFFFFFFu;
            if (wanted == found)
                continue;
            if (++differing <= 5)
                std::printf("%s (%d, %d): %s (%d, %d) is %s, the %s has %s\n", wantName, x, y,
                            seenName, offset.x() + x, offset.y() + y, hex(found).c_str(), wantName,
                            hex(wanted).c_str());
        }
    }
    if (compared == 0) {
        std::fprintf(stderr, "screenprobe: --except leaves no pixel to compare\n");
        return 2;
    }
    if (differing > 0) {
        std::printf("%ld of %ld pixels differ\n", differing, compared);
        return 1;
    }
    return 0;
}

int shows(const QImage& screen, int argc, char* argv[]) {
    if (argc < 5)
        return usage();
    const std::optional<int> left = number(argv[3]);
    const std::optional<int> top = number(argv[4]);
    const std::optional<std::vector<QRect>> leftOut = leftOutRects(argc, argv, 5);
    if (!left || !top || !leftOut)
        return usage();
    const QImage picture = readPicture(argv[2]);
    if (picture.isNull())
        return 2;
    const QRect place(*left, *top, picture.width(), picture.height());
    if (!screen.rect().contains(place)) {
        std::printf("the picture at (%d, %d) does not fit on the %dx%d screen\n", *left, *top,
                    screen.width(), screen.height());
        return 1;
    }
    return compare(picture, screen, place.topLeft(), "picture", "screen", *leftOut);
}

int ink(const QImage& screen, int argc, char* argv[]) {
    if (argc < 6 || (argc - 2) % 4 != 0)
        return usage();
    for (int i = 2; i < argc; i += 4) {
        const std::optional<QRect> rect = rectangle(argv, i);
        if (!rect)
            return usage();
        const QRect inside = *rect & screen.rect();
        long dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (qGray(screen.pixel(x, y)) < 128)
                    ++dark;
            }
        }
        std::printf("%ld\n", dark);
    }
    return 0;
}

int save(const QImage& screen, int argc, char* argv[]) {
    if (argc != 3 && argc != 7)
        return usage();
    QImage part = screen;
    if (argc == 7) {
        const std::optional<QRect> rect = rectangle(argv, 3);
        if (!rect || rect->isEmpty())
            return usage();
        if (!screen.rect().contains(*rect)) {
            std::fprintf(stderr, "screenprobe: the rectangle is not inside the %dx%d screen\n",
                         screen.width(), screen.height());
            return 2;
        }
        part = screen.copy(*rect);
    }
    if (!part.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "screenprobe: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}

int same(int argc, char* argv[]) {
    if (argc < 4)
        return usage();
    const std::optional<std::vector<QRect>> leftOut = leftOutRects(argc, argv, 4);
    if (!leftOut)
        return usage();
    const QImage first = readPicture(argv[2]);
    const QImage second = readPicture(argv[3]);
    if (first.isNull() || second.isNull())
        return 2;
    if (first.size() != second.size()) {
        std::printf("the first picture is %dx%d, the second %dx%d\n", first.width(), first.height(),
                    second.width(), second.height());
        return 1;
    }
    return compare(first, second, QPoint(0, 0), "first", "second", *leftOut);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return usage();
    // Two saved pictures are compared without a display.
    if (std::strcmp(argv[1], "same") == 0)
        return same(argc, argv);
    QGuiApplication app(argc, argv);
    const QImage screen = grabScreen();
    if (screen.isNull()) {
        std::fprintf(stderr, "screenprobe: cannot grab the screen\n");
        return 2;
    }
    if (std::strcmp(argv[1], "shows") == 0)
        return shows(screen, argc, argv);
    if (std::strcmp(argv[1], "ink") == 0)
        return ink(screen, argc, argv);
    if (std::strcmp(argv[1], "save") == 0)
        return save(screen, argc, argv);
    return usage();
}
