// SPDX-License-Identifier: MIT
#pragma once

// Whole windows compared pixel for pixel with how they looked when their
// look was last approved, so that a change meant to leave the windows as
// they are is seen to do so. A look file kept in the source tree holds, for
// each named picture of a window, a SHA-256 of its pixels as the offscreen
// platform draws them, and the platform they were drawn on: Qt's version and
// the faces the design's fonts resolve to, with their revisions. On another
// platform (another Qt, other faces or other revisions of them) the same
// program draws other pixels: initTestCase skips the whole program, saying
// why, and CTest reports it skipped (tests/CMakeLists.txt). Other fonts
// installed beside the design's leave the pixels as they are: the design
// asks for its faces by name.
//
// KNB_LOOK_SAVE=<folder> makes a test write every picture it takes into the
// folder as PNG, and a look file of them, instead of comparing: the way to
// approve a new look (copy the look file over the kept one), and to see the
// pictures of an earlier version, or of the X server's platform
// (QT_QPA_PLATFORM=xcb), for a comparison by hand. A picture that differs is
// written as PNG to the folder given for failures.

#include "controls.h"
#include "random.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRawFont>
#include <QStringList>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

namespace look {

// What the pixels depend on besides the program, one "platform" line each.
inline QStringList platform() {
    QStringList lines{QStringLiteral("platform Qt %1").arg(QString::fromLatin1(qVersion()))};
    for (const toolkit::Face face : {toolkit::Face::Sans, toolkit::Face::Mono})
        for (const bool bold : {false, true}) {
            const QRawFont raw = QRawFont::fromFont(toolkit::makeFont({16, bold, face}));
            const QByteArray head = raw.fontTable("head");
            const quint32 revision =
                head.size() >= 8 ? qFromBigEndian<quint32>(head.constData() + 4) : 0;
            lines << QStringLiteral("platform %1 %2 revision %3")
                         .arg(raw.familyName().toLower(), raw.styleName())
                         .arg(revision, 8, 16, QLatin1Char('0'));
        }
    return lines;
}

// A SHA-256 of a picture's size and of its pixels as red, green and blue
// bytes, row by row from the top.
inline QString pixelHash(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QStringLiteral("%1x%2\n").arg(image.width()).arg(image.height()).toLatin1());
    QByteArray row(image.width() * 3, '\0');
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = char(qRed(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qBlue(line[x]));
        }
        hash.addData(row);
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The window as it stands, with the pointer resting on the window's own
// surface at rest (a control under the pointer would be drawn lit).
inline QImage grab(QWidget& window, QPoint rest) {
    QTest::mouseMove(&window, rest);
    QCoreApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pictures of one test program against its look file.
class Album {
public:
    // keptFile: the look file in the source tree; failedFolder: where a
    // picture that differs is written.
    Album(const QString& keptFile, const QString& failedFolder)
        : keptFile_(keptFile), failedFolder_(failedFolder),
          saveFolder_(QString::fromLocal8Bit(qgetenv("KNB_LOOK_SAVE"))) {}

    // Makes every run draw the same: the generators seeded from a clock that
    // always reads the same, and the text cursor of a box steady rather than
    // blinking. Returns an empty text, or why the kept pictures cannot be
    // compared on this machine.
    QString prepare() {
        core::Random::setClock([] { return std::uint64_t(20240601); });
        QApplication::setCursorFlashTime(0);
        if (saving())
            return QDir().mkpath(saveFolder_) ? QString()
                                              : QStringLiteral("cannot make %1").arg(saveFolder_);
        QFile file(keptFile_);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringLiteral("cannot read %1").arg(keptFile_);
        QStringList madeOn;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 3 && words[0] == QLatin1String("picture"))
                kept_.insert(words[1], words[2]);
            else if (line.startsWith(QLatin1String("platform ")))
                madeOn << line;
        }
        if (madeOn != platform())
            return QStringLiteral("the pictures were taken on\n%1\nand this machine has\n%2")
                .arg(madeOn.join(QLatin1Char('\n')), platform().join(QLatin1Char('\n')));
        return QString();
    }

    // Compares a picture with the one kept as name, or saves it. Returns an
    // empty text when they are the same, else what differs.
    QString check(const QImage& taken, const QString& name) {
        const QString hash = pixelHash(taken);
        const QString file = name + QStringLiteral(".png");
        if (saving()) {
            taken_.insert(name, hash);
            return taken.save(QDir(saveFolder_).filePath(file), "PNG")
                       ? QString()
                       : QStringLiteral("cannot write %1 into %2").arg(file, saveFolder_);
        }
        if (!kept_.contains(name))
            return QStringLiteral("no picture %1 in %2").arg(name, keptFile_);
        if (kept_.value(name) == hash)
            return QString();
        QString differs = QStringLiteral("the window is not as in its picture %1").arg(name);
        QDir().mkpath(failedFolder_);
        const QString path = QDir(failedFolder_).filePath(file);
        if (taken.save(path, "PNG"))
            differs += QStringLiteral("; it is saved as ") + path;
        return differs;
    }

    // In a saving run, writes the look file of the pictures taken.
    QString finish() const {
        if (!saving())
            return QString();
        QStringList lines = platform();
        for (auto picture = taken_.cbegin(); picture != taken_.cend(); ++picture)
            lines << QStringLiteral("picture %1 %2").arg(picture.key(), picture.value());
        QFile out(QDir(saveFolder_).filePath(QFileInfo(keptFile_).fileName()));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
            out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0)
            return QStringLiteral("cannot write %1").arg(out.fileName());
        return QString();
    }

private:
    bool saving() const { return !saveFolder_.isEmpty(); }

    QString keptFile_;
    QString failedFolder_;
    QString saveFolder_;
    QMap<QString, QString> kept_;  // name: hash
    QMap<QString, QString> taken_; // in a saving run
};

} // namespace look
