// The one clock behind every tick count of the system. Tests replace it with a ManualClock to step time and
// to start just below 2^32 ms, where 32-bit tick counts wrap.
#pragma once

#include "plat/types.h"

#include <atomic>

namespace plat
{

class Clock
{
public:
    virtual ~Clock() = default;
    // Monotonic nanoseconds since an arbitrary origin.
    virtual uint64_t nowNanoseconds() = 0;
};

// A clock that moves only when told; thread-safe.
class ManualClock : public Clock
{
public:
    explicit ManualClock(uint64_t startMilliseconds = 0) : ns_(startMilliseconds * 1000000ull) {}
    uint64_t nowNanoseconds() override { return ns_.load(std::memory_order_acquire); }
    void setMilliseconds(uint64_t ms) { ns_.store(ms * 1000000ull, std::memory_order_release); }
    void advanceMilliseconds(uint64_t ms) { ns_.fetch_add(ms * 1000000ull, std::memory_order_acq_rel); }
    void advanceNanoseconds(uint64_t ns) { ns_.fetch_add(ns, std::memory_order_acq_rel); }

private:
    std::atomic<uint64_t> ns_;
};

// Installs a clock (not owned); null restores the system's monotonic clock. Returns the previous one.
Clock* setClock(Clock* clock);
Clock& currentClock();

// Scoped replacement for tests.
class ScopedClock
{
public:
    explicit ScopedClock(Clock& clock) : previous_(setClock(&clock)) {}
    ~ScopedClock() { setClock(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

// Milliseconds since the clock's origin, wrapping at 2^32 as GetTickCount does.
DWORD tickCount();
ULONGLONG tickCount64();
DWORD timeGetTime();
BOOL queryPerformanceCounter(LARGE_INTEGER* counter);
BOOL queryPerformanceFrequency(LARGE_INTEGER* frequency);

// Real sleeping, whatever clock is installed.
void sleep(DWORD milliseconds);

// The wall clock: nanoseconds since 1970-01-01 00:00 UTC. Tests install a fixed one to choose the day that
// date lookups see; null restores the system's. Returns the previous one.
using WallClock = int64_t (*)();
WallClock setWallClock(WallClock clock);
int64_t wallNanoseconds();
// Seconds since 1970, as the C library's time() gives them, from the wall clock.
inline int64_t wallTime()
{
    int64_t ns = wallNanoseconds();
    return ns >= 0 ? ns / 1000000000 : -((-ns + 999999999) / 1000000000);
}

// Wall-clock time: local and UTC, with milliseconds.
void getLocalTime(SYSTEMTIME* out);
void getSystemTime(SYSTEMTIME* out);

} // namespace plat
