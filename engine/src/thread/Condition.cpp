#include "vela/Condition.h"

#include <algorithm>

namespace Vela
{

// An event leaves the queue only once it has been set: when setting it fails, its waiter stays queued for the
// next signal. (A woken waiter may close its event before the entry goes; the entry is not read again.)
void Condition::signal()
{
    plat::CriticalSectionGuard guard(section);
    if (waitQueue.empty())
        return;
    waitQueue.front()->setImpl();
    waitQueue.pop_front();
}

void Condition::broadcast()
{
    plat::CriticalSectionGuard guard(section);
    while (!waitQueue.empty())
    {
        waitQueue.front()->setImpl();
        waitQueue.pop_front();
    }
}

void Condition::dequeue(EventImpl& event)
{
    plat::CriticalSectionGuard guard(section);
    const auto it = std::find(waitQueue.begin(), waitQueue.end(), &event);
    if (it != waitQueue.end())
        waitQueue.erase(it);
}

} // namespace Vela
