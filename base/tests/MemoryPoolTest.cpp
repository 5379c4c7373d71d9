#include "tavik/GlobalData.h"
#include "tavik/MemPool.h"
#include "tavik/MemStat.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Tavik;

namespace
{

bool aligned16(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

template <class Pool>
std::unique_ptr<Pool> makePool()
{
    auto pool = std::make_unique<Pool>();
    EXPECT_TRUE(pool->Init());
    return pool;
}

template <class Pool>
class SizeClassPoolTest : public ::testing::Test
{
};

using PoolTypes = ::testing::Types<MemPool_M, MemPoolSList_M>;
TYPED_TEST_SUITE(SizeClassPoolTest, PoolTypes);

// Two sizes share a class exactly when the second allocation needs no new page.
TYPED_TEST(SizeClassPoolTest, SizeClassBoundaries)
{
    struct Case
    {
        size_t first;
        size_t second;
        bool sameClass;
    };
    const Case cases[] = {
        {0, 16, true},      {1, 16, true},    {16, 17, false},   {17, 32, true},
        {32, 33, false},    {100, 112, true}, {112, 113, false}, {8000, 8000, false}, // one 8016-byte block per page
        {4000, 4000, true},                                                           // two per page
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        auto pool = makePool<TypeParam>();
        void* a = pool->alloc(c.first);
        const uint64_t afterFirst = pool->getPageTotal();
        void* b = pool->alloc(c.second);
        EXPECT_EQ(pool->getPageTotal() == afterFirst, c.sameClass);
        if (c.sameClass) // neighbours on the same page
        {
            EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a),
                      static_cast<ptrdiff_t>(MemPoolGeometry::blockBytes(MemPoolGeometry::sizeClass(c.second))));
        }
        pool->free(a);
        pool->free(b);
    }
}

TYPED_TEST(SizeClassPoolTest, HeadRecordsSizeAndPoolAndDataIsAligned)
{
    auto pool = makePool<TypeParam>();
    const size_t sizes[] = {0, 1, 7, 8, 15, 16, 17, 100, 4095, 8192, 9000, 1048576, 1048577, 2000000};
    std::vector<void*> blocks;
    for (size_t size : sizes)
    {
        void* p = pool->alloc(size);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(aligned16(p)) << size;
        EXPECT_EQ(entryHead(p)->nSize, std::max<size_t>(size, 1));
        EXPECT_EQ(entryHead(p)->pPool, pool.get());
        EXPECT_TRUE(pool->owns(p));
        std::memset(p, 0xAB, std::max<size_t>(size, 1)); // the whole requested size is usable
        blocks.push_back(p);
    }
    for (void* p : blocks)
        pool->free(p);
}

TYPED_TEST(SizeClassPoolTest, FirstSmallAllocTakesOnePageOfBlocks)
{
    auto pool = makePool<TypeParam>();
    constexpr size_t perPage = MemPoolGeometry::kPageSize / MemPoolGeometry::blockBytes(0); // 256 blocks of 32
    std::vector<void*> blocks;
    for (size_t i = 0; i < perPage; ++i)
        blocks.push_back(pool->alloc(8));
    EXPECT_EQ(pool->getPageTotal(), MemPoolGeometry::kPageSize);
    EXPECT_EQ(pool->getPageCount(), 1u);
    blocks.push_back(pool->alloc(8));
    EXPECT_EQ(pool->getPageTotal(), 2 * MemPoolGeometry::kPageSize);
    for (void* p : blocks)
        pool->free(p);
}

TYPED_TEST(SizeClassPoolTest, PageTailFeedsRemainderClassesInTurn)
{
    // 200 bytes: blocks of 224, 36 per page, a 128-byte tail: one block of 32 (class 0) and one of 48
    // (class 1); 48 bytes remain, too few for class 2 (64), so the round stops there.
    auto pool = makePool<TypeParam>();
    void* big = pool->alloc(200);
    EXPECT_EQ(pool->getPageTotal(), MemPoolGeometry::kPageSize);
    void* c0 = pool->alloc(1);
    void* c1 = pool->alloc(20);
    EXPECT_EQ(pool->getPageTotal(), MemPoolGeometry::kPageSize);
    EXPECT_EQ(static_cast<char*>(c0) - static_cast<char*>(big), 36 * 224);
    EXPECT_EQ(static_cast<char*>(c1) - static_cast<char*>(c0), 32);
    void* c2 = pool->alloc(40);
    EXPECT_EQ(pool->getPageTotal(), 2 * MemPoolGeometry::kPageSize);
    for (void* p : {big, c0, c1, c2})
        pool->free(p);
}

TYPED_TEST(SizeClassPoolTest, BlockLargerThanPageTakesWholePages)
{
    // 9000 bytes: a 9024-byte block in a 16384-byte chunk; the 7360-byte tail goes to classes 0..3.
    auto pool = makePool<TypeParam>();
    void* p = pool->alloc(9000);
    EXPECT_EQ(pool->getPageTotal(), 16384u);
    EXPECT_EQ(pool->getPageCount(), 1u);
    void* small = pool->alloc(60); // class 3, from the tail
    EXPECT_EQ(pool->getPageTotal(), 16384u);
    EXPECT_GT(small, p);
    pool->free(small);
    pool->free(p);

    void* largest = pool->alloc(MemPoolGeometry::kMaxSize);
    EXPECT_EQ(pool->getPageTotal(), 16384u + 1056768u); // 129 pages hold one block of 1 MiB + 32
    pool->free(largest);
}

TYPED_TEST(SizeClassPoolTest, OversizedBlocksBypassThePages)
{
    auto pool = makePool<TypeParam>();
    void* p = pool->alloc(2000000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(entryHead(p)->nSize, 2000000u);
    EXPECT_EQ(pool->getPageTotal(), 0u);
    pool->free(p); // back to the heap: the leak checker sees nothing left
    void* q = pool->alloc(MemPoolGeometry::kMaxSize + 1);
    EXPECT_EQ(pool->getPageTotal(), 0u);
    pool->free(q);
}

TYPED_TEST(SizeClassPoolTest, FreedBlockIsHandedOutAgain)
{
    auto pool = makePool<TypeParam>();
    void* a = pool->alloc(24);
    void* b = pool->alloc(24);
    pool->free(a);
    EXPECT_EQ(pool->alloc(30), a); // same class, last freed first
    pool->free(nullptr);
    pool->free(a);
    pool->free(b);
}

TYPED_TEST(SizeClassPoolTest, BlockOfAnotherPoolIsKept)
{
    auto mine = makePool<TypeParam>();
    auto other = makePool<TypeParam>();
    void* a = mine->alloc(24);
    other->free(a); // refused: stays allocated in mine
    EXPECT_FALSE(other->owns(a));
    EXPECT_EQ(entryHead(a)->pPool, mine.get());
    void* fromOther = other->alloc(24);
    EXPECT_NE(fromOther, a);
    void* fromMine = mine->alloc(24);
    EXPECT_NE(fromMine, a);
    mine->free(a);
    EXPECT_EQ(mine->alloc(24), a);
    mine->free(a);
    mine->free(fromMine);
    other->free(fromOther);
}

TYPED_TEST(SizeClassPoolTest, BeforeInitEveryBlockComesFromTheHeap)
{
    TypeParam pool;
    void* p = pool.alloc(16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(aligned16(p));
    EXPECT_EQ(pool.getPageTotal(), 0u);
    pool.free(p);
}

TEST(MemPoolSList, ManyThreadsShareOnePool)
{
    MemPoolSList_M pool;
    ASSERT_TRUE(pool.Init());
    constexpr int kThreads = 8;
    constexpr int kRounds = 3000;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&pool, &failures, t]
            {
                std::mt19937 rng(static_cast<unsigned>(t) + 1);
                std::vector<std::pair<unsigned char*, size_t>> live;
                for (int i = 0; i < kRounds; ++i)
                {
                    const size_t size = 1 + rng() % 300;
                    auto* p = static_cast<unsigned char*>(pool.alloc(size));
                    if (p == nullptr || !aligned16(p))
                    {
                        ++failures;
                        continue;
                    }
                    std::memset(p, t, size);
                    live.emplace_back(p, size);
                    if (live.size() > 20 || rng() % 2 == 0)
                    {
                        const size_t k = rng() % live.size();
                        auto [q, n] = live[k];
                        // A block handed to two threads at once would carry the other thread's mark.
                        if (std::count(q, q + n, static_cast<unsigned char>(t)) != static_cast<ptrdiff_t>(n))
                            ++failures;
                        pool.free(q);
                        live.erase(live.begin() + static_cast<ptrdiff_t>(k));
                    }
                }
                for (auto [q, n] : live)
                {
                    if (std::count(q, q + n, static_cast<unsigned char>(t)) != static_cast<ptrdiff_t>(n))
                        ++failures;
                    pool.free(q);
                }
            });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(pool.getPageTotal() % MemPoolGeometry::kPageSize, 0u);
}

TEST(MemPoolFix, InitRulesAndBlocks)
{
    struct Case
    {
        size_t request;
        bool accepted;
        size_t dataSize;
    };
    const Case cases[] = {{0, true, 16},  {1, true, 16},    {16, true, 16},
                          {17, true, 32}, {256, true, 256}, {257, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        MemPoolFix_S pool;
        EXPECT_EQ(pool.alloc(), nullptr); // not initialised yet
        EXPECT_EQ(pool.Init(c.request), c.accepted);
        EXPECT_EQ(pool.getDataSize(), c.dataSize);
        if (!c.accepted)
            continue;
        EXPECT_FALSE(pool.Init(c.request)); // only once
        const size_t perPage = MemPoolFix_S::ENTRY_PAGE_SIZE_ALIGN / (c.dataSize + MemPoolFix_S::kHeadSize);
        std::vector<void*> blocks;
        for (size_t i = 0; i < perPage; ++i)
        {
            void* p = pool.alloc();
            ASSERT_TRUE(aligned16(p));
            std::memset(p, 0x5A, c.dataSize);
            blocks.push_back(p);
        }
        EXPECT_EQ(pool.getPageTotal(), MemPoolFix_S::ENTRY_PAGE_SIZE_ALIGN);
        blocks.push_back(pool.alloc());
        EXPECT_EQ(pool.getPageTotal(), 2 * MemPoolFix_S::ENTRY_PAGE_SIZE_ALIGN);
        for (void* p : blocks)
            pool.free(p);
    }
}

TEST(MemPoolFix, BlockOfAnotherPoolIsKept)
{
    MemPoolFix_S a, b;
    ASSERT_TRUE(a.Init(32));
    ASSERT_TRUE(b.Init(32));
    void* p = a.alloc();
    b.free(p);
    EXPECT_TRUE(a.owns(p));
    EXPECT_NE(b.alloc(), p);
    a.free(p);
    EXPECT_EQ(a.alloc(), p);
}

// ----------------------------------------------------------------------------------------------------------------
// Allocation statistics

std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, '\t');)
        out.push_back(f);
    return out;
}

// Distinct objects with equal texts: the tracker tells sites apart by address.
const char kTypeA[] = "TypeA";
const char kTypeB[] = "TypeB";
const char kFile1[] = "src/a.cpp";
const char kFile2[] = "src/a.cpp";

TEST(MemStat, CountsPerTypeFileAndLine)
{
    MemStat stat;
    struct Op
    {
        bool alloc;
        size_t size;
        const char* type;
        const char* file;
        int line;
    };
    const Op ops[] = {
        {true, 100, kTypeA, kFile1, 10}, {true, 100, kTypeA, kFile1, 10},  {true, 40, kTypeA, kFile2, 10},
        {true, 8, kTypeA, kFile1, 11},   {false, 100, kTypeA, kFile1, 10}, {true, 64, kTypeB, kFile1, 10},
        {false, 8, kTypeB, kFile1, 99}, // no such site: nothing
        {true, 5, nullptr, kFile1, 10}, // no type name: nothing
    };
    for (const Op& op : ops)
        op.alloc ? stat.onAlloc(op.size, op.type, op.file, op.line) : stat.onFree(op.size, op.type, op.file, op.line);

    struct Expect
    {
        const char* type;
        const char* file;
        int line;
        int64_t allocs, frees, bytes;
    };
    const Expect expected[] = {
        {kTypeA, kFile1, 10, 2, 1, 100},
        {kTypeA, kFile2, 10, 1, 0, 40}, // same text, same line, other address: its own entry
        {kTypeA, kFile1, 11, 1, 0, 8},
        {kTypeB, kFile1, 10, 1, 0, 64},
    };
    for (const Expect& e : expected)
    {
        auto entry = stat.find(e.type, e.file, e.line);
        ASSERT_TRUE(entry.has_value()) << e.type << " " << e.line;
        EXPECT_EQ(entry->allocCount, e.allocs);
        EXPECT_EQ(entry->freeCount, e.frees);
        EXPECT_EQ(entry->bytesInUse, e.bytes);
    }
    EXPECT_FALSE(stat.find(kTypeB, kFile1, 99).has_value());
}

TEST(MemStat, UsageReportAppendsToTheSameFile)
{
    TempDir folder("memstat");
    MemStat stat;
    stat.onAlloc(2048, kTypeA, kFile1, 1);
    stat.onAlloc(1024, kTypeA, kFile1, 2);
    stat.onAlloc(512, kTypeA, kFile2, 1);
    stat.onFree(512, kTypeA, kFile2, 1);
    stat.onAlloc(100, kTypeB, kFile1, 5);

    char fileName[MemStat::kReportNameSize] = "";
    stat.writeUsageReport(folder.path().c_str(), fileName, "mem");
    const std::string name = fileName;
    ASSERT_EQ(name.size(), std::string("mem-20240101-000000.csv").size()) << name;
    EXPECT_EQ(name.rfind("mem-", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".csv");

    auto lines = readLines(std::filesystem::path(folder.path()) / name);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "时间\t数据类型名字\talloc次数\tfree次数\t当前占用内存(KB)\t所在文件\t所在文件行");
    // Three entries of TypeA, its sum line, the single TypeB entry, the total.
    const std::vector<std::vector<std::string>> expected = {
        {"TypeA", "1", "0", "2.000", "src/a.cpp", "1"}, {"TypeA", "1", "0", "1.000", "src/a.cpp", "2"},
        {"TypeA", "1", "1", "0.000", "src/a.cpp", "1"}, {"TypeA", "3", "1", "3.000", "-", "-"},
        {"TypeB", "1", "0", "0.098", "src/a.cpp", "5"},
    };
    const bool aFirst = std::less<const char*>()(kTypeA, kTypeB); // the report goes by type-name address
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const size_t row = aFirst ? 1 + i : (i == 4 ? 1 : 2 + i);
        auto f = fields(lines[row]);
        ASSERT_EQ(f.size(), 7u) << lines[row];
        EXPECT_EQ(f[0].size(), 15u); // yyyymmdd-hhmmss
        EXPECT_EQ(std::vector<std::string>(f.begin() + 1, f.end()), expected[i]) << lines[row];
    }
    auto total = fields(lines[6]);
    ASSERT_EQ(total.size(), 7u);
    EXPECT_EQ(total[1], "总内存池已分配大小(BYTE)");
    EXPECT_EQ(total[4].substr(total[4].size() - 4), ".000");

    stat.writeUsageReport(folder.path().c_str(), fileName, "mem");
    EXPECT_EQ(std::string(fileName), name);
    lines = readLines(std::filesystem::path(folder.path()) / name);
    EXPECT_EQ(lines.size(), 13u); // no second header
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(MemStat, LeakReportListsOnlyUnbalancedEntries)
{
    TempDir folder("memstat");
    MemStat stat;
    stat.onAlloc(64, kTypeA, kFile1, 1);
    stat.onFree(64, kTypeA, kFile1, 1);
    stat.onAlloc(64, kTypeA, kFile1, 2);
    stat.onAlloc(64, kTypeA, kFile1, 2);
    stat.onFree(64, kTypeA, kFile1, 2);
    stat.onAlloc(48, kTypeB, kFile1, 3);

    // An existing file is appended to as it is named.
    const std::string path = folder.path() + "/leaks.csv";
    std::ofstream(path).close();
    stat.writeLeakReport(folder.path().c_str(), "leaks.csv");
    auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "时间\t数据类型名字\talloc次数\tfree次数\t泄漏内存(BYTE)\t所在文件\t所在行");
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        auto f = fields(lines[i]);
        rows.emplace_back(f.begin() + 1, f.end());
    }
    std::sort(rows.begin(), rows.end());
    const std::vector<std::vector<std::string>> expected = {
        {"TypeA", "2", "1", "64.000", "src/a.cpp", "2"},
        {"TypeB", "1", "0", "48.000", "src/a.cpp", "3"},
    };
    EXPECT_EQ(rows, expected);

    // A name with no file behind it gets the time stamp.
    stat.writeLeakReport(folder.path().c_str(), "leak");
    int stamped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    {
        const std::string n = entry.path().filename().string();
        if (n.rfind("leak-", 0) == 0 && n.size() == std::string("leak-20240101-000000.csv").size())
            ++stamped;
    }
    EXPECT_EQ(stamped, 1);
}

} // namespace
