#include "tavik/FileStream.h"

#include "plat/file.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <unistd.h>

namespace Tavik
{

namespace
{

int32_t clampToInt32(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

} // namespace

CStream::CStream(const char* path)
{
    if (path)
    {
        path_ = path;
        hasPath_ = true;
    }
}

CStream::~CStream() = default;

bool CStream::open(const char*)
{
    return false;
}

bool CStream::close()
{
    return false;
}

bool CStream::read(void*, int32_t)
{
    return false;
}

bool CStream::write(const void*, int32_t)
{
    return false;
}

int32_t CStream::readLine(char*, int32_t)
{
    return 0;
}

bool CStream::writeString(const char*)
{
    return false;
}

bool CStream::seek(int32_t, int32_t)
{
    return false;
}

bool CStream::seekToBegin()
{
    return false;
}

bool CStream::seekToEnd()
{
    return false;
}

int32_t CStream::tell()
{
    return 0;
}

bool CStream::reservedQuery()
{
    return false;
}

int32_t CStream::getSize()
{
    return 0;
}

bool CStream::setSize(int32_t)
{
    return false;
}

const char* CStream::getPath() const
{
    return hasPath_ ? path_.c_str() : nullptr;
}

bool CStream::setPath(const char* path)
{
    if (isOpen())
        close();
    if (path)
    {
        path_ = path;
        hasPath_ = true;
    }
    return true;
}

bool CStream::exists()
{
    return false;
}

bool CStream::isOpen() const
{
    return false;
}

bool CStream::remove()
{
    return false;
}

bool CStream::rename(const char*)
{
    return false;
}

bool CStream::copyTo(const char*)
{
    return false;
}

bool CStream::isEof()
{
    return false;
}

void CStream::release()
{
    close();
    delete this;
}

CFileStream::~CFileStream()
{
    close();
}

bool CFileStream::open(const char* mode)
{
    if (file_ || !hasPath() || !mode)
        return false;
    file_ = plat::fopen(getPath(), mode);
    return file_ != nullptr;
}

bool CFileStream::close()
{
    if (!file_)
        return true;
    // fclose releases the FILE even when it reports an error; keeping the pointer would close it twice.
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

bool CFileStream::read(void* buffer, int32_t size)
{
    if (!file_ || size < 0)
        return false;
    if (!buffer || size == 0)
        return true;
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(size), file_);
    return n == static_cast<size_t>(size) || !std::ferror(file_);
}

bool CFileStream::write(const void* buffer, int32_t size)
{
    if (!file_ || size < 0)
        return false;
    if (!buffer || size == 0)
        return true;
    return std::fwrite(buffer, 1, static_cast<size_t>(size), file_) == static_cast<size_t>(size);
}

int32_t CFileStream::readLine(char* buffer, int32_t size)
{
    if (!file_ || !buffer || size <= 0)
        return 0;
    if (!std::fgets(buffer, size, file_))
    {
        buffer[0] = 0;
        return 0;
    }
    return static_cast<int32_t>(std::strlen(buffer));
}

bool CFileStream::writeString(const char* text)
{
    if (!file_)
        return false;
    if (!text || !*text)
        return true;
    return std::fputs(text, file_) >= 0;
}

bool CFileStream::seek(int32_t offset, int32_t origin)
{
    if (!file_)
        return false;
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return false;
    return std::fseek(file_, offset, kWhence[origin]) == 0;
}

bool CFileStream::seekToBegin()
{
    return seek(0, 0);
}

bool CFileStream::seekToEnd()
{
    return seek(0, 2);
}

int32_t CFileStream::tell()
{
    if (!file_)
        return -1;
    const long pos = std::ftell(file_);
    return pos < 0 ? -1 : clampToInt32(pos);
}

int32_t CFileStream::getSize()
{
    if (file_)
    {
        std::fflush(file_);
        const int64_t size = plat::getFileSize(file_);
        return size < 0 ? 0 : clampToInt32(size);
    }
    if (!hasPath())
        return 0;
    const int64_t size = plat::getFileSize(getPath());
    return size < 0 ? 0 : clampToInt32(size);
}

bool CFileStream::setSize(int32_t size)
{
    if (!file_ || size < 0 || std::fflush(file_) != 0)
        return false;
    return ::ftruncate(::fileno(file_), size) == 0;
}

bool CFileStream::exists()
{
    if (file_)
        return true;
    return hasPath() && plat::fileExists(getPath());
}

bool CFileStream::isOpen() const
{
    return file_ != nullptr;
}

bool CFileStream::remove()
{
    close();
    return hasPath() && plat::deleteFile(getPath());
}

bool CFileStream::rename(const char* newPath)
{
    if (!newPath || !hasPath())
        return false;
    const bool wasOpen = file_ != nullptr;
    const int32_t position = wasOpen ? tell() : 0;
    close();
    if (!plat::moveFile(getPath(), newPath))
        return false;
    setPath(newPath);
    if (!wasOpen)
        return true;
    return open("rb") && seek(position, 0);
}

bool CFileStream::copyTo(const char* destPath)
{
    if (!destPath)
        return flush();
    CFileStream dest(destPath);
    if (!dest.open("wb"))
        return false;
    const bool wasOpen = file_ != nullptr;
    int32_t position = 0;
    if (wasOpen)
    {
        flush();
        position = tell();
    }
    else if (!open("rb"))
        return false;

    const auto finish = [&](bool ok)
    {
        if (wasOpen)
            ok = seek(position, 0) && ok;
        else
            close();
        return dest.close() && ok;
    };
    const int32_t size = getSize();
    if (size == 0)
        return finish(true);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size)]);
    if (!buffer || !seekToBegin() || !read(buffer.get(), size) || !dest.write(buffer.get(), size))
        return finish(false);
    return finish(true);
}

bool CFileStream::isEof()
{
    return !file_ || std::feof(file_);
}

bool CFileStream::flush()
{
    return file_ && std::fflush(file_) == 0;
}

} // namespace Tavik
