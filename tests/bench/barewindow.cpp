// SPDX-License-Identifier: MIT
// The yardstick of scripts/bench-startup.sh: an empty Qt window with a client
// area of the given size, in the application's default font. It draws no
// text, but it sets up Qt's fonts as any window that shows text must: it asks
// its font for the height of a line, which loads fontconfig and one font
// engine. What a game costs beyond it is then the game's own.
//   bench_barewindow <width> <height>
#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QWidget window;
    window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    if (window.fontMetrics().height() <= 0)
        return 1;
    window.show();
    return app.exec();
}
