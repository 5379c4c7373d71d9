// Shared by the stream, table and ini tests: a scratch working folder, resources served from memory through
// the resource-locator hook, and the "FCL" log lines written while a test runs.
#pragma once

#include "tavik/ILogger.h"
#include "tavik/LogManager.h"
#include "tavik/ResourceStream.h"

#include "plat/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// A data stream over bytes in memory.
class MemoryDataStream final : public Tavik::DataStream
{
public:
    explicit MemoryDataStream(std::string data) : data_(std::move(data)) { size_ = data_.size(); }

    size_t read(void* buffer, size_t count) override
    {
        const size_t n = std::min(count, data_.size() - pos_);
        std::memcpy(buffer, data_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    bool eof() const override { return pos_ >= data_.size(); }
    size_t tell() const override { return pos_; }
    void seek(size_t position) override { pos_ = std::min(position, data_.size()); }
    void close() override { closed = true; }

    bool closed = false;

private:
    std::string data_;
    size_t pos_ = 0;
};

// The engine's resource index stand-in: files by name, registered while it lives.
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
        return files.count(fileName) != 0;
    }
    std::shared_ptr<Tavik::DataStream> openResource(const char* fileName) override
    {
        const auto it = files.find(fileName);
        if (it == files.end())
            return nullptr;
        return std::make_shared<MemoryDataStream>(it->second);
    }

    std::map<std::string, std::string> files;
    int lookups = 0;
};

// Keeps the level and message of every "FCL" line while it lives.
class FclLines final : public Tavik::ILogger
{
public:
    FclLines() { Tavik::LogManager::instance().addLogger(this, 0, false); }
    ~FclLines() { Tavik::LogManager::instance().removeLogger(this); }
    FclLines(const FclLines&) = delete;
    FclLines& operator=(const FclLines&) = delete;

    struct Line
    {
        int level;
        std::string message;
    };

    void write(int32_t level, const char* text) override
    {
        const std::string line = text;
        if (line.find("|FCL|") == std::string::npos)
            return;
        size_t pos = 0;
        for (int i = 0; i < 6 && pos != std::string::npos; ++i)
            pos = line.find('|', i == 0 ? 0 : pos + 1);
        if (pos != std::string::npos)
            lines.push_back(Line{level, line.substr(pos + 1)});
    }
    bool accepts(const char*) override { return true; }

    // Lines of this level whose message holds the text.
    int count(int level, std::string_view text) const
    {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(),
            [&](const Line& l) { return l.level == level && l.message.find(text) != std::string::npos; }));
    }
    int count(int level) const
    {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
    }
    // Messages of a level, newline included.
    std::vector<std::string> messages(int level) const
    {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.level == level)
                out.push_back(l.message);
        return out;
    }
    void reset() { lines.clear(); }

    std::vector<Line> lines;
};

// A fresh temporary working folder for each test.
class ScratchFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "tavik-tables-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::current_path(root_);
        plat::flushPathCache();
    }

    void TearDown() override
    {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        plat::flushPathCache();
    }

    // Creates the file's folders as needed.
    static void writeFile(const std::string& name, std::string_view bytes)
    {
        const size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos)
            plat::createDirectories(name.substr(0, slash).c_str());
        std::FILE* f = plat::fopen(name.c_str(), "wb");
        ASSERT_NE(f, nullptr) << name;
        if (!bytes.empty())
        {
            ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        }
        std::fclose(f);
    }

    static void writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        writeFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    static std::string readFile(const std::string& name)
    {
        std::string out;
        std::FILE* f = plat::fopen(name.c_str(), "rb");
        if (!f)
            return "<missing>";
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            out.append(buffer, n);
        std::fclose(f);
        return out;
    }

    std::filesystem::path old_;
    std::filesystem::path root_;
};
