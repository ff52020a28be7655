#pragma once

#include <QImage>
#include <QString>

namespace toolkit {

// A bitmap loaded from a BMP file. An empty picture draws nothing.
class Picture {
public:
    // Reads fileName, relative to the current directory. Throws FileOpenError
    // naming the full path when the file cannot be opened, InvalidBitmapError
    // when it holds no usable bitmap; the picture then stays empty.
    void loadFromFile(const QString& fileName);

    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }

    // Bounds on what a picture file may hold, so that a hostile or broken
    // file cannot take unbounded memory.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;
    static constexpr int maxSide = 4096;

private:
    QImage image_;
};

} // namespace toolkit
