#include "picture.h"

#include "errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

void Picture::loadFromFile(const QString& fileName) {
    image_ = QImage();
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        const QString reason = QFileInfo(path).isDir() ? QStringLiteral("Is a directory")
                                                       : file.errorString();
        throw FileOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString());
    }
    if (file.size() > maxFileBytes || file.peek(2) != "BM")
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
