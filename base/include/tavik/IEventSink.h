// The receiver of a signalled system handle, called by the thread that waits on it.
#pragma once

#include <cstdint>

namespace Tavik
{

class IEventSink
{
public:
    // The sink's handle was signalled; cookie names the registration.
    virtual void onEvent(int32_t cookie) = 0;
    // The registration was removed; the waiting thread no longer calls this sink for it.
    virtual void onRemoved(int32_t cookie) { (void)cookie; }

protected:
    // Sinks are owned by their registrants, never deleted through this interface.
    ~IEventSink() = default;
};

} // namespace Tavik
