// The engine's mutex: a recursive critical section with a timed try-lock.
#pragma once

#include "plat/sync.h"
#include "plat/types.h"

#include <mutex>

namespace Vela
{

class MutexImpl
{
public:
    MutexImpl() : section(4000) {}
    MutexImpl(const MutexImpl&) = delete;
    MutexImpl& operator=(const MutexImpl&) = delete;

    void lockImpl() { section.enter(); }
    bool tryLockImpl() { return section.tryEnter() != plat::FALSE; }
    // Tries at once, then again every 5 ms until milliseconds have passed; a zero time still tries once.
    bool tryLockImpl(plat::DWORD milliseconds);
    void unlockImpl() { section.leave(); }

private:
    plat::CriticalSection section;
};

class Mutex : public MutexImpl
{
public:
    using ScopedLock = std::lock_guard<Mutex>;

    void lock() { lockImpl(); }
    bool tryLock() { return tryLockImpl(); }
    bool tryLock(plat::DWORD milliseconds) { return tryLockImpl(milliseconds); }
    void unlock() { unlockImpl(); }
};

} // namespace Vela
