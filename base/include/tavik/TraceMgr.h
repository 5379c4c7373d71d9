// The trace manager: a logger's writer that queues lines from any thread and hands them, on the main thread's
// flush, to its trace sinks (the trace file and the trace window).
#pragma once

#include "plat/sync.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Tavik
{

struct TraceEntry
{
    int32_t channel = 0;
    int32_t level = 0; // -1: a channel announcement, the text is the channel's name
    uint32_t threadId = 0;
    int64_t time = 0; // seconds
    std::string text;
};

class ITraceSink
{
public:
    // Sinks read only the entry's level.
    virtual void write(const TraceEntry& entry, const char* text) = 0;
    virtual void onChannel(int32_t id, const char* name) = 0;

protected:
    ~ITraceSink() = default;
};

class TraceMgr
{
public:
    TraceMgr();
    ~TraceMgr();
    TraceMgr(const TraceMgr&) = delete;
    TraceMgr& operator=(const TraceMgr&) = delete;

    // Levels outside 1..5 become 1; trailing blanks and line ends become exactly one "\n".
    void write(const char* text, int32_t level);
    // Attaches a sink (not owned) and announces every known channel to it at once.
    void addSink(ITraceSink* sink);
    // Detaches the first occurrence; unknown sinks are ignored.
    void removeSink(ITraceSink* sink);
    // Writes every queued entry to the sinks, in order.
    void flush();
    int32_t registerChannel(const char* name);
    void setQueued(bool on);

private:
    void deliver(const TraceEntry& entry);

    std::deque<TraceEntry> queue_;
    plat::CriticalSection lock_;
    std::vector<ITraceSink*> sinks_;
    std::vector<std::string> channelNames_;
    std::map<std::string, int32_t> channelIndex_;
    bool queued_ = true;
};

} // namespace Tavik
