// The process-wide registry that keeps every log source's threshold and hands lines to the loggers.
// Lock order: this manager's lock, then the trace manager's, then a trace window's own lock.
#pragma once

#include "plat/sync.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Tavik
{

class ILogger;
struct LogSourceRecord;

class LogManager
{
public:
    // Created on first use and never destroyed, so sources and loggers may outlive every other static.
    static LogManager& instance();

    LogManager();
    virtual ~LogManager();
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

    // A logger already present in the chosen table keeps its entry and level.
    void addLogger(ILogger* logger, int32_t level, bool perSource);
    void removeLogger(ILogger* logger);
    void setLoggerLevel(ILogger* logger, int32_t level);
    void setGlobalLevel(int32_t level);
    int32_t getGlobalLevel();

    void registerSource(LogSourceRecord* source);
    void unregisterSource(LogSourceRecord* source);

    // Hands the line to every global logger and every own logger of the source whose level it reaches.
    void dispatch(int32_t level, LogSourceRecord* source, const char* line);

private:
    struct PerSourceEntry
    {
        int32_t level = 0;
        std::vector<LogSourceRecord*> sources;
    };

    void recompute();
    void updateThreshold(LogSourceRecord* source);

    std::unordered_set<LogSourceRecord*> sources_;
    std::unordered_map<ILogger*, int32_t> globalLoggers_;
    std::unordered_map<ILogger*, PerSourceEntry> perSourceLoggers_;
    int32_t globalLevel_ = 7;
    plat::CriticalSection lock_;
};

} // namespace Tavik
