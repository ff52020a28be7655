// SPDX-License-Identifier: MIT
#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

RegularFile::RegularFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        error_ = errno;
    else if (S_ISDIR(status.st_mode))
        error_ = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error_ = notRegular;
    if (error_ != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = status.st_size;
    // A regular file never blocks; reads go on in the ordinary way.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

long RegularFile::read(void* into, std::size_t count) {
    ssize_t got;
    do {
        got = ::read(fd_, into, count);
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}

} // namespace toolkit
