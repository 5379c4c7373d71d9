#include "plat/sync.h"

namespace plat
{

namespace
{

// The second header word: a sequence bumped by every change in the high half, the depth in the low half.
constexpr uint64_t kSequenceOne = uint64_t{1} << 32;

inline uint64_t nextWord(uint64_t word, int64_t depthDelta)
{
    const uint64_t sequence = (word & ~uint64_t{0xFFFFFFFF}) + kSequenceOne;
    const uint32_t depth = static_cast<uint32_t>(static_cast<int64_t>(word & 0xFFFFFFFF) + depthDelta);
    return sequence | depth;
}

// Replaces {first, word} with {newFirst, newWord} when the header still holds the expected pair.
inline bool compareExchange(SLIST_HEADER* head, SLIST_ENTRY* first, uint64_t word, SLIST_ENTRY* newFirst,
                            uint64_t newWord)
{
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer cannot see through the instruction below: the builtin tells it what synchronises.
    using Pair = unsigned __int128;
    Pair expected = Pair(reinterpret_cast<uintptr_t>(first)) | Pair(word) << 64;
    const Pair desired = Pair(reinterpret_cast<uintptr_t>(newFirst)) | Pair(newWord) << 64;
    return __atomic_compare_exchange_n(reinterpret_cast<Pair*>(head), &expected, desired, false, __ATOMIC_ACQ_REL,
                                       __ATOMIC_ACQUIRE);
#elif defined(__x86_64__)
    bool ok;
    __asm__ __volatile__("lock cmpxchg16b %1"
                         : "=@ccz"(ok), "+m"(*head), "+a"(first), "+d"(word)
                         : "b"(newFirst), "c"(newWord)
                         : "memory");
    return ok;
#else
    using Pair = unsigned __int128;
    const Pair expected = Pair(reinterpret_cast<uintptr_t>(first)) | Pair(word) << 64;
    const Pair desired = Pair(reinterpret_cast<uintptr_t>(newFirst)) | Pair(newWord) << 64;
    return __sync_bool_compare_and_swap(reinterpret_cast<Pair*>(head), expected, desired);
#endif
}

// The two words are read one by one; a torn pair only makes the following exchange fail.
inline void load(SLIST_HEADER* head, SLIST_ENTRY*& first, uint64_t& word)
{
    word = __atomic_load_n(&head->sequenceDepth, __ATOMIC_ACQUIRE);
    first = __atomic_load_n(&head->first, __ATOMIC_ACQUIRE);
}

} // namespace

static_assert(sizeof(SLIST_HEADER) == 16 && alignof(SLIST_HEADER) == 16);

void initializeSListHead(SLIST_HEADER* head)
{
    __atomic_store_n(&head->first, nullptr, __ATOMIC_RELAXED);
    __atomic_store_n(&head->sequenceDepth, 0, __ATOMIC_RELEASE);
}

SLIST_ENTRY* interlockedPushEntrySList(SLIST_HEADER* head, SLIST_ENTRY* entry)
{
    SLIST_ENTRY* first;
    uint64_t word;
    for (;;)
    {
        load(head, first, word);
        // A racing pop may still read this field of an entry it saw earlier, hence the atomic store.
        __atomic_store_n(&entry->Next, first, __ATOMIC_RELAXED);
        if (compareExchange(head, first, word, entry, nextWord(word, +1)))
            return first;
    }
}

SLIST_ENTRY* interlockedPopEntrySList(SLIST_HEADER* head)
{
    SLIST_ENTRY* first;
    uint64_t word;
    for (;;)
    {
        load(head, first, word);
        if (first == nullptr)
            return nullptr;
        SLIST_ENTRY* next = __atomic_load_n(&first->Next, __ATOMIC_RELAXED);
        if (compareExchange(head, first, word, next, nextWord(word, -1)))
            return first;
    }
}

SLIST_ENTRY* interlockedFlushSList(SLIST_HEADER* head)
{
    SLIST_ENTRY* first;
    uint64_t word;
    for (;;)
    {
        load(head, first, word);
        if (first == nullptr)
            return nullptr;
        if (compareExchange(head, first, word, nullptr, (word & ~uint64_t{0xFFFFFFFF}) + kSequenceOne))
            return first;
    }
}

USHORT queryDepthSList(SLIST_HEADER* head)
{
    return static_cast<USHORT>(__atomic_load_n(&head->sequenceDepth, __ATOMIC_ACQUIRE) & 0xFFFF);
}

} // namespace plat
