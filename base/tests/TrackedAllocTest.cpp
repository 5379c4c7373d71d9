#include "tavik/TrackedAlloc.h"
#include "tavik/GlobalData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <type_traits>
#include <vector>

using namespace Tavik;

namespace
{

const char kFile[] = "TrackedAllocTest.cpp";

struct Counted
{
    Counted() : id(constructed++) {}
    ~Counted() { destroyed.push_back(id); }
    int id;
    char payload[20] = {};

    static inline int constructed = 0;
    static inline std::vector<int> destroyed;
    static void reset()
    {
        constructed = 0;
        destroyed.clear();
    }
};
static_assert(sizeof(Counted) == 24);

struct alignas(16) Wide
{
    double v[3];
};

struct Counts
{
    int64_t allocs, frees, bytes;
    bool operator==(const Counts&) const = default;
};

Counts countsOf(const char* type, int line)
{
    auto e = getMemStat()->find(type, kFile, line);
    return e ? Counts{e->allocCount, e->freeCount, e->bytesInUse} : Counts{-1, -1, -1};
}

constexpr Counts kNone{-1, -1, -1};

template <class Pool>
class TrackedPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { Counted::reset(); }
    static Pool* pool()
    {
        if constexpr (std::is_same_v<Pool, MemPool_M>)
            return getMemPool();
        else
            return getBaseMemPool();
    }
};

using Pools = ::testing::Types<MemPool_M, MemPoolSList_M>;
TYPED_TEST_SUITE(TrackedPoolTest, Pools);

TYPED_TEST(TrackedPoolTest, CountZeroGivesNullAndReportsNothing)
{
    static const char type[] = "ZeroCount";
    EXPECT_EQ(poolNew<Counted>(this->pool(), type, kFile, 1, 0), nullptr);
    EXPECT_EQ(poolNew<Counted>(this->pool(), type, kFile, 1, -3, true), nullptr);
    EXPECT_EQ(countsOf(type, 1), kNone);
    EXPECT_EQ(Counted::constructed, 0);
}

TYPED_TEST(TrackedPoolTest, SingleObjectRoundTrip)
{
    static const char type[] = "Single";
    Counted* c = poolNew<Counted>(this->pool(), type, kFile, 7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % 16, 0u);
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(countsOf(type, 7), (Counts{1, 0, 24 + 32}));
    poolDelete<Counted>(c, this->pool());
    EXPECT_EQ(Counted::destroyed, std::vector<int>{0});
    EXPECT_EQ(countsOf(type, 7), (Counts{1, 1, 0}));
}

TYPED_TEST(TrackedPoolTest, ArrayKeepsItsCountAndDestroysInOrder)
{
    static const char type[] = "Array";
    Counted* c = poolNew<Counted>(this->pool(), type, kFile, 3, 5, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Counted::constructed, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c[i].id, i);
    EXPECT_EQ(reinterpret_cast<TrackHeader*>(c)[-1].count, 5);
    EXPECT_EQ(countsOf(type, 3), (Counts{1, 0, 5 * 24 + 32}));
    poolDelete<Counted>(c, this->pool(), true);
    EXPECT_EQ(Counted::destroyed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(countsOf(type, 3), (Counts{1, 1, 0}));
}

TYPED_TEST(TrackedPoolTest, ConstructAndDestroyAreOptional)
{
    static const char type[] = "Raw";
    Counted* c = poolNew<Counted>(this->pool(), type, kFile, 1, 2, true, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Counted::constructed, 0);
    poolDelete<Counted>(c, this->pool(), true, false);
    EXPECT_TRUE(Counted::destroyed.empty());
    EXPECT_EQ(countsOf(type, 1), (Counts{1, 1, 0}));
}

TYPED_TEST(TrackedPoolTest, OverAlignedTypeStaysAligned)
{
    static const char type[] = "Wide";
    Wide* w = poolNew<Wide>(this->pool(), type, kFile, 1, 3, true);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(&w[i]) % 16, 0u);
    poolDelete<Wide>(w, this->pool(), true);
}

TEST(TrackedAlloc, NullAndForeignPoolReleaseNothing)
{
    static const char type[] = "Foreign";
    Counted::reset();
    poolDelete<Counted>(nullptr, getMemPool());
    Counted* c = poolNew<Counted>(getMemPool(), type, kFile, 1);
    ASSERT_NE(c, nullptr);
    poolDelete<Counted>(c, getBaseMemPool()); // not that pool's block
    EXPECT_TRUE(Counted::destroyed.empty());
    EXPECT_EQ(countsOf(type, 1), (Counts{1, 0, 56}));
    poolDelete<Counted>(c, getMemPool());
    EXPECT_EQ(countsOf(type, 1), (Counts{1, 1, 0}));
}

TEST(TrackedAlloc, UntrustedHeaderLeavesTheBlockAlone)
{
    static const char type[] = "Corrupt";
    struct Case
    {
        const char* what;
        std::function<void(TrackHeader&)> corrupt;
    };
    const Case cases[] = {
        {"type name below 64 KiB", [](TrackHeader& h) { h.typeName = reinterpret_cast<const char*>(0x100); }},
        {"null type name", [](TrackHeader& h) { h.typeName = nullptr; }},
        {"file beyond user space", [](TrackHeader& h) { h.file = reinterpret_cast<const char*>(~uintptr_t{0}); }},
        {"negative line", [](TrackHeader& h) { h.line = -1; }},
        {"count 0", [](TrackHeader& h) { h.count = 0; }},
        {"count does not match the block", [](TrackHeader& h) { h.count = 3; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Counted::reset();
        Counted* obj = poolNew<Counted>(getMemPool(), type, kFile, 2);
        ASSERT_NE(obj, nullptr);
        TrackHeader& head = reinterpret_cast<TrackHeader*>(obj)[-1];
        const TrackHeader saved = head;
        const Counts before = countsOf(type, 2);
        c.corrupt(head);
        poolDelete<Counted>(obj, getMemPool());
        EXPECT_TRUE(Counted::destroyed.empty());
        EXPECT_EQ(countsOf(type, 2), before);
        // Still allocated: the pool hands out another block.
        Counted* other = poolNew<Counted>(getMemPool(), type, kFile, 2);
        EXPECT_NE(other, obj);
        poolDelete<Counted>(other, getMemPool());
        head = saved;
        poolDelete<Counted>(obj, getMemPool());
        EXPECT_EQ(Counted::destroyed.size(), 2u);
    }
    auto e = getMemStat()->find(type, kFile, 2);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->allocCount, e->freeCount);
    EXPECT_EQ(e->bytesInUse, 0);
}

TEST(TrackedAlloc, StatisticsStayExactOverAMix)
{
    static const char typeA[] = "MixA";
    static const char typeB[] = "MixB";
    std::vector<Counted*> a, b;
    for (int i = 0; i < 10; ++i)
        a.push_back(poolNew<Counted>(getMemPool(), typeA, kFile, 1));
    for (int i = 0; i < 4; ++i)
        b.push_back(poolNew<Counted>(getMemPool(), typeB, kFile, 1, i + 1, true));
    for (int i = 0; i < 10; i += 3)
        poolDelete<Counted>(a[static_cast<size_t>(i)], getMemPool());
    poolDelete<Counted>(b[1], getMemPool(), true);
    poolDelete<Counted>(b[3], getMemPool(), true);

    EXPECT_EQ(countsOf(typeA, 1), (Counts{10, 4, 6 * 56}));
    EXPECT_EQ(countsOf(typeB, 1), (Counts{4, 2, (1 * 24 + 32) + (3 * 24 + 32)}));

    for (int i = 0; i < 10; ++i)
    {
        if (i % 3 != 0)
            poolDelete<Counted>(a[static_cast<size_t>(i)], getMemPool());
    }
    poolDelete<Counted>(b[0], getMemPool(), true);
    poolDelete<Counted>(b[2], getMemPool(), true);
    EXPECT_EQ(countsOf(typeA, 1), (Counts{10, 10, 0}));
    EXPECT_EQ(countsOf(typeB, 1), (Counts{4, 4, 0}));
}

TEST(TrackedAlloc, ThreadSafePoolKeepsExactCountsAcrossThreads)
{
    static const char type[] = "Threads";
    constexpr int kThreads = 6;
    constexpr int kRounds = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            []
            {
                std::vector<Wide*> live;
                for (int i = 0; i < kRounds; ++i)
                {
                    live.push_back(poolNew<Wide>(getBaseMemPool(), type, kFile, 9, 1 + i % 4, true));
                    if (live.size() > 8)
                    {
                        poolDelete<Wide>(live.front(), getBaseMemPool(), true);
                        live.erase(live.begin());
                    }
                }
                for (Wide* w : live)
                    poolDelete<Wide>(w, getBaseMemPool(), true);
            });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(countsOf(type, 9), (Counts{kThreads * kRounds, kThreads * kRounds, 0}));
}

// ----------------------------------------------------------------------------------------------------------------
// Class-name registry

SingleNameEntry s_registered("CRegistered", 90001, 1, 2);
SingleNameEntry s_sameKey("CSameKey", 90001, 1, 3);

TEST(ClassNameRegistry, StaticRegistrantsGetTheirIndex)
{
    EXPECT_GE(s_registered.id, 0);
    EXPECT_EQ(s_sameKey.id, s_registered.id + 1);
    // A registrant with the same numbers is refused with the assertion text (made here rather than as a static,
    // so that the text does not appear whenever the program starts, as when its tests are listed).
    testing::internal::CaptureStderr();
    SingleNameEntry twice("CTwice", 90001, 1, 2);
    const std::string assertion = testing::internal::GetCapturedStderr();
    EXPECT_EQ(twice.id, -1);
    EXPECT_NE(assertion.find("Assertion failed: 0 && \"AddSingleName find exist class name\""), std::string::npos)
        << assertion;
    EXPECT_EQ(GlobalData::instance()->findSingleName(90001), s_registered.id);
    EXPECT_STREQ(s_registered.name.c_str(), "CRegistered");
}

TEST(ClassNameRegistry, SecondRegistrationIsRefused)
{
    GlobalData data; // an empty registry of its own
    struct Case
    {
        int32_t key, second, third;
        bool accepted;
        int32_t id;
    };
    const Case cases[] = {
        {5, 0, 0, true, 0}, {5, 0, 0, false, -1}, {5, 1, 0, true, 1}, {5, 0, 1, true, 2}, {6, 0, 0, true, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.key << "," << c.second << "," << c.third);
        SingleNameEntry entry = s_registered; // any entry to receive the id
        entry.id = 77;
        testing::internal::CaptureStderr();
        EXPECT_EQ(data.AddSingleName(c.key, c.second, c.third, entry, "Name"), c.accepted);
        EXPECT_EQ(testing::internal::GetCapturedStderr().empty(), c.accepted) << "a refusal writes its assertion";
        EXPECT_EQ(entry.id, c.id);
    }
    EXPECT_EQ(data.findSingleName(5), 0);
    EXPECT_EQ(data.findSingleName(6), 3);
    EXPECT_EQ(data.findSingleName(12345), -1);
}

} // namespace
