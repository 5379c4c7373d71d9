#include "TimerWheel.h"

#include "plat/clock.h"
#include "tavik/LogSource.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <iterator>
#include <string>
#include <typeinfo>

namespace Tavik
{

namespace
{

constexpr int32_t DEAD_ID = -1;
constexpr int32_t REPEAT_FOREVER = 0x7FFFFFFF;

// The place the overrun lines name, kept stable so that log readers can find them.
constexpr const char* OVERRUN_FILE = "Tavik/src/TimeAxis/TimeAxisProxy";

std::atomic<int32_t> g_overrunThreshold{100};
std::atomic<uint64_t> g_overrunCount{0};

std::string className(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : type.name();
    std::free(name);
    return out;
}

} // namespace

void setTimerOverrunThreshold(int milliseconds)
{
    g_overrunThreshold.store(milliseconds, std::memory_order_relaxed);
}

size_t CTimerWheel::KeyHash::operator()(const Key& key) const noexcept
{
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key.sink)) ^
                 (static_cast<uint64_t>(static_cast<uint32_t>(key.id)) * 0x9E3779B97F4A7C15ull);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<size_t>(h);
}

CTimerWheel::CTimerWheel(uint32_t stepMs, uint32_t bucketCount)
    : step_(stepMs), bucketCount_(bucketCount), buckets_(bucketCount), baseTick_(plat::tickCount64()),
      lastTick_(baseTick_)
{
}

uint32_t CTimerWheel::bucketOf(uint64_t tick, uint32_t interval) const
{
    return static_cast<uint32_t>(((tick - baseTick_ + interval) / step_) % bucketCount_);
}

bool CTimerWheel::setTimer(int timerId, ITimerSink* sink, uint32_t intervalMs, const char* description, int repeatCount)
{
    if (sink == nullptr || timerId == DEAD_ID)
        return false;
    const Key key{timerId, sink};
    auto found = index_.find(key);
    if (found != index_.end())
    {
        if (found->second->sink->isValid())
            return false;
        // A sink that lived at this address died with this timer pending; its entry is stale.
        remove(found);
    }
    const uint64_t now = plat::tickCount64();
    const uint32_t bucket = bucketOf(now, intervalMs);
    Bucket& list = buckets_[bucket];
    list.push_back(Record{timerId, sink, sink->getHandle(), String(description), intervalMs, std::max(repeatCount, 1),
                          now, bucket});
    index_.emplace(key, std::prev(list.end()));
    return true;
}

void CTimerWheel::killTimer(int timerId, ITimerSink* sink)
{
    auto found = index_.find(Key{timerId, sink});
    if (found != index_.end())
        remove(found);
}

void CTimerWheel::remove(Index::iterator found)
{
    const Bucket::iterator it = found->second;
    index_.erase(found);
    // The walk's current record and its remembered successor are only flagged; the walk unlinks them.
    if (&*it == walkCurrent_ || &*it == walkNext_)
        it->id = DEAD_ID;
    else
        buckets_[it->bucket].erase(it);
}

void CTimerWheel::drop(Bucket::iterator it, bool eraseEntry)
{
    if (eraseEntry)
    {
        auto found = index_.find(Key{it->id, it->address});
        if (found != index_.end() && found->second == it)
            index_.erase(found);
    }
    buckets_[it->bucket].erase(it);
}

bool CTimerWheel::call(Record& record, uint64_t& fireTick)
{
    ITimerSink* sink = record.sink->get();
    if (sink == nullptr)
        return false;
    // Taken before the call: a sink may destroy itself in it.
    const std::type_info& type = typeid(*sink);
    const int32_t id = record.id;

    fireTick = plat::tickCount64();
    sink->onTimer(id);
    const int64_t elapsed = static_cast<int64_t>(plat::tickCount64() - fireTick);

    const int32_t threshold = g_overrunThreshold.load(std::memory_order_relaxed);
    if (elapsed >= threshold)
    {
        const uint64_t count = g_overrunCount.fetch_add(1, std::memory_order_relaxed) + 1;
        TAVIK_LOG_AT(FclLogSource::instance(), 7, OVERRUN_FILE, __LINE__,
                     "超时序号=%lld,定时器执行超时[%d毫秒]，类名=%s，用时=%d毫秒，lEventID=%d\n",
                     static_cast<long long>(count), threshold, className(type).c_str(),
                     static_cast<int>(std::min<int64_t>(elapsed, INT32_MAX)), id);
    }
    return true;
}

void CTimerWheel::advance()
{
    const uint64_t now = plat::tickCount64();
    if (now < lastTick_)
        return;
    // The position reached last time is visited again: a record due late in it is seen once more.
    const uint64_t from = (lastTick_ - baseTick_) / step_;
    const uint64_t to = (now - baseTick_) / step_;
    for (uint64_t position = from; position <= to; ++position)
    {
        Bucket& list = buckets_[position % bucketCount_];
        // Records appended during the walk are reached only when they come after the remembered successor.
        for (auto it = list.begin(); it != list.end();)
        {
            const auto next = std::next(it);
            Record& record = *it;
            walkCurrent_ = &record;
            walkNext_ = next == list.end() ? nullptr : &*next;
            if (record.id == DEAD_ID)
            {
                drop(it, false);
            }
            else if (plat::tickCount64() - record.lastFire >= record.interval)
            {
                uint64_t fireTick = 0;
                if (!call(record, fireTick))
                {
                    drop(it, true);
                }
                else
                {
                    if (record.remaining != REPEAT_FOREVER)
                        --record.remaining;
                    // Counted from the call, not from the due time: lateness is not made up.
                    record.lastFire = fireTick;
                    if (record.id == DEAD_ID)
                    {
                        drop(it, false);
                    }
                    else if (record.remaining <= 0)
                    {
                        drop(it, true);
                    }
                    else
                    {
                        record.bucket = bucketOf(fireTick, record.interval);
                        Bucket& target = buckets_[record.bucket];
                        target.splice(target.end(), list, it);
                    }
                }
            }
            it = next;
        }
    }
    walkCurrent_ = nullptr;
    walkNext_ = nullptr;
    lastTick_ = now;
}

} // namespace Tavik
