// SPDX-License-Identifier: MIT
#include "errors.h"

#include "regularfile.h"

#include <cerrno>

namespace toolkit {

// Turns a system error number into the exception's message, tested on the parameter because the
// base class is built before code_ is set.
InOutError::InOutError(int code)
    : Error(code == ENOENT                    ? std::string("File not found")
            : code == EACCES || code == EPERM ? std::string("File access denied")
            : code == RegularFile::notRegular ? std::string("Not a regular file")
                                              : "I/O error " + std::to_string(code)),
      code_(code) {}

} // namespace toolkit
