#include "NamedMutexFile.h"

#include "plat/error.h"
#include "plat/kernel.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::detail
{

namespace
{

// Lock bytes of a lock file. The guard makes check-and-join atomic, every holder keeps a read lock on the
// presence byte, and the owner keeps a write lock on the owner byte. The file's first data byte is '1'
// while an owner holds the mutex, so the next owner learns that a dead process abandoned it.
constexpr off_t kGuardByte = 0;
constexpr off_t kPresenceByte = 1;
constexpr off_t kOwnerByte = 2;
constexpr size_t kMaxNameLength = 260;

bool lockByte(int fd, off_t byte, short type, bool wait)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

bool lockedByOthers(int fd, off_t byte)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return true; // cannot tell: count the name as held rather than take it over
    return lock.l_type != F_UNLCK;
}

void writeMark(int fd, char mark)
{
    // A failed write only loses the abandoned mark; the lock itself is what excludes.
    [[maybe_unused]] ssize_t written = ::pwrite(fd, &mark, 1, 0);
}

bool safeDirectory(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // Ours, so tightening it is safe; a folder others can enter is not used as it is.
    return (st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0;
}

int openPrivateDirectory(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!safeDirectory(fd))
    {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// The per-user folder, opened once for the process.
int runtimeDirectory()
{
    static std::mutex lock;
    static int dirFd = -1;
    std::lock_guard guard(lock);
    if (dirFd < 0)
        dirFd = NamedMutexFile::openRuntimeDirectory(std::getenv("XDG_RUNTIME_DIR"), "/tmp");
    return dirFd;
}

} // namespace

int NamedMutexFile::openRuntimeDirectory(const char* xdg, const std::string& tmpRoot)
{
    if (xdg != nullptr && xdg[0] == '/')
    {
        const int base = ::open(xdg, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        const bool usable = base >= 0 && ::fstat(base, &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
        if (base >= 0)
            ::close(base);
        if (usable)
        {
            const int fd = openPrivateDirectory(std::string(xdg) + "/plat-mutex");
            if (fd >= 0)
                return fd;
        }
    }
    return openPrivateDirectory(tmpRoot + "/plat-mutex-" + std::to_string(::getuid()));
}

std::string NamedMutexFile::fileNameFor(std::string_view name)
{
    // One namespace here: the session prefixes of Windows name the same object.
    for (std::string_view prefix : {std::string_view("Global\\"), std::string_view("Local\\")})
        if (name.substr(0, prefix.size()) == prefix)
        {
            name.remove_prefix(prefix.size());
            break;
        }
    if (name.size() > kMaxNameLength)
    {
        setLastError(ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    // Letters, digits and a few marks stay; every other byte (dots and slashes included) becomes %XX, so no
    // name can leave the folder or clash with another.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '{' || c == '}')
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // Past the file-name limit: a readable start and a hash of the whole name.
    if (out.size() > 200)
    {
        uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ull;
        out.resize(180);
        out += '~';
        for (int shift = 60; shift >= 0; shift -= 4)
            out += kHex[(hash >> shift) & 15];
    }
    return out + ".mutex";
}

bool NamedMutexFile::openLocked(const std::string& fileName, bool create, bool& existed)
{
    const int dir = runtimeDirectory();
    if (dir < 0)
    {
        setLastError(errorFromErrno(errno));
        return false;
    }
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = ::openat(dir, fileName.c_str(), flags, 0600);
    if (fd < 0)
    {
        setLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : errorFromErrno(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() ||
        !lockByte(fd, kGuardByte, F_WRLCK, true))
    {
        ::close(fd);
        setLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    existed = lockedByOthers(fd, kPresenceByte);
    if ((!existed && !create) || !lockByte(fd, kPresenceByte, F_RDLCK, false))
    {
        ::close(fd);
        setLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    if (!existed)
        writeMark(fd, '0'); // a fresh object: forget what an earlier generation left
    fd_ = fd;
    return true;
}

void NamedMutexFile::unlockGuard()
{
    lockByte(fd_, kGuardByte, F_UNLCK, false);
}

NamedMutexFile::~NamedMutexFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void NamedMutexFile::leave()
{
    if (fd_ >= 0)
        lockByte(fd_, kPresenceByte, F_UNLCK, false);
}

bool NamedMutexFile::lockOwner()
{
    return fd_ >= 0 && lockByte(fd_, kOwnerByte, F_WRLCK, false);
}

bool NamedMutexFile::markOwned()
{
    char mark = '0';
    const bool abandoned = ::pread(fd_, &mark, 1, 0) == 1 && mark == '1';
    writeMark(fd_, '1');
    return abandoned;
}

void NamedMutexFile::release()
{
    writeMark(fd_, '0');
    unlockOwner();
}

void NamedMutexFile::unlockOwner()
{
    lockByte(fd_, kOwnerByte, F_UNLCK, false);
}

} // namespace plat::detail
