#include "vela/Timer.h"
#include "vela/FastHash.h"

#include "plat/clock.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vela;

namespace
{

TEST(TimerTest, WallTimeFollowsThePlatformClock)
{
    plat::ManualClock clock(5000);
    plat::ScopedClock scoped(clock);
    Timer timer;
    EXPECT_EQ(timer.getMilliseconds(), 0u);
    EXPECT_EQ(timer.getMicroseconds(), 0u);
    clock.advanceMilliseconds(1234);
    EXPECT_EQ(timer.getMilliseconds(), 1234u);
    EXPECT_EQ(timer.getMicroseconds(), 1234000u);
    clock.advanceNanoseconds(999999);
    EXPECT_EQ(timer.getMilliseconds(), 1234u);
    EXPECT_EQ(timer.getMicroseconds(), 1234999u);
    timer.reset();
    EXPECT_EQ(timer.getMilliseconds(), 0u);
    // Long runs do not overflow the 64-bit arithmetic.
    clock.advanceMilliseconds(40ull * 24 * 3600 * 1000);
    EXPECT_EQ(timer.getMicroseconds(), 40ull * 24 * 3600 * 1000000);
    EXPECT_EQ(timer.getMilliseconds(), uint32_t(40ull * 24 * 3600 * 1000));
}

TEST(TimerTest, FrequencyIsReadAgainEvery200Queries)
{
    plat::ManualClock clock;
    plat::ScopedClock scoped(clock);
    Timer timer;
    for (int i = 0; i < 199; ++i)
        timer.getMilliseconds();
    EXPECT_EQ(timer.getQueryCount(), 199u);
    timer.getMilliseconds();
    EXPECT_EQ(timer.getQueryCount(), 0u);
    timer.getMilliseconds();
    EXPECT_EQ(timer.getQueryCount(), 1u);
    timer.reset();
    EXPECT_EQ(timer.getQueryCount(), 0u);
}

TEST(TimerTest, ProcessorTimeNeverRunsBackwards)
{
    Timer timer;
    uint64_t ms = timer.getMillisecondsCPU();
    uint64_t us = timer.getMicrosecondsCPU();
    volatile double sink = 0;
    for (int i = 0; i < 200000; ++i)
        sink = sink + i * 0.5;
    EXPECT_GE(timer.getMillisecondsCPU(), ms);
    EXPECT_GE(timer.getMicrosecondsCPU(), us);
}

TEST(TimerTest, FastHashMatchesThePublishedAlgorithm)
{
    struct Case
    {
        const char* data;
        uint32_t hash;
    };
    // Every tail length, and tail bytes with the top bit set (read as signed).
    const Case cases[] = {{"a", 0x115ea782u},    {"ab", 0x516b8b44u},          {"abc", 0xd2be198au},
                          {"abcd", 0xdad8b8dbu}, {"hello world", 0xa68c6882u}, {"\xff\xfe\xfd", 0x547a507eu},
                          {"\x80", 0xf30533c4u}};
    for (const Case& c : cases)
        EXPECT_EQ(FastHash(c.data, int(std::strlen(c.data))), c.hash) << c.data;
    EXPECT_EQ(FastHash("abc", 3, 0x12345678u), 0xfaf03048u);
    // Chained over a chunk header: identifier, version, length.
    uint32_t h = FastHash("HEAD", 4);
    h = FastHash("\x01\x00", 2, h);
    h = FastHash("\x10\x00\x00\x00", 4, h);
    EXPECT_EQ(h, 0xcefb257eu);
}

TEST(TimerTest, FastHashOfNothingIsZero)
{
    EXPECT_EQ(FastHash("", 0, 0), 0u);
    EXPECT_EQ(FastHash(nullptr, 16, 0), 0u);
    EXPECT_EQ(FastHash(nullptr, 0, 77), 0u);
    EXPECT_EQ(FastHash("abc", -1, 0), 0u);
}

} // namespace
