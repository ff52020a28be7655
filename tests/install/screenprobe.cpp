// SPDX-License-Identifier: MIT
// Reads the pixels of the X screen for the installed-games test. It connects
// to the display named by DISPLAY and grabs the whole root window once per
// run.
//   screenprobe shows <bmp> <x> <y> [--except <x> <y> <w> <h>]...
//       exit 0 when every pixel of the picture, but for the rectangles of the
//       picture given with --except, stands on the screen with the picture's
//       top-left corner at (x, y); exit 1, printing what differs, otherwise
//   screenprobe ink <x> <y> <w> <h> [<x> <y> <w> <h>]...
//       prints how many pixels of each rectangle are dark, one count a line
//   screenprobe save <png>
//       writes the screen to a PNG file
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
                         "       screenprobe save <png>\n");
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

int shows(const QImage& screen, int argc, char* argv[]) {
    if (argc < 5)
        return usage();
    QImage picture(QString::fromLocal8Bit(argv[2]));
    const std::optional<int> left = number(argv[3]);
    const std::optional<int> top = number(argv[4]);
    if (!left || !top)
        return usage();
    if (picture.isNull()) {
        std::fprintf(stderr, "screenprobe: cannot read the picture %s\n", argv[2]);
        return 2;
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<QRect> leftOutRects;
    for (int i = 5; i < argc; i += 5) {
        if (std::strcmp(argv[i], "--except") != 0 || i + 4 >= argc)
            return usage();
        int values[4];
        for (int k = 0; k < 4; ++k) {
            const std::optional<int> value = number(argv[i + 1 + k]);
            if (!value)
                return usage();
            values[k] = *value;
        }
        leftOutRects.emplace_back(values[0], values[1], values[2], values[3]);
    }
    const auto leftOut = [&leftOutRects](int x, int y) {
        return std::any_of(leftOutRects.begin(), leftOutRects.end(),
                           [x, y](const QRect& rect) { return rect.contains(x, y); });
    };
    const QRect place(*left, *top, picture.width(), picture.height());
    if (!screen.rect().contains(place)) {
        std::printf("the picture at (%d, %d) does not fit on the %dx%d screen\n", *left, *top,
                    screen.width(), screen.height());
        return 1;
    }
    long compared = 0;
    long differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (leftOut(x, y))
                continue;
            ++compared;
            const QRgb want = picture.pixel(x, y) & 0xFFFFFFu;
            const QRgb seen = screen.pixel(*left + x, *top + y) & 0xFFFFFFu;
            if (want == seen)
                continue;
            if (++differing <= 5)
                std::printf("picture (%d, %d): screen (%d, %d) is %s, the picture has %s\n", x, y,
                            *left + x, *top + y, hex(seen).c_str(), hex(want).c_str());
        }
    }
    if (compared == 0) {
        std::fprintf(stderr, "screenprobe: --except leaves no pixel of the picture to compare\n");
        return 2;
    }
    if (differing > 0) {
        std::printf("%ld of %ld pixels differ\n", differing, compared);
        return 1;
    }
    return 0;
}

int ink(const QImage& screen, int argc, char* argv[]) {
    if (argc < 6 || (argc - 2) % 4 != 0)
        return usage();
    std::vector<int> values;
    for (int i = 2; i < argc; ++i) {
        const std::optional<int> value = number(argv[i]);
        if (!value)
            return usage();
        values.push_back(*value);
    }
    for (std::size_t i = 0; i < values.size(); i += 4) {
        const QRect rect =
            QRect(values[i], values[i + 1], values[i + 2], values[i + 3]) & screen.rect();
        long dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (qGray(screen.pixel(x, y)) < 128)
                    ++dark;
            }
        }
        std::printf("%ld\n", dark);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return usage();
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
    if (std::strcmp(argv[1], "save") == 0 && argc == 3) {
        if (!screen.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "screenprobe: cannot write %s\n", argv[2]);
            return 2;
        }
        return 0;
    }
    return usage();
}
