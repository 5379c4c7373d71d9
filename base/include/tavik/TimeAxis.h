// The timer service: an object derived from ITimerSink asks the time axis, by timer id, to be called back after
// an interval, once or a given number of times. Intervals below 1000 ms live in a fine wheel of 1000 buckets of
// 1 ms, longer ones in a coarse wheel of 5625 buckets of 128 ms (one turn is 12 minutes). A timer is addressed
// by (timer id, sink); the axis holds each sink through its weak handle, so a timer whose sink has been
// destroyed is dropped without a call.
//
// The axis takes no lock: set, kill and update all come from the one thread that drives it (the main loop).
#pragma once

#include "tavik/ObjectHandle.h"

#include <cstdint>
#include <memory>

namespace Tavik
{

class ITimerSink : public ObjectHandleBase<ITimerSink>
{
public:
    // May set and kill any timer, its own included, and may destroy its own object.
    virtual void onTimer(int timerId) = 0;

protected:
    ITimerSink() = default;
    // Virtual so that a sink may delete itself in its callback without a warning; the axis never deletes one.
    virtual ~ITimerSink() = default;
};

class ITimeAxis
{
public:
    virtual ~ITimeAxis() = default;

    // Makes sure the logic thread runs. The axis itself is driven by update() only.
    virtual void start() = 0;
    // Nothing to release: the axis never registers anything with the logic thread.
    virtual void stop() = 0;

    // Calls sink->onTimer(timerId) every intervalMs, repeatCount times in all (0x7FFFFFFF: until killed; 0 or
    // less: once). The description is a free label (null allowed). False when the wheel the interval selects
    // already holds this (timer id, sink): that timer goes on unchanged, so a restart is a kill and a set.
    // A null sink and the timer id -1 are refused.
    virtual bool setTimer(int timerId, ITimerSink* sink, uint32_t intervalMs, const char* description,
                          int repeatCount) = 0;
    // Stops the timer in both wheels; no call is made for it afterwards, also within the running update.
    virtual void killTimer(int timerId, ITimerSink* sink) = 0;
    // Advances the coarse wheel, then the fine wheel, to now and makes every due call on this thread. Callbacks
    // must not call it.
    virtual void update() = 0;
};

// Null when memory runs out.
std::unique_ptr<ITimeAxis> createTimeAxis();

// Callbacks that take this long or longer (100 ms at start) are reported at level 7 with the sink's class.
void setTimerOverrunThreshold(int milliseconds);

} // namespace Tavik
