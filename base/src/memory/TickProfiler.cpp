#include "tavik/TickProfiler.h"

#include "plat/clock.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace Tavik
{

namespace
{

uint64_t readTimeStampCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

} // namespace

TickProfiler::TickProfiler()
    : current_(std::make_unique<Slot[]>(kSlotCount)), previous_(std::make_unique<Slot[]>(kSlotCount))
{
    // An ordinary user cannot raise a Linux process to real-time priority, so the measurement runs at the
    // priority the process has; over 100 ms the difference is small.
    plat::LARGE_INTEGER frequency{}, perfStart{}, perfEnd{};
    plat::queryPerformanceFrequency(&frequency);
    plat::queryPerformanceCounter(&perfStart);
    const uint64_t tscStart = readTimeStampCounter();
    plat::sleep(100);
    plat::queryPerformanceCounter(&perfEnd);
    const uint64_t tscEnd = readTimeStampCounter();

    const int64_t perfTicks = perfEnd.QuadPart - perfStart.QuadPart;
    if (perfTicks > 0)
    {
        const auto rate = static_cast<unsigned __int128>(tscEnd - tscStart) *
                          static_cast<uint64_t>(frequency.QuadPart) / static_cast<uint64_t>(perfTicks);
        ticksPerSecond_ = static_cast<uint64_t>(rate);
    }
}

TickProfiler::~TickProfiler()
{
    if (output_ != nullptr)
        std::fclose(output_);
}

} // namespace Tavik
