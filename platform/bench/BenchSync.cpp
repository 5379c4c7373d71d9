#include "plat/kernel.h"
#include "plat/sync.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace
{

// One round trip: this thread sets "ping" and waits for "pong", which a second thread sets on each ping.
void EventPingPong(benchmark::State& state)
{
    using namespace plat;
    HANDLE ping = createEvent(FALSE, FALSE, nullptr);
    HANDLE pong = createEvent(FALSE, FALSE, nullptr);
    std::atomic<bool> stop{false};
    std::thread partner(
        [&]
        {
            while (waitForSingleObject(ping, INFINITE) == WAIT_OBJECT_0 && !stop)
                setEvent(pong);
        });
    for (auto _ : state)
    {
        setEvent(ping);
        waitForSingleObject(pong, INFINITE);
    }
    stop = true;
    setEvent(ping);
    partner.join();
    closeHandle(ping);
    closeHandle(pong);
}
BENCHMARK(EventPingPong)->UseRealTime();

void CriticalSectionUncontended(benchmark::State& state)
{
    plat::CriticalSection cs(4000);
    for (auto _ : state)
    {
        cs.enter();
        benchmark::ClobberMemory();
        cs.leave();
    }
}
BENCHMARK(CriticalSectionUncontended);

} // namespace
