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
    // Moves past the next line and its LF (a Ctrl-Z stays, so that the text
    // stays at its end), handing each piece of the line found in a buffer to
    // keep(bytes, length). readLine and skipLine differ only in keep.
    template <class Keep> void passLine(Keep&& keep);

    RegularFile file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool eof_ = false;
};

// Help texts are kept in Windows-1251, one byte per character.
QString fromWindows1251(const QByteArray& bytes);

} // namespace toolkit
