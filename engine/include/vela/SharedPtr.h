// The engine's counted reference: a use count of its own on the engine allocator and the object. The last
// release deletes the object through its virtual destructor, so objects handed to it must come from new.
#pragma once

#include "vela/FMalloc.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

namespace Vela
{

template <class T>
class SharedPtr
{
public:
    SharedPtr() noexcept = default;
    SharedPtr(std::nullptr_t) noexcept {}
    // Takes ownership; the object is deleted at once when no count can be allocated.
    explicit SharedPtr(T* object) { bind(object); }
    SharedPtr(const SharedPtr& other) noexcept : useCount(other.useCount), pointer(other.pointer) { addRef(); }
    SharedPtr(SharedPtr&& other) noexcept
        : useCount(std::exchange(other.useCount, nullptr)), pointer(std::exchange(other.pointer, nullptr))
    {
    }
    template <class U>
    SharedPtr(const SharedPtr<U>& other) noexcept : useCount(other.useCount), pointer(other.pointer)
    {
        addRef();
    }
    ~SharedPtr() { release(); }

    SharedPtr& operator=(const SharedPtr& other) noexcept
    {
        SharedPtr(other).swap(*this);
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept
    {
        SharedPtr(std::move(other)).swap(*this);
        return *this;
    }
    template <class U>
    SharedPtr& operator=(const SharedPtr<U>& other) noexcept
    {
        SharedPtr(other).swap(*this);
        return *this;
    }

    // Binding the object already held does nothing.
    void bind(T* object)
    {
        if (object == pointer)
            return;
        release();
        if (!object)
            return;
        void* mem = getMalloc()->malloc(sizeof(std::atomic<int32_t>));
        if (!mem)
        {
            delete object;
            throw std::bad_alloc();
        }
        useCount = new (mem) std::atomic<int32_t>(1);
        pointer = object;
    }

    void release() noexcept
    {
        std::atomic<int32_t>* count = std::exchange(useCount, nullptr);
        T* object = std::exchange(pointer, nullptr);
        if (count && count->fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            delete object;
            count->~atomic();
            getMalloc()->free(count);
        }
    }
    void setNull() noexcept { release(); }

    void swap(SharedPtr& other) noexcept
    {
        std::swap(useCount, other.useCount);
        std::swap(pointer, other.pointer);
    }

    T* get() const noexcept { return pointer; }
    T* getPointer() const noexcept { return pointer; }
    T& operator*() const noexcept { return *pointer; }
    T* operator->() const noexcept { return pointer; }
    bool isNull() const noexcept { return pointer == nullptr; }
    explicit operator bool() const noexcept { return pointer != nullptr; }
    int32_t getUseCount() const noexcept { return useCount ? useCount->load(std::memory_order_relaxed) : 0; }

    template <class U>
    bool operator==(const SharedPtr<U>& other) const noexcept
    {
        return pointer == other.get();
    }
    bool operator==(std::nullptr_t) const noexcept { return pointer == nullptr; }

private:
    template <class U>
    friend class SharedPtr;
    template <class A, class B>
    friend SharedPtr<A> staticPointerCast(const SharedPtr<B>& other) noexcept;

    // Another reference to an object already counted.
    SharedPtr(std::atomic<int32_t>* count, T* object) noexcept : useCount(count), pointer(object) { addRef(); }

    void addRef() noexcept
    {
        if (useCount)
            useCount->fetch_add(1, std::memory_order_relaxed);
    }

    std::atomic<int32_t>* useCount = nullptr;
    T* pointer = nullptr;
};

// The same object and count seen as a derived class; the caller knows the object's class.
template <class A, class B>
SharedPtr<A> staticPointerCast(const SharedPtr<B>& other) noexcept
{
    return SharedPtr<A>(other.useCount, static_cast<A*>(other.pointer));
}

} // namespace Vela
