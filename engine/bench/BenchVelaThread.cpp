// Engine locks and conditions under contention: 8 threads on one reader/writer lock, 8 threads each on a lock
// of its own (which only contend where the platform's objects share state), and conditions handing a turn
// between threads, in pairs and around a ring of all 8.
#include "vela/Condition.h"
#include "vela/Mutex.h"
#include "vela/ReadWriteLock.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{

constexpr int Threads = 8;

// One write in sixteen, the rest reads of the guarded value.
void lockRound(Vela::ReadWriteLock& lock, int& value, int64_t i)
{
    if (i % 16 == 0)
    {
        lock.writeLock();
        ++value;
        lock.unlock();
    }
    else
    {
        lock.readLock();
        benchmark::DoNotOptimize(value);
        lock.unlock();
    }
}

void BM_RWLockShared(benchmark::State& state)
{
    static Vela::ReadWriteLock lock;
    static int value = 0;
    int64_t i = 0;
    for (auto _ : state)
        lockRound(lock, value, i++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RWLockShared)->Threads(Threads)->UseRealTime();

void BM_RWLockPerThread(benchmark::State& state)
{
    struct Own
    {
        Vela::ReadWriteLock lock;
        int value = 0;
    };
    static std::array<Own, Threads> own;
    Own& mine = own[size_t(state.thread_index())];
    int64_t i = 0;
    for (auto _ : state)
        lockRound(mine.lock, mine.value, i++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RWLockPerThread)->Threads(Threads)->UseRealTime();

// Threads 2k and 2k + 1 pass a flag back and forth; every thread runs the same number of rounds, so each pass
// has its partner.
void BM_ConditionPairs(benchmark::State& state)
{
    struct Pair
    {
        Vela::Mutex mutex;
        Vela::Condition condition;
        bool full = false;
    };
    static std::array<Pair, Threads / 2> pairs;
    Pair& pair = pairs[size_t(state.thread_index() / 2)];
    const bool sender = state.thread_index() % 2 == 0;
    for (auto _ : state)
    {
        Vela::Mutex::ScopedLock lock(pair.mutex);
        while (pair.full == sender)
            pair.condition.wait(pair.mutex);
        pair.full = sender;
        pair.condition.signal();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConditionPairs)->Threads(Threads)->UseRealTime();

// A turn goes around all threads on one condition: each pass wakes every waiter.
void BM_ConditionRing(benchmark::State& state)
{
    static Vela::Mutex mutex;
    static Vela::Condition condition;
    static int turn = 0;
    const int me = state.thread_index();
    for (auto _ : state)
    {
        Vela::Mutex::ScopedLock lock(mutex);
        while (turn != me)
            condition.wait(mutex);
        turn = (turn + 1) % state.threads();
        condition.broadcast();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConditionRing)->Threads(Threads)->UseRealTime();

} // namespace
