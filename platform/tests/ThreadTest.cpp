#include "plat/thread.h"
#include "plat/kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plat
{
namespace
{

constexpr DWORD kLongWait = 10000;

struct Gate
{
    HANDLE go = createEvent(TRUE, FALSE, nullptr);
    std::atomic<DWORD> seenId{0};
    ~Gate() { closeHandle(go); }
};

DWORD gatedThread(void* p)
{
    auto* gate = static_cast<Gate*>(p);
    gate->seenId = getCurrentThreadId();
    waitForSingleObject(gate->go, INFINITE);
    return 42;
}

TEST(Thread, ExitCodeIdAndSignalledHandle)
{
    Gate gate;
    DWORD id = 0;
    HANDLE t = createThread(0, gatedThread, &gate, 0, &id);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, getCurrentThreadId());

    DWORD code = 0;
    ASSERT_TRUE(getExitCodeThread(t, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(waitForSingleObject(t, 0), WAIT_TIMEOUT);

    setEvent(gate.go);
    EXPECT_EQ(waitForSingleObject(t, kLongWait), WAIT_OBJECT_0);
    EXPECT_EQ(waitForSingleObject(t, 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
    ASSERT_TRUE(getExitCodeThread(t, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(gate.seenId.load(), id) << "the id the creator got is the thread's own";
    EXPECT_TRUE(closeHandle(t));
    EXPECT_FALSE(getExitCodeThread(t, &code));
    EXPECT_EQ(getLastError(), ERROR_INVALID_HANDLE);
}

TEST(Thread, ClosedHandleLeavesTheThreadRunning)
{
    Gate gate;
    HANDLE done = createEvent(TRUE, FALSE, nullptr);
    struct Args
    {
        Gate* gate;
        HANDLE done;
    } args{&gate, done};
    HANDLE t = createThread(
        0,
        [](void* p) -> DWORD
        {
            auto* a = static_cast<Args*>(p);
            waitForSingleObject(a->gate->go, INFINITE);
            setEvent(a->done);
            return 0;
        },
        &args, 0, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(closeHandle(t));
    setEvent(gate.go);
    EXPECT_EQ(waitForSingleObject(done, kLongWait), WAIT_OBJECT_0);
    closeHandle(done);
}

TEST(Thread, WaitForAllOfSeveralThreads)
{
    std::vector<HANDLE> threads;
    std::atomic<int> ran{0};
    for (int i = 0; i < 8; ++i)
        threads.push_back(createThread(
            16 * 1024 * 1024, // more than the default
            [](void* p) -> DWORD
            {
                ++*static_cast<std::atomic<int>*>(p);
                return 0;
            },
            &ran, 0, nullptr));
    for (HANDLE t : threads)
        ASSERT_NE(t, nullptr);
    EXPECT_EQ(waitForMultipleObjects(8, threads.data(), TRUE, kLongWait), WAIT_OBJECT_0);
    EXPECT_EQ(ran.load(), 8);
    for (HANDLE t : threads)
        closeHandle(t);
}

TEST(Thread, RefusedCreation)
{
    Gate gate;
    EXPECT_EQ(createThread(0, gatedThread, &gate, CREATE_SUSPENDED, nullptr), nullptr);
    EXPECT_EQ(getLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(createThread(0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Thread, PrioritiesAreStored)
{
    Gate gate;
    HANDLE t = createThread(0, gatedThread, &gate, 0, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(getThreadPriority(t), THREAD_PRIORITY_NORMAL);
    struct
    {
        int priority;
        bool ok;
    } const cases[] = {{THREAD_PRIORITY_IDLE, true},
                       {THREAD_PRIORITY_LOWEST, true},
                       {THREAD_PRIORITY_HIGHEST, true},
                       {THREAD_PRIORITY_TIME_CRITICAL, true},
                       {THREAD_PRIORITY_NORMAL, true},
                       {3, false},
                       {-3, false},
                       {THREAD_PRIORITY_ERROR_RETURN, false}};
    int expected = THREAD_PRIORITY_NORMAL;
    for (const auto& c : cases)
    {
        EXPECT_EQ(setThreadPriority(t, c.priority) != FALSE, c.ok) << c.priority;
        if (c.ok)
            expected = c.priority;
        else
            EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(getThreadPriority(t), expected);
    }
    HANDLE event = createEvent(FALSE, FALSE, nullptr);
    EXPECT_EQ(getThreadPriority(event), THREAD_PRIORITY_ERROR_RETURN) << "not a thread";
    EXPECT_FALSE(setThreadPriority(event, THREAD_PRIORITY_NORMAL));
    EXPECT_EQ(getLastError(), ERROR_INVALID_HANDLE);
    closeHandle(event);
    setEvent(gate.go);
    waitForSingleObject(t, kLongWait);
    closeHandle(t);
}

TEST(Thread, ProcessAndThreadIds)
{
    EXPECT_EQ(getCurrentProcessId(), static_cast<DWORD>(::getpid()));
    DWORD other = 0;
    std::thread([&] { other = getCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, getCurrentThreadId());
    EXPECT_EQ(getCurrentThreadId(), getCurrentThreadId());
}

// Runs f on a new thread and waits for it.
template <typename F>
void onOtherThread(F f)
{
    std::thread(f).join();
}

TEST(Tls, ValuesArePerThread)
{
    DWORD index = tlsAlloc();
    ASSERT_NE(index, TLS_OUT_OF_INDEXES);
    int mine = 1, theirs = 2;
    EXPECT_EQ(tlsGetValue(index), nullptr);
    EXPECT_EQ(getLastError(), ERROR_SUCCESS) << "a stored null is told from a failure by the error";
    ASSERT_TRUE(tlsSetValue(index, &mine));
    onOtherThread(
        [&]
        {
            EXPECT_EQ(tlsGetValue(index), nullptr);
            EXPECT_TRUE(tlsSetValue(index, &theirs));
            EXPECT_EQ(tlsGetValue(index), &theirs);
        });
    EXPECT_EQ(tlsGetValue(index), &mine);
    EXPECT_TRUE(tlsFree(index));
}

TEST(Tls, ReusedIndexStartsNullInEveryThread)
{
    DWORD index = tlsAlloc();
    ASSERT_NE(index, TLS_OUT_OF_INDEXES);
    int value = 7;
    HANDLE stored = createEvent(FALSE, FALSE, nullptr), check = createEvent(FALSE, FALSE, nullptr);
    std::atomic<void*> seen{&value};
    std::thread other(
        [&]
        {
            tlsSetValue(index, &value);
            setEvent(stored);
            waitForSingleObject(check, INFINITE);
            seen = tlsGetValue(index);
        });
    waitForSingleObject(stored, INFINITE);
    tlsSetValue(index, &value);
    ASSERT_TRUE(tlsFree(index));
    // Hand out indexes until the freed one comes back.
    std::vector<DWORD> others;
    DWORD again;
    while ((again = tlsAlloc()) != index && again != TLS_OUT_OF_INDEXES)
        others.push_back(again);
    ASSERT_EQ(again, index);
    EXPECT_EQ(tlsGetValue(index), nullptr);
    setEvent(check);
    other.join();
    EXPECT_EQ(seen.load(), nullptr);
    for (DWORD i : others)
        tlsFree(i);
    tlsFree(index);
    closeHandle(stored);
    closeHandle(check);
}

TEST(Tls, AtLeast1088IndexesThenOutOfIndexes)
{
    std::vector<DWORD> taken;
    for (DWORD i; (i = tlsAlloc()) != TLS_OUT_OF_INDEXES;)
        taken.push_back(i);
    EXPECT_EQ(getLastError(), ERROR_NO_MORE_ITEMS);
    EXPECT_GE(taken.size(), 1000u); // 1088 less any a test framework holds
    ASSERT_FALSE(taken.empty());
    DWORD highest = *std::max_element(taken.begin(), taken.end());
    EXPECT_EQ(highest, 1087u);
    int value = 0;
    EXPECT_TRUE(tlsSetValue(highest, &value));
    EXPECT_EQ(tlsGetValue(highest), &value);
    for (DWORD i : taken)
        EXPECT_TRUE(tlsFree(i));
}

TEST(Tls, InvalidIndexes)
{
    DWORD freed = tlsAlloc();
    ASSERT_NE(freed, TLS_OUT_OF_INDEXES);
    ASSERT_TRUE(tlsFree(freed));
    for (DWORD index : {freed, DWORD{1088}, TLS_OUT_OF_INDEXES})
    {
        SCOPED_TRACE(index);
        setLastError(0);
        EXPECT_EQ(tlsGetValue(index), nullptr);
        EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_FALSE(tlsSetValue(index, &index));
        EXPECT_FALSE(tlsFree(index));
        EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
    }
}

} // namespace
} // namespace plat
