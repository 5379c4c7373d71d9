#include "plat/file.h"
#include "PathCache.h"
#include "plat/error.h"
#include "plat/text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat
{
namespace
{

bool isHiddenName(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.size() > 1 && name[0] == '.' && name != "..";
}

// The Win32 error for a failed call on a native path, telling a missing folder from a missing entry.
DWORD errorFor(int err, std::string_view native)
{
    if (err == ENOENT)
        return detail::missingPathError(native);
    if (err == EISDIR)
        return ERROR_ACCESS_DENIED;
    if (err == EXDEV)
        return ERROR_NOT_SAME_DEVICE;
    return errorFromErrno(err);
}

BOOL fail(int err, std::string_view native)
{
    setLastError(errorFor(err, native));
    return FALSE;
}

// A Win32/MSVC fopen mode reduced to what glibc takes: 'b', 't' and the MSVC hints drop out.
bool posixMode(const char* mode, std::string& out)
{
    if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a'))
        return false;
    out.assign(1, mode[0]);
    for (const char* p = mode + 1; *p && *p != ','; ++p)
    {
        if (*p == '+' && out.find('+') == std::string::npos)
            out.push_back('+');
        else if (*p == 'x' && mode[0] == 'w')
            out.push_back('x');
    }
    out.push_back('e'); // close-on-exec: Win32 handles are not inherited by default either
    return true;
}

DWORD copyOut(const std::string& text, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
    {
        setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (text.size() >= size)
    {
        std::memcpy(buffer, text.data(), size - 1);
        buffer[size - 1] = '\0';
        setLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return DWORD(text.size());
}

const std::string& executablePath()
{
    static const std::string path = []
    {
        char buf[PATH_MAX];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
        return n > 0 ? std::string(buf, size_t(n)) : std::string();
    }();
    return path;
}

} // namespace

std::FILE* fopen(const char* path, const char* mode)
{
    std::string posix;
    if (!path || !posixMode(mode, posix))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string native = nativePath(path);
    std::FILE* f = std::fopen(native.c_str(), posix.c_str());
    if (!f)
    {
        setLastError(errorFor(errno, native));
        return nullptr;
    }
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode))
    {
        // glibc opens a folder for reading; the Windows runtime refuses.
        std::fclose(f);
        setLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (posix[0] != 'r')
        detail::invalidateParentListing(native);
    return f;
}

DWORD getFileAttributes(const char* path)
{
    if (!path)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string native = nativePath(path);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
    {
        setLastError(native.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, native));
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (isHiddenName(native))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

int64_t getFileSize(const char* path)
{
    if (!path)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    std::string native = nativePath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
    {
        fail(errno, native);
        return -1;
    }
    return int64_t(st.st_size);
}

int64_t getFileSize(std::FILE* file)
{
    struct stat st;
    if (!file || ::fstat(::fileno(file), &st) != 0)
    {
        setLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    return int64_t(st.st_size);
}

bool fileExists(const char* path)
{
    if (!path || !*path)
        return false;
    return ::access(nativePath(path).c_str(), F_OK) == 0;
}

BOOL createDirectory(const char* path)
{
    if (!path || !*path)
    {
        setLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string native = nativePath(path);
    if (::mkdir(native.c_str(), 0777) != 0)
        return fail(errno, native);
    detail::invalidateParentListing(native);
    return TRUE;
}

BOOL createDirectories(const char* path)
{
    if (!path || !*path)
    {
        setLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string native = nativePath(path);
    struct stat st;
    for (size_t end = native[0] == '/' ? 1 : 0; end != std::string::npos;)
    {
        end = native.find('/', end + 1);
        std::string part = native.substr(0, end);
        if (::stat(part.c_str(), &st) == 0)
        {
            if (!S_ISDIR(st.st_mode))
                return fail(ENOTDIR, part);
            continue;
        }
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return fail(errno, part);
        detail::invalidateParentListing(part);
    }
    return TRUE;
}

BOOL deleteFile(const char* path)
{
    if (!path)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string native = nativePath(path);
    struct stat st;
    if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    {
        setLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(native.c_str()) != 0)
        return fail(errno, native);
    detail::invalidateParentListing(native);
    return TRUE;
}

BOOL removeDirectory(const char* path)
{
    if (!path)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string native = nativePath(path);
    if (::rmdir(native.c_str()) != 0)
    {
        if (errno == ENOTDIR)
        {
            setLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        return fail(errno, native);
    }
    detail::invalidateParentListing(native);
    return TRUE;
}

BOOL moveFileEx(const char* existingPath, const char* newPath, DWORD flags)
{
    if (!existingPath || !newPath)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string from = nativePath(existingPath);
    std::string to = nativePath(newPath);
    struct stat fromSt, toSt;
    if (::lstat(from.c_str(), &fromSt) != 0)
        return fail(errno, from);
    if (::lstat(to.c_str(), &toSt) == 0)
    {
        if (fromSt.st_dev == toSt.st_dev && fromSt.st_ino == toSt.st_ino)
        {
            // The target names the source itself in another letter case: a rename that changes only the case.
            std::string wanted = gbkToUtf8(newPath);
            size_t slash = wanted.find_last_of("/\\");
            std::string name = slash == std::string::npos ? wanted : wanted.substr(slash + 1);
            std::string parent = detail::parentOf(to);
            to = to.find('/') == std::string::npos ? name : (parent == "/" ? "/" : parent + "/") + name;
        }
        else if (!(flags & MOVEFILE_REPLACE_EXISTING))
        {
            setLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        else if (S_ISDIR(toSt.st_mode))
        {
            setLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    int rc = -1;
    if (!(flags & MOVEFILE_REPLACE_EXISTING))
    {
        // No window between the check above and the rename for another writer to slip a target in.
        rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EEXIST)
        {
            setLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
    }
    if (rc != 0 && ::rename(from.c_str(), to.c_str()) != 0)
        return fail(errno, to);
    detail::invalidateParentListing(from);
    detail::invalidateParentListing(to);
    return TRUE;
}

BOOL moveFile(const char* existingPath, const char* newPath)
{
    return moveFileEx(existingPath, newPath, 0);
}

DWORD getCurrentDirectory(DWORD bufferLength, char* buffer)
{
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
    {
        setLastError(errorFromErrno(errno));
        return 0;
    }
    std::string gbk = utf8ToGbk(cwd);
    if (!buffer || bufferLength <= gbk.size())
        return DWORD(gbk.size() + 1);
    std::memcpy(buffer, gbk.c_str(), gbk.size() + 1);
    return DWORD(gbk.size());
}

BOOL setCurrentDirectory(const char* path)
{
    if (!path || !*path)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string native = nativePath(path);
    if (::chdir(native.c_str()) != 0)
    {
        if (errno == ENOTDIR)
        {
            setLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        return fail(errno, native);
    }
    return TRUE;
}

DWORD getModuleFileName(HMODULE, char* fileName, DWORD size)
{
    const std::string& path = executablePath();
    if (path.empty())
    {
        setLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return copyOut(utf8ToGbk(path), fileName, size);
}

std::string moduleDirectory()
{
    const std::string& path = executablePath();
    return utf8ToGbk(detail::parentOf(path));
}

} // namespace plat
