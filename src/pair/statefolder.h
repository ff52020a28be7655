// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pair {

// A folder the program keeps files in for its player, opened once and then
// used only through its descriptor: no path is ever resolved again, no link
// is followed, nothing blocks. Every call reports the system's error number
// (errno), 0 for success, or one of the refusals below.
//
// Plain POSIX with no Qt: the desktop shell's store of saved matches stands
// on it.
class StateFolder {
public:
    // Why a file or folder is refused, besides the system's own errors.
    enum Refusal : int {
        IsLink = -1,       // a symbolic link
        NotRegular = -2,   // a folder, FIFO, device or socket where a file belongs
        NotFolder = -3,    // something else where a folder belongs
        NotOwned = -4,     // owned by another user
        OpenToOthers = -5, // a file that others may read or write
        TooLarge = -6,     // longer than the caller's limit
    };

    // Opens the folder at path, making it and its parents when missing. The
    // last component must be a real folder, not a link, owned by the player;
    // it is made private through its descriptor (0700 when made; an existing
    // one loses what others may do, and keeps what the player may). Returns
    // nothing with the reason in error otherwise.
    static std::unique_ptr<StateFolder> open(const std::string& path, int& error);
    // Opens the existing folder at path to read it only, whoever owns it (a
    // folder of another user's): nothing is made on the way, the folder is
    // never made private, and every call below that would change anything in
    // it (write, remove, moveInto, a lock that has to make or write its file)
    // refuses with NotOwned. The last component must still be a real folder,
    // not a link.
    static std::unique_ptr<StateFolder> openToRead(const std::string& path, int& error);
    ~StateFolder();
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    const std::string& path() const { return path_; }
    // Opened with openToRead: nothing in it is ever changed.
    bool readOnly() const { return readOnly_; }

    struct Entry {
        std::string name;
        bool regular = false;      // a regular file (not a link)
        std::int64_t modified = 0; // nanoseconds since the epoch
        std::uint64_t inode = 0;
        std::int64_t size = 0;
    };
    // What the folder holds, in no order; "." and ".." left out.
    std::vector<Entry> list() const;

    // Reads a regular file of the player's that no one else can read,
    // without following a link and without blocking on a FIFO or device:
    // at most limit bytes, TooLarge past them. What the name stands for is
    // looked at first, and only a regular file is opened at all: a FIFO or
    // device planted in a folder of another user's is never opened.
    int read(const std::string& name, std::size_t limit, std::string& bytes) const;

    // Replaces name with a file holding bytes, whole, or leaves it as it was.
    // The bytes go to a fresh temporary file of mode 0600, every write and
    // the close checked; durable also syncs the file and then the folder. The
    // rename replaces whatever name was, a link included, without following
    // it.
    int write(const std::string& name, const std::string& bytes, bool durable);

    // Removes name; durable syncs the folder after.
    int remove(const std::string& name, bool durable = false);

    // Moves name into the subfolder (made when missing; it must be a real
    // folder of the player's) under the first of base + ".json", base +
    // "-2.json", ... that is free there. movedAs gets the name it took.
    int moveInto(const std::string& subfolder, const std::string& name, const std::string& base,
                 std::string& movedAs);

    // An exclusive lock on a lock file of the folder, held while the object
    // lives: the system lock (flock) of the file's descriptor, which dies
    // with the process that holds it, so a lock left by a dead copy never
    // stands for a running one, whatever the file holds.
    class Lock {
    public:
        Lock() = default;
        ~Lock();
        Lock(Lock&& other) noexcept;
        Lock& operator=(Lock&& other) noexcept;
        bool held() const { return fd_ >= 0; }
        const std::string& name() const { return name_; }
        // Removes the lock file while still holding it, then lets go.
        void release(StateFolder& folder);

    private:
        friend class StateFolder;
        int fd_ = -1;
        std::string name_;
    };
    enum class Locking {
        Taken,   // this copy holds it now
        Held,    // a running copy holds it
        Blocked, // the name is taken by what cannot be a lock file (a folder)
        Failed,  // the lock file cannot be made: error tells why
    };
    // Takes the lock named name without waiting. A lock file that is empty,
    // holds anything at all, or is not writable is taken over when no
    // running copy holds it; a link, FIFO, device or socket in its place is
    // replaced by a lock file. In a folder that cannot be written, an
    // existing lock file is still locked for reading, and a missing one
    // counts as taken. In a folder opened to read only, nothing is made,
    // replaced or written: an existing regular lock file is locked through a
    // descriptor opened for reading, and anything else Fails.
    Locking lock(const std::string& name, Lock& lock, int& error);

    // How often this folder synced a file or itself to disk.
    int syncs() const { return syncs_; }
    // How often it asked the system about one of its names: each entry of a
    // listing, each file read, each name written, removed, tried for a move
    // or for a lock. What a start costs, whatever the machine's load.
    long operations() const { return operations_; }

private:
    StateFolder(int fd, std::string path, bool readOnly)
        : fd_(fd), path_(std::move(path)), readOnly_(readOnly) {}
    int openSubfolder(const std::string& name, int& error) const;
    int sync(int fd);
    Locking lockToRead(const std::string& name, Lock& lock, int& error);

    int fd_;
    std::string path_;
    bool readOnly_;
    int syncs_ = 0;
    mutable long operations_ = 0;
};

} // namespace pair
