#include "vela/FMallocVirtualAlloc.h"

#include "memory/PageAllocator.h"

#include <cstdint>
#include <cstring>

namespace Vela
{

namespace
{

std::size_t& storedSize(void* ptr)
{
    return *reinterpret_cast<std::size_t*>(static_cast<char*>(ptr) - FMallocVirtualAlloc::HeaderSize);
}

} // namespace

void* FMallocVirtualAlloc::malloc(std::size_t size)
{
    if (size > SIZE_MAX - HeaderSize)
        return nullptr;
    void* base = reservePages(size + HeaderSize, 0);
    if (!base)
        return nullptr;
    char* ptr = static_cast<char*>(base) + HeaderSize;
    storedSize(ptr) = size;
    return ptr;
}

void* FMallocVirtualAlloc::realloc(void* ptr, std::size_t size)
{
    if (!ptr)
        return malloc(size);
    const std::size_t old = storedSize(ptr);
    if (old >= size)
        return ptr;
    void* moved = malloc(size);
    // When the system refuses, the old block stays as it was.
    if (!moved)
        return nullptr;
    std::memcpy(moved, ptr, old);
    free(ptr);
    return moved;
}

void FMallocVirtualAlloc::free(void* ptr)
{
    if (!ptr)
        return;
    releasePages(static_cast<char*>(ptr) - HeaderSize, storedSize(ptr) + HeaderSize);
}

} // namespace Vela
