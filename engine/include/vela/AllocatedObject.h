// Memory categories: operator new and delete of engine and GUI classes through the global allocator.
#pragma once

#include "vela/FMalloc.h"

#include <cstddef>
#include <new>

namespace Vela
{

// A category only labels a class; every category draws from the same global allocator.
enum MemoryCategory
{
    MEMCATEGORY_GENERAL = 0,
    MEMCATEGORY_GEOMETRY = 1,
    MEMCATEGORY_SCENE_CONTROL = 3, // octrees, quadtrees, their queries and debug renderables
    MEMCATEGORY_SCENE_OBJECTS = 4,
    MEMCATEGORY_RESOURCE = 5,
    MEMCATEGORY_GUI = 9,
};

template <int Category>
class CategorisedAllocPolicy
{
public:
    static void* allocateBytes(std::size_t count) { return getMalloc()->malloc(count); }
    static void deallocateBytes(void* ptr) { getMalloc()->free(ptr); }
    static constexpr std::size_t getMaxAllocationSize() { return 0xFFFFFFFF; }
};

template <class AllocPolicy>
class AllocatedObject
{
public:
    static void* operator new(std::size_t size) { return allocate(size); }
    static void* operator new[](std::size_t size) { return allocate(size); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* ptr) noexcept { AllocPolicy::deallocateBytes(ptr); }
    static void operator delete(void* ptr, std::size_t) noexcept { AllocPolicy::deallocateBytes(ptr); }
    static void operator delete[](void* ptr) noexcept { AllocPolicy::deallocateBytes(ptr); }
    static void operator delete[](void* ptr, std::size_t) noexcept { AllocPolicy::deallocateBytes(ptr); }
    static void operator delete(void*, void*) noexcept {}

private:
    // A throwing operator new must never hand back null.
    static void* allocate(std::size_t size)
    {
        void* p = AllocPolicy::allocateBytes(size);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
};

} // namespace Vela
