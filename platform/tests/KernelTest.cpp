#include "plat/kernel.h"
#include "plat/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace plat
{
namespace
{

constexpr DWORD kLongWait = 10000; // ms; only reached when something is broken

// Closes the handles a test made.
struct Handles
{
    ~Handles()
    {
        for (HANDLE h : list)
            closeHandle(h);
    }
    HANDLE add(HANDLE h)
    {
        EXPECT_NE(h, nullptr);
        list.push_back(h);
        return h;
    }
    std::vector<HANDLE> list;
};

struct EventCase
{
    const char* name;
    BOOL manualReset;
    BOOL initialState;
    bool setFirst;
    DWORD firstWait;
    DWORD secondWait;
};

TEST(Event, ResetModes)
{
    const EventCase cases[] = {
        {"auto, initially set", FALSE, TRUE, false, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {"auto, set later", FALSE, FALSE, true, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {"auto, never set", FALSE, FALSE, false, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {"manual, initially set", TRUE, TRUE, false, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {"manual, set later", TRUE, FALSE, true, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {"manual, never set", TRUE, FALSE, false, WAIT_TIMEOUT, WAIT_TIMEOUT},
    };
    for (const EventCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Handles h;
        HANDLE e = h.add(createEvent(c.manualReset, c.initialState, nullptr));
        EXPECT_EQ(getLastError(), ERROR_SUCCESS);
        if (c.setFirst)
        {
            ASSERT_TRUE(setEvent(e));
        }
        EXPECT_EQ(waitForSingleObject(e, 0), c.firstWait);
        EXPECT_EQ(waitForSingleObject(e, 0), c.secondWait);
        ASSERT_TRUE(resetEvent(e));
        EXPECT_EQ(waitForSingleObject(e, 0), WAIT_TIMEOUT);
    }
}

TEST(Event, SetFromAnotherThreadWakesTheWaiter)
{
    Handles h;
    HANDLE e = h.add(createEvent(FALSE, FALSE, nullptr));
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = waitForSingleObject(e, INFINITE); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    setEvent(e);
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
}

TEST(Event, NamedEventsAreRefused)
{
    EXPECT_EQ(createEvent(FALSE, FALSE, "name"), nullptr);
    EXPECT_EQ(getLastError(), ERROR_NOT_SUPPORTED);
    Handles h;
    h.add(createEvent(FALSE, FALSE, "")); // an empty name is no name
}

TEST(WaitAny, LowestSignalledIndexWinsAndOnlyItIsConsumed)
{
    Handles h;
    HANDLE e[5];
    for (HANDLE& x : e)
        x = h.add(createEvent(FALSE, FALSE, nullptr));
    setEvent(e[3]);
    setEvent(e[1]);
    EXPECT_EQ(waitForMultipleObjects(5, e, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(waitForMultipleObjects(5, e, FALSE, 0), WAIT_OBJECT_0 + 3);
    EXPECT_EQ(waitForMultipleObjects(5, e, FALSE, 0), WAIT_TIMEOUT);
    // The same handle twice is fine for wait-any.
    setEvent(e[2]);
    HANDLE twice[2] = {e[2], e[2]};
    EXPECT_EQ(waitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
}

TEST(WaitAll, PartialSetIsNotConsumed)
{
    Handles h;
    HANDLE a = h.add(createEvent(FALSE, FALSE, nullptr));
    HANDLE s = h.add(createSemaphore(1, 1, nullptr));
    HANDLE b = h.add(createEvent(FALSE, FALSE, nullptr));
    HANDLE all[3] = {a, s, b};
    setEvent(a);
    EXPECT_EQ(waitForMultipleObjects(3, all, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(waitForMultipleObjects(3, all, TRUE, 5), WAIT_TIMEOUT);
    setEvent(b);
    EXPECT_EQ(waitForMultipleObjects(3, all, TRUE, 0), WAIT_OBJECT_0);
    for (HANDLE x : all)
        EXPECT_EQ(waitForSingleObject(x, 0), WAIT_TIMEOUT) << "wait-all takes every object";
}

TEST(WaitAll, SameObjectTwiceIsRefused)
{
    Handles h;
    HANDLE e = h.add(createEvent(TRUE, TRUE, nullptr));
    HANDLE twice[2] = {e, e};
    EXPECT_EQ(waitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
}

// Two threads wait for all of the same two auto-reset events. With only one event set neither may take it;
// with both set exactly one thread takes both. A non-atomic wait-all would let each take one and hang.
TEST(WaitAll, TwoCompetingWaitersNeverSplitThePair)
{
    Handles h;
    HANDLE pair[2] = {h.add(createEvent(FALSE, FALSE, nullptr)), h.add(createEvent(FALSE, FALSE, nullptr))};
    HANDLE done = h.add(createSemaphore(0, 100, nullptr));
    std::atomic<bool> stop{false};
    std::atomic<int> wins[2] = {0, 0};
    auto waiter = [&](int who)
    {
        while (waitForMultipleObjects(2, pair, TRUE, kLongWait) == WAIT_OBJECT_0 && !stop)
        {
            ++wins[who];
            releaseSemaphore(done, 1, nullptr);
        }
    };
    std::thread t0(waiter, 0), t1(waiter, 1);
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round)
    {
        setEvent(pair[round & 1]);
        if (round % 16 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // let the waiters look at it
        ASSERT_EQ(waitForSingleObject(pair[round & 1], 0), WAIT_OBJECT_0) << "a lone event was consumed";
        setEvent(pair[0]);
        setEvent(pair[1]);
        ASSERT_EQ(waitForSingleObject(done, kLongWait), WAIT_OBJECT_0) << "round " << round;
        ASSERT_EQ(waitForSingleObject(pair[0], 0), WAIT_TIMEOUT);
        ASSERT_EQ(waitForSingleObject(pair[1], 0), WAIT_TIMEOUT);
    }
    stop = true;
    std::atomic<int> ended{0};
    std::thread s0([&] { t0.join(), ++ended; }), s1([&] { t1.join(), ++ended; });
    while (ended < 2)
    {
        setEvent(pair[0]);
        setEvent(pair[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    s0.join();
    s1.join();
    EXPECT_EQ(wins[0] + wins[1], kRounds);
}

// Waits for all of the same objects named in opposite orders take the objects' locks in one order: neither
// waiter can hold one object while waiting for the other's lock.
TEST(WaitAll, OppositeOrdersOfTheSameObjectsDoNotDeadlock)
{
    Handles h;
    HANDLE a = h.add(createEvent(FALSE, FALSE, nullptr)), b = h.add(createEvent(FALSE, FALSE, nullptr));
    constexpr int kRounds = 300;
    std::atomic<int> taken{0}, timeouts{0};
    auto waiter = [&](HANDLE first, HANDLE second)
    {
        const HANDLE both[2] = {first, second};
        for (int i = 0; i < kRounds; ++i)
        {
            if (waitForMultipleObjects(2, both, TRUE, kLongWait) == WAIT_OBJECT_0)
                ++taken;
            else
                ++timeouts;
        }
    };
    std::thread t0(waiter, a, b), t1(waiter, b, a);
    while (taken + timeouts < 2 * kRounds)
    {
        setEvent(a);
        setEvent(b);
        std::this_thread::yield();
    }
    t0.join();
    t1.join();
    EXPECT_EQ(timeouts.load(), 0);
}

TEST(Wait, HandleCountLimits)
{
    Handles h;
    HANDLE e[MAXIMUM_WAIT_OBJECTS + 1];
    for (HANDLE& x : e)
        x = h.add(createEvent(TRUE, FALSE, nullptr));
    setEvent(e[63]);
    setEvent(e[64]);
    struct
    {
        DWORD count;
        BOOL waitAll;
        DWORD result;
        DWORD error;
    } const cases[] = {
        {64, FALSE, WAIT_OBJECT_0 + 63, 0},
        {64, TRUE, WAIT_TIMEOUT, 0},
        {65, FALSE, WAIT_FAILED, ERROR_INVALID_PARAMETER},
        {65, TRUE, WAIT_FAILED, ERROR_INVALID_PARAMETER},
        {0, FALSE, WAIT_FAILED, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases)
    {
        setLastError(0);
        EXPECT_EQ(waitForMultipleObjects(c.count, e, c.waitAll, 0), c.result) << c.count << " all=" << c.waitAll;
        EXPECT_EQ(getLastError(), c.error);
    }
    for (HANDLE x : e)
        setEvent(x);
    EXPECT_EQ(waitForMultipleObjects(64, e, TRUE, 0), WAIT_OBJECT_0);
}

TEST(Wait, TimeoutsRunOnRealTime)
{
    Handles h;
    HANDLE e = h.add(createEvent(FALSE, FALSE, nullptr));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForSingleObject(e, 0), WAIT_TIMEOUT);
    EXPECT_EQ(waitForSingleObject(e, 20), WAIT_TIMEOUT);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(20));
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST(Handle, StaleClosedAndForeignHandlesFail)
{
    HANDLE closed = createEvent(TRUE, TRUE, nullptr);
    ASSERT_TRUE(closeHandle(closed));
    Handles h;
    HANDLE live = h.add(createEvent(TRUE, TRUE, nullptr)); // may reuse the closed one's slot
    HANDLE semaphore = h.add(createSemaphore(1, 1, nullptr));
    HANDLE mixed[2] = {live, closed};

    struct
    {
        const char* name;
        bool (*call)(HANDLE closed, HANDLE live, HANDLE semaphore, HANDLE* mixed);
    } const cases[] = {
        {"wait", [](HANDLE c, HANDLE, HANDLE, HANDLE*) { return waitForSingleObject(c, 0) == WAIT_FAILED; }},
        {"wait any with one stale",
         [](HANDLE, HANDLE, HANDLE, HANDLE* m) { return waitForMultipleObjects(2, m, FALSE, 0) == WAIT_FAILED; }},
        {"close twice", [](HANDLE c, HANDLE, HANDLE, HANDLE*) { return !closeHandle(c); }},
        {"close null", [](HANDLE, HANDLE, HANDLE, HANDLE*) { return !closeHandle(nullptr); }},
        {"close invalid", [](HANDLE, HANDLE, HANDLE, HANDLE*) { return !closeHandle(INVALID_HANDLE_VALUE); }},
        {"set stale event", [](HANDLE c, HANDLE, HANDLE, HANDLE*) { return !setEvent(c); }},
        {"set a semaphore as event", [](HANDLE, HANDLE, HANDLE s, HANDLE*) { return !setEvent(s); }},
        {"release an event as semaphore",
         [](HANDLE, HANDLE l, HANDLE, HANDLE*) { return !releaseSemaphore(l, 1, nullptr); }},
        {"release an event as mutex", [](HANDLE, HANDLE l, HANDLE, HANDLE*) { return !releaseMutex(l); }},
        {"wait on garbage", [](HANDLE, HANDLE, HANDLE, HANDLE*)
         { return waitForSingleObject(reinterpret_cast<HANDLE>(uintptr_t{0x1234}), 0) == WAIT_FAILED; }},
    };
    for (const auto& c : cases)
    {
        setLastError(0);
        EXPECT_TRUE(c.call(closed, live, semaphore, mixed)) << c.name;
        EXPECT_EQ(getLastError(), ERROR_INVALID_HANDLE) << c.name;
    }
    EXPECT_EQ(waitForSingleObject(live, 0), WAIT_OBJECT_0);
}

TEST(Handle, ClosingWhileAnotherThreadWaitsKeepsTheWaitValid)
{
    HANDLE e = createEvent(FALSE, FALSE, nullptr);
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = waitForSingleObject(e, 50); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(closeHandle(e));
    waiter.join();
    EXPECT_TRUE(result == WAIT_TIMEOUT || result == WAIT_FAILED) << result; // closed before or during the wait
}

TEST(Mutex, OwnerRecursesOthersWait)
{
    Handles h;
    HANDLE m = h.add(createMutex(TRUE, nullptr));
    auto otherWait = [&](DWORD ms)
    {
        DWORD r = WAIT_FAILED;
        std::thread(
            [&]
            {
                r = waitForSingleObject(m, ms);
                if (r == WAIT_OBJECT_0)
                    releaseMutex(m);
            })
            .join();
        return r;
    };
    EXPECT_EQ(otherWait(0), WAIT_TIMEOUT);
    EXPECT_EQ(waitForSingleObject(m, 0), WAIT_OBJECT_0); // recursion: count 2
    std::thread(
        [&]
        {
            EXPECT_FALSE(releaseMutex(m));
            EXPECT_EQ(getLastError(), ERROR_NOT_OWNER);
        })
        .join();
    EXPECT_TRUE(releaseMutex(m));
    EXPECT_EQ(otherWait(0), WAIT_TIMEOUT);
    EXPECT_TRUE(releaseMutex(m));
    EXPECT_FALSE(releaseMutex(m));
    EXPECT_EQ(getLastError(), ERROR_NOT_OWNER);
    EXPECT_EQ(otherWait(0), WAIT_OBJECT_0);
}

TEST(Mutex, EndedOwnerAbandonsIt)
{
    Handles h;
    HANDLE m = h.add(createMutex(FALSE, nullptr));
    HANDLE quiet = h.add(createEvent(FALSE, FALSE, nullptr));

    // Through a thread of ours and through a foreign thread (thread-local clean-up).
    HANDLE t = createThread(
        0, [](void* p) -> DWORD { return waitForSingleObject(static_cast<HANDLE>(p), 0); }, m, 0, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(waitForSingleObject(t, kLongWait), WAIT_OBJECT_0);
    closeHandle(t);
    HANDLE both[2] = {quiet, m};
    EXPECT_EQ(waitForMultipleObjects(2, both, FALSE, 0), WAIT_ABANDONED_0 + 1);
    EXPECT_TRUE(releaseMutex(m));
    EXPECT_EQ(waitForSingleObject(m, 0), WAIT_OBJECT_0) << "abandonment is reported once";
    EXPECT_TRUE(releaseMutex(m));

    std::thread([&] { EXPECT_EQ(waitForSingleObject(m, 0), WAIT_OBJECT_0); }).join();
    setEvent(quiet);
    EXPECT_EQ(waitForMultipleObjects(2, both, TRUE, 0), WAIT_ABANDONED_0 + 1);
    EXPECT_TRUE(releaseMutex(m));
}

TEST(Mutex, WaiterWakesWhenReleased)
{
    Handles h;
    HANDLE m = h.add(createMutex(TRUE, nullptr));
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter(
        [&]
        {
            result = waitForSingleObject(m, kLongWait);
            releaseMutex(m);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    releaseMutex(m);
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
}

TEST(Semaphore, CreationArguments)
{
    struct
    {
        LONG initial, maximum;
        bool ok;
    } const cases[] = {{0, 1, true}, {3, 3, true}, {-1, 3, false}, {4, 3, false}, {0, 0, false}, {0, -1, false}};
    for (const auto& c : cases)
    {
        HANDLE s = createSemaphore(c.initial, c.maximum, nullptr);
        EXPECT_EQ(s != nullptr, c.ok) << c.initial << "/" << c.maximum;
        if (s)
            closeHandle(s);
        else
            EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST(Semaphore, CountsAndMaximum)
{
    Handles h;
    HANDLE s = h.add(createSemaphore(2, 3, nullptr));
    EXPECT_EQ(waitForSingleObject(s, 0), WAIT_OBJECT_0);
    EXPECT_EQ(waitForSingleObject(s, 0), WAIT_OBJECT_0);
    EXPECT_EQ(waitForSingleObject(s, 0), WAIT_TIMEOUT);
    LONG previous = -1;
    EXPECT_TRUE(releaseSemaphore(s, 2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(releaseSemaphore(s, 2, &previous));
    EXPECT_EQ(getLastError(), ERROR_TOO_MANY_POSTS);
    EXPECT_FALSE(releaseSemaphore(s, 0, nullptr));
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(releaseSemaphore(s, 1, &previous));
    EXPECT_EQ(previous, 2) << "a refused release changes nothing";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(waitForSingleObject(s, 0), WAIT_OBJECT_0);
    EXPECT_EQ(waitForSingleObject(s, 0), WAIT_TIMEOUT);
}

LARGE_INTEGER relativeMs(int64_t ms)
{
    LARGE_INTEGER due;
    due.QuadPart = -ms * 10000;
    return due;
}

TEST(WaitableTimer, OneShotInBothResetModes)
{
    for (BOOL manual : {FALSE, TRUE})
    {
        SCOPED_TRACE(manual ? "manual" : "auto");
        Handles h;
        HANDLE t = h.add(createWaitableTimer(manual, nullptr));
        EXPECT_EQ(waitForSingleObject(t, 0), WAIT_TIMEOUT) << "unset timers are not signalled";
        LARGE_INTEGER due = relativeMs(10);
        ASSERT_TRUE(setWaitableTimer(t, &due, 0, nullptr, nullptr, FALSE));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(waitForSingleObject(t, kLongWait), WAIT_OBJECT_0);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9));
        EXPECT_EQ(waitForSingleObject(t, 20), manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << "one-shot fires once";
    }
}

TEST(WaitableTimer, PeriodicFiresAgainAndCancelStopsIt)
{
    Handles h;
    HANDLE t = h.add(createWaitableTimer(FALSE, nullptr));
    LARGE_INTEGER due = relativeMs(1);
    ASSERT_TRUE(setWaitableTimer(t, &due, 5, nullptr, nullptr, FALSE));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(waitForSingleObject(t, kLongWait), WAIT_OBJECT_0) << "period " << i;
    ASSERT_TRUE(cancelWaitableTimer(t));
    waitForSingleObject(t, 0); // a period that came due just before the cancel
    EXPECT_EQ(waitForSingleObject(t, 30), WAIT_TIMEOUT);
}

TEST(WaitableTimer, DueTimeZeroIsAtOnceAndSettingWakesAWaiter)
{
    Handles h;
    HANDLE t = h.add(createWaitableTimer(FALSE, nullptr));
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = waitForSingleObject(t, kLongWait); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    LARGE_INTEGER zero;
    zero.QuadPart = 0; // an absolute time long past
    ASSERT_TRUE(setWaitableTimer(t, &zero, 0, nullptr, nullptr, FALSE));
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
}

TEST(WaitableTimer, FarDueTimesDoNotFire)
{
    Handles h;
    HANDLE t = h.add(createWaitableTimer(TRUE, nullptr));
    for (int64_t due : {INT64_MAX, INT64_MIN, int64_t{-1} * 10000 * 3600 * 1000})
    {
        LARGE_INTEGER d;
        d.QuadPart = due;
        ASSERT_TRUE(setWaitableTimer(t, &d, 0, nullptr, nullptr, FALSE));
        EXPECT_EQ(waitForSingleObject(t, 1), WAIT_TIMEOUT) << due;
    }
}

TEST(WaitableTimer, RefusedArguments)
{
    Handles h;
    HANDLE t = h.add(createWaitableTimer(FALSE, nullptr));
    LARGE_INTEGER due = relativeMs(1);
    EXPECT_FALSE(setWaitableTimer(t, nullptr, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(setWaitableTimer(t, &due, -1, nullptr, nullptr, FALSE));
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(setWaitableTimer(
        t, &due, 0, [](void*, DWORD, DWORD) {}, nullptr, FALSE));
    EXPECT_EQ(getLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(createWaitableTimer(FALSE, "named"), nullptr);
    EXPECT_EQ(getLastError(), ERROR_NOT_SUPPORTED);
}

} // namespace
} // namespace plat
