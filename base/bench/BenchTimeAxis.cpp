// The time axis's per-frame update with many timers pending, and the cost of setting and killing one.
#include "plat/clock.h"
#include "tavik/TimeAxis.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{

constexpr int FOREVER = 0x7FFFFFFF;

class CountingSink final : public Tavik::ITimerSink
{
public:
    void onTimer(int) override { ++calls; }
    uint64_t calls = 0;
};

// Intervals from 16 ms to about a minute, a quarter of them in the fine wheel.
uint32_t intervalOf(int i)
{
    const uint32_t spread = static_cast<uint32_t>(i) * 7919u;
    return i % 4 == 0 ? 16 + spread % 984 : 1000 + spread % 59000;
}

void setTimers(Tavik::ITimeAxis& axis, std::vector<CountingSink>& sinks, int count)
{
    for (int i = 0; i < count; ++i)
        axis.setTimer(i, &sinks[static_cast<size_t>(i) % sinks.size()], intervalOf(i), "bench", FOREVER);
}

// One 16 ms frame per iteration.
void BM_UpdateFrame(benchmark::State& state)
{
    plat::ManualClock clock(1000000);
    plat::ScopedClock scoped(clock);
    auto axis = Tavik::createTimeAxis();
    std::vector<CountingSink> sinks(100);
    setTimers(*axis, sinks, static_cast<int>(state.range(0)));

    for (auto _ : state)
    {
        clock.advanceMilliseconds(16);
        axis->update();
    }
    uint64_t calls = 0;
    for (const CountingSink& s : sinks)
        calls += s.calls;
    state.counters["calls/frame"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateFrame)->Arg(10000);

// A restart (kill, then set) of one timer among many pending.
void BM_RestartTimer(benchmark::State& state)
{
    plat::ManualClock clock(1000000);
    plat::ScopedClock scoped(clock);
    auto axis = Tavik::createTimeAxis();
    std::vector<CountingSink> sinks(100);
    const int count = static_cast<int>(state.range(0));
    setTimers(*axis, sinks, count);

    int i = 0;
    for (auto _ : state)
    {
        CountingSink* sink = &sinks[static_cast<size_t>(i) % sinks.size()];
        axis->killTimer(i, sink);
        benchmark::DoNotOptimize(axis->setTimer(i, sink, intervalOf(i), "bench", FOREVER));
        i = (i + 1) % count;
        // Let the walk unlink the killed records now and then, as the frames would.
        if (i % 256 == 0)
        {
            clock.advanceMilliseconds(16);
            axis->update();
        }
    }
}
BENCHMARK(BM_RestartTimer)->Arg(10000);

} // namespace
