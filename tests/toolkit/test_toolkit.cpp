// SPDX-License-Identifier: MIT
// The pieces of the window layer that the games lean on: the integer
// conversions, line and text drawing on the canvas, the key codes and the
// help-file reader.

#include "controls.h"
#include "errors.h"
#include "guard.h"
#include "keys.h"
#include "picture.h"
#include "qtconv.h"
#include "text.h"
#include "textfile.h"
#include "windowcanvas.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Checks the toolkit's conversions, canvas drawing, key codes, text reader, error reports and
// fonts by calling them directly and comparing results. Qt Test runs the private slots in the
// order declared; a slot whose name ends in _data is not a test itself but fills a table for the
// slot of the same name, which then runs once per row and picks up its columns with QFETCH by name
// and type. Each test builds its own widgets, canvases and temporary directories. The error sink
// and the application title are set through toolkit functions rather than on a test's own objects,
// so the test that swaps the sink puts the previous one back.
class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void strToInt_data();
    void strToInt();
    void trim_data();
    void trim();
    void trimBytes_data();
    void trimBytes();
    void lineToLeavesOutEndPoint_data();
    void lineToLeavesOutEndPoint();
    void lineCoversItsPoints_data();
    void lineCoversItsPoints();
    void blanksWipeDigit_data();
    void blanksWipeDigit();
    void virtualKey_data();
    void virtualKey();
    void virtualKeyByPosition_data();
    void virtualKeyByPosition();
    void textFileLines_data();
    void textFileLines();
    void textFileFailures_data();
    void textFileFailures();
    void pictureThatIsADirectory();
    void notRegularFilesRefusedAtOnce_data();
    void notRegularFilesRefusedAtOnce();
    void messageKeepsNulCharacters();
    void errorBoxCaption();
    void designFacesAreInstalled_data();
    void designFacesAreInstalled();
    void missingFamilyGivesDefaultFace_data();
    void missingFamilyGivesDefaultFace();
    void labelFitsWhatItShows();
    void labelMeasuredAsQtLabel_data();
    void labelMeasuredAsQtLabel();
    void hiddenBoxTakesFontWhenShown();
};

void TestToolkit::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    // For rows with valid set to false the value column is only filler: strToInt() below never
    // reads it in a comparison, but each row must still fill every column.
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("digits") << "1234" << true << 1234;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("minus") << "-56" << true << -56;
    QTest::newRow("plus") << "+56" << true << 56;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int: negating it
    // would give a wider type, and a table cell must have the type of its column.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    // This number and the next are the nearest ones outside the range. Wrapped to 32 bits,
    // 2147483648 would come out as -2147483648, so an unchecked conversion would return a number
    // instead of throwing.
    QTest::newRow("one past largest") << "2147483648" << false << 0;
    QTest::newRow("one past smallest") << "-2147483649" << false << 0;
    QTest::newRow("far too long") << "123456789012345678901234567890" << false << 0;
    // Wrapped to 64 bits this number is exactly 1, so a conversion that checks the range only
    // after adding up the digits would take it for a valid 1.
    QTest::newRow("2^64 + 1") << "18446744073709551617" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("leading blank") << " 1" << false << 0;
    QTest::newRow("trailing blank") << "1 " << false << 0;
    QTest::newRow("letter after") << "1a" << false << 0;
    QTest::newRow("two signs") << "--1" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
}

void TestToolkit::strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    if (valid) {
        QCOMPARE(toolkit::strToInt(text), value);
    } else {
        // The failure must be a core::ConversionError; neither a returned number nor an exception
        // of an unrelated type passes.
        QVERIFY_THROWS_EXCEPTION(core::ConversionError, toolkit::strToInt(text));
    }
}

void TestToolkit::trim_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("nothing to do") << "12"
                                   << "12";
    QTest::newRow("blanks both ends") << "  12   "
                                      << "12";
    QTest::newRow("control characters") << "\t\r\n12\r\n"
                                        << "12";
    QTest::newRow("inner blank kept") << " 1 2 "
                                      << "1 2";
    QTest::newRow("only blanks") << "    "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("cyrillic kept") << " Игрок "
                                   << "Игрок";
    // DEL is 0x7F, far from the other control characters, which lie below 0x20. A test for "blank
    // or lower" alone would leave it standing.
    const QString del(QChar(0x7f));
    const QString noBreakSpace(QChar(0xa0));
    QTest::newRow("DEL both ends") << del + "12" + del << "12";
    QTest::newRow("DEL among blanks") << " " + del + "\t12 " + del + "\r\n"
                                      << "12";
    QTest::newRow("DEL inside kept") << "1" + del + "2"
                                     << "1" + del + "2";
    // The NUL goes in as a QChar because a QString made from a C string ends at the first NUL. The
    // literals are split because a hex escape takes in all hex digits after it: "\x0112" would be
    // one escape, not 0x01 followed by 12.
    QTest::newRow("lowest and highest control") << QChar(0) + QString("\x01") + "12\x1f"
                                                << "12";
    QTest::newRow("only DEL and controls") << del + "\x1b" + del << "";
    // The tilde is 0x7E, the character just below DEL, so this row catches a range that begins one
    // too early.
    QTest::newRow("tilde kept") << "~12~"
                                << "~12~";
    // A number copied from a chat often carries a no-break space: a blank.
    QTest::newRow("no-break space dropped")
        << noBreakSpace + "12" + noBreakSpace << QStringLiteral("12");
    QTest::newRow("no-break space inside kept") << "1" + noBreakSpace + "2"
                                                << "1" + noBreakSpace + "2";
}

void TestToolkit::trim() {
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    // The same table checks two functions that must agree: toolkit::trim works on a QString,
    // core::trim on the UTF-8 bytes of the same text. In UTF-8 the no-break space is two bytes, C2
    // A0, and core::trim has to drop both to give the same result.
    QCOMPARE(toolkit::trim(text), trimmed);
    QCOMPARE(QString::fromStdString(core::trim(text.toStdString())), trimmed);
}

// Bytes that are no UTF-8 character (a Windows-1251 letter, a cut
// character) are no blanks, and stay.
void TestToolkit::trimBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("trimmed");

    const QByteArray del("\x7f");
    // Built from a count and a character, since a QByteArray made from the C string "\0" would be
    // empty.
    const QByteArray nul(1, '\0');
    // The QByteArray in the middle keeps the escapes apart from the digits 12, which are hex
    // digits too and would otherwise be read as part of "\xff".
    QTest::newRow("high bytes at the ends kept") << "\xff" + QByteArray("12") + "\x80"
                                                 << "\xff" + QByteArray("12") + "\x80";
    QTest::newRow("DEL before high bytes")
        << del + "\xc8\xe3\xf0\xee\xea " + del << QByteArray("\xc8\xe3\xf0\xee\xea");
    QTest::newRow("NUL at both ends") << nul + "12" + nul << QByteArray("12");
    QTest::newRow("DEL alone") << del << QByteArray();
}

void TestToolkit::trimBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, trimmed);
    // Only core::trim is checked here. These bytes need not be valid UTF-8, and a trip through
    // QString would replace the broken ones before the comparison.
    QCOMPARE(QByteArray::fromStdString(core::trim(bytes.toStdString())), trimmed);
}

void TestToolkit::lineToLeavesOutEndPoint_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // All five lines run along an axis or at 45 degrees, because the test finds the expected
    // points with one whole-number step.
    QTest::newRow("rightwards") << QPoint(2, 5) << QPoint(12, 5);
    QTest::newRow("leftwards") << QPoint(12, 5) << QPoint(2, 5);
    QTest::newRow("downwards") << QPoint(4, 1) << QPoint(4, 15);
    QTest::newRow("upwards") << QPoint(4, 15) << QPoint(4, 1);
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(9, 9);
}

void TestToolkit::lineToLeavesOutEndPoint() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QWidget owner;
    toolkit::WindowCanvas canvas(owner);
    // The brush colour is set before the canvas gets its size, and the pixels the line does not
    // touch are expected to have that colour afterwards.
    canvas.setBrushColor(Qt::white);
    canvas.resize(QSize(20, 20), 1.0);
    canvas.setPenColor(Qt::black);

    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());

    // The longer side gives the number of points, and the division gives the direction. From
    // (12,5) to (2,5) that is 10 steps of (-1,0); from (1,1) to (9,9) it is 8 steps of (1,1). A
    // slope such as (10,4) would be cut to (1,0), and equal ends would divide by zero, so neither
    // may be added to the table.
    const int steps = qMax(qAbs(to.x() - from.x()), qAbs(to.y() - from.y()));
    const QPoint step((to.x() - from.x()) / steps, (to.y() - from.y()) / steps);
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            black += canvas.pixel(x, y) == QColor(Qt::black) ? 1 : 0;
    // Black pixels are counted over the whole canvas, so the loop after this proves more than that
    // the expected points are there: with the count equal to steps, no stray pixel can be black
    // elsewhere.
    QCOMPARE(black, steps);
    for (int i = 0; i < steps; ++i)
        QCOMPARE(canvas.pixel(from.x() + i * step.x(), from.y() + i * step.y()), QColor(Qt::black));
    QCOMPARE(canvas.pixel(to.x(), to.y()), QColor(Qt::white));

    // The next line starts where this one ended, so a closed outline has
    // every corner exactly once.
    canvas.lineTo(from.x(), from.y());
    // Drawing back to the start leaves out the start but covers the old end point, which was white
    // a moment ago. This holds only if lineTo() moves the current position to its end point.
    QCOMPARE(canvas.pixel(to.x(), to.y()), QColor(Qt::black));
}

void TestToolkit::lineCoversItsPoints_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<qreal>("ratio"); // device pixels to a pixel

    // The lines go in different directions with flat, steep and 45-degree slopes, since each takes
    // another path through the stepping below. The one from (9,9) to (10,9) is the shortest that
    // draws anything: one point.
    const QList<std::pair<const char*, std::pair<QPoint, QPoint>>> lines{
        {"grid row", {{17, 27}, {356, 27}}},      {"grid column", {{128, 27}, {128, 150}}},
        {"row leftwards", {{90, 4}, {3, 4}}},     {"column upwards", {{6, 80}, {6, 2}}},
        {"shallow", {{2, 3}, {95, 31}}},          {"steep", {{70, 2}, {51, 88}}},
        {"diagonal up", {{4, 60}, {60, 4}}},      {"one point", {{9, 9}, {10, 9}}},
        {"shallow leftwards", {{95, 40}, {1, 9}}}};
    // Each of the nine lines is tried at each of the five ratios, 45 rows in all, with names such
    // as "shallow at 1.25". At 1.25 and 1.5 a point does not cover a whole number of device
    // pixels, which is where rounding can differ.
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        for (const auto& [name, ends] : lines)
            QTest::addRow("%s at %.2f", name, ratio) << ends.first << ends.second << ratio;
}

// A line covers exactly the device pixels of its points drawn one by one as
// 1-pixel squares, at any pixel ratio: the points of Bresenham's line from
// its start, the end point left out.
void TestToolkit::lineCoversItsPoints() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(qreal, ratio);
    QWidget owner;
    toolkit::WindowCanvas canvas(owner);
    canvas.setBrushColor(Qt::white);
    canvas.resize(QSize(400, 160), ratio);
    canvas.setPenColor(Qt::black);
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());

    std::vector<QPoint> points;
    // dy is kept negative, so one error term serves both axes: a step in x adds dy and lowers it,
    // a step in y adds dx and raises it.
    const int dx = qAbs(to.x() - from.x()), dy = -qAbs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
    // For (2,3) to (95,31) dx is 93, dy is -28 and the error starts at 65. Twice that is 130,
    // which allows a step in x only, giving (3,3) and an error of 37. Twice 37 is 74, which allows
    // both steps, giving (4,4).
    int error = dx + dy;
    // A point is stored before the step, and the loop ends on reaching the end point, so the start
    // is in the list and the end is not.
    for (QPoint at = from; at != to;) {
        points.push_back(at);
        // The doubled error is taken once, before either step changes the error; the second
        // condition must see the old value, or diagonal steps would go wrong.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.ry() += sy;
        }
    }
    // Comparing images with QCOMPARE takes in size, format and pixel ratio as well as the pixels,
    // so the expected image is made to match the canvas in all of them.
    QImage expected(canvas.image().size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    expected.fill(Qt::white);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&expected);
        // A pen of width 1 is scaled with the image's pixel ratio, so at ratio 2 each point
        // becomes a square of 2 by 2 device pixels.
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPoints(points.data(), int(points.size()));
    }
    QCOMPARE(canvas.image(), expected);
}

void TestToolkit::blanksWipeDigit_data() {
    QTest::addColumn<QString>("digit");
    QTest::newRow("1") << "1";
    QTest::newRow("2") << "2";
    QTest::newRow("3") << "3";
}

// The board wipes an old pick by drawing two blanks over it, in the canvas
// font of the game against the computer (15 pt).
void TestToolkit::blanksWipeDigit() {
    QFETCH(QString, digit);
    QWidget owner;
    toolkit::WindowCanvas canvas(owner);
    const QColor silver(0xC0, 0xC0, 0xC0);
    canvas.setBrushColor(silver);
    canvas.resize(QSize(80, 60), 1.0);
    canvas.setFont(toolkit::makeFont({11}));
    canvas.setFontPointSize(15);
    // 15 points are 20 pixels at 96 dots to the inch: 15 * 96 / 72. The check fixes the size at
    // which the digit and the blanks are compared.
    QCOMPARE(canvas.font().pixelSize(), 20);
    canvas.setFontColor(Qt::black);
    // This copy keeps the bare silver canvas: QImage shares its data until one side is painted on,
    // and then the two part.
    const QImage empty = canvas.image();

    canvas.textOut(30, 20, digit);
    // Without this check a textOut() that drew nothing at all would pass the final comparison.
    QVERIFY(canvas.image() != empty);
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            dark += qGray(canvas.pixel(x, y).rgb()) < 64 ? 1 : 0;
    QVERIFY2(dark > 10, "the digit leaves dark pixels");

    canvas.textOut(30, 20, QStringLiteral("  "));
    // For the whole image to match again, the two blanks must paint their background in the brush
    // colour and cover every pixel the digit touched, including any that stick out to the sides.
    QCOMPARE(canvas.image(), empty);
}

void TestToolkit::virtualKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("code");

    // Table cells must have exactly the type of their column, hence the typed empty set here, and
    // the wrapping of single modifiers and the int casts in the rows.
    const Qt::KeyboardModifiers none;
    QTest::newRow("1") << int(Qt::Key_1) << none << 0x31;
    QTest::newRow("3") << int(Qt::Key_3) << none << 0x33;
    QTest::newRow("0") << int(Qt::Key_0) << none << 0x30;
    QTest::newRow("Shift+2") << int(Qt::Key_2) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x32;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x31;
    QTest::newRow("Alt+3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::AltModifier) << 0x33;
    // Qt reports the pad's 1 as the same Key_1 as the digit row; only KeypadModifier tells them
    // apart. The pad gives 0x61 where the digit row gives 0x31.
    QTest::newRow("pad 1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0x61;
    QTest::newRow("pad 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0x63;
    // With Num Lock off the pad sends End, Down or PageDown instead of a digit. Those keys yield
    // 0, the same as the letter, blank and F1 rows at the end.
    QTest::newRow("pad 1, Num Lock off")
        << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    QTest::newRow("pad 2, Num Lock off")
        << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    QTest::newRow("pad 3, Num Lock off")
        << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << 0x1B;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << 0x0D;
    QTest::newRow("pad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                               << 0x0D;
    QTest::newRow("letter") << int(Qt::Key_A) << none << 0;
    QTest::newRow("blank") << int(Qt::Key_Space) << none << 0;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 0;
}

void TestToolkit::virtualKey() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, code);
    // An event built this way carries no native scan code, so the result rests on the Qt key and
    // the modifiers alone.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCOMPARE(toolkit::virtualKey(event), code);
}

// On X11 the digit row is known by its scan code, whatever symbol the layout
// and Shift make of the key.
void TestToolkit::virtualKeyByPosition_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<bool>("evdev");
    QTest::addColumn<int>("code");

    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    // The digit row runs from scan code 10 for 1 up to 19 for 0, so 10 gives 0x31, 12 gives 0x33
    // and 19 gives 0x30. The u suffix matches the unsigned scanCode column.
    QTest::newRow("Shift+1 gives !") << int(Qt::Key_Exclam) << shift << 10u << true << 0x31;
    QTest::newRow("Shift+2 gives @") << int(Qt::Key_At) << shift << 11u << true << 0x32;
    QTest::newRow("Shift+3, Russian layout")
        << int(Qt::Key_unknown) << shift << 12u << true << 0x33;
    QTest::newRow("digit row 0") << int(Qt::Key_0) << Qt::KeyboardModifiers() << 19u << true
                                 << 0x30;
    // Scan code 87 lies outside the digit row's 10 to 19, so the key and its modifier decide, as
    // they do without a scan code.
    QTest::newRow("pad 1 stays the pad")
        << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 87u << true << 0x61;
    QTest::newRow("Esc by key") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << 9u << true
                                << 0x1B;
    // With evdev false the scan code 10 must not be read as the digit 1; what remains is the
    // exclamation mark, which has no code.
    QTest::newRow("scan codes of another kind")
        << int(Qt::Key_Exclam) << shift << 10u << false << 0;
}

void TestToolkit::virtualKeyByPosition() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(bool, evdev);
    QFETCH(int, code);
    // The scan code is followed by the native virtual key and the native modifiers, both left at
    // 0.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
    // The kind of scan code is passed in by the test, so the rows give the same result on whatever
    // platform it runs.
    QCOMPARE(toolkit::virtualKey(event, evdev), code);
}

void TestToolkit::textFileLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    // The reader takes the file 64 KiB at a time.
    const qsizetype bufferBytes = 64 * 1024;
    // The three long texts put a line end or Ctrl-Z on either side of the 65536-byte mark. With
    // 65535 bytes of text a following CR is the last byte of the first read and its LF the first
    // of the second; with 65536 bytes the text fills the first read exactly.
    const QByteArray longLine(bufferBytes + 5000, 'x');
    const QByteArray upToChunk(bufferBytes - 1, 'y');
    const QByteArray wholeChunk(bufferBytes, 'w');

    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
    QTest::newRow("bare LF") << QByteArray("one\ntwo\n") << QStringList{"one", "two"};
    QTest::newRow("last line without end") << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
    QTest::newRow("empty lines") << QByteArray("one\r\n\r\n\ntwo\r\n")
                                 << QStringList{"one", "", "", "two"};
    QTest::newRow("leading blanks kept") << QByteArray("   one  \r\n") << QStringList{"   one  "};
    // Ctrl-Z right after a line end adds no empty last line, while in the next row the part of a
    // line before it still counts as a line.
    QTest::newRow("Ctrl-Z ends the text") << QByteArray("one\r\n\x1atwo\r\n") << QStringList{"one"};
    QTest::newRow("Ctrl-Z inside a line")
        << QByteArray("one\x1atwo\r\nthree\r\n") << QStringList{"one"};
    // No bytes mean no lines, but a single line end makes one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("Windows-1251") << QByteArray("\xd8\xd8\xd8 \xea\xe0\xec\xe5\xed\xfc\r\n")
                                  << QStringList{"ШШШ камень"};
    QTest::newRow("line longer than a read") << longLine + "\r\nz" << QStringList{longLine, "z"};
    QTest::newRow("CR LF split between reads")
        << upToChunk + "\r\nz" << QStringList{upToChunk, "z"};
    QTest::newRow("LF last in a read") << upToChunk + "\nz\r\n" << QStringList{upToChunk, "z"};
    QTest::newRow("Ctrl-Z first in a read") << wholeChunk + "\x1az\r\n"
                                            << QStringList{QString(wholeChunk)};
    QTest::newRow("line end first in a read")
        << wholeChunk + "\r\n\r\nz" << QStringList{QString(wholeChunk), "", "z"};
    // A CR at the very end of the text goes as if an LF followed it, while a CR in the middle of a
    // line, as in the next row, stays part of the line.
    QTest::newRow("CR before Ctrl-Z dropped") << QByteArray("one\r\x1a") << QStringList{"one"};
    QTest::newRow("lone CR kept inside") << QByteArray("o\rne\r\n") << QStringList{"o\rne"};
}

void TestToolkit::textFileLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("help.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what QFile still buffers, so the readers below find the whole text.
    file.close();

    toolkit::TextFileReader reader(path);
    // The loop allows one line more than expected. A reader that never reached its end would
    // therefore stop with a failed comparison instead of running on.
    QStringList read;
    while (!reader.atEnd() && read.size() <= lines.size())
        read << toolkit::fromWindows1251(reader.readLine());
    QCOMPARE(read, lines);
    QVERIFY(reader.atEnd());

    // Skipping every other line, from the first or from the second, walks
    // the same lines and reads the others as above.
    for (const int skipped : {0, 1}) {
        toolkit::TextFileReader skipping(path);
        qsizetype walked = 0;
        for (; !skipping.atEnd() && walked <= lines.size(); ++walked) {
            if (walked % 2 == skipped)
                skipping.skipLine();
            else
                QCOMPARE(toolkit::fromWindows1251(skipping.readLine()), lines.value(walked));
        }
        QCOMPARE(walked, lines.size());
        QVERIFY(skipping.atEnd());
    }
}

void TestToolkit::textFileFailures_data() {
    QTest::addColumn<QString>("name"); // under a fresh directory; empty: the directory itself
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // A missing file has a message of its own; the directory's failure is reported as a general
    // error with its number, 21 on Linux.
    QTest::newRow("missing file") << "absent.txt" << ENOENT << "File not found";
    // A directory opens on this system, and the first read fails.
    QTest::newRow("directory") << "" << EISDIR << QStringLiteral("I/O error %1").arg(EISDIR);
}

void TestToolkit::textFileFailures() {
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    try {
        // Both the opening and the first atEnd() stand inside the try, since a failure may show
        // itself in either.
        toolkit::TextFileReader reader(name.isEmpty() ? dir.path() : dir.filePath(name));
        reader.atEnd();
        QFAIL("the file reads as text");
    } catch (const toolkit::InOutError& e) {
        QCOMPARE(e.code(), code);
        QCOMPARE(QString::fromStdString(e.what()), message);
    }
}

// A directory under a picture's name cannot be opened as a picture file; the
// message names its full path.
void TestToolkit::pictureThatIsADirectory() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("knb0.bmp")));
    const QString path = dir.filePath(QStringLiteral("knb0.bmp"));
    // Declared outside the try, so that the picture can still be checked after the failed load: it
    // must be left empty.
    toolkit::Picture picture;
    try {
        picture.loadFromFile(path);
        QFAIL("a directory loads as a picture");
    } catch (const toolkit::FileOpenError& e) {
        QCOMPARE(QString::fromStdString(e.what()),
                 QStringLiteral("Cannot open file \"%1\". Is a directory").arg(path));
    }
    QVERIFY(picture.isEmpty());
}

void TestToolkit::notRegularFilesRefusedAtOnce_data() {
    QTest::addColumn<bool>("picture"); // false: a help text
    QTest::addColumn<bool>("fifo");    // false: the endless device /dev/zero
    QTest::newRow("picture, FIFO") << true << true;
    QTest::newRow("picture, device") << true << false;
    QTest::newRow("help text, FIFO") << false << true;
    QTest::newRow("help text, device") << false << false;
}

// A FIFO, a device or a socket under a file's name is refused at once, the
// way a file that cannot be opened is: never waiting for a writer, never
// reading without end. Judged by what happened rather than by the clock: the
// refusal of a FIFO must come with no writer ever having opened it.
void TestToolkit::notRegularFilesRefusedAtOnce() {
    QFETCH(bool, picture);
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(picture ? "knb0.bmp" : "knb2b.txt");
    const QByteArray name = QFile::encodeName(path);
    if (fifo)
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    // Should opening wait for a writer after all, a writer comes, so that the
    // test fails instead of hanging: only after 20 seconds, far longer than
    // opening and refusing take on the busiest machine, and only while the
    // open has not returned. A writer that does not block gets in only while
    // a reader has the FIFO open, so one that got in found the reader still
    // in its open, waiting for a writer.
    std::mutex lock;
    std::condition_variable returned;
    bool done = false;
    bool writerCame = false;
    std::thread writer;
    if (fifo)
        writer = std::thread([&] {
            std::unique_lock<std::mutex> held(lock);
            if (returned.wait_for(held, std::chrono::seconds(20), [&] { return done; }))
                return;
            while (!done) {
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    writerCame = true;
                    ::close(fd);
                    return;
                }
                returned.wait_for(held, std::chrono::milliseconds(50), [&] { return done; });
            }
        });
    QString message;
    try {
        if (picture) {
            toolkit::Picture().loadFromFile(path);
        } else {
            toolkit::TextFileReader reader(path);
            reader.readLine();
        }
    } catch (const core::Error& e) {
        message = QString::fromStdString(e.message());
    }
    if (fifo) {
        {
            const std::lock_guard<std::mutex> held(lock);
            done = true;
        }
        returned.notify_one();
        writer.join();
    }
    QVERIFY2(!writerCame, "opening the FIFO waited until a writer came");
    QCOMPARE(message, picture
                          ? QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(path)
                          : QStringLiteral("Not a regular file"));
}

// A NUL character in what the player typed is part of the message, and so
// is everything after it.
void TestToolkit::messageKeepsNulCharacters() {
    const QString typed = QStringLiteral("12") + QChar(0) + QStringLiteral("34");
    QStringList shown;
    // The sink receives the message in place of a box on the screen. It writes to the local list
    // by reference, so the previous sink goes back before the comparison, which returns from the
    // test when it fails.
    const toolkit::ErrorSink previous =
        toolkit::setErrorSink([&](const QString& text) { shown << text; });
    // guarded() catches the conversion error and hands its text to the sink with a full stop
    // added.
    toolkit::guarded([&] { toolkit::strToInt(typed); });
    toolkit::setErrorSink(previous);
    QCOMPARE(shown, QStringList{QStringLiteral("'") + typed +
                                QStringLiteral("' is not a valid integer value.")});
}

// The error box a failure raises: the message with a full stop, captioned
// with the application title, marked as an error.
void TestToolkit::errorBoxCaption() {
    toolkit::setApplicationTitle(QStringLiteral("K-H-Б lorvask"));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    // Should no box appear, nothing is left waiting.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    toolkit::guarded([] { throw core::ConversionError("12a4"); });
    QCOMPARE(title, QStringLiteral("K-H-Б lorvask"));
    QCOMPARE(text, QStringLiteral("'12a4' is not a valid integer value."));
    QCOMPARE(icon, QMessageBox::Critical);
}

void TestToolkit::designFacesAreInstalled_data() {
    QTest::addColumn<toolkit::Face>("face");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("family");
    QTest::newRow("sans") << toolkit::Face::Sans << false << "Liberation Sans";
    QTest::newRow("sans bold") << toolkit::Face::Sans << true << "Liberation Sans";
    QTest::newRow("mono") << toolkit::Face::Mono << false << "Liberation Mono";
    QTest::newRow("mono bold") << toolkit::Face::Mono << true << "Liberation Mono";
}

// The design's fonts ask for the Liberation faces by their own names, and
// get them (scripts/setup.sh installs fonts-liberation): no font is asked
// for under a name the system lacks.
void TestToolkit::designFacesAreInstalled() {
    QFETCH(toolkit::Face, face);
    QFETCH(bool, bold);
    QFETCH(QString, family);
    // The first value is the size in pixels, as the last check shows.
    const QFont font = toolkit::makeFont({16, bold, face});
    QCOMPARE(font.family(), family);
    // QFont only repeats the name that was asked for; QFontInfo tells which face the system really
    // uses. Both must give the same family, or another face has been put in its place.
    const QFontInfo used(font);
    QCOMPARE(used.family(), family);
    QCOMPARE(used.bold(), bold);
    QCOMPARE(used.pixelSize(), 16);
}

void TestToolkit::missingFamilyGivesDefaultFace_data() {
    QTest::addColumn<toolkit::Face>("face");
    QTest::addColumn<QString>("kind"); // fontconfig's name for the default face of the kind
    QTest::newRow("sans") << toolkit::Face::Sans << "sans-serif";
    QTest::newRow("mono") << toolkit::Face::Mono << "monospace";
}

// Where a face of the design is missing, the system's default face of its
// kind stands in, whichever face that is here: the one the system gives for
// the kind's own name. It is named as the font database lists it, so that a
// font made with it gets that very face and no search for a stand-in runs.
void TestToolkit::missingFamilyGivesDefaultFace() {
    QFETCH(toolkit::Face, face);
    QFETCH(QString, kind);
    // A family that several foundries make is listed as "Family [Foundry]".
    const auto listed = [](const QString& family) {
        const QStringList families = QFontDatabase::families();
        return std::any_of(families.cbegin(), families.cend(), [&](const QString& entry) {
            return entry == family || entry.startsWith(family + QStringLiteral(" ["));
        });
    };
    const QString missing = QStringLiteral("Knb No Such Face");
    QVERIFY(!listed(missing));
    const QString family = toolkit::installedFamily(missing, face);
    QVERIFY2(listed(family), qPrintable(family));
    QCOMPARE(family, QFontInfo(QFont(kind)).family());
    QCOMPARE(QFontInfo(QFont(family)).family(), family);
    // An installed family is taken as it is.
    QCOMPARE(toolkit::installedFamily(family, face), family);
}

// A label is as large as its caption whenever it shows one: given while
// hidden, from the moment it is shown; given while shown, at once. Without a
// caption it is no wider than nothing, so a press where a longer caption
// stood reaches the window.
void TestToolkit::labelFitsWhatItShows() {
    QWidget window;
    window.resize(300, 100);
    toolkit::Label label(&window, {QPoint(10, 20), {16, true}, QStringLiteral("Игрок1 :")});
    // Given without a caption, so it starts out empty.
    toolkit::Label empty(&window, {QPoint(10, 60), {16, true}});
    // Looks at the sizes anew on each call, so it can be used after every change below.
    const auto fitted = [&label] { return label.size() == label.sizeHint(); };
    // A child hidden explicitly stays hidden when its window is shown, so the caption set further
    // down really reaches a hidden label.
    label.hide();
    empty.show(); // shown by the program, as a window shows a label of its screen
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(empty.isVisible());
    QCOMPARE(empty.width(), 0);
    // The point lies one pixel inside the label's corner at (10,60). No child is found there, so a
    // press would go to the window.
    QCOMPARE(window.childAt(QPoint(11, 61)), nullptr);
    label.setCaption(QStringLiteral("вышлите Игроку2 это число:"));
    label.show();
    QVERIFY(fitted());
    const int longWidth = label.width();
    label.setCaption(QStringLiteral("Игрок1 : 3"));
    QVERIFY(fitted());
    QVERIFY(label.width() < longWidth);
    // Going back to the longer caption must give the same width as before: the size follows the
    // present caption and keeps nothing of the shorter one.
    label.setCaption(QStringLiteral("вышлите Игроку2 это число:"));
    QCOMPARE(label.width(), longWidth);
    label.setCaption(QString());
    QCOMPARE(label.width(), 0);
    // This point lay within the label while it had a caption. The position checked next shows that
    // the label changes only its size, never its place.
    QCOMPARE(window.childAt(QPoint(20, 25)), nullptr);
    QCOMPARE(label.pos(), QPoint(10, 20));
}

void TestToolkit::labelMeasuredAsQtLabel_data() {
    QTest::addColumn<toolkit::FontSpec>("font");
    QTest::addColumn<QString>("caption");
    // The rows try what can upset a measurement: a negative fourth value, a lone blank, blanks at
    // both ends, a tab, and an ampersand, which some widgets treat as a shortcut mark.
    const toolkit::FontSpec tight{13, false, toolkit::Face::Sans, -0.75};
    QTest::newRow("bold") << toolkit::FontSpec{19, true} << QStringLiteral("Вы:");
    QTest::newRow("digit") << toolkit::FontSpec{19, true} << QStringLiteral("0");
    QTest::newRow("blank") << toolkit::FontSpec{16, true} << QStringLiteral(" ");
    QTest::newRow("blanks around")
        << toolkit::FontSpec{16, true} << QStringLiteral("   полученное число:  ");
    QTest::newRow("tighter") << tight
                             << QStringLiteral("  это число уже в буфере клавиатуры  (Ctrl-V).");
    QTest::newRow("small") << toolkit::FontSpec{12}
                           << QStringLiteral("К-Н-Б на двоих, по числам   ver 2.0");
    QTest::newRow("mono") << toolkit::FontSpec{14, true, toolkit::Face::Mono}
                          << QStringLiteral("4815 1623 4290 3517");
    QTest::newRow("tab") << toolkit::FontSpec{16} << QStringLiteral("a\tb");
    QTest::newRow("ampersand") << toolkit::FontSpec{16} << QStringLiteral("K&R");
}

// A label is exactly as large as Qt's own label makes itself for the same
// caption in the same font.
void TestToolkit::labelMeasuredAsQtLabel() {
    QFETCH(toolkit::FontSpec, font);
    QFETCH(QString, caption);
    QWidget window;
    window.resize(600, 100);
    toolkit::Label label(&window, {QPoint(10, 20), font, caption});
    QLabel plain(caption, &window);
    // By default a QLabel guesses whether its text is rich text; plain text is set so that each
    // caption is measured as it stands.
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(toolkit::makeFont(font));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The toolkit's label must already have the right size of its own accord, while for Qt's label
    // the size hint is taken, since no layout here resizes it.
    QCOMPARE(label.size(), plain.sizeHint());
}

// A box given a font while hidden tells it at once and, once shown, draws
// its text exactly as Qt's own edit box given that font.
void TestToolkit::hiddenBoxTakesFontWhenShown() {
    QWidget window;
    window.resize(400, 100);
    // The window's font differs from both fonts used for the box, so a box that fell back on the
    // font of its parent would show in the picture.
    window.setFont(toolkit::makeFont({11}));
    // The box starts with another width and font size than it ends with: 121 pixels and size 16,
    // against 172 and 14. Anything left over from the start would therefore spoil the comparison.
    const toolkit::EditSpec narrow{QRect(10, 10, 121, 24), {16, true, toolkit::Face::Mono}};
    const QRect wide(10, 10, 172, 24);
    const QFont wideFont = toolkit::makeFont({14, true, toolkit::Face::Mono});
    const QString number = QStringLiteral("4815 1623 4290 3517");
    toolkit::Edit box(&window, narrow);
    box.hide();
    QLineEdit plain(&window);
    // The same size, moved 40 pixels down, so the two boxes do not overlap and their pictures can
    // be compared pixel by pixel.
    plain.setGeometry(wide.translated(0, 40));
    plain.setFont(wideFont);
    plain.setText(number);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Geometry, font and text are all changed while the box is hidden; the font must be reported
    // back before the box is shown.
    box.setGeometry(wide);
    box.setFont(wideFont);
    box.setText(number);
    QCOMPARE(box.font(), wideFont);
    box.show();
    // The box with the focus would show its text cursor.
    box.clearFocus();
    plain.clearFocus();
    QCOMPARE(box.grab().toImage(), plain.grab().toImage());
}

// Makes the main function, which creates the application object the widgets and fonts need and
// then runs the tests. The moc output is included after it because the class with Q_OBJECT is
// declared in a source file rather than a header.
QTEST_MAIN(TestToolkit)
#include "test_toolkit.moc"
