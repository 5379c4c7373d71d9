// A shared handle: the object and a use count on the engine allocator. The last release deletes the object.
// The count is a plain integer: a handle and its copies belong to one thread.
#pragma once

#include "vela/FMalloc.h"

#include <cstdint>
#include <new>
#include <utility>

namespace Weft
{

template <class T>
class RefCounted
{
public:
    RefCounted() = default;
    // Takes ownership; the count starts at 1 (no count for null).
    explicit RefCounted(T* object) : d_object(object)
    {
        if (object)
        {
            void* p = Vela::getMalloc()->malloc(sizeof(int32_t));
            if (!p)
            {
                delete object;
                throw std::bad_alloc();
            }
            d_count = new (p) int32_t(1);
        }
    }
    RefCounted(const RefCounted& other) : d_object(other.d_object), d_count(other.d_object ? other.d_count : nullptr)
    {
        if (d_count)
            ++*d_count;
    }
    RefCounted(RefCounted&& other) noexcept
        : d_object(std::exchange(other.d_object, nullptr)), d_count(std::exchange(other.d_count, nullptr))
    {
    }
    ~RefCounted()
    {
        if (d_object)
            release();
    }
    RefCounted& operator=(const RefCounted& other)
    {
        if (d_object == other.d_object)
            return *this;
        if (d_object)
            release();
        d_object = other.d_object;
        d_count = other.d_object ? other.d_count : nullptr;
        if (d_count)
            ++*d_count;
        return *this;
    }
    RefCounted& operator=(RefCounted&& other) noexcept
    {
        if (this != &other)
        {
            if (d_object)
                release();
            d_object = std::exchange(other.d_object, nullptr);
            d_count = std::exchange(other.d_count, nullptr);
        }
        return *this;
    }

    T* get() const { return d_object; }
    T* operator->() const { return d_object; }
    T& operator*() const { return *d_object; }
    bool isValid() const { return d_object != nullptr; }
    bool operator==(const RefCounted& other) const { return d_object == other.d_object; }
    int32_t getCount() const { return d_count ? *d_count : 0; }

    // Drops this handle's share; the last share deletes the object and the count.
    void release()
    {
        if (d_count && --*d_count == 0)
        {
            T* object = std::exchange(d_object, nullptr);
            int32_t* count = std::exchange(d_count, nullptr);
            delete object;
            Vela::getMalloc()->free(count);
            return;
        }
        d_object = nullptr;
        d_count = nullptr;
    }

private:
    T* d_object = nullptr;
    int32_t* d_count = nullptr;
};

} // namespace Weft
