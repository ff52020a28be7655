// SPDX-License-Identifier: MIT
#include "textfile.h"

#include "errors.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

namespace toolkit {
namespace {
constexpr char ctrlZ = 26;
constexpr qsizetype chunkSize = 64 * 1024;
} // namespace

TextFileReader::TextFileReader(const QString& fileName)
    : file_(QFile::encodeName(fileName).toStdString()) {
    if (file_.error() != 0)
        throw InOutError(file_.error());
}

bool TextFileReader::fill() {
    if (eof_)
        return false;
    buffer_.resize(chunkSize);
    const long got = file_.read(buffer_.data(), static_cast<std::size_t>(chunkSize));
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

qsizetype TextFileReader::scan(bool& ended) const {
    const char* begin = buffer_.constData() + pos_;
    const auto rest = static_cast<std::size_t>(buffer_.size() - pos_);
    const void* lineFeed = std::memchr(begin, '\n', rest);
    const std::size_t limit =
        lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - begin) : rest;
    const void* stop = std::memchr(begin, ctrlZ, limit);
    ended = lineFeed || stop;
    return static_cast<qsizetype>(
        stop ? static_cast<std::size_t>(static_cast<const char*>(stop) - begin) : limit);
}

QByteArray TextFileReader::readLine() {
    QByteArray line;
    for (;;) {
        if (pos_ >= buffer_.size() && !fill())
            break;
        bool ended = false;
        const qsizetype length = scan(ended);
        line.append(buffer_.constData() + pos_, length);
        pos_ += length;
        if (!ended)
            continue;
        if (buffer_[pos_] == '\n')
            ++pos_;
        break;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

void TextFileReader::skipLine() {
    for (;;) {
        if (pos_ >= buffer_.size() && !fill())
            return;
        bool ended = false;
        pos_ += scan(ended);
        if (!ended)
            continue;
        if (buffer_[pos_] == '\n')
            ++pos_;
        return;
    }
}

QString fromWindows1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

} // namespace toolkit
