#include "plat/error.h"
#include "plat/thread.h"

#include <atomic>
#include <vector>

namespace plat
{

namespace
{

constexpr DWORD kSlots = 1088; // TLS_MINIMUM_AVAILABLE plus the expansion slots of Windows

// Each index has a generation: odd while allocated. A value stored under an older generation reads as null,
// so a freed and reused index starts empty in every thread without touching other threads' storage.
std::atomic<uint32_t> g_generation[kSlots];

struct Value
{
    void* value = nullptr;
    uint32_t generation = 0;
};

thread_local std::vector<Value> t_values;

bool allocated(DWORD index, uint32_t& generation)
{
    if (index >= kSlots)
        return false;
    generation = g_generation[index].load(std::memory_order_acquire);
    return (generation & 1) != 0;
}

} // namespace

DWORD tlsAlloc()
{
    for (DWORD i = 0; i < kSlots; ++i)
    {
        uint32_t generation = g_generation[i].load(std::memory_order_relaxed);
        while ((generation & 1) == 0)
            if (g_generation[i].compare_exchange_weak(generation, generation + 1, std::memory_order_acq_rel))
                return i;
    }
    setLastError(ERROR_NO_MORE_ITEMS);
    return TLS_OUT_OF_INDEXES;
}

void* tlsGetValue(DWORD index)
{
    uint32_t generation;
    if (!allocated(index, generation))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Success is told by ERROR_SUCCESS, so that a stored null can be told from a failure.
    setLastError(ERROR_SUCCESS);
    if (index >= t_values.size() || t_values[index].generation != generation)
        return nullptr;
    return t_values[index].value;
}

BOOL tlsSetValue(DWORD index, void* value)
{
    uint32_t generation;
    if (!allocated(index, generation))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (index >= t_values.size())
        t_values.resize(index < 64 ? 64 : kSlots);
    t_values[index] = {value, generation};
    return TRUE;
}

BOOL tlsFree(DWORD index)
{
    uint32_t generation;
    if (!allocated(index, generation) ||
        !g_generation[index].compare_exchange_strong(generation, generation + 1, std::memory_order_acq_rel))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

} // namespace plat
