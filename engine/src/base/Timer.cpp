#include "vela/Timer.h"

#include "plat/clock.h"

namespace Vela
{
namespace
{

constexpr unsigned kFrequencyRefresh = 200;

int64_t readFrequency()
{
    plat::LARGE_INTEGER f{};
    plat::queryPerformanceFrequency(&f);
    return f.QuadPart > 0 ? f.QuadPart : 1;
}

// ticks * scale / frequency without overflowing 64 bits for long runs.
uint64_t scaleTicks(int64_t ticks, int64_t frequency, uint64_t scale)
{
    if (ticks <= 0)
        return 0;
    uint64_t t = uint64_t(ticks), f = uint64_t(frequency);
    return t / f * scale + t % f * scale / f;
}

} // namespace

void Timer::reset()
{
    startClock = std::clock();
    frequency = readFrequency();
    startCounter = counterNow();
    queryCount = 0;
}

int64_t Timer::counterNow() const
{
    plat::LARGE_INTEGER c{};
    plat::queryPerformanceCounter(&c);
    return c.QuadPart;
}

uint32_t Timer::getMilliseconds()
{
    int64_t now = counterNow();
    if (++queryCount == kFrequencyRefresh)
    {
        queryCount = 0;
        frequency = readFrequency();
    }
    return uint32_t(scaleTicks(now - startCounter, frequency, 1000));
}

uint64_t Timer::getMicroseconds() const
{
    return scaleTicks(counterNow() - startCounter, frequency, 1000000);
}

uint64_t Timer::getMillisecondsCPU() const
{
    std::clock_t elapsed = std::clock() - startClock;
    return elapsed > 0 ? uint64_t(elapsed) * 1000 / CLOCKS_PER_SEC : 0;
}

uint64_t Timer::getMicrosecondsCPU() const
{
    std::clock_t elapsed = std::clock() - startClock;
    return elapsed > 0 ? uint64_t(elapsed) * 1000000 / CLOCKS_PER_SEC : 0;
}

} // namespace Vela
