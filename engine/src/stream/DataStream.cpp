#include "vela/DataStream.h"

#include "vela/StringUtil.h"

#include <algorithm>
#include <cstring>

namespace Vela
{

VELA_IMPLEMENT_CLASS(DataStream, "DataStream", VelaObject);

std::atomic<uint8_t> DataStream::scrambleKey{0};

namespace
{

// Line readers over other streams move in chunks of this many bytes and step back once per line.
constexpr size_t kLineChunk = 127;

bool isDelimiter(char c, const String& delim)
{
    return delim.find(c) != String::npos;
}

} // namespace

DataStream::DataStream(uint16_t accessMode) : access(accessMode) {}

DataStream::DataStream(const TVelaName& name, uint16_t accessMode) : VelaObject(name), access(accessMode) {}

DataStream::~DataStream() = default;

size_t DataStream::write(const void*, size_t)
{
    return 0;
}

size_t DataStream::readLine(char* buf, size_t maxCount, const String& delim)
{
    const bool trimCR = delim.find('\n') != String::npos;
    char chunk[kLineChunk + 1];
    size_t taken = 0;
    size_t want = std::min(maxCount, kLineChunk);
    while (want > 0)
    {
        const size_t got = read(chunk, want);
        if (got == 0)
            break;
        // A zero byte ends the line like a delimiter: these are C texts.
        size_t i = 0;
        while (i < got && chunk[i] != 0 && !isDelimiter(chunk[i], delim))
            ++i;
        std::memcpy(buf + taken, chunk, i);
        taken += i;
        if (i < got)
        {
            skip(int32_t(i + 1) - int32_t(got));
            if (trimCR && taken > 0 && buf[taken - 1] == '\r')
                --taken;
            break;
        }
        want = std::min(maxCount - taken, kLineChunk);
    }
    buf[taken] = 0;
    return taken;
}

size_t DataStream::skipLine(const String& delim)
{
    char chunk[kLineChunk];
    size_t passed = 0;
    for (;;)
    {
        const size_t got = read(chunk, kLineChunk);
        if (got == 0)
            return passed;
        for (size_t i = 0; i < got; ++i)
        {
            if (chunk[i] == 0 || isDelimiter(chunk[i], delim))
            {
                skip(int32_t(i + 1) - int32_t(got));
                return passed + i + 1;
            }
        }
        passed += got;
    }
}

String DataStream::getLine(bool trimAfter)
{
    String line;
    char chunk[kLineChunk];
    for (;;)
    {
        const size_t got = read(chunk, kLineChunk);
        if (got == 0)
            break;
        const char* lf = static_cast<const char*>(std::memchr(chunk, '\n', got));
        const size_t end = lf ? size_t(lf - chunk) : got;
        // Each chunk is taken as a C text: what follows a zero byte in it is dropped.
        line.append(chunk, strnlen(chunk, end));
        if (!lf)
            continue;
        skip(int32_t(end + 1) - int32_t(got));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        break;
    }
    if (trimAfter)
        StringUtil::trim(line);
    return line;
}

String DataStream::getAsString()
{
    String text(contentSize, '\0');
    seek(0);
    text.resize(read(text.data(), contentSize));
    return text;
}

// ---------------------------------------------------------------------------------------------------------------

VELA_IMPLEMENT_CLASS(MemoryDataStream, "MemoryDataStream", DataStream);

unsigned char* MemoryDataStream::allocateBuffer(size_t size)
{
    void* mem = getMalloc()->malloc(size ? size : 1);
    if (!mem)
        throw std::bad_alloc();
    return static_cast<unsigned char*>(mem);
}

MemoryDataStream::MemoryDataStream(void* mem, size_t size, bool freeOnClose)
    : DataStream(READ | WRITE), start(static_cast<unsigned char*>(mem)), endOffset(size), freeOnClose(freeOnClose)
{
    contentSize = size;
    inMemory = true;
}

MemoryDataStream::MemoryDataStream(const TVelaName& name, void* mem, size_t size)
    : DataStream(name, READ | WRITE), start(static_cast<unsigned char*>(mem)), endOffset(size), freeOnClose(true)
{
    contentSize = size;
    inMemory = true;
}

MemoryDataStream::MemoryDataStream(size_t size) : MemoryDataStream(allocateBuffer(size), size, true) {}

MemoryDataStream::MemoryDataStream(const TVelaName& name, size_t size)
    : MemoryDataStream(name, allocateBuffer(size), size)
{
}

MemoryDataStream::MemoryDataStream(DataStreamPtr& source) : DataStream(READ | WRITE), freeOnClose(true)
{
    fillFrom(*source);
}

MemoryDataStream::MemoryDataStream(const TVelaName& name, DataStreamPtr& source)
    : DataStream(name, READ | WRITE), freeOnClose(true)
{
    fillFrom(*source);
}

MemoryDataStream::MemoryDataStream(DataStream& source, bool freeOnClose, bool readOnly)
    : DataStream(readOnly ? READ : READ | WRITE), freeOnClose(freeOnClose)
{
    fillFrom(source);
}

MemoryDataStream::MemoryDataStream(const TVelaName& name, DataStream& source, bool freeOnClose, bool readOnly)
    : DataStream(name, readOnly ? READ : READ | WRITE), freeOnClose(freeOnClose)
{
    fillFrom(source);
}

void MemoryDataStream::fillFrom(DataStream& source)
{
    inMemory = true;
    contentSize = source.size();
    start = allocateBuffer(contentSize);
    endOffset = source.read(start, contentSize);
}

MemoryDataStream::~MemoryDataStream()
{
    MemoryDataStream::close();
}

size_t MemoryDataStream::read(void* buf, size_t count)
{
    if (!start || position >= endOffset)
        return 0;
    count = std::min(count, endOffset - position);
    std::memcpy(buf, start + position, count);
    position += count;
    return count;
}

size_t MemoryDataStream::write(const void* buf, size_t count)
{
    if (!isWriteable() || !start || position >= endOffset)
        return 0;
    count = std::min(count, endOffset - position);
    std::memcpy(start + position, buf, count);
    position += count;
    return count;
}

size_t MemoryDataStream::readLine(char* buf, size_t maxCount, const String& delim)
{
    const bool trimCR = delim.find('\n') != String::npos;
    size_t taken = 0;
    if (start)
    {
        while (taken < maxCount && position < endOffset)
        {
            const char c = char(start[position++]);
            if (isDelimiter(c, delim))
            {
                if (trimCR && taken > 0 && buf[taken - 1] == '\r')
                    --taken;
                break;
            }
            buf[taken++] = c;
        }
    }
    buf[taken] = 0;
    return taken;
}

size_t MemoryDataStream::skipLine(const String& delim)
{
    size_t passed = 0;
    while (start && position < endOffset)
    {
        ++passed;
        if (isDelimiter(char(start[position++]), delim))
            break;
    }
    return passed;
}

void MemoryDataStream::skip(int32_t count)
{
    if (count < 0 && size_t(-int64_t(count)) > position)
        position = 0;
    else
        position += count;
}

void MemoryDataStream::seek(size_t pos)
{
    position = pos;
}

void MemoryDataStream::close()
{
    if (freeOnClose && start)
    {
        getMalloc()->free(start);
        start = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------

VELA_IMPLEMENT_CLASS(DynamicMemoryDataStream, "DynamicMemoryDataStream", MemoryDataStream);

namespace
{

// Half again as much, rounded down.
size_t grownCapacity(size_t needed)
{
    return needed + needed / 2;
}

} // namespace

DynamicMemoryDataStream::DynamicMemoryDataStream(size_t capacity) : MemoryDataStream(capacity), capacity(capacity)
{
    contentSize = 0;
    endOffset = 0;
}

void DynamicMemoryDataStream::reallocate(size_t newCapacity)
{
    unsigned char* buffer = allocateBuffer(newCapacity);
    std::memcpy(buffer, start, std::min(contentSize, newCapacity));
    close();
    start = buffer;
    freeOnClose = true;
    capacity = newCapacity;
}

size_t DynamicMemoryDataStream::write(const void* buf, size_t count)
{
    // A closed stream has no buffer to grow.
    if (!isWriteable() || !start || count == 0)
        return 0;
    const size_t needed = position + count;
    if (needed > contentSize)
    {
        if (needed > capacity)
            reallocate(grownCapacity(needed));
        contentSize = needed;
        endOffset = needed;
    }
    std::memcpy(start + position, buf, count);
    position += count;
    return count;
}

void DynamicMemoryDataStream::seek(size_t pos)
{
    endOffset = contentSize;
    if (isWriteable() && start && pos > contentSize)
    {
        if (pos > capacity)
            reallocate(grownCapacity(pos));
        contentSize = pos;
        endOffset = pos;
    }
    position = pos;
}

void DynamicMemoryDataStream::shrinkToFit()
{
    if (start && capacity > contentSize)
        reallocate(contentSize);
}

} // namespace Vela
