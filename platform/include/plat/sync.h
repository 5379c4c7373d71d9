// User-mode locks: a recursive critical section and an interlocked singly linked list.
#pragma once

#include "plat/types.h"

#include <atomic>

namespace plat
{

// Recursive lock in the manner of a Win32 CRITICAL_SECTION. enter() spins up to the spin count before it
// blocks; tryEnter() gives up after the same number of attempts (one attempt with a spin count of 0).
class CriticalSection
{
public:
    // Constant-initialised, so sections at namespace scope are ready before any other static constructor runs.
    constexpr explicit CriticalSection(DWORD spinCount = 0) : spinCount_(spinCount) {}
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter();
    BOOL tryEnter();
    // Leaving a section the calling thread does not own is ignored.
    void leave();
    // Answers the previous spin count.
    DWORD setSpinCount(DWORD spinCount);

private:
    bool tryLock(uintptr_t self);
    void lockSlow();

    std::atomic<uint32_t> state_{0};  // 0 free, 1 held, 2 held with sleepers
    std::atomic<uintptr_t> owner_{0}; // identity of the owning thread, 0 when free
    uint32_t recursion_ = 0;
    std::atomic<DWORD> spinCount_;
};

class CriticalSectionGuard
{
public:
    explicit CriticalSectionGuard(CriticalSection& section) : section_(section) { section_.enter(); }
    ~CriticalSectionGuard() { section_.leave(); }
    CriticalSectionGuard(const CriticalSectionGuard&) = delete;
    CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

private:
    CriticalSection& section_;
};

// Interlocked singly linked list (LIFO). The header is changed with one 16-byte compare-exchange of the first
// entry and a sequence/depth word, so a pop that raced with a pop and re-push of the same entry fails its
// exchange instead of corrupting the list. As on Windows, an entry's memory must stay readable while the
// list lives (a racing pop may read the Next field of an entry another thread has just taken).
struct SLIST_ENTRY
{
    SLIST_ENTRY* Next;
};

struct alignas(16) SLIST_HEADER
{
    SLIST_ENTRY* first;
    uint64_t sequenceDepth; // change sequence in the high 32 bits, depth in the low 32 bits
};

void initializeSListHead(SLIST_HEADER* head);
// Both answer the previous first entry (null when the list was empty).
SLIST_ENTRY* interlockedPushEntrySList(SLIST_HEADER* head, SLIST_ENTRY* entry);
SLIST_ENTRY* interlockedPopEntrySList(SLIST_HEADER* head);
// Takes the whole list at once and answers its first entry.
SLIST_ENTRY* interlockedFlushSList(SLIST_HEADER* head);
// The depth modulo 65536, as the Win32 call answers it.
USHORT queryDepthSList(SLIST_HEADER* head);

} // namespace plat
