// SPDX-License-Identifier: MIT
// The game against the computer on a screen with two device pixels to every
// pixel of the design: the canvas holds the window at full resolution, every
// look at a pixel of the client area and every copy to the screen go through
// the same ratio.

#include "solowindow.h"
#include "support.h"

#include <QtTest>

namespace {

const QPoint boardAt(19, 65);

// Points inside the board picture away from the grid lines, where the window
// shows the picture's own pixels.
const QPoint samples[] = {{25, 70}, {70, 130}, {180, 100}, {300, 170}, {350, 185}, {140, 80}};

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void canvasAtRatioTwo();
    void screenShowsTheCanvas();
};

void TestHiDpi::canvasAtRatioTwo() {
    support::DataDir dir;
    support::ErrorRecorder errors;
    solo::SoloWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    QCOMPARE(form.canvas().image().devicePixelRatio(), 2.0);
    QCOMPARE(form.canvas().image().size(), form.size() * 2);
    QCOMPARE(form.canvas().size(), form.size());

    const QImage& board = form.pictures.get(shared::Pictures::Board)->image();
    for (const QPoint& at : samples)
        QCOMPARE(form.canvas().pixel(at.x(), at.y()), board.pixelColor(at - boardAt));
    // The grid's top line is one design pixel: black at y 67, the picture at 68.
    QCOMPARE(form.canvas().pixel(200, 67), QColor(Qt::black));
    QCOMPARE(form.canvas().pixel(200, 68), board.pixelColor(QPoint(200, 68) - boardAt));
    QCOMPARE(errors.texts, QStringList());
}

// What Qt puts on the screen (a grab goes through the window's paint event)
// is the canvas, pixel for pixel at the device's resolution.
void TestHiDpi::screenShowsTheCanvas() {
    support::DataDir dir;
    support::ErrorRecorder errors;
    solo::SoloWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(form.newGameButton,
                    Qt::Key_2); // a round: digit, score and verdict drawn at once

    const QImage screen = form.grab().toImage();
    QCOMPARE(screen.size(), form.size() * 2);
    const QImage& canvas = form.canvas().image();
    for (const QPoint& at : samples)
        QCOMPARE(screen.pixelColor(at * 2), form.canvas().pixel(at.x(), at.y()));
    // Between the buttons and the credit line no control covers the canvas:
    // the board, the score lines, the round counter and the verdict picture.
    const QRect drawn(QPoint(0, 50 * 2), QPoint(canvas.width() - 1, 300 * 2 - 1));
    int differing = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            differing += (screen.pixel(x, y) | 0xff000000u) != (canvas.pixel(x, y) | 0xff000000u);
    QCOMPARE(differing, 0);
    QCOMPARE(errors.texts, QStringList());
}

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
