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

template <class Keep> void TextFileReader::passLine(Keep&& keep) {
    for (;;) {
        if (pos_ >= buffer_.size() && !fill())
            return;
        const char* begin = buffer_.constData() + pos_;
        const auto rest = static_cast<std::size_t>(buffer_.size() - pos_);
        const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', rest));
        const std::size_t beforeLineFeed =
            lineFeed ? static_cast<std::size_t>(lineFeed - begin) : rest;
        const auto* textEnd = static_cast<const char*>(std::memchr(begin, ctrlZ, beforeLineFeed));
        const char* lineEnd = textEnd ? textEnd : begin + beforeLineFeed;
        const auto length = static_cast<qsizetype>(lineEnd - begin);
        keep(begin, length);
        pos_ += length;
        if (textEnd)
            return;
        if (lineFeed) {
            ++pos_;
            return;
        }
        // The line goes on in the next buffer.
    }
}

QByteArray TextFileReader::readLine() {
    QByteArray line;
    passLine([&line](const char* bytes, qsizetype length) { line.append(bytes, length); });
    // The CR of a CR LF may have come at the end of one buffer and the LF at
    // the start of the next, so it is dropped from the whole line.
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

void TextFileReader::skipLine() {
    passLine([](const char*, qsizetype) {});
}

QString fromWindows1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

} // namespace toolkit
