// Internal: the lock file that stands for a named mutex across processes. Byte-range locks of the open file
// description (released by the kernel when a process dies) mark who holds the name and who owns it.
#pragma once

#include "plat/types.h"

#include <string>
#include <string_view>

namespace plat::detail
{

class NamedMutexFile
{
public:
    // The lock file's name for an object name, or empty with the error set when the name cannot be used.
    static std::string fileNameFor(std::string_view name);

    // Opens the per-user folder of the lock files: <xdgRuntimeDir>/plat-mutex when xdgRuntimeDir is an absolute
    // path to a folder private to the user, else <tmpRoot>/plat-mutex-<uid>; created 0700, never through a
    // symbolic link, refused when another user owns it. -1 with errno set when neither can be used.
    static int openRuntimeDirectory(const char* xdgRuntimeDir, const std::string& tmpRoot);

    // Opens the lock file and joins the holders of the name (atomically with the check of whether anyone
    // held it before). create=false fails with ERROR_FILE_NOT_FOUND when nobody holds the name.
    // onJoin(existed) runs while the check is still atomic, so a new owner is settled before others look.
    template <typename OnJoin>
    bool open(const std::string& fileName, bool create, bool& existed, OnJoin&& onJoin)
    {
        if (!openLocked(fileName, create, existed))
            return false;
        onJoin(existed);
        unlockGuard();
        return true;
    }

    NamedMutexFile() = default;
    ~NamedMutexFile();
    NamedMutexFile(const NamedMutexFile&) = delete;
    NamedMutexFile& operator=(const NamedMutexFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Stops counting as a holder of the name (the last handle of this process was closed).
    void leave();
    // Ownership between processes: lockOwner takes the owner lock when no other process has it; markOwned
    // then answers whether the last owner ended without releasing (abandoned). release clears that mark,
    // unlockOwner keeps it (a thread ended owning the mutex, or a wait-all gave the lock back untouched).
    bool lockOwner();
    bool markOwned();
    void release();
    void unlockOwner();

private:
    bool openLocked(const std::string& fileName, bool create, bool& existed);
    void unlockGuard();

    int fd_ = -1;
};

} // namespace plat::detail
