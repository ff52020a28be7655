// SPDX-License-Identifier: MIT
#pragma once

#include "coreerrors.h"

#include <string>

namespace toolkit {

// A picture file that cannot be opened; the message names the full path.
class FileOpenError : public core::Error {
public:
    using core::Error::Error;
};

// A picture file that opens but holds no usable bitmap.
class InvalidBitmapError : public core::Error {
public:
    InvalidBitmapError() : Error("Bitmap image is not valid") {}
};

// A text file that cannot be opened or read. The code is the system's error
// number, or RegularFile::notRegular for a FIFO, device or socket; the
// message names the common cases in words ("File not found", "File access
// denied", "Not a regular file") and gives the number for the rest ("I/O
// error 21").
class InOutError : public core::Error {
public:
    explicit InOutError(int code);
    int code() const { return code_; }

private:
    int code_;
};

} // namespace toolkit
