// A condition variable for threads that hold a mutex: each waiter sleeps on an event of its own, queued in
// order of arrival, so signal wakes the longest waiter.
#pragma once

#include "vela/Event.h"

#include "plat/sync.h"

#include <deque>

namespace Vela
{

class Condition
{
public:
    Condition() : section(4000) {}
    // Waiters must be gone.
    ~Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    // The caller holds mutex (anything with lock and unlock); it is held again on return, also when the wait
    // throws. A signal reaches only threads already queued, so callers test their state under the mutex
    // before and after the wait.
    template <class Mtx>
    void wait(Mtx& mutex)
    {
        EventImpl event;
        section.enter();
        try
        {
            waitQueue.push_back(&event);
        }
        catch (...)
        {
            section.leave();
            throw;
        }
        // Released inside the section, so a signal from a holder of mutex cannot fall before the enqueue.
        mutex.unlock();
        section.leave();
        try
        {
            event.waitImpl();
        }
        catch (...)
        {
            // Out of the queue before the event goes, so no later signal touches it.
            dequeue(event);
            mutex.lock();
            throw;
        }
        mutex.lock();
    }

    // Both throw std::runtime_error "cannot signal event" when an event cannot be set.
    void signal();
    void broadcast();
    // Withdraws a waiter's event without setting it; nothing when it is not queued.
    void dequeue(EventImpl& event);

private:
    plat::CriticalSection section;
    std::deque<EventImpl*> waitQueue;
};

} // namespace Vela
