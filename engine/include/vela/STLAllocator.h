// The allocator of the engine's standard containers and strings.
#pragma once

#include "vela/AllocatedObject.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace Vela
{

// Tag: ALLOC_TYPE_STL for containers, ALLOC_TYPE_STRING for Vela::String, ALLOC_TYPE_WSTRING for wide strings.
template <class T, class AllocPolicy = CategorisedAllocPolicy<MEMCATEGORY_GENERAL>, uint32_t Tag = ALLOC_TYPE_STL>
class STLAllocator
{
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;

    template <class U>
    struct rebind
    {
        using other = STLAllocator<U, AllocPolicy, Tag>;
    };

    STLAllocator() noexcept = default;
    template <class U>
    STLAllocator(const STLAllocator<U, AllocPolicy, Tag>&) noexcept
    {
    }

    T* allocate(size_type n)
    {
        if (n > max_size())
            throw std::bad_array_new_length();
        void* p = AllocPolicy::allocateBytes(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_type) noexcept { AllocPolicy::deallocateBytes(p); }
    size_type max_size() const noexcept { return AllocPolicy::getMaxAllocationSize() / sizeof(T); }

    template <class U>
    bool operator==(const STLAllocator<U, AllocPolicy, Tag>&) const noexcept
    {
        return true;
    }
};

} // namespace Vela
