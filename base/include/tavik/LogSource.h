// Named log sources: each turns (level, caller's file and line, message) into one log line with a fixed
// header and hands it to its log manager. Callers ask isEnabled first and format only when it answers true.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tavik
{

class ILogger;
class LogManager;

// Levels 0..7, each shown by one letter of "LDINWEFS"; a higher level is more important.
inline constexpr char LOG_LEVEL_LETTERS[] = "LDINWEFS";

// Maximum length of one log line, terminator included.
inline constexpr int LOG_LINE_SIZE = 4096;

// The part of a source that its log manager reads and writes (under the manager's lock).
struct LogSourceRecord
{
    // Lowest level any logger of this source takes; read without the lock by isEnabled.
    std::atomic<int32_t> threshold{7};
    std::string name;
    std::vector<std::pair<ILogger*, int32_t>> ownLoggers;
    LogManager* manager = nullptr;
};

class LogSource
{
public:
    explicit LogSource(const char* name, LogSource* parent = nullptr);
    virtual ~LogSource();
    LogSource(const LogSource&) = delete;
    LogSource& operator=(const LogSource&) = delete;

    // Builds the line "L|mmdd HH:MM:SS.mmm|name|file|line|tid|message\n" and dispatches it.
    virtual void write(int level, const char* file, int line, const char* message);
    // Dispatches the text as it is, without header.
    virtual void writeRaw(int32_t level, const char* text);
    virtual int32_t getLevel() const { return record_.threshold.load(std::memory_order_relaxed); }

    // One comparison against the threshold the log manager keeps up to date.
    bool isEnabled(int level) const { return level >= record_.threshold.load(std::memory_order_relaxed); }

    void setLogManager(LogManager* manager);
    void setName(const char* name);

    const std::string& name() const { return record_.name; }
    LogManager* logManager() const { return record_.manager; }
    LogSourceRecord* record() { return &record_; }

private:
    LogSourceRecord record_;
};

// A source that registers itself with LogManager::instance() when built.
class TraceLogSource : public LogSource
{
public:
    explicit TraceLogSource(const char* name, LogSource* parent = nullptr);
};

// "<GLOBAL>"
class GlobalLogSource : public TraceLogSource
{
public:
    GlobalLogSource();
    static GlobalLogSource& instance()
    {
        static GlobalLogSource source;
        return source;
    }
};

// "FCL": the base library's own source and the most used one.
class FclLogSource : public TraceLogSource
{
public:
    FclLogSource();
    static FclLogSource& instance()
    {
        static FclLogSource source;
        return source;
    }
};

} // namespace Tavik

// Writes one formatted line through a source when it takes the level; formats nothing otherwise.
// Callers include "tavik/String.h" for Tavik::FormatString.
#define TAVIK_LOG_AT(source, level, file, line, ...)                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        auto& tavikLogSource_ = (source);                                                                              \
        if (tavikLogSource_.isEnabled(level))                                                                          \
            tavikLogSource_.write((level), (file), (line), ::Tavik::FormatString(__VA_ARGS__).c_str());                \
    } while (0)

#define TAVIK_LOG(source, level, ...) TAVIK_LOG_AT(source, level, __FILE__, __LINE__, __VA_ARGS__)
