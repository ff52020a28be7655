// SPDX-License-Identifier: MIT
#include "statefolder.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pair {
namespace {

constexpr int openFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;

// The refusal for what fstat found where a regular file of the player's
// belongs, or 0.
int refusalOfFile(const struct stat& info) {
    if (S_ISLNK(info.st_mode))
        return StateFolder::IsLink;
    if (!S_ISREG(info.st_mode))
        return StateFolder::NotRegular;
    if (info.st_uid != ::geteuid())
        return StateFolder::NotOwned;
    if ((info.st_mode & 077) != 0)
        return StateFolder::OpenToOthers;
    return 0;
}

// The same for a folder of the player's, or of anyone's.
int refusalOfFolder(const struct stat& info, bool anyOwner = false) {
    if (S_ISLNK(info.st_mode))
        return StateFolder::IsLink;
    if (!S_ISDIR(info.st_mode))
        return StateFolder::NotFolder;
    if (!anyOwner && info.st_uid != ::geteuid())
        return StateFolder::NotOwned;
    return 0;
}

// What an open() with O_NOFOLLOW failed on: ELOOP means the last component
// is a link.
int openError() {
    return errno == ELOOP ? StateFolder::IsLink : errno;
}

// Opens the folder name inside the folder at, without following a link,
// after making it (mode 0700) when missing. toRead neither makes it nor
// minds who owns it. Returns the descriptor, or -1 with error set.
int openFolderAt(int at, const char* name, int& error, bool toRead = false) {
    if (!toRead && ::mkdirat(at, name, 0700) != 0 && errno != EEXIST) {
        error = errno;
        return -1;
    }
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | openFlags);
    if (fd < 0) {
        // O_DIRECTORY refuses a link with ENOTDIR on some systems: ask.
        struct stat info {};
        error = ::fstatat(at, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)
                    ? StateFolder::IsLink
                : errno == ENOTDIR ? StateFolder::NotFolder
                                   : openError();
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || refusalOfFolder(info, toRead) != 0) {
        error = refusalOfFolder(info, toRead);
        if (error == 0)
            error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

int writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string randomSuffix() {
    static std::random_device device;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters[device() % (sizeof letters - 1)];
    return suffix;
}

} // namespace

namespace {

// The descriptor of the folder at path (see open and openToRead), or -1
// with error set.
int openFolderPath(const std::string& path, int& error, bool toRead) {
    error = 0;
    if (path.empty() || path[0] != '/') {
        error = ENOENT;
        return -1;
    }
    // The parents are made as any program makes them; only the folder itself
    // must be the player's own.
    std::string parent = path.substr(0, path.find_last_of('/'));
    for (std::size_t at = 1; !toRead && at <= parent.size(); ++at) {
        if (at == parent.size() || parent[at] == '/') {
            const std::string part = parent.substr(0, at);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                error = errno;
                return -1;
            }
        }
    }
    if (parent.empty())
        parent = "/";
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        error = errno;
        return -1;
    }
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const int fd = openFolderAt(parentFd, name.c_str(), error, toRead);
    ::close(parentFd);
    return fd;
}

} // namespace

std::unique_ptr<StateFolder> StateFolder::open(const std::string& path, int& error) {
    const int fd = openFolderPath(path, error, false);
    if (fd < 0)
        return nullptr;
    // Private through the descriptor: never a chmod of whatever a path names.
    // Only what others may do goes; what the player allows himself stays as
    // he set it (a folder he made read-only is not made writable).
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 07777) != (info.st_mode & 0700))
        ::fchmod(fd, info.st_mode & 0700);
    return std::unique_ptr<StateFolder>(new StateFolder(fd, path, false));
}

std::unique_ptr<StateFolder> StateFolder::openToRead(const std::string& path, int& error) {
    const int fd = openFolderPath(path, error, true);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<StateFolder>(new StateFolder(fd, path, true));
}

StateFolder::~StateFolder() {
    ::close(fd_);
}

std::vector<StateFolder::Entry> StateFolder::list() const {
    std::vector<Entry> entries;
    const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return entries;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return entries;
    }
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        ++operations_;
        struct stat info {};
        if (::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        entries.push_back({name, S_ISREG(info.st_mode),
                           std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
                           std::uint64_t{info.st_ino}, std::int64_t{info.st_size}});
    }
    ::closedir(dir);
    return entries;
}

int StateFolder::read(const std::string& name, std::size_t limit, std::string& bytes) const {
    ++operations_;
    bytes.clear();
    // Only a regular file is opened: opening a device can do things of its
    // own, whoever planted it.
    struct stat before {};
    if (::fstatat(fd_, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (const int refused = refusalOfFile(before))
        return refused;
    // O_NONBLOCK: a FIFO put in the file's place meanwhile opens at once
    // instead of waiting for a writer, and is then refused as not regular.
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NONBLOCK | openFlags);
    if (fd < 0)
        return openError();
    struct stat info {};
    int result = ::fstat(fd, &info) != 0 ? errno : refusalOfFile(info);
    // The size the file claims is not trusted: the read stops one byte past
    // the limit whatever it says.
    char buffer[4096];
    while (result == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = errno;
        else if (n == 0)
            break;
        else if (bytes.size() + static_cast<std::size_t>(n) > limit)
            result = TooLarge;
        else
            bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (result != 0)
        bytes.clear();
    return result;
}

int StateFolder::sync(int fd) {
    ++syncs_;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int StateFolder::write(const std::string& name, const std::string& bytes, bool durable) {
    if (readOnly_)
        return NotOwned;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        ++operations_;
        temporary = name + "." + randomSuffix();
        fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0600);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int result = writeAll(fd, bytes);
    if (result == 0 && durable)
        result = sync(fd);
    if (::close(fd) != 0 && result == 0)
        result = errno;
    if (result == 0 && ::renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0)
        result = errno;
    if (result != 0) {
        ::unlinkat(fd_, temporary.c_str(), 0);
        return result;
    }
    // The rename itself lasts once the folder is synced.
    return durable ? sync(fd_) : 0;
}

int StateFolder::remove(const std::string& name, bool durable) {
    if (readOnly_)
        return NotOwned;
    ++operations_;
    if (::unlinkat(fd_, name.c_str(), 0) != 0)
        return errno == ENOENT ? 0 : errno;
    return durable ? sync(fd_) : 0;
}

int StateFolder::openSubfolder(const std::string& name, int& error) const {
    return openFolderAt(fd_, name.c_str(), error);
}

int StateFolder::moveInto(const std::string& subfolder, const std::string& name,
                          const std::string& base, std::string& movedAs) {
    if (readOnly_)
        return NotOwned;
    int error = 0;
    const int into = openSubfolder(subfolder, error);
    if (into < 0)
        return error;
    int result = EEXIST;
    for (int n = 1; result == EEXIST && n < 10000; ++n) {
        ++operations_;
        movedAs = base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".json";
        // Never over a file already set aside. A file system that cannot
        // refuse to replace is asked first.
        result = ::renameat2(fd_, name.c_str(), into, movedAs.c_str(), RENAME_NOREPLACE) == 0
                     ? 0
                     : errno;
        if (result == EINVAL) {
            struct stat taken {};
            result = ::fstatat(into, movedAs.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0 ? EEXIST
                     : ::renameat(fd_, name.c_str(), into, movedAs.c_str()) == 0        ? 0
                                                                                        : errno;
        }
    }
    ::close(into);
    return result;
}

StateFolder::Lock::~Lock() {
    if (fd_ >= 0)
        ::close(fd_);
}

StateFolder::Lock::Lock(Lock&& other) noexcept : fd_(other.fd_), name_(std::move(other.name_)) {
    other.fd_ = -1;
}

StateFolder::Lock& StateFolder::Lock::operator=(Lock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        name_ = std::move(other.name_);
        other.fd_ = -1;
    }
    return *this;
}

void StateFolder::Lock::release(StateFolder& folder) {
    if (fd_ < 0)
        return;
    folder.remove(name_);
    ::close(fd_);
    fd_ = -1;
}

namespace {

// The system lock of an open lock file, without waiting: Taken, or Held by a
// running copy, or Failed with the reason; the descriptor is closed unless
// the lock is taken.
StateFolder::Locking flockOrClose(int fd, int& error) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return StateFolder::Locking::Taken;
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK)
        return StateFolder::Locking::Held;
    error = why;
    return StateFolder::Locking::Failed;
}

} // namespace

StateFolder::Locking StateFolder::lockToRead(const std::string& name, Lock& lock, int& error) {
    ++operations_;
    struct stat before {};
    if (::fstatat(fd_, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
        return Locking::Failed;
    }
    if (S_ISDIR(before.st_mode))
        return Locking::Blocked;
    if (!S_ISREG(before.st_mode)) {
        error = S_ISLNK(before.st_mode) ? IsLink : NotRegular;
        return Locking::Failed;
    }
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NONBLOCK | openFlags);
    if (fd < 0) {
        error = openError();
        return Locking::Failed;
    }
    struct stat info {};
    error = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : NotRegular;
    if (error != 0) {
        ::close(fd);
        return Locking::Failed;
    }
    // flock asks nothing of the descriptor's mode, and writes nothing.
    if (const Locking locking = flockOrClose(fd, error); locking != Locking::Taken)
        return locking;
    lock = Lock();
    lock.fd_ = fd;
    lock.name_ = name;
    return Locking::Taken;
}

StateFolder::Locking StateFolder::lock(const std::string& name, Lock& lock, int& error) {
    error = 0;
    if (readOnly_)
        return lockToRead(name, lock, error);
    // A copy that lets go of a lock removes its file first: a lock taken on
    // a file that is then no longer the one under the name is taken again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        ++operations_;
        int fd = ::openat(fd_, name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | openFlags, 0600);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR)) {
            // A lock file that cannot be written, or a folder that cannot
            // be: an existing lock file still locks for reading.
            const int cannotWrite = errno;
            fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NONBLOCK | openFlags);
            if (fd < 0 && errno == ENOENT)
                errno = cannotWrite;
        }
        if (fd < 0 && errno == ELOOP) {
            // A link where the lock file belongs is no lock: it is replaced.
            if (::unlinkat(fd_, name.c_str(), 0) != 0) {
                error = errno;
                return Locking::Failed;
            }
            continue;
        }
        if (fd < 0) {
            error = errno;
            return Locking::Failed;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            error = errno;
            ::close(fd);
            return Locking::Failed;
        }
        if (S_ISDIR(info.st_mode)) {
            ::close(fd);
            return Locking::Blocked;
        }
        if (!S_ISREG(info.st_mode)) {
            ::close(fd);
            if (::unlinkat(fd_, name.c_str(), 0) != 0) {
                error = errno;
                return Locking::Failed;
            }
            continue;
        }
        if (const Locking locking = flockOrClose(fd, error); locking != Locking::Taken)
            return locking;
        struct stat now {};
        if (::fstatat(fd_, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            now.st_ino != info.st_ino || now.st_dev != info.st_dev) {
            ::close(fd);
            continue;
        }
        // Who holds it, for a person who looks: the process and the host.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        const std::string holder = std::to_string(::getpid()) + "\npairtoss\n" + host + "\n";
        // Only a help: a lock file that cannot be written still locks.
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, holder.data(), holder.size(), 0) < 0)
            error = errno;
        lock = Lock();
        lock.fd_ = fd;
        lock.name_ = name;
        return Locking::Taken;
    }
    error = EAGAIN;
    return Locking::Failed;
}

} // namespace pair
