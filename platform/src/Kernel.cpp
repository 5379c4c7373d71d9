#include "plat/kernel.h"
#include "plat/thread.h"

#include "KernelObject.h"
#include "plat/detail/HandleTable.h"

#include <algorithm>
#include <functional>

namespace plat
{

namespace detail
{

namespace
{

// Process-wide and never destroyed: threads may still wait or close handles while the process exits.
HandleTable<KernelObject>& handleTable()
{
    static auto* table = new HandleTable<KernelObject>;
    return *table;
}

} // namespace

HANDLE addKernelObject(std::shared_ptr<KernelObject> object)
{
    const uintptr_t value = handleTable().add(std::move(object));
    if (value == 0)
    {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> findKernelObject(HANDLE handle)
{
    return handleTable().get(reinterpret_cast<uintptr_t>(handle));
}

} // namespace detail

using detail::findKernelObjectAs;
using detail::KernelObject;
using detail::SteadyTime;

namespace
{

class EventObject final : public KernelObject
{
public:
    EventObject(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

    bool ready(uint32_t, SteadyTime) override { return signalled_; }
    bool acquire(uint32_t) override
    {
        if (!manualReset_)
            signalled_ = false;
        return false;
    }

    const bool manualReset_;
    bool signalled_;
};

class SemaphoreObject final : public KernelObject
{
public:
    SemaphoreObject(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}

    bool ready(uint32_t, SteadyTime) override { return count_ > 0; }
    bool acquire(uint32_t) override
    {
        --count_;
        return false;
    }

    LONG count_;
    const LONG maximum_;
};

class TimerObject final : public KernelObject
{
public:
    explicit TimerObject(bool manualReset) : manualReset_(manualReset) {}

    bool ready(uint32_t, SteadyTime now) override
    {
        if (armed_ && now >= due_)
        {
            signalled_ = true;
            if (period_.count() > 0)
                due_ += period_ * ((now - due_) / period_ + 1); // missed periods collapse into one signal
            else
                armed_ = false;
        }
        return signalled_;
    }
    bool acquire(uint32_t) override
    {
        if (!manualReset_)
            signalled_ = false;
        return false;
    }
    SteadyTime nextChange() const override { return armed_ ? due_ : SteadyTime::max(); }

    const bool manualReset_;
    bool signalled_ = false;
    bool armed_ = false;
    SteadyTime due_;
    std::chrono::milliseconds period_{0};
};

bool refuseName(const char* name)
{
    if (name != nullptr && name[0] != '\0')
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return true;
    }
    return false;
}

HANDLE addNew(std::shared_ptr<KernelObject> object)
{
    HANDLE handle = detail::addKernelObject(std::move(object));
    if (handle != nullptr)
        setLastError(ERROR_SUCCESS);
    return handle;
}

DWORD waitFor(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::shared_ptr<KernelObject> objects[MAXIMUM_WAIT_OBJECTS];
    for (DWORD i = 0; i < count; ++i)
    {
        objects[i] = detail::findKernelObject(handles[i]);
        if (!objects[i])
        {
            setLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Waiting for all of one object twice could never be satisfied atomically.
        if (waitAll)
            for (DWORD j = 0; j < i; ++j)
                if (objects[j] == objects[i])
                {
                    setLastError(ERROR_INVALID_PARAMETER);
                    return WAIT_FAILED;
                }
    }

    const uint32_t tid = getCurrentThreadId();
    const bool forever = milliseconds == INFINITE;
    const SteadyTime deadline =
        forever ? SteadyTime::max() : std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Wait-all takes the locks of all its objects together, in address order.
    DWORD order[MAXIMUM_WAIT_OBJECTS];
    for (DWORD i = 0; i < count; ++i)
        order[i] = i;
    if (waitAll)
        std::sort(order, order + count,
                  [&](DWORD a, DWORD b) { return std::less<KernelObject*>()(objects[a].get(), objects[b].get()); });
    detail::Waiter waiter;
    bool registered = false;
    auto poll = std::chrono::milliseconds(1);

    DWORD result = WAIT_TIMEOUT;
    for (;;)
    {
        {
            std::lock_guard lock(waiter.mutex);
            waiter.notified = false;
        }
        const SteadyTime now = std::chrono::steady_clock::now();
        bool done = false;
        SteadyTime wake = deadline;
        bool polling = false;
        // Each object is looked at, and the waiter registered with it, under the object's lock: a change after the
        // look notifies the waiter.
        auto note = [&](KernelObject& object)
        {
            if (!registered)
                object.waiters_.push_back(&waiter);
            wake = std::min(wake, object.nextChange());
            polling = polling || object.polled();
        };
        if (!waitAll)
        {
            for (DWORD i = 0; i < count && !done; ++i)
            {
                std::lock_guard lock(objects[i]->lock_);
                if (objects[i]->ready(tid, now))
                {
                    result = (objects[i]->acquire(tid) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
                    done = true;
                }
                else
                    note(*objects[i]);
            }
        }
        else
        {
            std::unique_lock<std::mutex> locks[MAXIMUM_WAIT_OBJECTS];
            for (DWORD k = 0; k < count; ++k)
                locks[k] = std::unique_lock(objects[order[k]]->lock_);
            DWORD ready = 0;
            while (ready < count && objects[ready]->ready(tid, now))
                ++ready;
            if (ready == count)
            {
                DWORD abandoned = count;
                for (DWORD i = 0; i < count; ++i)
                    if (objects[i]->acquire(tid) && abandoned == count)
                        abandoned = i;
                result = abandoned < count ? WAIT_ABANDONED_0 + abandoned : WAIT_OBJECT_0;
                done = true;
            }
            else
            {
                for (DWORD i = 0; i < ready; ++i)
                    objects[i]->cancel();
                for (DWORD i = 0; i < count; ++i)
                    note(*objects[i]);
            }
        }
        if (done || now >= deadline)
            break;
        registered = true;

        if (polling)
        {
            wake = std::min(wake, now + poll);
            poll = std::min(poll * 2, std::chrono::milliseconds(16));
        }
        std::unique_lock lock(waiter.mutex);
        if (wake == SteadyTime::max())
            waiter.cv.wait(lock, [&] { return waiter.notified; });
        else
            waiter.cv.wait_until(lock, wake, [&] { return waiter.notified; });
    }
    // Registered with every object of a finished pass, or with those a wait-any looked at before it took one.
    for (DWORD i = 0; i < count; ++i)
    {
        std::lock_guard lock(objects[i]->lock_);
        auto& list = objects[i]->waiters_;
        if (auto it = std::find(list.begin(), list.end(), &waiter); it != list.end())
            list.erase(it);
    }
    return result;
}

} // namespace

HANDLE createEvent(BOOL manualReset, BOOL initialState, const char* name)
{
    if (refuseName(name))
        return nullptr;
    return addNew(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL setEvent(HANDLE event)
{
    auto object = findKernelObjectAs<EventObject>(event);
    if (!object)
        return FALSE;
    std::lock_guard lock(object->lock_);
    object->signalled_ = true;
    object->wakeWaiters();
    return TRUE;
}

BOOL resetEvent(HANDLE event)
{
    auto object = findKernelObjectAs<EventObject>(event);
    if (!object)
        return FALSE;
    std::lock_guard lock(object->lock_);
    object->signalled_ = false;
    return TRUE;
}

HANDLE createSemaphore(LONG initialCount, LONG maximumCount, const char* name)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (refuseName(name))
        return nullptr;
    return addNew(std::make_shared<SemaphoreObject>(initialCount, maximumCount));
}

BOOL releaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount)
{
    auto object = findKernelObjectAs<SemaphoreObject>(semaphore);
    if (!object)
        return FALSE;
    if (releaseCount <= 0)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(object->lock_);
    if (releaseCount > object->maximum_ - object->count_)
    {
        setLastError(ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    if (previousCount != nullptr)
        *previousCount = object->count_;
    object->count_ += releaseCount;
    object->wakeWaiters();
    return TRUE;
}

HANDLE createWaitableTimer(BOOL manualReset, const char* name)
{
    if (refuseName(name))
        return nullptr;
    return addNew(std::make_shared<TimerObject>(manualReset != FALSE));
}

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>; // 100 ns

BOOL setWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE completionRoutine,
                      void*, BOOL)
{
    auto object = findKernelObjectAs<TimerObject>(timer);
    if (!object)
        return FALSE;
    if (dueTime == nullptr || period < 0)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (completionRoutine != nullptr)
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // How far ahead the due time is, in 100 ns units.
    int64_t ahead;
    if (dueTime->QuadPart < 0)
    {
        ahead = dueTime->QuadPart == INT64_MIN ? INT64_MAX : -dueTime->QuadPart;
    }
    else
    {
        // An absolute UTC time since 1601-01-01.
        constexpr int64_t kUnixEpochTicks = 116444736000000000;
        const int64_t nowTicks =
            std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count() +
            kUnixEpochTicks;
        ahead = dueTime->QuadPart > nowTicks ? dueTime->QuadPart - nowTicks : 0;
    }
    // A century stands for "never" and keeps the steady clock's nanoseconds from overflowing.
    constexpr int64_t kCentury = int64_t{100} * 365 * 24 * 3600 * 10000000;
    const SteadyTime due =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(Ticks(std::min(ahead, kCentury)));
    std::lock_guard lock(object->lock_);
    object->signalled_ = false;
    object->armed_ = true;
    object->due_ = due;
    object->period_ = std::chrono::milliseconds(period);
    object->wakeWaiters();
    return TRUE;
}

BOOL cancelWaitableTimer(HANDLE timer)
{
    auto object = findKernelObjectAs<TimerObject>(timer);
    if (!object)
        return FALSE;
    std::lock_guard lock(object->lock_);
    object->armed_ = false;
    return TRUE;
}

DWORD waitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return waitFor(1, &handle, false, milliseconds);
}

DWORD waitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    return waitFor(count, handles, waitAll != FALSE, milliseconds);
}

BOOL closeHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> object = detail::handleTable().remove(reinterpret_cast<uintptr_t>(handle));
    if (!object)
    {
        setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->handleClosed();
    return TRUE;
}

} // namespace plat
