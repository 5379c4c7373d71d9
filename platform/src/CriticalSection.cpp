#include "plat/sync.h"
#include "plat/thread.h"

#include <climits>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace plat
{

namespace
{

inline void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// A thread's identity for ownership: its thread id. (An address of a thread-local would do among live threads,
// but the next thread reuses it once the owner has ended, and would then find a section its predecessor left
// held already entered.)
inline uintptr_t self()
{
    return getCurrentThreadId();
}

inline void futex(std::atomic<uint32_t>& word, int op, uint32_t value)
{
    ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), op | FUTEX_PRIVATE_FLAG, value, nullptr, nullptr, 0);
}

} // namespace

inline bool CriticalSection::tryLock(uintptr_t me)
{
    // Only this thread can have stored its own identity, so a relaxed read is enough to recognise re-entry.
    if (owner_.load(std::memory_order_relaxed) == me)
    {
        ++recursion_;
        return true;
    }
    uint32_t expected = 0;
    if (!state_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return false;
    owner_.store(me, std::memory_order_relaxed);
    recursion_ = 1;
    return true;
}

void CriticalSection::lockSlow()
{
    // From here on the word says "sleepers", so the holder's leave wakes one of them.
    while (state_.exchange(2, std::memory_order_acquire) != 0)
        futex(state_, FUTEX_WAIT, 2);
}

void CriticalSection::enter()
{
    const uintptr_t me = self();
    if (tryLock(me))
        return;
    for (DWORD i = spinCount_.load(std::memory_order_relaxed); i > 0; --i)
    {
        cpuRelax();
        if (state_.load(std::memory_order_relaxed) == 0 && tryLock(me))
            return;
    }
    lockSlow();
    owner_.store(me, std::memory_order_relaxed);
    recursion_ = 1;
}

BOOL CriticalSection::tryEnter()
{
    const uintptr_t me = self();
    if (tryLock(me))
        return TRUE;
    for (DWORD i = spinCount_.load(std::memory_order_relaxed); i > 0; --i)
    {
        cpuRelax();
        if (state_.load(std::memory_order_relaxed) == 0 && tryLock(me))
            return TRUE;
    }
    return FALSE;
}

void CriticalSection::leave()
{
    if (owner_.load(std::memory_order_relaxed) != self() || recursion_ == 0)
        return;
    if (--recursion_ == 0)
    {
        owner_.store(0, std::memory_order_relaxed);
        if (state_.exchange(0, std::memory_order_release) == 2)
            futex(state_, FUTEX_WAKE, 1);
    }
}

DWORD CriticalSection::setSpinCount(DWORD spinCount)
{
    return spinCount_.exchange(spinCount, std::memory_order_relaxed);
}

} // namespace plat
