// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace toolkit {

// A picture loaded from a BMP file. An empty picture draws nothing.
class Picture {
public:
    // Reads fileName, relative to the current directory. Throws FileOpenError
    // naming the full path when the file cannot be opened or is not a regular
    // file (a FIFO or device is refused at once, never waited for), and
    // InvalidBitmapError when it holds no complete, valid bitmap; the picture
    // then stays empty. A loaded picture is a plain opaque 32-bit image that
    // holds only pixels from the file.
    void loadFromFile(const QString& fileName);

    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

} // namespace toolkit
