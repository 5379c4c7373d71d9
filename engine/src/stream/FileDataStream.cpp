// The streams over files and over other streams.
#include "base/EngineInternal.h"
#include "vela/DataStream.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace Vela
{

namespace
{

// The line readers' throw site as the log has always shown it.
constexpr const char* kDataStreamFile = "src/VelaBase/VelaDataStream";

void unscramble(void* data, size_t count)
{
    const uint8_t key = DataStream::getScrambleKey();
    auto* bytes = static_cast<uint8_t*>(data);
    for (size_t i = 0; i < count; ++i)
        bytes[i] ^= key;
}

template <class T>
void destroyOwned(T* object)
{
    if (object)
    {
        object->~T();
        getMalloc()->free(object);
    }
}

} // namespace

VELA_IMPLEMENT_CLASS(FileStreamDataStream, "FileStreamDataStream", DataStream);

FileStreamDataStream::FileStreamDataStream(std::ifstream* s, bool freeOnClose) : freeOnClose(freeOnClose)
{
    init(s, s, nullptr, true);
}

FileStreamDataStream::FileStreamDataStream(const TVelaName& name, std::ifstream* s, bool freeOnClose)
    : DataStream(name), freeOnClose(freeOnClose)
{
    init(s, s, nullptr, true);
}

FileStreamDataStream::FileStreamDataStream(const TVelaName& name, std::ifstream* s, size_t size, bool freeOnClose)
    : DataStream(name), freeOnClose(freeOnClose)
{
    init(s, s, nullptr, false);
    contentSize = size;
}

FileStreamDataStream::FileStreamDataStream(std::fstream* s) : freeOnClose(true)
{
    init(s, nullptr, s, true);
}

FileStreamDataStream::FileStreamDataStream(const TVelaName& name, std::fstream* s) : DataStream(name), freeOnClose(true)
{
    init(s, nullptr, s, true);
}

FileStreamDataStream::FileStreamDataStream(const TVelaName& name, std::fstream* s, size_t size)
    : DataStream(name), freeOnClose(true)
{
    init(s, nullptr, s, false);
    contentSize = size;
}

void FileStreamDataStream::init(std::istream* in, std::ifstream* readOnly, std::fstream* readWrite, bool measure)
{
    input = in;
    readOnlyStream = in ? readOnly : nullptr;
    readWriteStream = in ? readWrite : nullptr;
    access = uint16_t((input ? READ : 0) | (readWriteStream ? WRITE : 0));
    if (measure && input)
    {
        input->seekg(0, std::ios::end);
        const std::streamoff end = input->tellg();
        contentSize = end > 0 ? size_t(end) : 0;
        input->seekg(0, std::ios::beg);
    }
}

FileStreamDataStream::~FileStreamDataStream()
{
    FileStreamDataStream::close();
}

size_t FileStreamDataStream::read(void* buf, size_t count)
{
    if (!input)
        return 0;
    input->read(static_cast<char*>(buf), std::streamsize(count));
    return size_t(input->gcount());
}

size_t FileStreamDataStream::write(const void* buf, size_t count)
{
    if (!isWriteable() || !readWriteStream)
        return 0;
    readWriteStream->write(static_cast<const char*>(buf), std::streamsize(count));
    // A failed write moved nothing we could count.
    return readWriteStream->fail() ? 0 : count;
}

size_t FileStreamDataStream::readLine(char* buf, size_t maxCount, const String& delim)
{
    if (delim.empty())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "No delimiter provided", "FileStreamDataStream::readLine", kDataStreamFile, 529);
    if (delim.size() > 1)
    {
        detail::logDefault("WARNING: FileStreamDataStream::readLine - using only first delimeter");
    }
    if (!input)
    {
        buf[0] = 0;
        return 0;
    }
    const bool trimCR = delim[0] == '\n';
    input->getline(buf, std::streamsize(maxCount + 1), delim[0]);
    size_t count = size_t(input->gcount());
    if (input->eof())
    {
        // The last line, without a delimiter.
    }
    else if (input->fail())
    {
        // Stopping at the buffer's limit leaves the rest of the line for the next call.
        if (count != maxCount)
            throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
                "Streaming error occurred", "FileStreamDataStream::readLine", kDataStreamFile, 568);
        input->clear();
    }
    else
    {
        --count; // the delimiter was extracted, not stored
    }
    if (trimCR && count > 0 && buf[count - 1] == '\r')
        buf[--count] = 0;
    return count;
}

void FileStreamDataStream::skip(int32_t count)
{
    if (!input)
        return;
    input->clear();
    input->seekg(count, std::ios::cur);
}

void FileStreamDataStream::seek(size_t pos)
{
    if (!input)
        return;
    input->clear();
    input->seekg(std::streamoff(pos), std::ios::beg);
}

size_t FileStreamDataStream::tell() const
{
    if (!input)
        return 0;
    input->clear();
    const std::streamoff pos = input->tellg();
    return pos > 0 ? size_t(pos) : 0;
}

bool FileStreamDataStream::eof() const
{
    return !input || input->eof();
}

void FileStreamDataStream::close()
{
    if (!input)
        return;
    if (readOnlyStream)
        readOnlyStream->close();
    if (readWriteStream)
    {
        readWriteStream->flush();
        readWriteStream->close();
    }
    if (freeOnClose)
    {
        destroyOwned(readOnlyStream);
        destroyOwned(readWriteStream);
    }
    // A caller's own stream objects are theirs again.
    input = nullptr;
    readOnlyStream = nullptr;
    readWriteStream = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------

VELA_IMPLEMENT_CLASS(FileHandleDataStream, "FileHandleDataStream", DataStream);

namespace
{

// Moves to the end and back to the start.
size_t measure(std::FILE* handle)
{
    if (!handle || fseeko(handle, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(handle);
    fseeko(handle, 0, SEEK_SET);
    return end > 0 ? size_t(end) : 0;
}

} // namespace

FileHandleDataStream::FileHandleDataStream(std::FILE* handle, uint16_t accessMode)
    : DataStream(accessMode), handle(handle)
{
    contentSize = measure(handle);
}

FileHandleDataStream::FileHandleDataStream(const TVelaName& name, std::FILE* handle)
    : DataStream(name, READ), handle(handle)
{
    contentSize = measure(handle);
}

FileHandleDataStream::~FileHandleDataStream()
{
    FileHandleDataStream::close();
}

size_t FileHandleDataStream::read(void* buf, size_t count)
{
    return handle ? std::fread(buf, 1, count, handle) : 0;
}

size_t FileHandleDataStream::write(const void* buf, size_t count)
{
    return isWriteable() && handle ? std::fwrite(buf, 1, count, handle) : 0;
}

void FileHandleDataStream::skip(int32_t count)
{
    if (handle)
        fseeko(handle, count, SEEK_CUR);
}

void FileHandleDataStream::seek(size_t pos)
{
    if (handle)
        fseeko(handle, off_t(pos), SEEK_SET);
}

size_t FileHandleDataStream::tell() const
{
    const off_t pos = handle ? ftello(handle) : 0;
    return pos > 0 ? size_t(pos) : 0;
}

bool FileHandleDataStream::eof() const
{
    return !handle || std::feof(handle);
}

void FileHandleDataStream::close()
{
    if (handle)
    {
        std::fclose(handle);
        handle = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------

VELA_IMPLEMENT_CLASS(BigFileHandleDataStream, "BigFileHandleDataStream", DataStream);

BigFileHandleDataStream::BigFileHandleDataStream(const TVelaName& name, std::FILE* handle, uint64_t windowStart,
                                                 uint64_t windowSize)
    : DataStream(name, READ), handle(handle), windowStart(windowStart), windowSize(windowSize)
{
    contentSize = size_t(windowSize);
}

BigFileHandleDataStream::~BigFileHandleDataStream()
{
    BigFileHandleDataStream::close();
}

size_t BigFileHandleDataStream::read(void* buf, size_t count)
{
    if (!handle)
        return 0;
    // The bytes behind the window belong to other entries of the package.
    const uint64_t pos = tell();
    const uint64_t left = pos < windowSize ? windowSize - pos : 0;
    const size_t got = std::fread(buf, 1, size_t(std::min<uint64_t>(count, left)), handle);
    unscramble(buf, got);
    return got;
}

size_t BigFileHandleDataStream::write(const void*, size_t)
{
    return 0; // package entries are never written
}

void BigFileHandleDataStream::skip(int32_t count)
{
    if (!handle)
        return;
    const off_t pos = ftello(handle);
    if (pos < 0)
        return;
    // Never back out of the window's start.
    const int64_t target = std::max<int64_t>(int64_t(pos) + count, int64_t(windowStart));
    fseeko(handle, off_t(target), SEEK_SET);
}

void BigFileHandleDataStream::seek(size_t pos)
{
    if (handle)
        fseeko(handle, off_t(windowStart + pos), SEEK_SET);
}

size_t BigFileHandleDataStream::tell() const
{
    const off_t pos = handle ? ftello(handle) : -1;
    return pos >= 0 && uint64_t(pos) > windowStart ? size_t(uint64_t(pos) - windowStart) : 0;
}

bool BigFileHandleDataStream::eof() const
{
    return !handle || tell() >= windowSize || std::feof(handle);
}

void BigFileHandleDataStream::close()
{
    if (handle)
    {
        std::fclose(handle);
        handle = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------

VELA_IMPLEMENT_CLASS(EncodeDataStream, "EncodeDataStream", DataStream);

EncodeDataStream::EncodeDataStream(DataStreamPtr& source)
    : DataStream(source ? source->getName() : TVelaName(), source ? source->getAccessMode() : 0), source(source)
{
    contentSize = source ? source->size() : 0;
}

EncodeDataStream::~EncodeDataStream()
{
    EncodeDataStream::close();
}

size_t EncodeDataStream::read(void* buf, size_t count)
{
    if (!source)
        return 0;
    const size_t got = source->read(buf, count);
    unscramble(buf, got);
    return got;
}

size_t EncodeDataStream::write(const void* buf, size_t count)
{
    if (!isWriteable() || !source || count == 0)
        return 0;
    // The caller's bytes stay as they are.
    std::unique_ptr<void, detail::EngineFree> copy(getMalloc()->malloc(count));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy.get(), buf, count);
    unscramble(copy.get(), count);
    return source->write(copy.get(), count);
}

void EncodeDataStream::skip(int32_t count)
{
    if (source)
        source->skip(count);
}

void EncodeDataStream::seek(size_t pos)
{
    if (source)
        source->seek(pos);
}

size_t EncodeDataStream::tell() const
{
    return source ? source->tell() : 0;
}

bool EncodeDataStream::eof() const
{
    return !source || source->eof();
}

void EncodeDataStream::close()
{
    source.setNull();
}

} // namespace Vela
