// Pool allocator against the C runtime heap: allocation and release of 16- to 256-byte blocks on one thread and
// on 8 threads sharing one allocator, for the pools with thread caches (the engine's own allocator) and for the
// plain form, where every call takes its size class's lock. Goals: with caches, a pair on one thread at least
// 1.5 times as fast as the C runtime's, and 8 threads faster than with the plain form.
#include "vela/FMallocWindows.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

constexpr int BatchSize = 256;

// Sizes spread over 16..256 bytes in a fixed order.
std::vector<std::size_t> batchSizes()
{
    std::vector<std::size_t> sizes;
    uint32_t seed = 12345;
    for (int i = 0; i < BatchSize; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        sizes.push_back(16 + (seed >> 8) % 241);
    }
    return sizes;
}

struct PoolFixture
{
    explicit PoolFixture(bool caches) : pool(std::make_unique<Vela::FMallocWindows>(caches))
    {
        pool->init();
        // A running program keeps blocks of every size alive, so no pool empties and goes back to the system.
        for (std::size_t size = 16; size <= 256; size += 16)
            keep.push_back(pool->malloc(size));
    }
    ~PoolFixture()
    {
        for (void* p : keep)
            pool->free(p);
    }
    std::unique_ptr<Vela::FMallocWindows> pool;
    std::vector<void*> keep;
};

PoolFixture& fixture(bool caches)
{
    static PoolFixture plain(false), cached(true);
    return caches ? cached : plain;
}

// Allocates a batch of mixed sizes, then frees it, per iteration.
template <class Alloc, class Free>
void runBatches(benchmark::State& state, Alloc alloc, Free release)
{
    const auto sizes = batchSizes();
    void* blocks[BatchSize];
    for (auto _ : state)
    {
        for (int i = 0; i < BatchSize; ++i)
            blocks[i] = alloc(sizes[i]);
        benchmark::ClobberMemory();
        for (int i = 0; i < BatchSize; ++i)
            release(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}

// One block allocated and freed per iteration.
template <class Alloc, class Free>
void runPairs(benchmark::State& state, Alloc alloc, Free release)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        void* p = alloc(size);
        benchmark::DoNotOptimize(static_cast<const void*>(p)); // by value: GCC miscompiles the "+m,r" form here
        release(p);
    }
    state.SetItemsProcessed(state.iterations());
}

// range(1): 1 with thread caches, 0 the plain form.
void BM_PoolBatch(benchmark::State& state)
{
    Vela::FMallocWindows& pool = *fixture(state.range(0) != 0).pool;
    runBatches(
        state, [&](std::size_t size) { return pool.malloc(size); }, [&](void* p) { pool.free(p); });
}
BENCHMARK(BM_PoolBatch)->ArgName("cached")->Arg(0)->Arg(1);

void BM_MallocBatch(benchmark::State& state)
{
    runBatches(
        state, [](std::size_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_MallocBatch);

void BM_PoolPair(benchmark::State& state)
{
    Vela::FMallocWindows& pool = *fixture(state.range(1) != 0).pool;
    runPairs(
        state, [&](std::size_t size) { return pool.malloc(size); }, [&](void* p) { pool.free(p); });
}
BENCHMARK(BM_PoolPair)->ArgNames({"size", "cached"})->ArgsProduct({{16, 64, 256}, {0, 1}});

void BM_MallocPair(benchmark::State& state)
{
    runPairs(
        state, [](std::size_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_MallocPair)->Arg(16)->Arg(64)->Arg(256);

// Every thread allocates and frees batches of its own on the one shared allocator.
void BM_PoolBatchThreads(benchmark::State& state)
{
    Vela::FMallocWindows& pool = *fixture(state.range(0) != 0).pool;
    runBatches(
        state, [&](std::size_t size) { return pool.malloc(size); }, [&](void* p) { pool.free(p); });
}
BENCHMARK(BM_PoolBatchThreads)->ArgName("cached")->Arg(0)->Arg(1)->Threads(8)->UseRealTime();

void BM_MallocBatchThreads(benchmark::State& state)
{
    runBatches(
        state, [](std::size_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_MallocBatchThreads)->Threads(8)->UseRealTime();

} // namespace
