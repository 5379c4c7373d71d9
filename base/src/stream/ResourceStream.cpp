#include "tavik/ResourceStream.h"

#include "plat/file.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Tavik
{

namespace
{

std::atomic<IResourceLocator*> g_locator{nullptr};

} // namespace

size_t DataStream::readLine(char* buffer, size_t maxCount, const char* delimiter)
{
    if (!buffer)
        return 0;
    const char delim = delimiter && *delimiter ? *delimiter : '\n';
    const size_t start = tell();
    const size_t got = read(buffer, maxCount);
    const void* hit = std::memchr(buffer, delim, got);
    size_t length = got;
    if (hit)
    {
        length = static_cast<size_t>(static_cast<const char*>(hit) - buffer);
        seek(start + length + 1);
    }
    if (delim == '\n' && length > 0 && buffer[length - 1] == '\r')
        --length;
    buffer[length] = 0;
    return length;
}

FileDataStream::FileDataStream(std::FILE* file, bool freeOnClose) : file_(file), freeOnClose_(freeOnClose)
{
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0)
    {
        const long end = std::ftell(file_);
        size_ = end > 0 ? static_cast<size_t>(end) : 0;
        std::fseek(file_, 0, SEEK_SET);
    }
}

FileDataStream::~FileDataStream()
{
    close();
}

size_t FileDataStream::read(void* buffer, size_t count)
{
    if (!file_ || !buffer)
        return 0;
    return std::fread(buffer, 1, count, file_);
}

bool FileDataStream::eof() const
{
    return !file_ || std::feof(file_);
}

size_t FileDataStream::tell() const
{
    if (!file_)
        return 0;
    const long pos = std::ftell(file_);
    return pos > 0 ? static_cast<size_t>(pos) : 0;
}

void FileDataStream::seek(size_t position)
{
    if (file_)
        std::fseek(file_, static_cast<long>(std::min(position, size_)), SEEK_SET);
}

void FileDataStream::close()
{
    if (file_ && freeOnClose_)
        std::fclose(file_);
    file_ = nullptr;
}

void setResourceLocator(IResourceLocator* locator)
{
    g_locator.store(locator, std::memory_order_release);
}

IResourceLocator* getResourceLocator()
{
    return g_locator.load(std::memory_order_acquire);
}

std::unique_ptr<IResourceInputStream> openResourceStream(const char* fileName, const char* group)
{
    if (!fileName)
        return nullptr;
    std::shared_ptr<DataStream> stream;
    IResourceLocator* locator = getResourceLocator();
    if (group && locator && locator->resourceExists(fileName))
        stream = locator->openResource(fileName);
    else
    {
        std::FILE* file = plat::fopen(fileName, "rb");
        if (!file)
            return nullptr;
        stream = std::make_shared<FileDataStream>(file, true);
    }
    if (!stream)
        return nullptr;
    return std::make_unique<ResourceInputStream>(std::move(stream));
}

} // namespace Tavik
