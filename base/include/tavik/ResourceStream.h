// Read-only input streams over files found in the engine's resource index (archives, packages and folders of
// the resource configuration) or else on disk, so that one name works wherever the file lies.
//
// The resource index belongs to the engine, which registers itself here as the resource locator; until one
// is registered every name is looked up on disk only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

namespace Tavik
{

// A readable byte source: an open file, an archive entry. Shared through std::shared_ptr, whose count
// changes atomically, so data streams may be shared with engine threads.
class DataStream
{
public:
    virtual ~DataStream() = default;

    // Bytes read, fewer at the end.
    virtual size_t read(void* buffer, size_t count) = 0;
    // Reads up to the delimiter's first character, which is consumed and not stored; with "\n" a CR at the
    // line's end is dropped. A longer line comes in pieces of maxCount bytes. buffer holds maxCount + 1 bytes
    // and is always terminated. Returns the length stored.
    virtual size_t readLine(char* buffer, size_t maxCount, const char* delimiter);
    virtual bool eof() const = 0;
    virtual size_t tell() const = 0;
    // Absolute position from the start.
    virtual void seek(size_t position) = 0;
    // Releases the file or archive entry.
    virtual void close() = 0;
    // Total size in bytes, fixed when the stream was made.
    size_t size() const { return size_; }

protected:
    size_t size_ = 0;
};

// A data stream over an open binary input file. With freeOnClose it owns the file and closes it on close or
// destruction. The size is measured on creation.
class FileDataStream : public DataStream
{
public:
    FileDataStream(std::FILE* file, bool freeOnClose);
    ~FileDataStream() override;
    FileDataStream(const FileDataStream&) = delete;
    FileDataStream& operator=(const FileDataStream&) = delete;

    size_t read(void* buffer, size_t count) override;
    bool eof() const override;
    size_t tell() const override;
    void seek(size_t position) override;
    void close() override;

private:
    std::FILE* file_;
    bool freeOnClose_;
};

// The engine's resource index as the base library sees it. Names are looked up in every resource location;
// no group narrows the search.
class IResourceLocator
{
public:
    // True when a file of this name is indexed; opens nothing.
    virtual bool resourceExists(const char* fileName) = 0;
    // The named file's data stream, or null when it is not indexed.
    virtual std::shared_ptr<DataStream> openResource(const char* fileName) = 0;

protected:
    ~IResourceLocator() = default;
};

// The engine registers its resource index at start-up and removes it (null) before it goes away.
void setResourceLocator(IResourceLocator* locator);
IResourceLocator* getResourceLocator();

class IResourceInputStream
{
public:
    virtual ~IResourceInputStream() = default;
    virtual size_t read(void* buffer, size_t count) = 0;
    virtual size_t readLine(char* buffer, size_t maxCount, const char* delimiter) = 0;
    virtual bool eof() = 0;
    virtual size_t size() = 0;
    virtual void close() = 0;
    virtual size_t tell() = 0;
    virtual void seek(size_t position) = 0;
};

// Forwards every operation to its data stream and holds a counted reference to it.
class ResourceInputStream : public IResourceInputStream
{
public:
    explicit ResourceInputStream(std::shared_ptr<DataStream> stream) : stream_(std::move(stream)) {}

    size_t read(void* buffer, size_t count) override { return stream_->read(buffer, count); }
    size_t readLine(char* buffer, size_t maxCount, const char* delimiter) override
    {
        return stream_->readLine(buffer, maxCount, delimiter);
    }
    bool eof() override { return stream_->eof(); }
    size_t size() override { return stream_->size(); }
    void close() override { stream_->close(); }
    size_t tell() override { return stream_->tell(); }
    void seek(size_t position) override { stream_->seek(position); }

private:
    std::shared_ptr<DataStream> stream_;
};

// A non-null group asks the resource index first (the group's text itself selects nothing); otherwise, or
// when the name is not indexed, the file is opened from disk. Null when it is found nowhere.
std::unique_ptr<IResourceInputStream> openResourceStream(const char* fileName, const char* group);

} // namespace Tavik
