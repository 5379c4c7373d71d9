// The logic thread: a process-wide worker that waits on up to 62 registered waitable handles (events, waitable
// timers) with one wait and, when one is signalled, calls the IEventSink registered for it on its own thread.
// Any thread may register and remove handles; sinks and hooks run on the logic thread and do their own locking.
#pragma once

#include "plat/types.h"
#include "tavik/Singleton.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Tavik
{

class IEventSink;

class ILogicThread
{
public:
    using Hook = void (*)(uint32_t value);

    // The sink's onEvent(0) runs on the logic thread whenever the handle is signalled. False for a missing
    // handle or sink, a handle already registered, or when 62 handles are registered.
    virtual bool addEvent(plat::HANDLE handle, IEventSink* sink) = 0;
    // Once this returns the handle's sink is not called again; a call already running on the logic thread is
    // waited for (unless this is that call, or the thread was given up by stop).
    virtual void removeEvent(plat::HANDLE handle) = 0;
    virtual bool isRunning() const = 0;
    virtual bool start() = 0;
    // Signals the thread to end; with wait, waits at most timeoutMs (negative: without limit). A thread that
    // does not end in time is logged and left to end on its own; it calls no sink after that.
    virtual bool stop(bool wait, int timeoutMs) = 0;
    // Holds the loop before its next wait.
    virtual bool pause() = 0;
    // stop(true, 1000).
    virtual bool stopAndWait() = 0;
    virtual bool resume() = 0;
    virtual bool isPaused() const = 0;
    // Called on the logic thread before every dispatch / after every turn of its loop.
    virtual void setDispatchHook(Hook hook, uint32_t value) = 0;
    virtual void setIdleHook(Hook hook, uint32_t value) = 0;

protected:
    ~ILogicThread() = default;
};

class CLogicThread final : public ILogicThread, public CSingleton<CLogicThread, 1>
{
public:
    // Handles one wait can take besides the thread's own stop and wake events.
    static constexpr int MAX_EVENTS = 62;

    CLogicThread();
    ~CLogicThread() override;
    CLogicThread(const CLogicThread&) = delete;
    CLogicThread& operator=(const CLogicThread&) = delete;

    // The process-wide object with its thread running; null when the thread cannot be started.
    static CLogicThread* startThread();

    bool addEvent(plat::HANDLE handle, IEventSink* sink) override;
    void removeEvent(plat::HANDLE handle) override;
    bool isRunning() const override { return running_.load(std::memory_order_acquire); }
    bool start() override;
    bool stop(bool wait, int timeoutMs) override;
    bool pause() override;
    bool stopAndWait() override { return stop(true, 1000); }
    bool resume() override;
    bool isPaused() const override;
    void setDispatchHook(Hook hook, uint32_t value) override;
    void setIdleHook(Hook hook, uint32_t value) override;

private:
    struct Core;
    struct Run;
    static plat::DWORD threadMain(void* param);

    // Shared with the thread, so a thread left running after stop never touches freed memory.
    std::shared_ptr<Core> core_;
    std::shared_ptr<Run> run_;
    std::atomic<bool> running_{false};
    // Serialises start and stop.
    std::mutex control_;
};

} // namespace Tavik
