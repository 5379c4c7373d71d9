#include "plat/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace plat
{
namespace
{

class SystemClock : public Clock
{
public:
    uint64_t nowNanoseconds() override
    {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    }
};

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

std::atomic<Clock*> g_clock{nullptr};
std::atomic<WallClock> g_wallClock{nullptr};

constexpr int64_t kPerfFrequency = 10000000; // 100 ns units, as on current Windows

void fillSystemTime(SYSTEMTIME* out, bool local)
{
    const int64_t ns = wallNanoseconds();
    const time_t seconds = static_cast<time_t>(wallTime());
    tm t{};
    if (local)
        localtime_r(&seconds, &t);
    else
        gmtime_r(&seconds, &t);
    out->wYear = static_cast<WORD>(t.tm_year + 1900);
    out->wMonth = static_cast<WORD>(t.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
    out->wDay = static_cast<WORD>(t.tm_mday);
    out->wHour = static_cast<WORD>(t.tm_hour);
    out->wMinute = static_cast<WORD>(t.tm_min);
    out->wSecond = static_cast<WORD>(t.tm_sec);
    out->wMilliseconds = static_cast<WORD>((ns - int64_t{seconds} * 1000000000) / 1000000);
}

} // namespace

Clock* setClock(Clock* clock)
{
    return g_clock.exchange(clock, std::memory_order_acq_rel);
}

Clock& currentClock()
{
    Clock* c = g_clock.load(std::memory_order_acquire);
    return c ? *c : systemClock();
}

WallClock setWallClock(WallClock clock)
{
    return g_wallClock.exchange(clock, std::memory_order_acq_rel);
}

int64_t wallNanoseconds()
{
    if (WallClock clock = g_wallClock.load(std::memory_order_acquire))
        return clock();
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

ULONGLONG tickCount64()
{
    return currentClock().nowNanoseconds() / 1000000ull;
}
DWORD tickCount()
{
    return static_cast<DWORD>(tickCount64());
}
DWORD timeGetTime()
{
    return tickCount();
}

BOOL queryPerformanceCounter(LARGE_INTEGER* counter)
{
    if (!counter)
        return FALSE;
    counter->QuadPart = static_cast<LONGLONG>(currentClock().nowNanoseconds() / (1000000000 / kPerfFrequency));
    return TRUE;
}

BOOL queryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = kPerfFrequency;
    return TRUE;
}

void sleep(DWORD milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void getLocalTime(SYSTEMTIME* out)
{
    if (out)
        fillSystemTime(out, true);
}

void getSystemTime(SYSTEMTIME* out)
{
    if (out)
        fillSystemTime(out, false);
}

} // namespace plat
