// SPDX-License-Identifier: MIT
#include "picture.h"

#include "bmp.h"
#include "errors.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

namespace toolkit {
namespace {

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
std::vector<std::uint8_t> readWhole(const QString& path) {
    RegularFile file(QFile::encodeName(path).toStdString());
    if (file.error() != 0)
        cannotOpen(path, reasonFor(file.error()));
    if (file.size() > static_cast<std::int64_t>(maxBitmapFileBytes))
        throw InvalidBitmapError();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
    std::size_t have = 0;
    while (have < bytes.size()) {
        const long got = file.read(bytes.data() + have, bytes.size() - have);
        if (got < 0)
            cannotOpen(path, reasonFor(errno));
        if (got == 0)
            break; // the file shrank while it was read: what is there is decoded
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return bytes;
}

} // namespace

void Picture::loadFromFile(const QString& fileName) {
    image_ = QImage();
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    const std::vector<std::uint8_t> bytes = readWhole(path);
    const Bitmap bitmap = decodeBmp(bytes.data(), bytes.size());
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    if (image.isNull())
        throw InvalidBitmapError();
    const auto rowBytes = static_cast<std::size_t>(bitmap.width) * sizeof(std::uint32_t);
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y), bitmap.pixels.data() + std::size_t(y) * bitmap.width,
                    rowBytes);
    image_ = std::move(image);
}

} // namespace toolkit
