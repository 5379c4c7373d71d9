#include "vela/Condition.h"
#include "vela/Mutex.h"
#include "vela/Runnable.h"
#include "vela/Thread.h"

#include "plat/clock.h"
#include "plat/types.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Vela;

// This program is linked with the platform's setEvent wrapped (see engine/CMakeLists.txt), so that a test can
// make setting an event fail: after `g_setsBeforeFailure` more successful calls, the next one fails once.
namespace
{
std::atomic<int> g_setsBeforeFailure{-1}; // -1: never
} // namespace

extern "C" plat::BOOL realSetEvent(plat::HANDLE event) __asm__("__real__ZN4plat8setEventEPNS_8HANDLE__E");
extern "C" plat::BOOL wrappedSetEvent(plat::HANDLE event) __asm__("__wrap__ZN4plat8setEventEPNS_8HANDLE__E");
extern "C" plat::BOOL wrappedSetEvent(plat::HANDLE event)
{
    int left = g_setsBeforeFailure.load();
    while (left >= 0 && !g_setsBeforeFailure.compare_exchange_weak(left, left - 1))
    {
    }
    return left == 0 ? plat::FALSE : realSetEvent(event);
}

namespace
{

// Waiters that queue on a condition one at a time and note the order in which they wake.
class WaitQueueFixture : public testing::Test
{
protected:
    struct Waiter
    {
        void run()
        {
            fixture->mutex.lock();
            queued = true;
            fixture->condition.wait(fixture->mutex);
            fixture->woken.push_back(name); // the mutex is held again here
            fixture->mutex.unlock();
        }

        WaitQueueFixture* fixture = nullptr;
        std::string name;
        bool queued = false; // under the mutex
        std::unique_ptr<RunnableAdapter<Waiter>> adapter;
        Thread thread;
    };

    ~WaitQueueFixture() override
    {
        // Nobody may be left waiting when the condition goes.
        condition.broadcast();
        for (auto& waiter : waiters)
            waiter->thread.join();
    }

    // Starts a waiter and returns once it sits in the condition's queue.
    Waiter& startWaiter(const std::string& name)
    {
        waiters.push_back(std::make_unique<Waiter>());
        Waiter& waiter = *waiters.back();
        waiter.fixture = this;
        waiter.name = name;
        waiter.adapter = std::make_unique<RunnableAdapter<Waiter>>(waiter, &Waiter::run);
        waiter.thread.start(*waiter.adapter);
        // The waiter leaves the mutex only after it has queued, so holding the mutex with the flag set
        // proves it waits.
        for (;;)
        {
            {
                Mutex::ScopedLock lock(mutex);
                if (waiter.queued)
                    break;
            }
            plat::sleep(1);
        }
        return waiter;
    }

    std::vector<std::string> wokenSoFar()
    {
        Mutex::ScopedLock lock(mutex);
        return woken;
    }

    // A waiter that is still asleep after a short look.
    static bool stillWaiting(Waiter& waiter) { return !waiter.thread.joinImpl(2); }

    Mutex mutex;
    Condition condition;
    std::vector<std::string> woken; // under the mutex
    std::vector<std::unique_ptr<Waiter>> waiters;
};

} // namespace

TEST_F(WaitQueueFixture, SignalWakesTheLongestWaiterFirst)
{
    Waiter& first = startWaiter("first");
    Waiter& second = startWaiter("second");

    condition.signal();
    first.thread.join();
    EXPECT_EQ(std::vector<std::string>{"first"}, wokenSoFar());
    EXPECT_TRUE(stillWaiting(second));

    condition.signal();
    second.thread.join();
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), wokenSoFar());
}

TEST_F(WaitQueueFixture, SignalWithNobodyWaitingIsLost)
{
    condition.signal();
    condition.broadcast();
    Waiter& late = startWaiter("late");
    EXPECT_TRUE(stillWaiting(late));
    EXPECT_TRUE(wokenSoFar().empty());

    condition.signal();
    late.thread.join();
    EXPECT_EQ(std::vector<std::string>{"late"}, wokenSoFar());
}

TEST_F(WaitQueueFixture, BroadcastWakesEveryWaiter)
{
    for (const char* name : {"a", "b", "c"})
        startWaiter(name);
    condition.broadcast();
    for (auto& waiter : waiters)
        waiter->thread.join();
    EXPECT_EQ(3u, wokenSoFar().size());

    // The queue is empty again: a later waiter needs a signal of its own.
    Waiter& late = startWaiter("late");
    EXPECT_TRUE(stillWaiting(late));
    condition.broadcast();
    late.thread.join();
    EXPECT_EQ(4u, wokenSoFar().size());
}

TEST_F(WaitQueueFixture, DequeueOfAnEventNotQueuedChangesNothing)
{
    Waiter& waiter = startWaiter("waiter");
    EventImpl stranger;
    condition.dequeue(stranger);
    EXPECT_TRUE(stillWaiting(waiter));
    condition.signal();
    waiter.thread.join();
    EXPECT_EQ(std::vector<std::string>{"waiter"}, wokenSoFar());
}

TEST_F(WaitQueueFixture, AFailedSignalLeavesTheWaiterQueued)
{
    Waiter& waiter = startWaiter("waiter");
    g_setsBeforeFailure = 0;
    EXPECT_THROW(condition.signal(), std::runtime_error);
    EXPECT_TRUE(stillWaiting(waiter));
    condition.signal();
    waiter.thread.join();
    EXPECT_EQ(std::vector<std::string>{"waiter"}, wokenSoFar());
}

TEST_F(WaitQueueFixture, AFailedBroadcastLeavesTheWaitersNotYetWokenQueued)
{
    Waiter& first = startWaiter("first");
    Waiter& second = startWaiter("second");
    Waiter& third = startWaiter("third");
    g_setsBeforeFailure = 1;
    EXPECT_THROW(condition.broadcast(), std::runtime_error);
    first.thread.join();
    EXPECT_TRUE(stillWaiting(second));
    EXPECT_TRUE(stillWaiting(third));
    condition.signal();
    second.thread.join();
    EXPECT_TRUE(stillWaiting(third));
    condition.broadcast();
    third.thread.join();
    EXPECT_EQ((std::vector<std::string>{"first", "second", "third"}), wokenSoFar());
}

TEST(Condition, ProducerAndConsumersHandOverEveryItem)
{
    // The usual loop: state tested under the mutex before and after each wait.
    struct Queue
    {
        void consume()
        {
            mutex.lock();
            for (;;)
            {
                while (items.empty() && !closed)
                    ready.wait(mutex);
                if (items.empty())
                    break;
                sum += items.front();
                items.pop_front();
            }
            mutex.unlock();
        }

        Mutex mutex;
        Condition ready;
        std::deque<int> items;
        bool closed = false;
        long sum = 0;
    } queue;

    RunnableAdapter<Queue> consume(queue, &Queue::consume);
    std::vector<std::unique_ptr<Thread>> consumers;
    for (int i = 0; i < 3; ++i)
    {
        consumers.push_back(std::make_unique<Thread>());
        consumers.back()->start(consume);
    }
    for (int i = 1; i <= 500; ++i)
    {
        Mutex::ScopedLock lock(queue.mutex);
        queue.items.push_back(i);
        queue.ready.signal();
    }
    {
        Mutex::ScopedLock lock(queue.mutex);
        queue.closed = true;
        queue.ready.broadcast();
    }
    for (auto& consumer : consumers)
        consumer->join();
    EXPECT_EQ(500L * 501 / 2, queue.sum);
    EXPECT_TRUE(queue.items.empty());
}
