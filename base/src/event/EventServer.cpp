#include "tavik/EventServer.h"

#include "tavik/LogSource.h"
#include "tavik/String.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace Tavik
{

void EventServerDelegateBase::logTargetGone()
{
    TAVIK_LOG_AT(FclLogSource::instance(), 5, "Tavik/include/event/EventServer", 83, "消息回掉对象已经无效\n");
}

EventServer::~EventServer()
{
    if (depth_ != 0)
    {
        // A delegate destroyed the server's owner: the running delivery would continue on freed memory.
        std::fputs("EventServer destroyed during its own delivery\n", stderr);
        std::abort();
    }
    for (auto& [id, record] : records_)
        for (Entry& entry : record.entries)
            entry.delegate->release();
}

std::vector<EventServer::Entry>::iterator EventServer::find(Record& record, const DelegateKey& key)
{
    auto last = std::find_if(record.entries.rbegin(), record.entries.rend(),
                             [&key](const Entry& entry) { return entry.key == key; });
    return last == record.entries.rend() ? record.entries.end() : std::prev(last.base());
}

void EventServer::sweep(Record& record)
{
    auto kept = std::remove_if(record.entries.begin(), record.entries.end(),
                               [](const Entry& entry)
                               {
                                   if (entry.delegate->enabled)
                                       return false;
                                   entry.delegate->release();
                                   return true;
                               });
    record.entries.erase(kept, record.entries.end());
    record.disabled = 0;
}

void EventServer::subscribe(uint32_t eventId, EventServerDelegateBase* delegate)
{
    if (!delegate)
        return;
    Record& record = records_[eventId];
    const DelegateKey key = delegate->getKey();
    auto found = find(record, key);
    if (found != record.entries.end())
    {
        EventServerDelegateBase* old = found->delegate;
        if (old->getKey() == key)
        {
            delegate->release();
            TAVIK_LOG_AT(FclLogSource::instance(), 5, "Tavik/src/event/EventServer", 75,
                         "EventServer::subscribe [%d]\n", static_cast<int>(eventId));
            return;
        }
        // The old entry's target is gone and a new object now lives at its address: the old entry is a
        // leftover that was never unsubscribed and must not shut the new object out.
        if (record.depth == 0)
        {
            record.entries.erase(found);
            old->release();
        }
        else if (old->enabled)
        {
            old->enabled = false;
            ++record.disabled;
        }
    }
    record.entries.push_back(Entry{key, delegate});
}

void EventServer::unsubscribe(uint32_t eventId, EventServerDelegateBase* probe)
{
    if (!probe)
        return;
    auto it = records_.find(eventId);
    if (it != records_.end())
    {
        Record& record = it->second;
        auto found = find(record, probe->getKey());
        if (found != record.entries.end())
        {
            EventServerDelegateBase* delegate = found->delegate;
            if (record.depth == 0)
            {
                record.entries.erase(found);
                delegate->release();
            }
            else if (delegate->enabled)
            {
                // A running delivery may still reach it: keep it until the outermost delivery ends.
                delegate->enabled = false;
                ++record.disabled;
            }
        }
    }
    probe->release();
}

void EventServer::fireEvent(uint32_t eventId, EventArgBlock* args)
{
    ++depth_;
    auto it = records_.find(eventId);
    if (it == records_.end())
    {
        --depth_;
        return;
    }
    // Records never move (node-based map) and, while this id's depth is raised, its first `count` entries
    // are neither removed nor reordered: subscriptions only append, unsubscriptions only disable.
    Record& record = it->second;
    ++record.depth;
    const size_t count = record.entries.size();
    for (size_t i = 0; i < count; ++i)
    {
        EventServerDelegateBase* delegate = record.entries[i].delegate;
        if (delegate->enabled)
            delegate->invoke(args);
    }
    --depth_;
    if (--record.depth == 0 && record.disabled != 0)
        sweep(record);
}

} // namespace Tavik
