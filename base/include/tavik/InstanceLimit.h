// How many copies of the client already run on the machine, counted with three named mutexes as instance
// slots. The functions are exported under these names for other modules; they keep one process-wide slot
// handle without a lock and are meant to be called once each, at start and at shutdown.
#pragma once

#include <cstdint>

namespace Tavik
{

// The number of slots already taken before the call: 0, 1, 2 or 3.
using ClientExistNumber = int32_t;

extern "C"
{
    // Takes the first free slot (none when all three are taken) and answers how many were taken before it.
    __attribute__((visibility("default"))) ClientExistNumber ControlCreating();
    // Gives the slot back; does nothing when none is held. The end of the process frees it too.
    __attribute__((visibility("default"))) void CloseControlHandle();
}

} // namespace Tavik
