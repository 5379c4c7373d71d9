// File-like byte streams named by a path. CStream is the abstract base whose operations all fail;
// CFileStream implements them over a buffered file of the runtime library. Nothing here logs: every failure
// is a return value. A stream is used by one thread at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Tavik
{

class CStream
{
public:
    CStream() = default;
    // A null path leaves the stream without one.
    explicit CStream(const char* path);
    virtual ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    virtual bool open(const char* mode);
    virtual bool close();
    virtual bool read(void* buffer, int32_t size);
    virtual bool write(const void* buffer, int32_t size);
    virtual int32_t readLine(char* buffer, int32_t size);
    virtual bool writeString(const char* text);
    // origin: 0 begin, 1 current position, 2 end.
    virtual bool seek(int32_t offset, int32_t origin);
    virtual bool seekToBegin();
    virtual bool seekToEnd();
    virtual int32_t tell();
    virtual bool reservedQuery();
    virtual int32_t getSize();
    virtual bool setSize(int32_t size);
    // Null when the stream has no path.
    virtual const char* getPath() const;
    // Closes an open stream; a null path keeps the stored one. The text is copied.
    virtual bool setPath(const char* path);
    virtual bool exists();
    virtual bool isOpen() const;
    virtual bool remove();
    virtual bool rename(const char* newPath);
    virtual bool copyTo(const char* destPath);
    virtual bool isEof();
    // Closes, then deletes the object: only for streams made with new.
    virtual void release();

protected:
    bool hasPath() const { return hasPath_; }

private:
    std::string path_;
    bool hasPath_ = false;
};

class CFileStream : public CStream
{
public:
    CFileStream() = default;
    explicit CFileStream(const char* path) : CStream(path) {}
    ~CFileStream() override;

    // Runtime-library mode text ("rb", "wb", "r+" ...); false when already open or without a path.
    bool open(const char* mode) override;
    // True when not open. The handle is given up even when closing reports an error.
    bool close() override;
    // True when every byte was read or the read stopped at the end of the file.
    bool read(void* buffer, int32_t size) override;
    bool write(const void* buffer, int32_t size) override;
    // At most size - 1 bytes, the newline kept and a zero appended; the length, 0 at the end or on error.
    int32_t readLine(char* buffer, int32_t size) override;
    bool writeString(const char* text) override;
    bool seek(int32_t offset, int32_t origin) override;
    bool seekToBegin() override;
    bool seekToEnd() override;
    // -1 on error.
    int32_t tell() override;
    // The open file's length, or the size of the file at the path while closed (0 when unknown).
    int32_t getSize() override;
    bool setSize(int32_t size) override;
    bool exists() override;
    bool isOpen() const override;
    bool remove() override;
    // An open stream is reopened with "rb" at its old position under the new path.
    bool rename(const char* newPath) override;
    // A null destination only flushes.
    bool copyTo(const char* destPath) override;
    bool isEof() override;

    bool flush();

private:
    std::FILE* file_ = nullptr;
};

} // namespace Tavik
