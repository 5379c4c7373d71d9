// Tracked allocation: long-lived objects are made with poolNew<T> from a pool, behind a header that records
// the literal type name, the allocation site's source file and line and the object count, and every
// allocation and release is counted by the tracker (getMemStat) per site. poolDelete<T> checks the header and
// the pool before it releases anything: a block it does not trust stays allocated and uncounted.
//
//     Foo* foo = Tavik::poolNew<Foo>(Tavik::getMemPool(), "Foo", __FILE__, __LINE__);
//     Tavik::poolDelete<Foo>(foo, Tavik::getMemPool());
//
// Game objects come from getMemPool() (one thread at a time), the base library's own from getBaseMemPool().
#pragma once

#include "tavik/GlobalData.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace Tavik
{

// In front of the objects; 32 bytes, so the objects keep the pool's 16-byte alignment.
struct alignas(16) TrackHeader
{
    const char* typeName; // static text, never copied: the tracker keys by its address
    const char* file;     // static text
    int32_t line;
    int32_t count; // number of objects in the block
};
static_assert(sizeof(TrackHeader) == 32);

// Where static texts can lie: above the first 64 KiB, inside the user half of the address space.
inline constexpr uint64_t s_nUserPtrBegin = 0x10000;
inline constexpr uint64_t s_nUserPtrEnd = sizeof(void*) == 8 ? 0x00007FFFFFFFFFFFull : 0xFFFFFFFFull;

inline bool isUserPointer(const void* p)
{
    const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return v >= s_nUserPtrBegin && v <= s_nUserPtrEnd;
}

// count objects of T from pool (count 0 or an exhausted pool gives null); the tracker counts
// count * sizeof(T) + sizeof(TrackHeader) bytes for (typeName, file, line). With construct, each object is
// value-initialised; a T without a default constructor is left for the caller to construct in place.
// The header always keeps the count; keepCount only marks the array form.
template <class T, class Pool>
T* poolNew(Pool* pool, const char* typeName, const char* file, int line, int count = 1, bool keepCount = false,
           bool construct = true)
{
    static_assert(alignof(T) <= alignof(TrackHeader), "the pools align to 16 bytes");
    (void)keepCount;
    if (pool == nullptr || count <= 0 || static_cast<size_t>(count) > (SIZE_MAX - sizeof(TrackHeader)) / sizeof(T))
        return nullptr;
    const size_t size = static_cast<size_t>(count) * sizeof(T) + sizeof(TrackHeader);
    void* block = pool->alloc(size);
    if (block == nullptr)
        return nullptr;
    auto* head = new (block) TrackHeader{typeName, file, line, count};
    getMemStat()->onAlloc(size, typeName, file, line);
    T* objects = reinterpret_cast<T*>(head + 1);
    if constexpr (std::is_default_constructible_v<T>)
    {
        if (construct)
        {
            for (int i = 0; i < count; ++i)
                new (objects + i) T();
        }
    }
    return objects;
}

// Releases what poolNew<T> returned from the same pool: reports the release, runs the destructors (with
// destroy) in order and gives the block back. Null does nothing. A block of another pool, a header whose
// count, texts or line are not plausible, or a block whose size does not match count objects of T is left
// alone: nothing is destroyed, reported or released.
template <class T, class Pool>
void poolDelete(T* object, Pool* pool, bool keepCount = false, bool destroy = true)
{
    (void)keepCount;
    if (object == nullptr || pool == nullptr)
        return;
    void* block = reinterpret_cast<char*>(object) - sizeof(TrackHeader);
    if (!pool->owns(block))
        return;
    const auto* head = static_cast<const TrackHeader*>(block);
    if (head->count < 1)
    {
        detail::assertionFailed("0 && nDataCount >= 1", __FILE__, __LINE__);
        return;
    }
    if (!isUserPointer(head->typeName))
    {
        detail::assertionFailed(
            "0 && long long( pDataType ) >= s_nUserPtrBegin && long long( pDataType ) <= s_nUserPtrEnd", __FILE__,
            __LINE__);
        return;
    }
    if (!isUserPointer(head->file))
    {
        detail::assertionFailed(
            "0 && long long( pFileName ) >= s_nUserPtrBegin && long long( pFileName ) <= s_nUserPtrEnd", __FILE__,
            __LINE__);
        return;
    }
    if (head->line < 0)
    {
        detail::assertionFailed("0 && nFileLine >= 0", __FILE__, __LINE__);
        return;
    }
    const auto count = static_cast<size_t>(head->count);
    if (count > (SIZE_MAX - sizeof(TrackHeader)) / sizeof(T) ||
        entryHead(block)->nSize != count * sizeof(T) + sizeof(TrackHeader))
    {
        detail::assertionFailed("0 && nDataSize == nDataCount * sizeof( T ) + sizeof( TrackHeader )", __FILE__,
                                __LINE__);
        return;
    }
    getMemStat()->onFree(count * sizeof(T) + sizeof(TrackHeader), head->typeName, head->file, head->line);
    if (destroy)
    {
        for (size_t i = 0; i < count; ++i)
            object[i].~T();
    }
    pool->free(block);
}

} // namespace Tavik
