// SPDX-License-Identifier: MIT
#pragma once

// What the tests share: a working directory holding the program's data files,
// recorders for error boxes and program ends, and looks at what a canvas shows.

#include "board.h"
#include "gamestate.h"
#include "guard.h"
#include "helpwindow.h"
#include "textfile.h"
#include "windowcanvas.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace support {

// A fresh temporary directory with copies of the data files, made the current
// directory for as long as it lives.
class DataDir {
public:
    DataDir() : previous_(QDir::currentPath()) {
        const QDir source(QString::fromLocal8Bit(qgetenv("KNB_DATA_DIR")));
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), dir_.filePath(name));
        QDir::setCurrent(dir_.path());
    }
    ~DataDir() { QDir::setCurrent(previous_); }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    bool isValid() const { return dir_.isValid() && QFile::exists(path("knb0.bmp")); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    bool remove(const QString& name) { return QFile::remove(path(name)); }
    bool write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// Collects the texts of error boxes instead of showing them, for as long as
// it lives.
class ErrorRecorder {
public:
    ErrorRecorder()
        : previous_(toolkit::setErrorSink([this](const QString& text) { texts << text; })) {}
    ~ErrorRecorder() { toolkit::setErrorSink(previous_); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    QStringList texts;

private:
    toolkit::ErrorSink previous_;
};

// Counts requests to end the program instead of ending it, for as long as it
// lives.
class TerminateRecorder {
public:
    TerminateRecorder() : previous_(toolkit::setTerminateHandler([this] { ++count; })) {}
    ~TerminateRecorder() { toolkit::setTerminateHandler(previous_); }
    TerminateRecorder(const TerminateRecorder&) = delete;
    TerminateRecorder& operator=(const TerminateRecorder&) = delete;

    int count = 0;

private:
    toolkit::TerminateHandler previous_;
};

// The picture that shows a verdict, chosen here apart from the game's own
// choice so that the tests can check it.
inline shared::Pictures::Index pictureOf(rules::Verdict verdict) {
    switch (verdict) {
    case rules::Verdict::Draw:
        return shared::Pictures::Draw;
    case rules::Verdict::Won:
        return shared::Pictures::Won;
    case rules::Verdict::Lost:
        return shared::Pictures::Lost;
    case rules::Verdict::None:
        break;
    }
    return shared::Pictures::NoResult;
}

// Whether a text holds a Cyrillic letter: what an English window must never
// show.
inline bool hasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

inline QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

inline bool isDark(const QColor& color) {
    return qGray(color.rgb()) < 96;
}

inline int countPixels(const toolkit::WindowCanvas& canvas, const QRect& box,
                       bool (*test)(const QColor&)) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += test(canvas.pixel(x, y)) ? 1 : 0;
    return n;
}

inline int darkPixels(const toolkit::WindowCanvas& canvas, const QRect& box) {
    return countPixels(canvas, box, isDark);
}

// Whether the canvas shows image with its top-left corner at (x, y); a
// mismatch is printed to help find the fault.
inline bool showsImage(const toolkit::WindowCanvas& canvas, int x, int y, const QImage& image) {
    for (int iy = 0; iy < image.height(); ++iy)
        for (int ix = 0; ix < image.width(); ++ix) {
            const QRgb want = image.pixel(ix, iy) | 0xff000000u;
            const QRgb got = canvas.pixel(x + ix, y + iy).rgb();
            if (want != got) {
                qWarning("canvas (%d,%d) is #%06x, the picture has #%06x", x + ix, y + iy,
                         got & 0xffffffu, want & 0xffffffu);
                return false;
            }
        }
    return true;
}

// What textOut draws for text on an otherwise empty canvas of the same brush,
// font and colour: the image of the text's box.
inline QImage renderText(const toolkit::WindowCanvas& like, const QString& text,
                         const QColor& color) {
    QWidget owner;
    toolkit::WindowCanvas canvas(owner);
    canvas.setBrushColor(like.brushColor());
    canvas.setFont(like.font());
    canvas.setFontColor(color);
    const QFontMetrics metrics(like.font());
    const QSize box(metrics.horizontalAdvance(text), metrics.height());
    canvas.resize(box + QSize(1, 1), 1.0);
    canvas.textOut(0, 0, text);
    return canvas.image().copy(QRect(QPoint(0, 0), box));
}

// The darkest grey level among the pixels of a widget as the screen shows
// it: text drawn in black reaches 0, greyed-out text stays light.
inline int darkestGrey(QWidget& widget, const QRect& part = QRect()) {
    const QImage image = widget.grab(part.isNull() ? widget.rect() : part).toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// Whether every line of a game's help text, as its help window lists it,
// stands inside the window and clear of the close button; the first line
// that does not is printed.
inline bool helpTextFits(const shared::HelpDesign& design) {
    shared::HelpWindow window(design);
    const QDir data(QString::fromLocal8Bit(qgetenv("KNB_DATA_DIR")));
    toolkit::TextFileReader file(data.filePath(design.fileName));
    const QFontMetrics metrics(window.canvas().font());
    const QRect client(QPoint(0, 0), window.size());
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = toolkit::fromWindows1251(file.readLine());
        const QRect box(shared::HelpWindow::lineLeft, shared::HelpWindow::lineStep * lineNo,
                        metrics.horizontalAdvance(line), metrics.height());
        if (!client.contains(box) || box.intersects(design.button)) {
            qWarning() << "line" << lineNo << line << "stands at" << box;
            return false;
        }
    }
    return lineNo > 0;
}

} // namespace support
