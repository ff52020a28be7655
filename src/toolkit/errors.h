#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// A failure of the kind the old window platform raised from inside an event
// handler: the handler and its callers are abandoned and the message is shown
// in an error box. The error guard (guard.h) turns these into that box.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// A text file that cannot be opened or read; the code is the system's error
// number, and the message is the one the old platform used for it.
class InOutError : public Error {
public:
    explicit InOutError(int code);
    int code() const { return code_; }

private:
    int code_;
};

} // namespace toolkit
