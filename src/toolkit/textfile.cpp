#include "textfile.h"

#include "errors.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace toolkit {
namespace {
constexpr char ctrlZ = 26;
constexpr int chunkSize = 4096;
} // namespace

TextFileReader::TextFileReader(const QString& fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    do {
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        throw InOutError(errno);
}

TextFileReader::~TextFileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool TextFileReader::fill() {
    if (eof_)
        return false;
    buffer_.resize(chunkSize);
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), chunkSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int code = errno;
        buffer_.clear();
        pos_ = 0;
        throw InOutError(code);
    }
    buffer_.resize(got);
    pos_ = 0;
    eof_ = got == 0;
    return got > 0;
}

bool TextFileReader::atEnd() {
    if (pos_ >= buffer_.size() && !fill())
        return true;
    return buffer_[pos_] == ctrlZ;
}

QByteArray TextFileReader::readLine() {
    QByteArray line;
    for (;;) {
        if (pos_ >= buffer_.size() && !fill())
            break;
        const char c = buffer_[pos_];
        if (c == ctrlZ)
            break;
        ++pos_;
        if (c == '\n')
            break;
        line += c;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

QString fromWindows1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

} // namespace toolkit
