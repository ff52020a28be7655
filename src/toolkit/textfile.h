// SPDX-License-Identifier: MIT
#pragma once

#include "regularfile.h"

#include <QByteArray>
#include <QString>

namespace toolkit {

// Reads a plain text file line by line: a line ends at CR LF or a bare LF,
// the text ends at the end of the file or at a Ctrl-Z, and a last line
// without an end counts. Failures throw InOutError: the system's error number
// ("File not found", "File access denied", "I/O error N"), or "Not a regular
// file" for a FIFO, device or socket, which is refused without waiting. The
// file is closed when the reader goes.
class TextFileReader {
public:
    explicit TextFileReader(const QString& fileName);

    bool atEnd();
    QByteArray readLine();
    // Moves past the next line without keeping it; reads like readLine.
    void skipLine();

private:
    bool fill();
    // The length of the line that starts at pos_ within the buffer, and
    // whether its end (LF or Ctrl-Z) is in the buffer.
    qsizetype scan(bool& ended) const;

    RegularFile file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool eof_ = false;
};

// Help texts are kept in Windows-1251, one byte per character.
QString fromWindows1251(const QByteArray& bytes);

} // namespace toolkit
