#include "tavik/TimeAxis.h"

#include "LogCapture.h"
#include "plat/clock.h"
#include "timer/TimerWheel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Tavik::ITimerSink;

namespace
{

struct Call
{
    int id;
    uint64_t tick;
    const void* sink;
};

class Recorder : public ITimerSink
{
public:
    explicit Recorder(std::vector<Call>& log) : log_(log) {}
    void onTimer(int timerId) override
    {
        log_.push_back({timerId, plat::tickCount64(), this});
        if (action)
            action(timerId);
    }
    std::function<void(int)> action;

private:
    std::vector<Call>& log_;
};

// A sink whose callback takes as long as it is told, on the manual clock.
class SlowSink final : public ITimerSink
{
public:
    SlowSink(plat::ManualClock& clock, uint64_t takesMs) : clock_(clock), takesMs_(takesMs) {}
    void onTimer(int) override
    {
        ++calls;
        clock_.advanceMilliseconds(takesMs_);
    }
    int calls = 0;

private:
    plat::ManualClock& clock_;
    uint64_t takesMs_;
};

// Takes 150 ms and destroys itself.
class SelfDestroyingSink final : public ITimerSink
{
public:
    SelfDestroyingSink(plat::ManualClock& clock, int& calls) : clock_(clock), calls_(calls) {}
    void onTimer(int) override
    {
        ++calls_;
        clock_.advanceMilliseconds(150);
        delete this;
    }

private:
    plat::ManualClock& clock_;
    int& calls_;
};

constexpr int FOREVER = 0x7FFFFFFF;
constexpr uint64_t START_MS = 1000000;

class TimeAxisTest : public ::testing::Test
{
protected:
    explicit TimeAxisTest(uint64_t startMs = START_MS)
        : clock_(startMs), scoped_(clock_), axis_(Tavik::createTimeAxis())
    {
    }

    uint64_t now() const { return plat::tickCount64(); }
    // Updates at every step up to and including `until` ms after the start.
    void runTo(uint64_t until, uint64_t step = 1)
    {
        while (now() - start_ + step <= until)
        {
            clock_.advanceMilliseconds(step);
            axis_->update();
        }
    }
    void updateAt(uint64_t at)
    {
        clock_.setMilliseconds(start_ + at);
        axis_->update();
    }
    std::vector<uint64_t> ticksOf(const void* sink, int id) const
    {
        std::vector<uint64_t> out;
        for (const Call& c : calls_)
            if (c.sink == sink && c.id == id)
                out.push_back(c.tick - start_);
        return out;
    }

    plat::ManualClock clock_;
    plat::ScopedClock scoped_;
    std::unique_ptr<Tavik::ITimeAxis> axis_;
    const uint64_t start_ = plat::tickCount64();
    std::vector<Call> calls_;
};

TEST_F(TimeAxisTest, IntervalChoosesTheWheel)
{
    struct Case
    {
        uint32_t first;
        uint32_t second;
        bool secondAdded; // true only when the two intervals select different wheels
    };
    const Case cases[] = {
        {999, 1000, true}, {1000, 999, true},   {0, 999, false},
        {999, 1, false},   {1000, 5000, false}, {1000, 720000, false},
    };
    for (const Case& c : cases)
    {
        Recorder sink(calls_);
        EXPECT_TRUE(axis_->setTimer(7, &sink, c.first, "first", 1));
        EXPECT_EQ(axis_->setTimer(7, &sink, c.second, "second", 1), c.secondAdded) << c.first << " / " << c.second;
        axis_->killTimer(7, &sink);
    }
}

TEST_F(TimeAxisTest, SameIdInBothWheelsRunsTwiceAndOneKillStopsBoth)
{
    Recorder sink(calls_);
    ASSERT_TRUE(axis_->setTimer(3, &sink, 999, nullptr, FOREVER));
    ASSERT_TRUE(axis_->setTimer(3, &sink, 1000, "", FOREVER));
    runTo(1000);
    EXPECT_EQ(ticksOf(&sink, 3), (std::vector<uint64_t>{999, 1000}));
    axis_->killTimer(3, &sink);
    runTo(5000, 7);
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(TimeAxisTest, FirstCallAtTheFirstUpdateAtOrAfterTheDueTime)
{
    struct Case
    {
        uint32_t interval;
        uint64_t step;
        uint64_t expected;
    };
    const Case cases[] = {
        {1, 1, 1},       {250, 1, 250},    {999, 1, 999},         {1000, 1, 1000},       {1001, 1, 1001},
        {5000, 1, 5000}, {5000, 16, 5008}, {720000, 100, 720000}, {720130, 100, 720200}, {2000000, 1000, 2000000},
    };
    for (const Case& c : cases)
    {
        calls_.clear();
        Recorder sink(calls_);
        const uint64_t setAt = now() - start_;
        ASSERT_TRUE(axis_->setTimer(1, &sink, c.interval, "due", 1));
        runTo(setAt + c.expected + 3 * c.step, c.step);
        EXPECT_EQ(ticksOf(&sink, 1), (std::vector<uint64_t>{setAt + c.expected})) << c.interval << " step " << c.step;
    }
}

TEST_F(TimeAxisTest, NeverCalledBeforeItsDueTime)
{
    Recorder sink(calls_);
    ASSERT_TRUE(axis_->setTimer(1, &sink, 2000, "", 1));
    updateAt(1990);
    EXPECT_TRUE(calls_.empty());
    updateAt(2010);
    EXPECT_EQ(ticksOf(&sink, 1), (std::vector<uint64_t>{2010}));
}

TEST_F(TimeAxisTest, RepeatCountGivesTheNumberOfCalls)
{
    struct Case
    {
        int repeat;
        size_t calls;
    };
    const Case cases[] = {{1, 1}, {3, 3}, {0, 1}, {-5, 1}, {INT32_MIN, 1}, {FOREVER, 100}};
    for (const Case& c : cases)
    {
        calls_.clear();
        Recorder sink(calls_);
        ASSERT_TRUE(axis_->setTimer(2, &sink, 10, "", c.repeat));
        runTo(now() - start_ + 1000, 5);
        EXPECT_EQ(calls_.size(), c.calls) << c.repeat;
        axis_->killTimer(2, &sink);
    }
}

TEST_F(TimeAxisTest, ZeroIntervalIsCalledInEveryUpdate)
{
    Recorder sink(calls_);
    ASSERT_TRUE(axis_->setTimer(1, &sink, 0, "", FOREVER));
    for (int i = 1; i <= 20; ++i)
    {
        const size_t before = calls_.size();
        updateAt(static_cast<uint64_t>(i) * 3);
        EXPECT_GT(calls_.size(), before) << i;
    }
}

TEST_F(TimeAxisTest, SettingAPendingTimerAgainKeepsItsSchedule)
{
    Recorder sink(calls_);
    ASSERT_TRUE(axis_->setTimer(4, &sink, 100, "", FOREVER));
    runTo(50);
    EXPECT_FALSE(axis_->setTimer(4, &sink, 30, "", FOREVER));
    runTo(300);
    EXPECT_EQ(ticksOf(&sink, 4), (std::vector<uint64_t>{100, 200, 300}));
}

TEST_F(TimeAxisTest, KillInsideOwnCallbackEndsIt)
{
    Recorder sink(calls_);
    sink.action = [&](int id) { axis_->killTimer(id, &sink); };
    ASSERT_TRUE(axis_->setTimer(1, &sink, 0, "", FOREVER));
    runTo(500, 10);
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(TimeAxisTest, KillAndSetInsideCallbackRestartsFromTheCall)
{
    Recorder sink(calls_);
    int restarts = 0;
    sink.action = [&](int id)
    {
        if (restarts++ > 0)
            return;
        axis_->killTimer(id, &sink);
        clock_.advanceMilliseconds(5); // the callback itself takes a while
        EXPECT_TRUE(axis_->setTimer(id, &sink, 40, "", FOREVER));
    };
    ASSERT_TRUE(axis_->setTimer(1, &sink, 100, "", FOREVER));
    runTo(200);
    // Called at 100; set again at 105 with 40 ms.
    EXPECT_EQ(ticksOf(&sink, 1), (std::vector<uint64_t>{100, 145, 185}));
}

TEST_F(TimeAxisTest, OneShotThatSetsItselfAgainWithoutKillIsRefused)
{
    Recorder sink(calls_);
    std::vector<bool> results;
    sink.action = [&](int id) { results.push_back(axis_->setTimer(id, &sink, 10, "", 1)); };
    ASSERT_TRUE(axis_->setTimer(1, &sink, 10, "", 1));
    runTo(200);
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(TimeAxisTest, KillOfAnotherTimerInsideACallbackOfTheSamePass)
{
    // All due in the same bucket; the first kills the next one and one further on before the walk reaches them.
    Recorder first(calls_);
    Recorder second(calls_);
    Recorder third(calls_);
    Recorder fourth(calls_);
    first.action = [&](int)
    {
        axis_->killTimer(9, &second);
        axis_->killTimer(9, &fourth);
    };
    ASSERT_TRUE(axis_->setTimer(8, &first, 50, "", 1));
    ASSERT_TRUE(axis_->setTimer(9, &second, 50, "", 1));
    ASSERT_TRUE(axis_->setTimer(9, &third, 50, "", 1));
    ASSERT_TRUE(axis_->setTimer(9, &fourth, 50, "", 1));
    runTo(300);
    EXPECT_EQ(ticksOf(&first, 8), (std::vector<uint64_t>{50}));
    EXPECT_TRUE(ticksOf(&second, 9).empty());
    EXPECT_EQ(ticksOf(&third, 9), (std::vector<uint64_t>{50}));
    EXPECT_TRUE(ticksOf(&fourth, 9).empty());
}

TEST_F(TimeAxisTest, LatenessIsNotMadeUp)
{
    Recorder sink(calls_);
    ASSERT_TRUE(axis_->setTimer(1, &sink, 100, "", FOREVER));
    runTo(100);
    updateAt(5100); // the main thread stalled for five seconds
    runTo(5300);
    EXPECT_EQ(ticksOf(&sink, 1), (std::vector<uint64_t>{100, 5100, 5200, 5300}));
}

TEST_F(TimeAxisTest, CoarseWheelBeforeFineWheelThenPositionThenSetOrder)
{
    Recorder fineLate(calls_);
    Recorder fineEarly(calls_);
    Recorder fineEarlySecond(calls_);
    Recorder coarse(calls_);
    ASSERT_TRUE(axis_->setTimer(1, &fineLate, 999, "", 1));
    ASSERT_TRUE(axis_->setTimer(1, &fineEarly, 500, "", 1));
    ASSERT_TRUE(axis_->setTimer(1, &fineEarlySecond, 500, "", 1));
    ASSERT_TRUE(axis_->setTimer(1, &coarse, 1000, "", 1));
    updateAt(1005);
    ASSERT_EQ(calls_.size(), 4u);
    EXPECT_EQ(calls_[0].sink, &coarse);
    EXPECT_EQ(calls_[1].sink, &fineEarly);
    EXPECT_EQ(calls_[2].sink, &fineEarlySecond);
    EXPECT_EQ(calls_[3].sink, &fineLate);
}

TEST_F(TimeAxisTest, CallbackOfTheThresholdOrLongerIsReportedWithItsClass)
{
    struct Case
    {
        int threshold;
        uint64_t takes;
        bool reported;
    };
    const Case cases[] = {{100, 100, true}, {100, 99, false}, {100, 150, true}, {40, 40, true}, {40, 39, false}};
    uint64_t lastCount = 0;
    for (const Case& c : cases)
    {
        LogCapture log;
        Tavik::setTimerOverrunThreshold(c.threshold);
        SlowSink sink(clock_, c.takes);
        ASSERT_TRUE(axis_->setTimer(42, &sink, 10, "slow", 1));
        runTo(now() - start_ + 20);
        Tavik::setTimerOverrunThreshold(100);
        EXPECT_EQ(sink.calls, 1);

        const std::vector<std::string> lines = log.messages(7);
        ASSERT_EQ(lines.size(), c.reported ? 1u : 0u) << c.threshold << " / " << c.takes;
        if (!c.reported)
            continue;
        unsigned long long count = 0;
        ASSERT_EQ(std::sscanf(lines[0].c_str(), "超时序号=%llu,", &count), 1) << lines[0];
        if (lastCount != 0)
        {
            EXPECT_EQ(count, lastCount + 1);
        }
        lastCount = count;
        const std::string expectedTail =
            "定时器执行超时[" + std::to_string(c.threshold) +
            "毫秒]，类名=(anonymous namespace)::SlowSink，用时=" + std::to_string(c.takes) + "毫秒，lEventID=42\n";
        EXPECT_NE(lines[0].find(expectedTail), std::string::npos) << lines[0];
    }
}

TEST_F(TimeAxisTest, SinkThatDestroysItselfIsNamedAndNotCalledAgain)
{
    LogCapture log;
    int calls = 0;
    auto* sink = new SelfDestroyingSink(clock_, calls);
    ASSERT_TRUE(axis_->setTimer(5, sink, 20, "", FOREVER));
    runTo(500);
    EXPECT_EQ(calls, 1);
    const std::vector<std::string> lines = log.messages(7);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("类名=(anonymous namespace)::SelfDestroyingSink，用时=150毫秒"), std::string::npos)
        << lines[0];
}

TEST_F(TimeAxisTest, DestroyedSinkIsDroppedAndItsAddressCanBeUsedAgain)
{
    LogCapture log;
    std::optional<Recorder> sink(std::in_place, calls_);
    Recorder* address = &*sink;
    ASSERT_TRUE(axis_->setTimer(6, address, 100, "", FOREVER));
    ASSERT_TRUE(axis_->setTimer(6, address, 2000, "", FOREVER));
    sink.reset();
    // A new sink at the same address before the wheels met the dead records.
    sink.emplace(calls_);
    ASSERT_EQ(&*sink, address);
    EXPECT_TRUE(axis_->setTimer(6, address, 100, "", 2));
    runTo(3000, 10);
    EXPECT_EQ(ticksOf(address, 6), (std::vector<uint64_t>{100, 200}));
    EXPECT_TRUE(log.messages(7).empty());
    EXPECT_TRUE(log.messages(5).empty());
}

class TimeAxisNear32BitWrapTest : public TimeAxisTest
{
protected:
    TimeAxisNear32BitWrapTest() : TimeAxisTest((uint64_t{1} << 32) - 300) {}
};

TEST_F(TimeAxisNear32BitWrapTest, TimersAcrossTheWrapAreOnTime)
{
    Recorder fine(calls_);
    Recorder coarse(calls_);
    ASSERT_TRUE(axis_->setTimer(1, &fine, 100, "", FOREVER));
    ASSERT_TRUE(axis_->setTimer(2, &coarse, 1000, "", FOREVER));
    runTo(2500);
    EXPECT_LT(plat::tickCount(), 3000u); // the 32-bit tick has wrapped
    std::vector<uint64_t> expectedFine;
    for (uint64_t t = 100; t <= 2500; t += 100)
        expectedFine.push_back(t);
    EXPECT_EQ(ticksOf(&fine, 1), expectedFine);
    EXPECT_EQ(ticksOf(&coarse, 2), (std::vector<uint64_t>{1000, 2000}));
}

class TimerWheelTest : public ::testing::Test
{
protected:
    plat::ManualClock clock_{START_MS};
    plat::ScopedClock scoped_{clock_};
    Tavik::CTimerWheel wheel_{1, 1000};
    std::vector<Call> calls_;
};

TEST_F(TimerWheelTest, IndexEntriesOfDeadSinksAreErased)
{
    for (int i = 0; i < 200; ++i)
    {
        auto sink = std::make_unique<Recorder>(calls_);
        ASSERT_TRUE(wheel_.setTimer(i, sink.get(), 5, "", FOREVER));
        sink.reset();
        clock_.advanceMilliseconds(6);
        wheel_.advance();
        EXPECT_EQ(wheel_.timerCount(), 0u) << i;
    }
    EXPECT_TRUE(calls_.empty());
}

TEST_F(TimerWheelTest, FinishedAndKilledTimersLeaveTheIndex)
{
    Recorder a(calls_);
    Recorder b(calls_);
    ASSERT_TRUE(wheel_.setTimer(1, &a, 5, "", 2));
    ASSERT_TRUE(wheel_.setTimer(1, &b, 5, "", FOREVER));
    EXPECT_EQ(wheel_.timerCount(), 2u);
    wheel_.killTimer(1, &b);
    EXPECT_EQ(wheel_.timerCount(), 1u);
    for (int i = 0; i < 5; ++i)
    {
        clock_.advanceMilliseconds(5);
        wheel_.advance();
    }
    EXPECT_EQ(wheel_.timerCount(), 0u);
    EXPECT_EQ(calls_.size(), 2u);
}

TEST(TimerWheelClockTest, NoWrapTwoToTheThirtyTwoMillisecondsAfterTheBase)
{
    plat::ManualClock clock(START_MS);
    plat::ScopedClock scoped(clock);
    // Wide steps keep the walk over 2^32 ms short; the wheels of the axis share the code.
    Tavik::CTimerWheel wheel(4096, 256);
    std::vector<Call> calls;
    Recorder sink(calls);
    const uint64_t wrap = START_MS + (uint64_t{1} << 32); // 2^32 ms after the wheel's base
    clock.setMilliseconds(wrap - 8000);
    wheel.advance();
    ASSERT_TRUE(wheel.setTimer(1, &sink, 6000, "", 1)); // due 2000 ms before the wrap
    clock.setMilliseconds(wrap - 2010);
    wheel.advance();
    EXPECT_TRUE(calls.empty()); // not before its due time
    // The first advance past the wrap still reaches it.
    clock.setMilliseconds(wrap + 100);
    wheel.advance();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tick, wrap + 100);
}

} // namespace
