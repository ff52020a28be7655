// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// A failure inside an event handler that the player must hear about: the
// handler and every handler that called it are abandoned, and the message is
// shown in an error box (guard.h). The game goes on afterwards.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}

    // The whole message with its length, so that a NUL character pasted into
    // a box does not cut it short the way what() would.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// A text that the string-to-integer conversion cannot read.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A picture file that cannot be opened; the message names the full path.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A picture file that opens but holds no usable bitmap.
class InvalidBitmapError : public Error {
public:
    InvalidBitmapError() : Error("Bitmap image is not valid") {}
};

// A text file that cannot be opened or read. The code is the system's error
// number, or RegularFile::notRegular for a FIFO, device or socket; the
// message names the common cases in words ("File not found", "File access
// denied", "Not a regular file") and gives the number for the rest ("I/O
// error 21").
class InOutError : public Error {
public:
    explicit InOutError(int code);
    int code() const { return code_; }

private:
    int code_;
};

} // namespace toolkit
