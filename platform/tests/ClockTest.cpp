#include "plat/clock.h"

#include <gtest/gtest.h>

namespace plat
{
namespace
{

TEST(Clock, ManualClockDrivesEveryTickSource)
{
    ManualClock clock(1000);
    ScopedClock scoped(clock);
    EXPECT_EQ(tickCount(), 1000u);
    EXPECT_EQ(timeGetTime(), 1000u);
    clock.advanceMilliseconds(25);
    EXPECT_EQ(tickCount64(), 1025u);
    LARGE_INTEGER f{}, c{};
    ASSERT_TRUE(queryPerformanceFrequency(&f));
    ASSERT_TRUE(queryPerformanceCounter(&c));
    EXPECT_EQ(c.QuadPart / (f.QuadPart / 1000), 1025);
}

TEST(Clock, TickCountWrapsAt32BitsWhile64BitCountKeepsGoing)
{
    ManualClock clock(0xFFFFFFFFull - 5);
    ScopedClock scoped(clock);
    DWORD before = tickCount();
    clock.advanceMilliseconds(10);
    DWORD after = tickCount();
    EXPECT_LT(after, before);
    EXPECT_EQ(DWORD(after - before), 10u); // unsigned difference survives the wrap
    EXPECT_EQ(tickCount64(), 0xFFFFFFFFull + 5);
}

TEST(Clock, ScopedClockRestoresPrevious)
{
    Clock* system = &currentClock();
    {
        ManualClock clock;
        ScopedClock scoped(clock);
        EXPECT_EQ(&currentClock(), &clock);
    }
    EXPECT_EQ(&currentClock(), system);
    DWORD a = tickCount();
    sleep(2);
    EXPECT_GE(tickCount() - a, 1u);
}

TEST(Clock, LocalTimeIsPlausible)
{
    SYSTEMTIME t;
    getLocalTime(&t);
    EXPECT_GE(t.wYear, 2024);
    EXPECT_GE(t.wMonth, 1);
    EXPECT_LE(t.wMonth, 12);
    EXPECT_LT(t.wMilliseconds, 1000);
}

TEST(Clock, InstalledWallClockDrivesTheCalendar)
{
    // 2001-09-09 01:46:40.250 UTC; a time before 1970 rounds its seconds down.
    WallClock previous = setWallClock([] { return int64_t{1000000000} * 1000000000 + 250000000; });
    SYSTEMTIME t;
    getSystemTime(&t);
    EXPECT_EQ(wallTime(), 1000000000);
    EXPECT_EQ(t.wYear, 2001);
    EXPECT_EQ(t.wMonth, 9);
    EXPECT_EQ(t.wDay, 9);
    EXPECT_EQ(t.wHour, 1);
    EXPECT_EQ(t.wMinute, 46);
    EXPECT_EQ(t.wSecond, 40);
    EXPECT_EQ(t.wMilliseconds, 250);
    setWallClock([] { return int64_t{-1500000000}; });
    EXPECT_EQ(wallTime(), -2);
    getSystemTime(&t);
    EXPECT_EQ(t.wYear, 1969);
    EXPECT_EQ(t.wSecond, 58);
    EXPECT_EQ(t.wMilliseconds, 500);
    setWallClock(previous);
    EXPECT_GT(wallTime(), 1700000000);
}

} // namespace
} // namespace plat
