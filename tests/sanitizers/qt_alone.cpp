// SPDX-License-Identifier: MIT
// Draws and measures text with Qt alone, none of the project's code, and
// asks LeakSanitizer for leaks while the program still runs, as libFuzzer
// does after every input. What it reports is the libraries' own; those
// reports are the ones lsan.supp suppresses. Run it without the suppressions:
//   build-asan/tests/sanitizers/qt_alone

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <sanitizer/lsan_interface.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Characters of many scripts, so that fallback fonts are looked up too.
    QString text;
    for (char16_t c = 1; c < 0x500; ++c)
        text += QChar(c);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    QImage image(400, 100, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(0, 50, text);
    }
    std::printf("text width %d\n", QFontMetrics(font).horizontalAdvance(text));
    const int leaked = __lsan_do_recoverable_leak_check();
    std::printf("leaks reported while running: %s\n", leaked ? "yes" : "no");
    return 0;
}
