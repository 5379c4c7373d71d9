// One timing wheel of the time axis: N buckets of `step` ms on the 64-bit millisecond clock, so a 32-bit tick
// wrap makes no timer late. A timer waits in the bucket whose turn comes when it falls due and costs nothing
// between the visits of that bucket; an index by (timer id, sink) makes set and kill constant-time.
#pragma once

#include "tavik/String.h"
#include "tavik/TimeAxis.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Tavik
{

class CTimerWheel
{
public:
    CTimerWheel(uint32_t stepMs, uint32_t bucketCount);
    CTimerWheel(const CTimerWheel&) = delete;
    CTimerWheel& operator=(const CTimerWheel&) = delete;

    // False when the wheel already holds a live timer with this id for this sink.
    bool setTimer(int timerId, ITimerSink* sink, uint32_t intervalMs, const char* description, int repeatCount);
    // No call is made for the timer afterwards, also when a walk is in progress.
    void killTimer(int timerId, ITimerSink* sink);
    // Visits every position from the one reached last time to now and makes the due calls.
    void advance();

    // Timers in the index (live ones, and ones whose dead sink has not been met yet).
    size_t timerCount() const { return index_.size(); }

private:
    struct Record
    {
        int32_t id;                // DEAD_ID once killed
        const ITimerSink* address; // the sink's address as given, to find the index entry once the sink is gone
        std::optional<ObjectHandle<ITimerSink>> sink;
        String description;
        uint32_t interval;
        int32_t remaining;
        uint64_t lastFire;
        uint32_t bucket;
    };
    using Bucket = std::list<Record>;

    struct Key
    {
        int32_t id;
        const ITimerSink* sink;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const noexcept;
    };
    using Index = std::unordered_map<Key, Bucket::iterator, KeyHash>;

    uint32_t bucketOf(uint64_t tick, uint32_t interval) const;
    // Calls the record's sink and reports overruns; false (and no call) when the sink is gone.
    static bool call(Record& record, uint64_t& fireTick);
    // Unlinks the record behind `it` and, when the index still names it, its entry.
    void drop(Bucket::iterator it, bool eraseEntry);
    // Takes a timer out of the index and unlinks its record, unless the walk stands on it or next to it.
    void remove(Index::iterator found);

    const uint64_t step_;
    const uint32_t bucketCount_;
    std::vector<Bucket> buckets_;
    Index index_;
    const uint64_t baseTick_;
    uint64_t lastTick_;
    // Where the walk in progress stands; null outside advance().
    const Record* walkCurrent_ = nullptr;
    const Record* walkNext_ = nullptr;
};

} // namespace Tavik
