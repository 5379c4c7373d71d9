#include "TimerWheel.h"

#include "tavik/LogicThread.h"
#include "tavik/TimeAxis.h"

#include <new>

namespace Tavik
{

namespace
{

// Intervals from this length on go to the coarse wheel.
constexpr uint32_t COARSE_FROM_MS = 1000;

class CTimeAxisProxy final : public ITimeAxis
{
public:
    void start() override { CLogicThread::startThread(); }
    void stop() override {}

    bool setTimer(int timerId, ITimerSink* sink, uint32_t intervalMs, const char* description, int repeatCount) override
    {
        CTimerWheel& wheel = intervalMs < COARSE_FROM_MS ? fine_ : coarse_;
        return wheel.setTimer(timerId, sink, intervalMs, description, repeatCount);
    }

    void killTimer(int timerId, ITimerSink* sink) override
    {
        coarse_.killTimer(timerId, sink);
        fine_.killTimer(timerId, sink);
    }

    void update() override
    {
        coarse_.advance();
        fine_.advance();
    }

private:
    CTimerWheel fine_{1, 1000};
    // 5625 buckets of 128 ms: one turn is 720000 ms.
    CTimerWheel coarse_{128, 5625};
};

} // namespace

std::unique_ptr<ITimeAxis> createTimeAxis()
{
    try
    {
        return std::make_unique<CTimeAxisProxy>();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

} // namespace Tavik
