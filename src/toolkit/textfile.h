#pragma once

#include <QByteArray>
#include <QString>

namespace toolkit {

// Reads a plain text file line by line: a line ends at CR LF or a bare LF,
// the text ends at the end of the file or at a Ctrl-Z, and a last line
// without an end counts. Failures throw InOutError with the system's error
// number ("File not found", "File access denied", "I/O error N"). The file
// is closed when the reader goes.
class TextFileReader {
public:
    explicit TextFileReader(const QString& fileName);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool atEnd();
    QByteArray readLine();

private:
    bool fill();

    int fd_ = -1;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool eof_ = false;
};

// Help texts are kept in Windows-1251, one byte per character.
QString fromWindows1251(const QByteArray& bytes);

} // namespace toolkit
