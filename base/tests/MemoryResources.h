// Resources served from memory through the resource-locator hook, for the tests, the fuzzers and the
// benchmarks (these include it by its relative path).
#pragma once

#include "tavik/ResourceStream.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// A data stream over bytes in memory that outlive it: nothing is copied.
class MemoryDataStream final : public Tavik::DataStream
{
public:
    explicit MemoryDataStream(std::string_view bytes) : bytes_(bytes) { size_ = bytes_.size(); }

    size_t read(void* buffer, size_t count) override
    {
        const size_t n = std::min(count, bytes_.size() - pos_);
        if (n > 0) // an empty view may have no address
            std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    bool eof() const override { return pos_ >= bytes_.size(); }
    size_t tell() const override { return pos_; }
    void seek(size_t position) override { pos_ = std::min(position, bytes_.size()); }
    void close() override {}

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// The engine's resource index stand-in: files by name, registered while it lives. Streams read a file in place,
// so a file must stay as it is while a stream over it is open.
class MemoryLocator final : public Tavik::IResourceLocator
{
public:
    MemoryLocator() { Tavik::setResourceLocator(this); }
    ~MemoryLocator() { Tavik::setResourceLocator(nullptr); }
    MemoryLocator(const MemoryLocator&) = delete;
    MemoryLocator& operator=(const MemoryLocator&) = delete;

    bool resourceExists(const char* fileName) override
    {
        ++lookups;
        return everyName || files.count(fileName) != 0;
    }
    std::shared_ptr<Tavik::DataStream> openResource(const char* fileName) override
    {
        const auto it = files.find(fileName);
        if (it != files.end())
            return std::make_shared<MemoryDataStream>(it->second);
        return everyName ? std::make_shared<MemoryDataStream>(std::string_view()) : nullptr;
    }

    std::map<std::string, std::string> files;
    int lookups = 0;
    // Names not in `files` are served as empty files rather than missing ones, so nothing comes from disk.
    bool everyName = false;
};
