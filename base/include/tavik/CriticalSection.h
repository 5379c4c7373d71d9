// The lock and its scoped guard used by the network code.
#pragma once

#include "plat/sync.h"

namespace Tavik
{

// Recursive, so a thread that holds it may call back into code that takes it again.
class CCriticalSection
{
public:
    // Constant-initialised: a lock at namespace scope is ready before any static constructor runs.
    constexpr CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void lock() { section_.enter(); }
    void unlock() { section_.leave(); }

private:
    plat::CriticalSection section_;
};

class CGuard
{
public:
    explicit CGuard(CCriticalSection& section) : section_(section) { section_.lock(); }
    ~CGuard() { section_.unlock(); }
    CGuard(const CGuard&) = delete;
    CGuard& operator=(const CGuard&) = delete;

private:
    CCriticalSection& section_;
};

} // namespace Tavik
