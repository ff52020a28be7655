// SPDX-License-Identifier: MIT
#include "picture.h"

#include "bmp.h"
#include "errors.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace toolkit {
namespace {

// Loads a bitmap in two stages: loadFromFile reads and checks the whole file and keeps its bytes,
// and the first call of image() decodes them and drops them. At most one of file_ and image_ is
// therefore filled between calls, and both are empty after a failed load. Failures to open or read
// leave through cannotOpen, with the path and a reason.
[[noreturn]] void cannotOpen(const QString& path, const QString& reason) {
    throw FileOpenError(
        QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString());
}

QString reasonFor(int error) {
    if (error == RegularFile::notRegular)
        return QStringLiteral("Not a regular file");
    if (error == EISDIR)
        return QStringLiteral("Is a directory");
    return QString::fromLocal8Bit(std::strerror(error));
}

// The whole file, or the reason it cannot be read. A file larger than any
// valid picture is refused as one before it is read.
QByteArray readWhole(const QString& path) {
    RegularFile file(QFile::encodeName(path).toStdString());
    if (file.error() != 0)
        cannotOpen(path, reasonFor(file.error()));
    if (file.size() > static_cast<std::int64_t>(maxBitmapFileBytes))
        throw InvalidBitmapError();
    QByteArray bytes(static_cast<qsizetype>(file.size()), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        // One read may deliver less than was asked for, so the loop continues at the offset
        // reached so far.
        const long got =
            file.read(bytes.data() + have, static_cast<std::size_t>(bytes.size() - have));
        if (got < 0)
            cannotOpen(path, reasonFor(errno));
        if (got == 0)
            break; // the file shrank while it was read: what is there is decoded
        have += got;
    }
    bytes.truncate(have);
    return bytes;
}

const std::uint8_t* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

} // namespace

void Picture::loadFromFile(const QString& fileName) {
    // The old picture is dropped first, so that a load that throws leaves the picture empty.
    image_ = QImage();
    file_.clear();
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    QByteArray bytes = readWhole(path);
    // Checked before it is stored, so file_ only ever holds bytes that passed.
    checkBmp(bytesOf(bytes), static_cast<std::size_t>(bytes.size()));
    file_ = std::move(bytes);
}

const QImage& Picture::image() const {
    if (!image_.isNull() || file_.isEmpty())
        return image_;
    const std::size_t size = static_cast<std::size_t>(file_.size());
    const BitmapSize picture = checkBmp(bytesOf(file_), size);
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    if (image.isNull())
        throw InvalidBitmapError();
    // The row stride is passed in pixels, not bytes: a row of 12 bytes is a stride of 3.
    decodeBmpInto(bytesOf(file_), size, reinterpret_cast<std::uint32_t*>(image.bits()),
                  static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t));
    // Nothing is stored until decoding is done; if the image cannot be allocated, file_ remains
    // and a later call tries again.
    image_ = std::move(image);
    file_ = QByteArray();
    return image_;
}

} // namespace toolkit
