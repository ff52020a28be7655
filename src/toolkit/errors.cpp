#include "errors.h"

#include <cerrno>

namespace toolkit {

InOutError::InOutError(int code)
    : Error(code == ENOENT                    ? std::string("File not found")
            : code == EACCES || code == EPERM ? std::string("File access denied")
                                              : "I/O error " + std::to_string(code)),
      code_(code) {}

} // namespace toolkit
