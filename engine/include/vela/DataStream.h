// Byte streams over memory, standard file streams, C file handles, windows of package files and scrambled
// streams, handed around as DataStreamPtr. A stream is used by one thread at a time.
#pragma once

#include "vela/SharedPtr.h"
#include "vela/String.h"
#include "vela/VelaName.h"
#include "vela/VelaObject.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace Vela
{

class DataStream;
using DataStreamPtr = SharedPtr<DataStream>;

class DataStream : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    enum AccessMode : uint16_t
    {
        READ = 1,
        WRITE = 2
    };

    explicit DataStream(uint16_t accessMode = READ);
    DataStream(const TVelaName& name, uint16_t accessMode = READ);
    ~DataStream() override;
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    virtual bool isReadable() const { return (access & READ) != 0; }
    virtual bool isWriteable() const { return (access & WRITE) != 0; }
    // Bytes moved; fewer at the end of the content, 0 at or past it.
    virtual size_t read(void* buf, size_t count) = 0;
    // The base writes nothing.
    virtual size_t write(const void* buf, size_t count);
    // Stores at most maxCount bytes of the next line and a terminating zero (buf holds maxCount + 1 bytes);
    // the delimiter is consumed, not stored. With '\n' among the delimiters a '\r' before it is dropped.
    virtual size_t readLine(char* buf, size_t maxCount, const String& delim = "\n");
    // The next line up to '\n', without one '\r' before it; trimAfter strips blanks, tabs and '\r'.
    virtual String getLine(bool trimAfter = true);
    // The content from the start, as far as it can be read.
    virtual String getAsString();
    // Moves past the next delimiter; answers the bytes passed, the delimiter included.
    virtual size_t skipLine(const String& delim = "\n");
    virtual void skip(int32_t count) = 0;
    virtual void seek(size_t pos) = 0;
    virtual size_t tell() const = 0;
    virtual bool eof() const = 0;
    // Releases the buffer, file or inner stream; may be called again.
    virtual void close() = 0;
    // When true, getPtr gives the whole content.
    virtual bool isInMemory() const { return inMemory; }
    virtual unsigned char* getPtr() { return nullptr; }

    // 0 when the stream cannot tell.
    size_t size() const { return contentSize; }
    uint16_t getAccessMode() const { return access; }

    // The archive codec's one-byte key, XOR-ed into every byte of scrambled streams; set by the codec.
    static uint8_t getScrambleKey() { return scrambleKey.load(std::memory_order_relaxed); }
    static void setScrambleKey(uint8_t key) { scrambleKey.store(key, std::memory_order_relaxed); }

protected:
    size_t contentSize = 0;
    uint16_t access;
    bool inMemory = false;

private:
    static std::atomic<uint8_t> scrambleKey;
};

// A fixed buffer: reads and writes stop at its end.
class MemoryDataStream : public DataStream
{
    VELA_DECLARE_CLASS()

public:
    // Borrows mem, or adopts it when freeOnClose (then it must come from the engine allocator).
    MemoryDataStream(void* mem, size_t size, bool freeOnClose = false);
    // Adopts mem (from the engine allocator).
    MemoryDataStream(const TVelaName& name, void* mem, size_t size);
    // A new, uninitialised buffer.
    explicit MemoryDataStream(size_t size);
    MemoryDataStream(const TVelaName& name, size_t size);
    // The source's size in a new buffer, filled by one read from the source's position; the content ends
    // after what that read delivered.
    explicit MemoryDataStream(DataStreamPtr& source);
    MemoryDataStream(const TVelaName& name, DataStreamPtr& source);
    MemoryDataStream(DataStream& source, bool freeOnClose = true, bool readOnly = false);
    MemoryDataStream(const TVelaName& name, DataStream& source, bool freeOnClose = true, bool readOnly = false);
    ~MemoryDataStream() override;

    size_t read(void* buf, size_t count) override;
    size_t write(const void* buf, size_t count) override;
    size_t readLine(char* buf, size_t maxCount, const String& delim = "\n") override;
    size_t skipLine(const String& delim = "\n") override;
    // The position is not bounded above (reads and writes there move nothing) and stops at 0 below.
    void skip(int32_t count) override;
    void seek(size_t pos) override;
    size_t tell() const override { return position; }
    bool eof() const override { return position >= endOffset; }
    void close() override;
    unsigned char* getPtr() override { return start; }
    // Whether close frees the buffer; an image takes a decoded block over by turning this off.
    void setFreeOnClose(bool free) { freeOnClose = free; }

protected:
    // A buffer of size bytes from the engine allocator (never null, even for 0 bytes).
    static unsigned char* allocateBuffer(size_t size);
    void fillFrom(DataStream& source);

    unsigned char* start = nullptr;
    size_t position = 0;
    size_t endOffset = 0;
    bool freeOnClose = false;
};

// A buffer that grows by half again when written past its end, or seeked past it when writeable.
class DynamicMemoryDataStream : public MemoryDataStream
{
    VELA_DECLARE_CLASS()

public:
    // An empty stream with room for capacity bytes.
    explicit DynamicMemoryDataStream(size_t capacity);

    size_t write(const void* buf, size_t count) override;
    void seek(size_t pos) override;
    // Gives the slack back once writing is done.
    void shrinkToFit();
    size_t getCapacity() const { return capacity; }

private:
    // Moves the content into a new buffer of newCapacity bytes that the stream owns.
    void reallocate(size_t newCapacity);

    size_t capacity = 0;
};

// A standard file stream. Streams the object owns must have been built in memory from the engine allocator
// and are destroyed and freed by close.
class FileStreamDataStream : public DataStream
{
    VELA_DECLARE_CLASS()

public:
    FileStreamDataStream(std::ifstream* s, bool freeOnClose);
    FileStreamDataStream(const TVelaName& name, std::ifstream* s, bool freeOnClose);
    FileStreamDataStream(const TVelaName& name, std::ifstream* s, size_t size, bool freeOnClose);
    explicit FileStreamDataStream(std::fstream* s);
    FileStreamDataStream(const TVelaName& name, std::fstream* s);
    FileStreamDataStream(const TVelaName& name, std::fstream* s, size_t size);
    ~FileStreamDataStream() override;

    size_t read(void* buf, size_t count) override;
    size_t write(const void* buf, size_t count) override;
    // Only the first delimiter counts; more are logged as a warning.
    size_t readLine(char* buf, size_t maxCount, const String& delim = "\n") override;
    void skip(int32_t count) override;
    void seek(size_t pos) override;
    size_t tell() const override;
    bool eof() const override;
    void close() override;

private:
    void init(std::istream* in, std::ifstream* readOnly, std::fstream* readWrite, bool measure);

    std::istream* input = nullptr;
    std::ifstream* readOnlyStream = nullptr;
    std::fstream* readWriteStream = nullptr;
    bool freeOnClose;
};

// A C file handle, closed with the stream.
class FileHandleDataStream : public DataStream
{
    VELA_DECLARE_CLASS()

public:
    FileHandleDataStream(std::FILE* handle, uint16_t accessMode = READ);
    FileHandleDataStream(const TVelaName& name, std::FILE* handle);
    ~FileHandleDataStream() override;

    size_t read(void* buf, size_t count) override;
    size_t write(const void* buf, size_t count) override;
    void skip(int32_t count) override;
    void seek(size_t pos) override;
    size_t tell() const override;
    bool eof() const override;
    void close() override;

private:
    std::FILE* handle;
};

// The window [start, start + size) of a large file, read-only and unscrambled on read. The creator positions
// the handle at the window; the stream closes it.
class BigFileHandleDataStream : public DataStream
{
    VELA_DECLARE_CLASS()

public:
    BigFileHandleDataStream(const TVelaName& name, std::FILE* handle, uint64_t windowStart, uint64_t windowSize);
    ~BigFileHandleDataStream() override;

    // Stops at the end of the window.
    size_t read(void* buf, size_t count) override;
    size_t write(const void* buf, size_t count) override;
    void skip(int32_t count) override;
    void seek(size_t pos) override;
    size_t tell() const override;
    // At the end of the window.
    bool eof() const override;
    void close() override;

private:
    std::FILE* handle;
    uint64_t windowStart;
    uint64_t windowSize;
};

// Another stream seen through the scramble key: scrambled on write, unscrambled on read.
class EncodeDataStream : public DataStream
{
    VELA_DECLARE_CLASS()

public:
    // Takes the source's name, access and size.
    explicit EncodeDataStream(DataStreamPtr& source);
    ~EncodeDataStream() override;

    size_t read(void* buf, size_t count) override;
    size_t write(const void* buf, size_t count) override;
    void skip(int32_t count) override;
    void seek(size_t pos) override;
    size_t tell() const override;
    bool eof() const override;
    // Drops the reference to the source.
    void close() override;

private:
    DataStreamPtr source;
};

} // namespace Vela
