// Internal: the waitable objects behind kernel handles. Each object guards its state with a lock of its own, so
// threads working on different objects never meet. A wait for several objects at once takes their locks
// together, always in the order of the objects' addresses, so that two such waits cannot deadlock.
#pragma once

#include "plat/types.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::detail
{

using SteadyTime = std::chrono::steady_clock::time_point;

// One waiting thread. An object whose state changes marks every registered waiter under the object's lock (lock
// order: object, then waiter); the waiter looks at its objects again.
struct Waiter
{
    std::mutex mutex;
    std::condition_variable cv;
    bool notified = false; // under mutex

    void notify()
    {
        std::lock_guard lock(mutex);
        notified = true;
        cv.notify_one();
    }
};

class KernelObject : public std::enable_shared_from_this<KernelObject>
{
public:
    virtual ~KernelObject() = default;

    // The calls below run under lock_.
    // Whether tid could take the object now. May hold on to an outside resource (a named mutex's file lock)
    // until acquire() or cancel().
    virtual bool ready(uint32_t tid, SteadyTime now) = 0;
    // Takes the object for tid after ready(); answers true when it was an abandoned mutex.
    virtual bool acquire(uint32_t) { return false; }
    // Gives back what ready() held when a wait-all could not take every object.
    virtual void cancel() {}
    // When the state may change by itself (a timer's due time).
    virtual SteadyTime nextChange() const { return SteadyTime::max(); }
    // Whether the state can change without a wake-up (another process's hold on a named mutex).
    virtual bool polled() const { return false; }

    // Called without the lock when one handle of the object is closed.
    virtual void handleClosed() {}

    // Under lock_, after a change of state that may let a waiter through.
    void wakeWaiters()
    {
        for (Waiter* w : waiters_)
            w->notify();
    }

    std::mutex lock_;
    std::vector<Waiter*> waiters_; // under lock_
};

// Puts the object in the process-wide handle table; null with ERROR_NOT_ENOUGH_MEMORY when it is full.
HANDLE addKernelObject(std::shared_ptr<KernelObject> object);
// The object of a handle; null for a stale, closed or foreign handle (no error set).
std::shared_ptr<KernelObject> findKernelObject(HANDLE handle);
// The object of a handle as a T; null with ERROR_INVALID_HANDLE for a stale or closed handle or another type.
template <typename T>
std::shared_ptr<T> findKernelObjectAs(HANDLE handle);

// Marks the mutexes the calling thread still owns abandoned; runs when a thread ends.
void abandonOwnedMutexes();

} // namespace plat::detail

#include "plat/error.h"

template <typename T>
std::shared_ptr<T> plat::detail::findKernelObjectAs(HANDLE handle)
{
    std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(findKernelObject(handle));
    if (!object)
        setLastError(ERROR_INVALID_HANDLE);
    return object;
}
