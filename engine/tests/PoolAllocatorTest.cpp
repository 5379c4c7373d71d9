#include "vela/Exception.h"
#include "vela/FMallocWindows.h"

#include "memory/PageAllocator.h"

#include "plat/crash.h"
#include "plat/file.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <vector>

using Vela::FMallocWindows;

namespace
{

constexpr std::size_t BlockSizes[] = {16,   32,   48,    64,    80,    96,    112,   128,   160,   192,
                                      224,  256,  320,   384,   448,   512,   640,   768,   896,   1024,
                                      1280, 1536, 1792,  2048,  2560,  3072,  3584,  4096,  5120,  6144,
                                      7168, 8192, 10240, 12288, 14336, 16384, 20480, 24576, 28672, 32768};

class PoolAllocator : public ::testing::Test
{
protected:
    void SetUp() override { pool->init(); }

    std::unique_ptr<FMallocWindows> pool = std::make_unique<FMallocWindows>();
};

void fill(void* p, std::size_t size, unsigned char seed)
{
    auto* bytes = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

bool holds(const void* p, std::size_t size, unsigned char seed)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

// True while the pages of the 64 KiB region that holds p are mapped.
bool mapped(const void* p, std::size_t size)
{
    const auto region = reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{FMallocWindows::PoolRegionSize} - 1);
    return ::msync(reinterpret_cast<void*>(region), size, MS_ASYNC) == 0 || errno != ENOMEM;
}

TEST_F(PoolAllocator, RequestSizesMapToTheirSizeClass)
{
    struct Case
    {
        std::size_t request;
        std::size_t blockSize; // 0: a large block straight from the system
    };
    const Case cases[] = {{0, 16},      {1, 16},      {9, 16},        {16, 16},       {17, 32},   {33, 48},
                          {48, 48},     {49, 64},     {60, 64},       {65, 80},       {113, 128}, {257, 320},
                          {1025, 1280}, {4097, 5120}, {28673, 32768}, {32768, 32768}, {32769, 0}, {100000, 0}};
    for (const Case& c : cases)
    {
        void* p = pool->malloc(c.request);
        ASSERT_NE(p, nullptr) << c.request;
        EXPECT_EQ(pool->blockSizeOf(p), c.blockSize) << c.request;
        std::memset(p, 0xAB, c.request);
        pool->free(p);
    }
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
    EXPECT_EQ(pool->osBytesCurrent(), 0u);
}

TEST_F(PoolAllocator, EveryClassIsAMultipleOfSixteenAndServesExactlyItsRange)
{
    std::size_t previous = 0;
    for (std::size_t size : BlockSizes)
    {
        ASSERT_EQ(size % 16, 0u);
        void* low = pool->malloc(previous + 1);
        void* high = pool->malloc(size);
        EXPECT_EQ(pool->blockSizeOf(low), size);
        EXPECT_EQ(pool->blockSizeOf(high), size);
        pool->free(low);
        pool->free(high);
        previous = size;
    }
    EXPECT_EQ(previous, FMallocWindows::MaxPooledSize);
}

TEST_F(PoolAllocator, BlocksAreSixteenByteAlignedAndLargeBlocksStartARegion)
{
    std::vector<void*> blocks;
    for (std::size_t size : BlockSizes)
        for (int i = 0; i < 3; ++i)
        {
            void* p = pool->malloc(size - 1);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
            blocks.push_back(p);
        }
    void* large = pool->malloc(40000);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % FMallocWindows::PoolRegionSize, 0u);
    std::memset(large, 1, 40000);
    blocks.push_back(large);
    for (void* p : blocks)
        pool->free(p);
}

TEST_F(PoolAllocator, BlocksOfAFullPoolAreDistinctAndKeepTheirContents)
{
    const std::size_t count = 65536 / 48;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < count; ++i)
    {
        blocks.push_back(static_cast<unsigned char*>(pool->malloc(48)));
        fill(blocks.back(), 48, static_cast<unsigned char>(i));
    }
    EXPECT_EQ(pool->osBytesCurrent(), 65536u); // one pool of 65,520 bytes in whole pages
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(holds(blocks[i], 48, static_cast<unsigned char>(i))) << i;
    pool->heapCheck();
    for (unsigned char* p : blocks)
        pool->free(p);
    EXPECT_EQ(pool->osBytesCurrent(), 0u);
}

TEST_F(PoolAllocator, AnEmptiedPoolReturnsItsPages)
{
    void* a = pool->malloc(256);
    void* b = pool->malloc(250);
    EXPECT_EQ(pool->osBytesCurrent(), 65536u);
    pool->free(a);
    EXPECT_EQ(pool->osBytesCurrent(), 65536u);
    EXPECT_TRUE(mapped(b, 65536));
    pool->free(b);
    EXPECT_EQ(pool->osBytesCurrent(), 0u);
    EXPECT_FALSE(mapped(b, 65536));

    void* large = pool->malloc(50000);
    EXPECT_GE(pool->osBytesCurrent(), 50000u);
    pool->free(large);
    EXPECT_EQ(pool->osBytesCurrent(), 0u);
    EXPECT_FALSE(mapped(large, 50000));
}

TEST_F(PoolAllocator, AnExhaustedPoolReturnsToTheHeadOfItsListWhenABlockIsFreed)
{
    // Two blocks of 32,768 bytes fill a pool.
    void* a = pool->malloc(32768);
    void* b = pool->malloc(32768);
    void* c = pool->malloc(32000);
    EXPECT_EQ(pool->osBytesCurrent(), 2 * 65536u);
    pool->free(a);
    EXPECT_EQ(pool->malloc(32768), a);
    pool->heapCheck();
    for (void* p : {a, b, c})
        pool->free(p);
    EXPECT_EQ(pool->osBytesCurrent(), 0u);
}

TEST_F(PoolAllocator, ReallocOfPoolBlocks)
{
    struct Case
    {
        std::size_t from;
        std::size_t to;
        bool same;
    };
    const Case cases[] = {{64, 60, true},       {64, 40, false},      {64, 64, true},   {64, 65, false},
                          {100, 112, true},     {100, 113, false},    {100, 16, false}, {1, 16, true},
                          {32768, 28673, true}, {32768, 32769, false}};
    for (const Case& c : cases)
    {
        void* p = pool->malloc(c.from);
        fill(p, c.from, 3);
        void* q = pool->realloc(p, c.to);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q == p, c.same) << c.from << " -> " << c.to;
        EXPECT_TRUE(holds(q, std::min(c.from, c.to), 3)) << c.from << " -> " << c.to;
        pool->free(q);
        EXPECT_EQ(pool->allocationsCurrent(), 0u);
    }
}

TEST_F(PoolAllocator, ReallocOfNullAllocatesAndToZeroFrees)
{
    void* p = pool->realloc(nullptr, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pool->blockSizeOf(p), 112u);
    EXPECT_EQ(pool->realloc(p, 0), nullptr);
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
    EXPECT_EQ(pool->osBytesCurrent(), 0u);
}

TEST_F(PoolAllocator, LargeBlocksStayWhileBetweenTwoThirdsAndAllOfTheirPages)
{
    const std::size_t page = Vela::pageSize();
    const std::size_t pages = 10 * page;
    const std::size_t twoThirds = (2 * pages + 2) / 3; // the smallest size that keeps the block
    struct Case
    {
        std::size_t to;
        bool same;
    };
    std::vector<Case> cases = {
        {twoThirds - 1, false}, {twoThirds, true}, {pages - 1, true}, {pages, true}, {pages + 1, false}};
    if (page == 4096)
        cases.insert(cases.end(), {{27000, false}, {28000, true}, {39000, true}, {41000, false}});
    for (const Case& c : cases)
    {
        void* p = pool->malloc(pages);
        fill(p, pages, 9);
        void* q = pool->realloc(p, c.to);
        EXPECT_EQ(q == p, c.same) << c.to;
        EXPECT_TRUE(holds(q, std::min(pages, c.to), 9)) << c.to;
        pool->free(q);
        EXPECT_EQ(pool->osBytesCurrent(), 0u) << c.to;
    }
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(PoolAllocator, HeapBlocksReferencedOnlyFromPoolsAreNotLeaks)
{
    using Text = std::string;
    auto* small = new (pool->malloc(sizeof(Text))) Text(300, 's');
    auto* large = new (pool->malloc(40000)) Text(500, 'l');
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    small->~Text();
    large->~Text();
    pool->free(small);
    pool->free(large);
}
#endif

TEST_F(PoolAllocator, StructuralErrorsThrowWithTheirLines)
{
    try
    {
        pool->init();
        FAIL() << "second init accepted";
    }
    catch (const Vela::InternalErrorException& e)
    {
        EXPECT_EQ(e.getNumber(), 7);
        EXPECT_EQ(e.getLine(), 487);
        EXPECT_EQ(e.getSource(), "MallocWindowsCheck");
        EXPECT_EQ(e.getDescription(), "检查到错误");
        EXPECT_EQ(e.getFile(), "src\\velabase\\FMallocWindows");
    }

    auto fresh = std::make_unique<FMallocWindows>();
    try
    {
        fresh->exit();
        FAIL() << "exit without init accepted";
    }
    catch (const Vela::InternalErrorException& e)
    {
        EXPECT_EQ(e.getLine(), 562);
    }
}

TEST_F(PoolAllocator, HeapCheckFindsAFreeRunOverwrittenAfterRelease)
{
    void* a = pool->malloc(64);
    void* b = pool->malloc(64);
    pool->heapCheck();
    pool->free(a);
    std::memset(a, 0, 16); // a write through a stale pointer clears the run's count
    try
    {
        pool->heapCheck();
        FAIL() << "damage not found";
    }
    catch (const Vela::InternalErrorException& e)
    {
        EXPECT_EQ(e.getLine(), 475);
    }
    pool->free(b);
}

TEST_F(PoolAllocator, RunningOutOfMemoryThrowsACrashException)
{
    const std::size_t huge = std::size_t{1} << 60;
    try
    {
        pool->malloc(huge);
        FAIL() << "no exception";
    }
    catch (const Vela::CrashException& e)
    {
        EXPECT_EQ(e.getNumber(), 12);
        EXPECT_EQ(e.getSource(), "MallocWindows");
        EXPECT_EQ(e.getFile(), "src\\velabase\\FMallocWindows");
        EXPECT_EQ(e.getLine(), 182);
        // The long form with the process figures; sizes beyond 32 bits show as the largest 32-bit number.
        const std::string text = e.getDescription();
        const std::string head = "内存不足，无法分配大小：Size:2147483647,Bytes:2147483647\n\tPageFaultCount: " +
                                 std::to_string(sizeof(plat::PROCESS_MEMORY_COUNTERS)) + "\n\tPageFaultCount: ";
        EXPECT_TRUE(text.starts_with(head)) << text;
        EXPECT_TRUE(text.ends_with("\n\tErrorCode:8\n")) << text; // ERROR_NOT_ENOUGH_MEMORY from the refused mapping
        EXPECT_NE(text.find("\n\tPageSize: " + std::to_string(Vela::pageSize()) + "\n"), std::string::npos) << text;
        const char* const keys[] = {"PeakWorkingSetSize",
                                    "WorkingSetSize",
                                    "QuotaPeakPagedPoolUsage",
                                    "QuotaPagedPoolUsage",
                                    "QuotaPeakNonPagedPoolUsage",
                                    "QuotaNonPagedPoolUsage",
                                    "PagefileUsage",
                                    "PeakPagefileUsage",
                                    "MemoryLoad",
                                    "TotalPhys",
                                    "AvailPhys",
                                    "TotalPageFile",
                                    "AvailPageFile",
                                    "TotalVirtual",
                                    "AvailVirtual",
                                    "PageSize",
                                    "MinimumApplicationAddress",
                                    "MaximumApplicationAddress",
                                    "ActiveProcessorMask",
                                    "NumberOfProcessors",
                                    "ProcessorType",
                                    "AllocationGranularity",
                                    "ProcessorLevel",
                                    "ProcessorRevision"};
        size_t at = head.size();
        for (const char* key : keys)
        {
            at = text.find(std::string("\n\t") + key + ": ", at);
            ASSERT_NE(at, std::string::npos) << key << " in order in " << text;
        }
        EXPECT_NE(text.find("\n\tProcessorType: 8664\n"), std::string::npos) << text;
        EXPECT_LE(text.size(), 1023u);
    }
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
}

class PoolDump : public PoolAllocator
{
protected:
    void SetUp() override
    {
        PoolAllocator::SetUp();
        char pattern[] = "/tmp/velapoolXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        plat::flushPathCache();
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
        plat::flushPathCache();
    }
    std::vector<std::string> dumpLines()
    {
        std::filesystem::create_directory(dir / "log");
        plat::flushPathCache();
        pool->dumpAllocations();
        std::ifstream in(dir / "log" / "MemoryState.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path dir;
    std::filesystem::path previous;
};

TEST_F(PoolDump, WithoutPoolsEveryTableIsFullyUsed)
{
    const auto lines = dumpLines();
    ASSERT_EQ(lines.size(), 6u + 40u + 1u);
    EXPECT_EQ(lines[0], "Memory Allocation Status");
    EXPECT_EQ(lines[1], "Curr Memory  0.000M /  0.000M");
    EXPECT_EQ(lines[2], "Peak Memory  0.000M /  0.000M");
    EXPECT_EQ(lines[3], "Allocs           0 Current /      0 Total");
    EXPECT_EQ(lines[4], "Block Size Num Pools Cur Allocs Total Allocs 占用内存 浪费内存  利用率");
    EXPECT_EQ(lines[5], "---------- --------- ---------- ------------ -------- --------- ----------");
    EXPECT_EQ(lines[6], "        16         0          0           0K       0K        0K    100.00%");
    for (std::size_t i = 6; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].ends_with(" 100.00%")) << lines[i];
    EXPECT_EQ(lines.back(), "BlkOverall         0          0           0K       0K        0K    100.00%");
}

TEST_F(PoolDump, TablesShowTheirPoolsBlocksAndWaste)
{
    void* a = pool->malloc(64);
    void* b = pool->malloc(64);
    void* c = pool->malloc(50);
    void* large = pool->malloc(1 << 20);
    pool->free(large);
    const auto lines = dumpLines();
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[3], "Allocs           3 Current /      4 Total");
    EXPECT_EQ(lines[1], "Curr Memory  0.000M /  0.062M");
    EXPECT_EQ(lines[2], "Peak Memory  1.000M /  1.062M");
    int size = 0, pools = 0, taken = 0, total = 0, kbytes = 0, waste = 0;
    double use = 0;
    ASSERT_EQ(std::sscanf(lines[6 + 3].c_str(), "%d %d %d %dK %dK %dK %lf%%", &size, &pools, &taken, &total, &kbytes,
                          &waste, &use),
              7);
    EXPECT_EQ(size, 64);
    EXPECT_EQ(pools, 1);
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(kbytes, 64);
    EXPECT_EQ(waste, (65536 - 3 * 64) / 1024);
    EXPECT_NEAR(use, 3 * 64 * 100.0 / 65536, 0.005);
    EXPECT_TRUE(lines.back().ends_with("  0.29%")) << lines.back();
    for (void* p : {a, b, c})
        pool->free(p);
}

TEST_F(PoolDump, NoLogFolderMeansNoFile)
{
    pool->dumpAllocations();
    EXPECT_FALSE(std::filesystem::exists(dir / "log"));
}

// Threads allocate, reallocate and free blocks of every kind, then each frees the blocks of another; nothing is
// lost, shared or left over.
void exerciseThreads(FMallocWindows* pool)
{
    constexpr int Threads = 8;
    constexpr int Slots = 64;
    constexpr int Rounds = 3000;
    struct Block
    {
        unsigned char* p = nullptr;
        std::size_t size = 0;
        unsigned char seed = 0;
    };
    std::vector<std::vector<Block>> live(Threads, std::vector<Block>(Slots));
    std::atomic<int> failures{0};

    auto work = [&](int t)
    {
        uint32_t rng = 0x9E3779B9u * (t + 1);
        auto next = [&rng]
        {
            rng ^= rng << 13;
            rng ^= rng >> 17;
            rng ^= rng << 5;
            return rng;
        };
        for (int round = 0; round < Rounds; ++round)
        {
            Block& b = live[t][next() % Slots];
            if (b.p && !holds(b.p, b.size, b.seed))
                ++failures;
            const uint32_t r = next();
            const std::size_t size = (r % 64 == 0) ? 32769 + r % 20000 : r % 1200;
            if (b.p && r % 4 == 1)
            {
                b.p = static_cast<unsigned char*>(pool->realloc(b.p, size));
                if (size && !holds(b.p, std::min(size, b.size), b.seed))
                    ++failures;
            }
            else
            {
                pool->free(b.p);
                b.p = static_cast<unsigned char*>(pool->malloc(size));
            }
            b.size = b.p ? size : 0;
            b.seed = static_cast<unsigned char>(r >> 8);
            if (b.p)
                fill(b.p, b.size, b.seed);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back(work, t);
    for (auto& thread : threads)
        thread.join();
    threads.clear();

    // Each thread releases the blocks its neighbour allocated.
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (Block& b : live[(t + 1) % Threads])
                {
                    if (b.p && !holds(b.p, b.size, b.seed))
                        ++failures;
                    pool->free(b.p);
                }
            });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
    EXPECT_EQ(pool->usedBytesCurrent(), 0u);
    EXPECT_EQ(pool->osBytesCurrent(), 0u) << "the threads' caches went back when they ended";
    pool->heapCheck();
}

TEST_F(PoolAllocator, ThreadsAllocatingReallocatingAndFreeingEachOthersBlocks)
{
    exerciseThreads(pool.get());
}

// --- With thread caches ----------------------------------------------------------------------------------------

class CachedPool : public PoolDump
{
protected:
    void SetUp() override
    {
        pool = std::make_unique<FMallocWindows>(true);
        PoolDump::SetUp();
    }

    // The "Cur Allocs" column of the dump's line for a block size.
    int dumpedAllocs(std::size_t blockSize)
    {
        for (const std::string& line : dumpLines())
        {
            int size = 0, pools = 0, taken = 0;
            if (std::sscanf(line.c_str(), "%d %d %d", &size, &pools, &taken) == 3 && size == int(blockSize))
                return taken;
        }
        return -1;
    }
};

TEST_F(CachedPool, ThreadsAllocatingReallocatingAndFreeingEachOthersBlocks)
{
    exerciseThreads(pool.get());
}

TEST_F(CachedPool, StatisticsCountOnlyTheBlocksHandedOut)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i)
        blocks.push_back(pool->malloc(64));
    for (int i = 0; i < 50; ++i)
        pool->free(blocks[size_t(i)]);
    EXPECT_EQ(pool->allocationsCurrent(), 50u);
    EXPECT_EQ(pool->usedBytesCurrent(), 50u * 64);
    EXPECT_EQ(dumpedAllocs(64), 50) << "blocks in the cache are not taken";
    const auto lines = dumpLines();
    EXPECT_EQ(lines[3], "Allocs          50 Current /    100 Total");

    // Freed on another thread: that thread's cache takes them, and its end gives them back.
    std::thread(
        [&]
        {
            for (int i = 50; i < 100; ++i)
                pool->free(blocks[size_t(i)]);
        })
        .join();
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
    EXPECT_EQ(pool->usedBytesCurrent(), 0u);
    EXPECT_EQ(dumpedAllocs(64), 0);
    pool->heapCheck();
}

TEST_F(CachedPool, PagesGoBackOnceEveryBlockIsBackInThePool)
{
    std::atomic<int> step{0};
    std::thread worker(
        [&]
        {
            void* a = pool->malloc(256);
            void* b = pool->malloc(256);
            pool->free(a);
            pool->free(b);
            step = 1;
            while (step != 2)
                std::this_thread::yield();
        });
    while (step != 1)
        std::this_thread::yield();
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
    EXPECT_EQ(pool->osBytesCurrent(), 65536u) << "the worker's cache still holds the pool's blocks";
    step = 2;
    worker.join();
    EXPECT_EQ(pool->osBytesCurrent(), 0u) << "its end gave them back, and the pool its pages";
}

TEST_F(CachedPool, AFullBinGivesHalfItsBlocksBack)
{
    // 4096-byte blocks: 16 to a pool, and a bin keeps at most 4 of them.
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(pool->malloc(4096));
    EXPECT_EQ(pool->osBytesCurrent(), 4 * 65536u);
    for (void* p : blocks)
        pool->free(p);
    EXPECT_LE(pool->osBytesCurrent(), 65536u) << "at most one pool's worth waits in the cache";
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
    pool->heapCheck();
}

TEST_F(CachedPool, SizesAboveTheCachesAndLargeBlocksGoStraightToThePools)
{
    void* pooled = pool->malloc(8192);
    void* large = pool->malloc(100000);
    EXPECT_EQ(pool->allocationsCurrent(), 2u);
    pool->free(pooled);
    pool->free(large);
    EXPECT_EQ(pool->osBytesCurrent(), 0u);
    EXPECT_EQ(pool->allocationsCurrent(), 0u);
}

} // namespace
