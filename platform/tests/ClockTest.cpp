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

} // namespace
} // namespace plat
