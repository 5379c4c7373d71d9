#include "tavik/RotatingLogFile.h"

#include "plat/clock.h"
#include "plat/file.h"
#include "plat/text.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Tavik
{

namespace
{

// A clash with an existing file takes the next number; give up after this many.
constexpr int MAX_EXCLUSIVE_TRIES = 1000;

bool isAscii(const char* text)
{
    for (; *text; ++text)
    {
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

RotatingLogFile::RotatingLogFile() = default;

RotatingLogFile::RotatingLogFile(const Options& options) : options_(options) {}

RotatingLogFile::~RotatingLogFile()
{
    close();
}

void RotatingLogFile::createFolder(const std::string& path)
{
    if (path.empty() || path.size() > MAX_PATH_LEN)
        return;
    size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos && separator > 0)
        createFolder(path.substr(0, separator));
    if (plat::getFileAttributes(path.c_str()) == plat::INVALID_FILE_ATTRIBUTES)
        plat::createDirectory(path.c_str());
}

std::string RotatingLogFile::buildName(int32_t sequence) const
{
    char stamp[64] = "";
    if (stamped_)
    {
        plat::SYSTEMTIME now;
        plat::getLocalTime(&now);
        std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d-%02d-%02d-%02d", int(now.wYear) - 2000, int(now.wMonth),
                      int(now.wDay), int(now.wHour), int(now.wMinute), int(now.wSecond));
    }
    std::string name = folder_ + "\\" + baseName_;
    if (!(options_.numberOnlyWithLimit && limit_ == NO_LIMIT))
        name += "(" + std::to_string(sequence) + ")";
    if (stamped_)
        name += std::string("_") + stamp;
    name += ".log";
    if (name.size() > MAX_NAME)
        name.resize(MAX_NAME);
    return name;
}

std::FILE* RotatingLogFile::openNext(std::string& name)
{
    bool numbered = !(options_.numberOnlyWithLimit && limit_ == NO_LIMIT);
    for (int attempt = 1;; ++attempt)
    {
        name = buildName(sequence_);
        ++sequence_;
        if (!options_.exclusive)
            return plat::fopen(name.c_str(), "wt");
        // Exclusive create, so two clients started in the same second never share a file.
        int fd = ::open(plat::nativePath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
        {
            std::FILE* file = ::fdopen(fd, "w");
            if (!file)
                ::close(fd);
            return file;
        }
        if (errno != EEXIST || !numbered || attempt >= MAX_EXCLUSIVE_TRIES)
            return nullptr;
    }
}

bool RotatingLogFile::open(const char* folder, const char* baseName, bool stamped)
{
    close();
    folder_ = folder ? folder : "";
    baseName_ = baseName ? baseName : "";
    stamped_ = stamped;
    createFolder(folder_);
    std::string name;
    file_ = openNext(name);
    if (file_)
        name_ = std::move(name);
    return file_ != nullptr;
}

bool RotatingLogFile::openPath(const char* path)
{
    close();
    std::string full = path ? path : "";
    baseName_.clear();
    stamped_ = false;
    limit_ = NO_LIMIT;
    size_t separator = full.find_last_of("\\/");
    folder_ = separator == std::string::npos ? std::string() : full.substr(0, separator);
    createFolder(folder_);
    file_ = plat::fopen(full.c_str(), "wb");
    if (file_)
        name_ = std::move(full);
    return file_ != nullptr;
}

void RotatingLogFile::put(std::FILE* file, const char* gbkText)
{
    // Lines are built in GBK; the file is UTF-8.
    if (isAscii(gbkText))
    {
        std::fputs(gbkText, file);
    }
    else
    {
        std::string utf8 = plat::gbkToUtf8(gbkText);
        std::fwrite(utf8.data(), 1, utf8.size(), file);
    }
    std::fflush(file);
}

void RotatingLogFile::write(const char* text)
{
    if (!file_ || !text)
        return;
    if (++counter_ >= options_.checkInterval)
    {
        counter_ = 0;
        off_t position = ::ftello(file_);
        if (position >= 0 && static_cast<uint64_t>(position) >= limit_)
        {
            createFolder(folder_);
            std::string newName;
            std::FILE* next = openNext(newName);
            if (!next)
            {
                put(file_, "**** 日志文件过大, 另起新文件失败, 还是接着写老文件吧 ****\n");
                // Look again only 10,000 writes later.
                counter_ = -9900;
            }
            else
            {
                put(file_, ("**** 日志文件过大, 另起新文件[" + newName + "] ****\n").c_str());
                std::fclose(file_);
                file_ = next;
                name_ = std::move(newName);
            }
        }
    }
    put(file_, text);
}

void RotatingLogFile::writeBytes(const void* data, size_t length)
{
    if (!file_ || !data)
        return;
    std::fwrite(data, 1, length, file_);
    std::fflush(file_);
}

void RotatingLogFile::close()
{
    if (!file_)
        return;
    std::fclose(file_);
    file_ = nullptr;
    name_.clear();
}

} // namespace Tavik
