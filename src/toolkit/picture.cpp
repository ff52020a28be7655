#include "picture.h"

#include "errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace toolkit {
namespace {

// Qt's BMP reader fills the rows that a short file lacks and reports
// success; a cut-off picture file is refused instead. Checks that an
// uncompressed bitmap's file holds every row its header promises.
bool holdsAllRows(QFile& file) {
    const QByteArray head = file.peek(34);
    if (head.size() < 34)
        return false;
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    if (u32(14) < 40) // the old OS/2 header: left to Qt
        return true;
    const quint32 compression = u32(30);
    if (compression != 0 && compression != 3) // run-length coded: no fixed size
        return true;
    const qint64 width = qint32(u32(18));
    const qint64 height = qAbs(qint64(qint32(u32(22))));
    const int bitsPerPixel = u16(28);
    if (width <= 0 || width > Picture::maxSide || height > Picture::maxSide || bitsPerPixel > 32)
        return false;
    const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
    return file.size() >= qint64(u32(10)) + stride * height;
}

} // namespace

void Picture::loadFromFile(const QString& fileName) {
    image_ = QImage();
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        const QString reason =
            QFileInfo(path).isDir() ? QStringLiteral("Is a directory") : file.errorString();
        throw FileOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString());
    }
    if (file.size() > maxFileBytes || file.peek(2) != "BM" || !holdsAllRows(file))
        throw InvalidBitmapError();

    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(static_cast<int>(maxFileBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        throw InvalidBitmapError();
    QImage image = reader.read();
    if (image.isNull())
        throw InvalidBitmapError();
    image_ = std::move(image);
}

} // namespace toolkit
