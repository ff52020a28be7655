// SPDX-License-Identifier: MIT
// How long the help window takes to repaint a help file of 200,000 lines. Run
// on demand (it is built with the tests, not run by them):
//   QT_QPA_PLATFORM=offscreen build/tests/shared/bench_helpwindow
// It prints the times of twenty repaints and fails when their median is
// 20 ms or more.

#include "helpwindow.h"
#include "support.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    support::DataDir dir;
    constexpr int lines = 200000;
    // Windows-1251 text of the length of a help line: "Камень бьёт ножницы, ..."
    const QByteArray line = QByteArray("\xca\xe0\xec\xe5\xed\xfc \xe1\xfc\xb8\xf2 "
                                       "\xed\xee\xe6\xed\xe8\xf6\xfb, line ") +
                            QByteArray(8, 'x') + "\r\n";
    if (!dir.write(QStringLiteral("help.txt"), line.repeated(lines))) {
        std::fprintf(stderr, "cannot write the help file\n");
        return 2;
    }
    const shared::HelpDesign design{QRect(606, 247, 427, 561), QRect(299, 486, 105, 25),
                                    QStringLiteral("Закрыть"), QStringLiteral("help.txt")};
    support::ErrorRecorder errors;
    shared::HelpWindow window(design);
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.invalidate();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    QCoreApplication::processEvents();
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf(
        "repaint of a %d-line help file: median %.2f ms, fastest %.2f ms, slowest %.2f ms\n", lines,
        median, times.front(), times.back());
    if (!errors.texts.isEmpty()) {
        std::fprintf(stderr, "the help file was reported: %s\n", qPrintable(errors.texts.first()));
        return 1;
    }
    return median < 20.0 ? 0 : 1;
}
