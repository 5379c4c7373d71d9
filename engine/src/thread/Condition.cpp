#include "vela/Condition.h"

#include <algorithm>

namespace Vela
{

void Condition::signal()
{
    plat::CriticalSectionGuard guard(section);
    if (waitQueue.empty())
        return;
    EventImpl* event = waitQueue.front();
    waitQueue.pop_front();
    event->setImpl();
}

void Condition::broadcast()
{
    plat::CriticalSectionGuard guard(section);
    // Each event leaves the queue before it is set: its waiter closes it as soon as it wakes.
    while (!waitQueue.empty())
    {
        EventImpl* event = waitQueue.front();
        waitQueue.pop_front();
        event->setImpl();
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
