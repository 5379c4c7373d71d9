// Auto-reset events over the platform's event objects: a successful wait consumes the signal.
#pragma once

#include "plat/types.h"

namespace Vela
{

class EventImpl
{
public:
    // Unsignalled; throws std::runtime_error "cannot create event" when the event cannot be made.
    EventImpl();
    ~EventImpl();
    EventImpl(const EventImpl&) = delete;
    EventImpl& operator=(const EventImpl&) = delete;

    // Throw std::runtime_error "cannot signal event" / "cannot reset event".
    void setImpl();
    void resetImpl();
    // Returns when signalled; a failed wait throws InternalErrorException.
    void waitImpl();
    // Waits milliseconds + 1 ms: true when signalled, false on time-out.
    bool waitImpl(plat::DWORD milliseconds);

private:
    plat::HANDLE event;
};

class Event : public EventImpl
{
public:
    void set() { setImpl(); }
    void reset() { resetImpl(); }
    void wait() { waitImpl(); }
    bool wait(plat::DWORD milliseconds) { return waitImpl(milliseconds); }
};

} // namespace Vela
