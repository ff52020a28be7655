// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace toolkit {

// A picture loaded from a BMP file. An empty picture draws nothing.
class Picture {
public:
    // Reads fileName, relative to the current directory, and checks all of
    // it; its pixels are decoded when the picture is first drawn. Throws
    // FileOpenError naming the full path when the file cannot be opened or is
    // not a regular file (a FIFO or device is refused at once, never waited
    // for), and InvalidBitmapError when it holds no complete, valid bitmap;
    // the picture then stays empty. A loaded picture is a plain opaque 32-bit
    // image that holds only pixels from the file.
    void loadFromFile(const QString& fileName);

    bool isEmpty() const { return image_.isNull() && file_.isEmpty(); }
    // The picture's pixels, decoded on the first call. Throws
    // InvalidBitmapError when they cannot be held in memory.
    const QImage& image() const;

private:
    // The checked file, until its pixels are decoded.
    mutable QByteArray file_;
    mutable QImage image_;
};

} // namespace toolkit
