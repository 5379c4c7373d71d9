// Small helpers that several of the engine's sources share.
#pragma once

#include "vela/FMalloc.h"
#include "vela/LogManager.h"
#include "vela/String.h"

#include <atomic>
#include <cstddef>

namespace Vela::detail
{

// Frees a block of the engine allocator (for std::unique_ptr).
struct EngineFree
{
    void operator()(void* p) const { getMalloc()->free(p); }
};

// Writes a line to the default log; before a log manager exists (or after it is gone) the line is dropped.
inline void logDefault(const String& text, LogMessageLevel level = LML_NORMAL, bool maskDebug = false)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
        logs->logMessage(text, level, maskDebug);
}

// Changes a counter that only one writer changes at a time (under its owner's lock) while others may read it:
// no read-modify-write is needed.
template <class T, class Delta>
inline void bump(std::atomic<T>& counter, Delta delta)
{
    counter.store(static_cast<T>(counter.load(std::memory_order_relaxed) + delta), std::memory_order_relaxed);
}

} // namespace Vela::detail
