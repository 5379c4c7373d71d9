// A log file in a folder, named from a base name, a sequence number and optionally its opening time. Every line
// is flushed at once; every few lines the size is checked and, at the limit, writing moves on to a new file with
// the next sequence number. Lines arrive in GBK and are stored as UTF-8. No lock: callers serialise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Tavik
{

class RotatingLogFile
{
public:
    struct Options
    {
        int32_t checkInterval = 100;
        // Leave the sequence number out of the name while no size limit is set.
        bool numberOnlyWithLimit = false;
        // Never reuse an existing file: a name that exists already takes the next sequence number.
        bool exclusive = false;
    };

    static constexpr uint32_t NO_LIMIT = 0xFFFFFFFFu;
    static constexpr size_t MAX_NAME = 255;
    static constexpr size_t MAX_PATH_LEN = 259;

    RotatingLogFile();
    explicit RotatingLogFile(const Options& options);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    bool open(const char* folder, const char* baseName, bool stamped);
    // Opens exactly this path ("wb"), without base name, stamp or limit.
    bool openPath(const char* path);
    void write(const char* text);
    // Writes the bytes unchanged.
    void writeBytes(const void* data, size_t length);
    void setLimit(uint32_t bytes) { limit_ = bytes; }
    void close();

    const std::string& fileName() const { return name_; }
    bool isOpen() const { return file_ != nullptr; }
    int32_t writeCounter() const { return counter_; }
    int32_t sequence() const { return sequence_; }
    uint32_t limit() const { return limit_; }

    // Creates the folder and its parents; failures are left to the open that follows.
    static void createFolder(const std::string& path);

private:
    std::string buildName(int32_t sequence) const;
    // Opens the next file from the stored settings; advances the sequence number.
    std::FILE* openNext(std::string& name);
    void put(std::FILE* file, const char* gbkText);

    Options options_;
    std::FILE* file_ = nullptr;
    std::string name_;
    std::string folder_ = ".";
    std::string baseName_ = "untitled";
    bool stamped_ = false;
    int32_t counter_ = 0;
    int32_t sequence_ = 0;
    uint32_t limit_ = NO_LIMIT;
};

} // namespace Tavik
