#include "tavik/TraceMgr.h"

#include "plat/thread.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Tavik
{

TraceMgr::TraceMgr()
{
    registerChannel("");
    registerChannel("公共库");
}

TraceMgr::~TraceMgr() = default;

void TraceMgr::write(const char* text, int32_t level)
{
    if (level < 1 || level > 5)
        level = 1;
    TraceEntry entry;
    entry.level = level;
    entry.text = text ? text : "";
    size_t end = entry.text.find_last_not_of(" \r\t\n\v\a");
    entry.text.resize(end == std::string::npos ? 0 : end + 1);
    entry.text += '\n';

    plat::CriticalSectionGuard guard(lock_);
    if (queued_)
        queue_.push_back(std::move(entry));
    else
        deliver(entry);
}

void TraceMgr::deliver(const TraceEntry& entry)
{
    for (ITraceSink* sink : sinks_)
    {
        if (entry.level == -1)
            sink->onChannel(entry.channel, entry.text.c_str());
        else
            sink->write(entry, entry.text.c_str());
    }
}

void TraceMgr::addSink(ITraceSink* sink)
{
    if (!sink)
        return;
    plat::CriticalSectionGuard guard(lock_);
    sinks_.push_back(sink);
    for (size_t id = 0; id < channelNames_.size(); ++id)
        sink->onChannel(int32_t(id), channelNames_[id].c_str());
}

void TraceMgr::removeSink(ITraceSink* sink)
{
    plat::CriticalSectionGuard guard(lock_);
    auto found = std::find(sinks_.begin(), sinks_.end(), sink);
    if (found != sinks_.end())
        sinks_.erase(found);
}

void TraceMgr::flush()
{
    plat::CriticalSectionGuard guard(lock_);
    if (!queued_)
        return;
    while (!queue_.empty())
    {
        deliver(queue_.front());
        queue_.pop_front();
    }
}

int32_t TraceMgr::registerChannel(const char* name)
{
    std::string key = name ? name : "";
    plat::CriticalSectionGuard guard(lock_);
    if (auto found = channelIndex_.find(key); found != channelIndex_.end())
        return found->second;
    int32_t id = int32_t(channelNames_.size());
    channelNames_.push_back(key);
    channelIndex_.emplace(key, id);

    TraceEntry entry;
    entry.channel = id;
    entry.level = -1;
    entry.threadId = plat::getCurrentThreadId();
    entry.time = int64_t(std::time(nullptr));
    entry.text = std::move(key);
    if (queued_)
        queue_.push_back(std::move(entry));
    else
        deliver(entry);
    return id;
}

void TraceMgr::setQueued(bool on)
{
    plat::CriticalSectionGuard guard(lock_);
    if (queued_ && !on)
        flush();
    queued_ = on;
}

} // namespace Tavik
