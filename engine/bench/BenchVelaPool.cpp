// Pool allocator against the C runtime heap: allocation and release of 16- to 256-byte blocks on one thread and
// on 8 threads sharing one allocator.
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
    PoolFixture()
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
    std::unique_ptr<Vela::FMallocWindows> pool = std::make_unique<Vela::FMallocWindows>();
    std::vector<void*> keep;
};

void BM_PoolBatch(benchmark::State& state)
{
    PoolFixture f;
    const auto sizes = batchSizes();
    void* blocks[BatchSize];
    for (auto _ : state)
    {
        for (int i = 0; i < BatchSize; ++i)
            blocks[i] = f.pool->malloc(sizes[i]);
        benchmark::ClobberMemory();
        for (int i = 0; i < BatchSize; ++i)
            f.pool->free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}
BENCHMARK(BM_PoolBatch);

void BM_MallocBatch(benchmark::State& state)
{
    const auto sizes = batchSizes();
    void* blocks[BatchSize];
    for (auto _ : state)
    {
        for (int i = 0; i < BatchSize; ++i)
            blocks[i] = std::malloc(sizes[i]);
        benchmark::ClobberMemory();
        for (int i = 0; i < BatchSize; ++i)
            std::free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}
BENCHMARK(BM_MallocBatch);

void BM_PoolPair(benchmark::State& state)
{
    PoolFixture f;
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        void* p = f.pool->malloc(size);
        benchmark::DoNotOptimize(static_cast<const void*>(p)); // by value: GCC miscompiles the "+m,r" form here
        f.pool->free(p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolPair)->Arg(16)->Arg(64)->Arg(256);

void BM_MallocPair(benchmark::State& state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        void* p = std::malloc(size);
        benchmark::DoNotOptimize(static_cast<const void*>(p)); // by value: GCC miscompiles the "+m,r" form here
        std::free(p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MallocPair)->Arg(16)->Arg(64)->Arg(256);

// Every thread allocates and frees batches of its own on the one shared allocator.
void BM_PoolBatchThreads(benchmark::State& state)
{
    static PoolFixture f;
    const auto sizes = batchSizes();
    void* blocks[BatchSize];
    for (auto _ : state)
    {
        for (int i = 0; i < BatchSize; ++i)
            blocks[i] = f.pool->malloc(sizes[i]);
        benchmark::ClobberMemory();
        for (int i = 0; i < BatchSize; ++i)
            f.pool->free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}
BENCHMARK(BM_PoolBatchThreads)->Threads(8)->UseRealTime();

void BM_MallocBatchThreads(benchmark::State& state)
{
    const auto sizes = batchSizes();
    void* blocks[BatchSize];
    for (auto _ : state)
    {
        for (int i = 0; i < BatchSize; ++i)
            blocks[i] = std::malloc(sizes[i]);
        benchmark::ClobberMemory();
        for (int i = 0; i < BatchSize; ++i)
            std::free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}
BENCHMARK(BM_MallocBatchThreads)->Threads(8)->UseRealTime();

} // namespace
