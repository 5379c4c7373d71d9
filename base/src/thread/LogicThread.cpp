#include "tavik/LogicThread.h"

#include "plat/clock.h"
#include "plat/kernel.h"
#include "plat/text.h"
#include "plat/thread.h"
#include "tavik/IEventSink.h"
#include "tavik/LogSource.h"
#include "tavik/String.h"

#include <algorithm>
#include <condition_variable>
#include <utility>
#include <vector>

namespace Tavik
{

namespace
{

// The places the log lines name, kept stable so that log readers can find them.
constexpr const char* LOGIC_THREAD_FILE = "Tavik/src/LogicThread/LogicThread";
constexpr const char* LOGIC_THREAD_PROC_FILE = "Tavik/src/LogicThread/LogicThreadProc";

// Bounds how long the idle hook may go uncalled.
constexpr plat::DWORD WAIT_MS = 1000;

} // namespace

// One started thread. Each has its own stop event, so a thread given up by stop cannot take the stop signal
// of the next one.
struct CLogicThread::Run
{
    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run()
    {
        if (stopEvent != nullptr)
            plat::closeHandle(stopEvent);
    }

    plat::HANDLE stopEvent = nullptr;
    plat::HANDLE thread = nullptr; // used and closed by stop only
    std::atomic<plat::DWORD> threadId{0};
    std::atomic<bool> stopping{false};
    bool abandoned = false; // under Core::lock: stop gave up waiting for it
};

// What the thread shares with the object. The registrations are the authority; the thread rebuilds its wait
// table from them before a wait whenever they changed.
struct CLogicThread::Core
{
    struct Registration
    {
        plat::HANDLE handle;
        IEventSink* sink;
    };
    // A sink call in progress, so that removeEvent can wait for it.
    struct Call
    {
        plat::HANDLE handle;
        plat::DWORD thread;
        const Run* run;
    };

    Core() : wake(plat::createEvent(plat::FALSE, plat::FALSE, nullptr)) {}
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core()
    {
        if (wake != nullptr)
            plat::closeHandle(wake);
    }

    IEventSink* findLocked(plat::HANDLE handle) const
    {
        for (const Registration& r : registrations)
            if (r.handle == handle)
                return r.sink;
        return nullptr;
    }

    bool busyLocked(plat::HANDLE handle, plat::DWORD self) const
    {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const Call& c) { return c.handle == handle && c.thread != self && !c.run->abandoned; });
    }

    // Calls a hook outside the lock, with the value it was set with.
    void callHook(const Hook& hook, const uint32_t& value)
    {
        Hook h;
        uint32_t v;
        {
            std::lock_guard<std::mutex> guard(lock);
            h = hook;
            v = value;
        }
        if (h != nullptr)
            h(v);
    }
    void callSink(Run& run, plat::HANDLE handle);
    void dispatch(Run& run, const plat::HANDLE* table, plat::DWORD count, plat::DWORD slot);
    plat::DWORD loop(Run& run);

    std::mutex lock;
    std::condition_variable callEnded;
    std::vector<Registration> registrations;
    std::vector<Call> calls;
    bool changed = true;
    Hook dispatchHook = nullptr;
    uint32_t dispatchValue = 0;
    Hook idleHook = nullptr;
    uint32_t idleValue = 0;
    const plat::HANDLE wake;
    std::atomic<bool> paused{false};
};

void CLogicThread::Core::callSink(Run& run, plat::HANDLE handle)
{
    std::unique_lock<std::mutex> guard(lock);
    IEventSink* sink = run.stopping.load() ? nullptr : findLocked(handle);
    if (sink == nullptr)
        return;
    calls.push_back(Call{handle, run.threadId.load(), &run});
    guard.unlock();

    sink->onEvent(0);

    guard.lock();
    auto it =
        std::find_if(calls.begin(), calls.end(), [&](const Call& c) { return c.handle == handle && c.run == &run; });
    if (it != calls.end())
        calls.erase(it);
    guard.unlock();
    callEnded.notify_all();
}

void CLogicThread::Core::dispatch(Run& run, const plat::HANDLE* table, plat::DWORD count, plat::DWORD slot)
{
    callHook(dispatchHook, dispatchValue);

    callSink(run, table[slot]);
    // Serve every later handle that is signalled too, so one busy handle cannot starve those behind it.
    for (plat::DWORD i = slot + 1; i < count && !run.stopping.load(); ++i)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (findLocked(table[i]) == nullptr)
                continue;
        }
        if (plat::waitForSingleObject(table[i], 0) == plat::WAIT_OBJECT_0)
            callSink(run, table[i]);
    }
}

plat::DWORD CLogicThread::Core::loop(Run& run)
{
    run.threadId.store(plat::getCurrentThreadId());
    plat::srand(plat::tickCount());

    plat::HANDLE table[plat::MAXIMUM_WAIT_OBJECTS];
    table[0] = run.stopEvent;
    table[1] = wake;
    plat::DWORD count = 2;
    bool rebuild = true; // a new thread fills its table whatever an earlier one left
    for (;;)
    {
        while (paused.load() && !run.stopping.load())
            plat::sleep(1);
        if (run.stopping.load())
            break;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (changed || rebuild)
            {
                count = 2;
                for (const Registration& r : registrations)
                    table[count++] = r.handle;
                changed = false;
                rebuild = false;
            }
        }

        const plat::DWORD result = plat::waitForMultipleObjects(count, table, plat::FALSE, WAIT_MS);
        if (result == plat::WAIT_FAILED)
        {
            TAVIK_LOG_AT(FclLogSource::instance(), 5, LOGIC_THREAD_PROC_FILE, 43,
                         "逻辑线程等待事件出错: %d, 难道其中有无效的句柄?\n", static_cast<int>(plat::getLastError()));
            // A second's pause that a stop still cuts short.
            if (plat::waitForSingleObject(run.stopEvent, 1000) == plat::WAIT_OBJECT_0)
                break;
            rebuild = true;
        }
        else if (result == plat::WAIT_OBJECT_0)
        {
            break;
        }
        else if (result >= plat::WAIT_OBJECT_0 + 2 && result < plat::WAIT_OBJECT_0 + count)
        {
            dispatch(run, table, count, result - plat::WAIT_OBJECT_0);
        }
        // The wake event needs nothing more: the table is rebuilt before the next wait.

        if (run.stopping.load())
            break;
        callHook(idleHook, idleValue);
    }
    TAVIK_LOG_AT(FclLogSource::instance(), 5, LOGIC_THREAD_PROC_FILE, 60, "Stop LogicThreadProc.\n");
    return 0;
}

plat::DWORD CLogicThread::threadMain(void* param)
{
    std::unique_ptr<std::pair<std::shared_ptr<Core>, std::shared_ptr<Run>>> shared(
        static_cast<std::pair<std::shared_ptr<Core>, std::shared_ptr<Run>>*>(param));
    return shared->first->loop(*shared->second);
}

CLogicThread::CLogicThread() : core_(std::make_shared<Core>())
{
    // Built first, so the log source outlives the process-wide instance and its last log line at exit.
    FclLogSource::instance();
}

CLogicThread::~CLogicThread()
{
    stop(true, 1000);
}

CLogicThread* CLogicThread::startThread()
{
    CLogicThread* thread = getInstance();
    return thread->start() ? thread : nullptr;
}

bool CLogicThread::addEvent(plat::HANDLE handle, IEventSink* sink)
{
    if (handle == nullptr || sink == nullptr)
        return false;
    bool full = false;
    bool present = false;
    {
        std::lock_guard<std::mutex> guard(core_->lock);
        full = core_->registrations.size() >= static_cast<size_t>(MAX_EVENTS);
        present = !full && core_->findLocked(handle) != nullptr;
        if (!full && !present)
        {
            core_->registrations.push_back(Core::Registration{handle, sink});
            core_->changed = true;
        }
    }
    if (full)
    {
        TAVIK_LOG_AT(FclLogSource::instance(), 4, LOGIC_THREAD_FILE, 340, "逻辑线程事件已满\n");
        return false;
    }
    if (present)
    {
        TAVIK_LOG_AT(FclLogSource::instance(), 4, LOGIC_THREAD_FILE, 347, "事件已经存在\n");
        return false;
    }
    plat::setEvent(core_->wake);
    return true;
}

void CLogicThread::removeEvent(plat::HANDLE handle)
{
    std::unique_lock<std::mutex> guard(core_->lock);
    auto& regs = core_->registrations;
    regs.erase(
        std::remove_if(regs.begin(), regs.end(), [&](const Core::Registration& r) { return r.handle == handle; }),
        regs.end());
    core_->changed = true;
    plat::setEvent(core_->wake);
    // The owner may destroy the sink as soon as this returns.
    const plat::DWORD self = plat::getCurrentThreadId();
    core_->callEnded.wait(guard, [&] { return !core_->busyLocked(handle, self); });
}

bool CLogicThread::start()
{
    std::lock_guard<std::mutex> control(control_);
    if (running_.load())
        return true;
    if (core_->wake == nullptr)
        return false;
    auto run = std::make_shared<Run>();
    run->stopEvent = plat::createEvent(plat::FALSE, plat::FALSE, nullptr);
    if (run->stopEvent == nullptr)
        return false;
    auto* shared = new std::pair<std::shared_ptr<Core>, std::shared_ptr<Run>>(core_, run);
    run->thread = plat::createThread(0, &CLogicThread::threadMain, shared, 0, nullptr);
    if (run->thread == nullptr)
    {
        delete shared;
        return false;
    }
    run_ = std::move(run);
    running_.store(true, std::memory_order_release);
    return true;
}

bool CLogicThread::stop(bool wait, int timeoutMs)
{
    std::lock_guard<std::mutex> control(control_);
    if (!running_.load())
        return true;
    running_.store(false, std::memory_order_release);
    std::shared_ptr<Run> run = std::move(run_);
    run->stopping.store(true);
    plat::setEvent(run->stopEvent);
    // A sink that stops its own thread cannot wait for it.
    if (wait && run->threadId.load() != plat::getCurrentThreadId())
    {
        const plat::DWORD limit = timeoutMs < 0 ? plat::INFINITE : static_cast<plat::DWORD>(timeoutMs);
        if (plat::waitForSingleObject(run->thread, limit) != plat::WAIT_OBJECT_0)
        {
            // Never killed: it ends by itself once its sink returns, and calls nothing more.
            TAVIK_LOG_AT(FclLogSource::instance(), 5, LOGIC_THREAD_FILE, __LINE__,
                         "逻辑线程在%d毫秒内没有结束，不再等待\n", timeoutMs);
            {
                std::lock_guard<std::mutex> guard(core_->lock);
                run->abandoned = true;
            }
            core_->callEnded.notify_all();
        }
    }
    plat::closeHandle(run->thread);
    return true;
}

bool CLogicThread::pause()
{
    core_->paused.store(true);
    return true;
}

bool CLogicThread::resume()
{
    core_->paused.store(false);
    return true;
}

bool CLogicThread::isPaused() const
{
    return core_->paused.load();
}

void CLogicThread::setDispatchHook(Hook hook, uint32_t value)
{
    std::lock_guard<std::mutex> guard(core_->lock);
    core_->dispatchHook = hook;
    core_->dispatchValue = value;
}

void CLogicThread::setIdleHook(Hook hook, uint32_t value)
{
    std::lock_guard<std::mutex> guard(core_->lock);
    core_->idleHook = hook;
    core_->idleValue = value;
}

} // namespace Tavik
