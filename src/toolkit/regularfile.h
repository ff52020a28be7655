// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace toolkit {

// A file opened for reading that is known to be a regular file. Opening never
// blocks: a FIFO, a device or a socket under the file's name is refused at
// once instead of waiting for a writer, and so is a directory.
class RegularFile {
public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // 0 when the file is open; otherwise the system's error number (EISDIR
    // for a directory) or notRegular.
    int error() const { return error_; }
    static constexpr int notRegular = -1;

    int fd() const { return fd_; }
    std::int64_t size() const { return size_; }

    // Reads up to count bytes at the current position, retrying when a
    // signal interrupts; returns the bytes read, 0 at the end, or -1 with
    // errno set.
    long read(void* into, std::size_t count);

private:
    int fd_ = -1;
    int error_ = 0;
    std::int64_t size_ = 0;
};

} // namespace toolkit
