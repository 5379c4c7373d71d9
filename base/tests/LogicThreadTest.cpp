#include "tavik/LogicThread.h"

#include "LogCapture.h"
#include "plat/clock.h"
#include "plat/kernel.h"
#include "plat/thread.h"
#include "tavik/IEventSink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using Tavik::CLogicThread;

namespace
{

// Polls until the condition holds; a generous limit, so a loaded machine only makes it slower.
bool eventually(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        plat::sleep(1);
    }
    return true;
}

// Appends its name to a shared order on every call.
class Sink final : public Tavik::IEventSink
{
public:
    Sink(int name, std::vector<int>& order, std::mutex& lock) : name_(name), order_(order), lock_(lock) {}
    void onEvent(int32_t cookie) override
    {
        threadId = plat::getCurrentThreadId();
        lastCookie = cookie;
        if (action)
            action();
        {
            std::lock_guard<std::mutex> guard(lock_);
            order_.push_back(name_);
        }
        calls.fetch_add(1);
    }
    std::atomic<int> calls{0};
    std::atomic<plat::DWORD> threadId{0};
    std::atomic<int32_t> lastCookie{-1};
    std::function<void()> action;

private:
    int name_;
    std::vector<int>& order_;
    std::mutex& lock_;
};

// Blocks inside its call until released. The state is shared, so a thread left running after a stop may
// still return through it.
struct Gate
{
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    std::atomic<bool> left{false};
};

class GateSink final : public Tavik::IEventSink
{
public:
    explicit GateSink(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    void onEvent(int32_t) override
    {
        std::shared_ptr<Gate> gate = gate_;
        gate->inside = true;
        while (!gate->release.load())
            plat::sleep(1);
        gate->left = true;
    }

private:
    std::shared_ptr<Gate> gate_;
};

class LogicThreadTest : public ::testing::Test
{
protected:
    ~LogicThreadTest() override
    {
        thread_.stop(true, -1);
        for (plat::HANDLE h : events_)
            plat::closeHandle(h);
    }

    plat::HANDLE newEvent()
    {
        events_.push_back(plat::createEvent(plat::FALSE, plat::FALSE, nullptr));
        return events_.back();
    }
    std::unique_ptr<Sink> newSink(int name) { return std::make_unique<Sink>(name, order_, orderLock_); }
    std::vector<int> order()
    {
        std::lock_guard<std::mutex> guard(orderLock_);
        return order_;
    }

    std::vector<plat::HANDLE> events_;
    std::mutex orderLock_;
    std::vector<int> order_;
    CLogicThread thread_;
};

TEST_F(LogicThreadTest, DispatchesRegisteredHandlesOnItsOwnThread)
{
    auto a = newSink(1);
    auto b = newSink(2);
    plat::HANDLE ha = newEvent();
    plat::HANDLE hb = newEvent();
    ASSERT_TRUE(thread_.addEvent(ha, a.get()));
    ASSERT_TRUE(thread_.start());
    ASSERT_TRUE(thread_.isRunning());
    ASSERT_TRUE(thread_.addEvent(hb, b.get())); // while running
    plat::setEvent(hb);
    ASSERT_TRUE(eventually([&] { return b->calls == 1; }));
    plat::setEvent(ha);
    ASSERT_TRUE(eventually([&] { return a->calls == 1; }));
    EXPECT_NE(a->threadId, plat::getCurrentThreadId());
    EXPECT_EQ(a->threadId.load(), b->threadId.load());
    EXPECT_EQ(a->lastCookie, 0);
    plat::setEvent(ha);
    ASSERT_TRUE(eventually([&] { return a->calls == 2; }));
    EXPECT_EQ(b->calls, 1);
}

TEST_F(LogicThreadTest, RefusedRegistrations)
{
    LogCapture log;
    auto sink = newSink(1);
    plat::HANDLE h = newEvent();
    EXPECT_FALSE(thread_.addEvent(nullptr, sink.get()));
    EXPECT_FALSE(thread_.addEvent(h, nullptr));
    EXPECT_TRUE(log.messages(4).empty());

    ASSERT_TRUE(thread_.addEvent(h, sink.get()));
    auto other = newSink(2);
    EXPECT_FALSE(thread_.addEvent(h, other.get()));
    EXPECT_EQ(log.count(4, "事件已经存在\n"), 1);

    // The first registration stays in force.
    ASSERT_TRUE(thread_.start());
    plat::setEvent(h);
    ASSERT_TRUE(eventually([&] { return sink->calls == 1; }));
    EXPECT_EQ(other->calls, 0);
}

TEST_F(LogicThreadTest, SixtyTwoHandlesAreServedAndTheSixtyThirdIsRefused)
{
    LogCapture log;
    std::vector<std::unique_ptr<Sink>> sinks;
    for (int i = 0; i < CLogicThread::MAX_EVENTS; ++i)
    {
        sinks.push_back(newSink(i));
        ASSERT_TRUE(thread_.addEvent(newEvent(), sinks.back().get())) << i;
    }
    auto extra = newSink(99);
    EXPECT_FALSE(thread_.addEvent(newEvent(), extra.get()));
    EXPECT_EQ(log.count(4, "逻辑线程事件已满\n"), 1);

    ASSERT_TRUE(thread_.start());
    plat::setEvent(events_[0]);
    plat::setEvent(events_[CLogicThread::MAX_EVENTS - 1]);
    ASSERT_TRUE(eventually([&] { return sinks.front()->calls == 1 && sinks.back()->calls == 1; }));

    // Room again once one is removed.
    thread_.removeEvent(events_[5]);
    EXPECT_TRUE(thread_.addEvent(events_.back(), extra.get()));
    plat::setEvent(events_.back());
    ASSERT_TRUE(eventually([&] { return extra->calls == 1; }));
}

// Handles signalled while a sink runs are served by the same wake-up, behind it in slot order: one dispatch (one
// call of the dispatch hook) for all three, not one wait and dispatch each.
TEST_F(LogicThreadTest, HandlesSignalledTogetherAreServedInSlotOrderByOneWakeUp)
{
    static std::atomic<int> dispatches{0};
    dispatches = 0;
    thread_.setDispatchHook([](uint32_t) { ++dispatches; }, 0);
    auto gate = std::make_shared<Gate>();
    GateSink busy(gate);
    auto b = newSink(2);
    auto c = newSink(3);
    plat::HANDLE hBusy = newEvent();
    plat::HANDLE hb = newEvent();
    plat::HANDLE hc = newEvent();
    ASSERT_TRUE(thread_.addEvent(hBusy, &busy));
    ASSERT_TRUE(thread_.addEvent(hb, b.get()));
    ASSERT_TRUE(thread_.addEvent(hc, c.get()));
    ASSERT_TRUE(thread_.start());

    plat::setEvent(hBusy);
    ASSERT_TRUE(eventually([&] { return gate->inside.load(); }));
    plat::setEvent(hc);
    plat::setEvent(hb);
    gate->release = true;
    ASSERT_TRUE(eventually([&] { return b->calls == 1 && c->calls == 1; }));
    EXPECT_EQ(order(), (std::vector<int>{2, 3}));
    EXPECT_EQ(dispatches.load(), 1);
    thread_.setDispatchHook(nullptr, 0);
}

TEST_F(LogicThreadTest, HandleRemovedBeforeTheRebuildIsNeverDispatched)
{
    auto gate = std::make_shared<Gate>();
    GateSink busy(gate);
    auto removed = newSink(2);
    auto marker = newSink(3);
    plat::HANDLE hBusy = newEvent();
    plat::HANDLE hRemoved = newEvent();
    plat::HANDLE hMarker = newEvent();
    ASSERT_TRUE(thread_.addEvent(hBusy, &busy));
    ASSERT_TRUE(thread_.addEvent(hRemoved, removed.get()));
    ASSERT_TRUE(thread_.addEvent(hMarker, marker.get()));
    ASSERT_TRUE(thread_.start());

    plat::setEvent(hBusy);
    ASSERT_TRUE(eventually([&] { return gate->inside.load(); }));
    // Still in the thread's wait table, and signalled, but no longer registered.
    plat::setEvent(hRemoved);
    thread_.removeEvent(hRemoved);
    gate->release = true;
    plat::setEvent(hMarker);
    ASSERT_TRUE(eventually([&] { return marker->calls == 1; }));
    EXPECT_EQ(removed->calls, 0);
}

TEST_F(LogicThreadTest, RemoveEventWaitsForTheCallInProgress)
{
    auto sink = newSink(1);
    std::atomic<bool> inside{false};
    sink->action = [&]
    {
        inside = true;
        plat::sleep(20);
        inside = false;
    };
    plat::HANDLE h = newEvent();
    ASSERT_TRUE(thread_.addEvent(h, sink.get()));
    ASSERT_TRUE(thread_.start());
    plat::setEvent(h);
    ASSERT_TRUE(eventually([&] { return inside.load(); }));
    thread_.removeEvent(h);
    EXPECT_FALSE(inside.load());
}

TEST_F(LogicThreadTest, SinkMayRemoveItsOwnHandle)
{
    auto sink = newSink(1);
    plat::HANDLE h = newEvent();
    sink->action = [&] { thread_.removeEvent(h); };
    ASSERT_TRUE(thread_.addEvent(h, sink.get()));
    ASSERT_TRUE(thread_.start());
    plat::setEvent(h);
    ASSERT_TRUE(eventually([&] { return sink->calls == 1; }));
    auto marker = newSink(2);
    plat::HANDLE hMarker = newEvent();
    ASSERT_TRUE(thread_.addEvent(hMarker, marker.get()));
    plat::setEvent(h);
    plat::setEvent(hMarker);
    ASSERT_TRUE(eventually([&] { return marker->calls == 1; }));
    EXPECT_EQ(sink->calls, 1);
}

TEST_F(LogicThreadTest, HandleClosedWhileRegisteredIsLoggedUntilItsOwnerRemovesIt)
{
    LogCapture log;
    auto closed = newSink(1);
    auto marker = newSink(2);
    plat::HANDLE hClosed = plat::createEvent(plat::FALSE, plat::FALSE, nullptr);
    plat::HANDLE hMarker = newEvent();
    ASSERT_TRUE(thread_.addEvent(hClosed, closed.get()));
    ASSERT_TRUE(thread_.start());
    plat::closeHandle(hClosed);
    ASSERT_TRUE(thread_.addEvent(hMarker, marker.get())); // wakes the thread into a wait that fails
    ASSERT_TRUE(eventually([&] { return !log.messages(5).empty(); }));
    EXPECT_EQ(log.messages(5).front(), "逻辑线程等待事件出错: 6, 难道其中有无效的句柄?\n");

    thread_.removeEvent(hClosed);
    plat::setEvent(hMarker);
    ASSERT_TRUE(eventually([&] { return marker->calls == 1; }));
    EXPECT_EQ(closed->calls, 0);
}

TEST_F(LogicThreadTest, PausedThreadDispatchesAfterResume)
{
    auto lower = newSink(1);
    auto pauser = newSink(2);
    // The pausing sink pauses the loop from inside it, so the thread holds before its next wait.
    pauser->action = [&] { thread_.pause(); };
    plat::HANDLE hLower = newEvent();
    plat::HANDLE hPauser = newEvent();
    ASSERT_TRUE(thread_.addEvent(hLower, lower.get()));
    ASSERT_TRUE(thread_.addEvent(hPauser, pauser.get()));
    ASSERT_TRUE(thread_.start());

    plat::setEvent(hPauser);
    ASSERT_TRUE(eventually([&] { return pauser->calls == 1; }));
    EXPECT_TRUE(thread_.isPaused());
    plat::setEvent(hLower);
    plat::sleep(10);
    EXPECT_EQ(lower->calls, 0);
    thread_.resume();
    EXPECT_FALSE(thread_.isPaused());
    ASSERT_TRUE(eventually([&] { return lower->calls == 1; }));
}

TEST_F(LogicThreadTest, HooksRunOnTheLogicThread)
{
    static std::atomic<int> dispatches{0};
    static std::atomic<uint32_t> idleValue{0};
    dispatches = 0;
    idleValue = 0;
    thread_.setDispatchHook([](uint32_t v) { dispatches.fetch_add(static_cast<int>(v)); }, 5);
    thread_.setIdleHook([](uint32_t v) { idleValue = v; }, 77);
    auto sink = newSink(1);
    plat::HANDLE h = newEvent();
    ASSERT_TRUE(thread_.addEvent(h, sink.get()));
    ASSERT_TRUE(thread_.start());
    plat::setEvent(h);
    ASSERT_TRUE(eventually([&] { return sink->calls == 1 && idleValue == 77u; }));
    EXPECT_EQ(dispatches, 5);
    thread_.stop(true, -1);
    thread_.setDispatchHook(nullptr, 0);
    thread_.setIdleHook(nullptr, 0);
}

TEST_F(LogicThreadTest, StopWithoutWaitReturnsAndTheThreadCanStartAgain)
{
    LogCapture log;
    auto sink = newSink(1);
    plat::HANDLE h = newEvent();
    ASSERT_TRUE(thread_.addEvent(h, sink.get()));
    for (int round = 1; round <= 3; ++round)
    {
        ASSERT_TRUE(thread_.start());
        EXPECT_TRUE(thread_.start()); // already running
        plat::setEvent(h);
        ASSERT_TRUE(eventually([&] { return sink->calls == round; })) << round;
        EXPECT_TRUE(thread_.stop(false, 0));
        EXPECT_FALSE(thread_.isRunning());
        EXPECT_TRUE(thread_.stop(false, 0));
    }
    ASSERT_TRUE(eventually([&] { return log.count(5, "Stop LogicThreadProc.\n") == 3; }));
}

TEST_F(LogicThreadTest, StopWithAStuckSinkLeavesTheThreadDetached)
{
    LogCapture log;
    auto gate = std::make_shared<Gate>();
    GateSink stuck(gate);
    auto later = newSink(2);
    plat::HANDLE hStuck = newEvent();
    plat::HANDLE hLater = newEvent();
    ASSERT_TRUE(thread_.addEvent(hStuck, &stuck));
    ASSERT_TRUE(thread_.addEvent(hLater, later.get()));
    ASSERT_TRUE(thread_.start());

    plat::setEvent(hStuck);
    ASSERT_TRUE(eventually([&] { return gate->inside.load(); }));
    plat::setEvent(hLater);
    EXPECT_TRUE(thread_.stop(true, 30));
    EXPECT_FALSE(thread_.isRunning());
    EXPECT_EQ(log.count(5, "逻辑线程在30毫秒内没有结束，不再等待\n"), 1);
    // Given up on: removing its handle does not wait for the stuck call.
    thread_.removeEvent(hStuck);

    gate->release = true;
    ASSERT_TRUE(eventually([&] { return gate->left.load(); }));
    ASSERT_TRUE(eventually([&] { return log.count(5, "Stop LogicThreadProc.\n") == 1; }));
    // It ended without serving the handle signalled behind the stuck one.
    EXPECT_EQ(later->calls, 0);

    // A new thread serves it.
    ASSERT_TRUE(thread_.start());
    ASSERT_TRUE(eventually([&] { return later->calls == 1; }));
}

TEST(LogicThreadSingletonTest, StartThreadGivesTheRunningProcessWideObject)
{
    CLogicThread* thread = CLogicThread::startThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread, CLogicThread::getInstance());
    EXPECT_TRUE(thread->isRunning());
    EXPECT_EQ(CLogicThread::startThread(), thread);
}

} // namespace
