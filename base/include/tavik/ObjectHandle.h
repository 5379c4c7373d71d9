// Weak object handles and member bindings.
//
// An object that may be called back later derives from ObjectHandleBase<T>; holders keep an
// ObjectHandle<T> on the same control block instead of a plain pointer, so a callback to an object that
// has been destroyed is noticed and skipped. The owner's destructor clears the block's pointer; the block
// itself lives until the last holder lets it go.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

// Switches named sanitizer checks off for one function where they would report a false alarm.
#if defined(__clang__)
#define TAVIK_NO_SANITIZE(...) [[clang::no_sanitize(__VA_ARGS__)]]
#elif defined(__GNUC__)
#define TAVIK_NO_SANITIZE(...) [[gnu::no_sanitize(__VA_ARGS__)]]
#else
#define TAVIK_NO_SANITIZE(...)
#endif

namespace Tavik
{

template <class T>
class ObjectHandle;

namespace detail
{

// Shared by the owner and all its holders. The count changes atomically so handles may be copied and
// dropped on any thread; the object pointer is written only by the owner, on the main thread.
template <class T>
struct ObjectHandleBlock
{
    T* object = nullptr;
    std::atomic<int32_t> count{1};
};

template <class T>
inline void releaseBlock(ObjectHandleBlock<T>* block)
{
    if (block->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete block;
}

} // namespace detail

template <class T>
class ObjectHandle
{
public:
    // A handle of its own whose object is null.
    ObjectHandle() : block_(new detail::ObjectHandleBlock<T>) {}

    ObjectHandle(const ObjectHandle& other) : block_(other.block_)
    {
        block_->count.fetch_add(1, std::memory_order_relaxed);
    }

    ObjectHandle& operator=(const ObjectHandle& other)
    {
        if (block_ != other.block_)
        {
            other.block_->count.fetch_add(1, std::memory_order_relaxed);
            detail::releaseBlock(block_);
            block_ = other.block_;
        }
        return *this;
    }

    ~ObjectHandle() { detail::releaseBlock(block_); }

    // True while the owner lives.
    bool isValid() const { return block_->object != nullptr; }
    // The owner, or null once it is gone.
    T* get() const { return block_->object; }

private:
    template <class>
    friend class ObjectHandleBase;

    // Takes one more reference on an existing block.
    explicit ObjectHandle(detail::ObjectHandleBlock<T>* block) : block_(block)
    {
        block_->count.fetch_add(1, std::memory_order_relaxed);
    }

    detail::ObjectHandleBlock<T>* block_;
};

// The owner's side: T derives from ObjectHandleBase<T>. The block's pointer is set before the body of T's
// constructor runs and cleared after the body of T's destructor, so bindings made in either still work.
template <class T>
class ObjectHandleBase
{
public:
    ObjectHandle<T> getHandle() const { return ObjectHandle<T>(block_); }

protected:
    // T is not built yet here, so its dynamic type cannot be checked; the conversion is only the fixed
    // offset of this base inside T.
    TAVIK_NO_SANITIZE("vptr") ObjectHandleBase() : block_(new detail::ObjectHandleBlock<T>)
    {
        block_->object = static_cast<T*>(this);
    }

    // A copy is a new object with a block of its own; assignment keeps each object's block.
    ObjectHandleBase(const ObjectHandleBase&) : ObjectHandleBase() {}
    ObjectHandleBase& operator=(const ObjectHandleBase&) { return *this; }

    ~ObjectHandleBase()
    {
        block_->object = nullptr;
        detail::releaseBlock(block_);
    }

private:
    detail::ObjectHandleBlock<T>* block_;
};

// Identifies one subscription: the member function (both words of a member-function pointer) and the
// target object as read through the binding's handle, null when the target is gone.
struct DelegateKey
{
    std::uintptr_t function = 0;
    std::uintptr_t adjust = 0;
    const void* object = nullptr;

    template <class F>
    static DelegateKey make(F memberFunction, const void* object)
    {
        static_assert(sizeof(F) <= 2 * sizeof(std::uintptr_t), "unexpected member-function pointer size");
        std::uintptr_t words[2] = {0, 0};
        std::memcpy(words, &memberFunction, sizeof(F));
        return DelegateKey{words[0], words[1], object};
    }

    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
};

struct DelegateKeyHash
{
    std::size_t operator()(const DelegateKey& key) const noexcept
    {
        std::size_t h = std::hash<std::uintptr_t>()(key.function);
        h ^= std::hash<std::uintptr_t>()(key.adjust) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= std::hash<const void*>()(key.object) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

template <class T, class Signature>
class MemberBinding;

// A member function of T and a counted handle on the target. Without a function or a target the binding
// is unbound: its target reads as null from the start.
template <class T, class R, class... Args>
class MemberBinding<T, R(Args...)>
{
public:
    using Function = R (T::*)(Args...);

    MemberBinding(Function function, T* target)
        : function_(function),
          handle_(function && target ? static_cast<ObjectHandleBase<T>*>(target)->getHandle() : ObjectHandle<T>())
    {
    }

    // The live target, or null when unbound or when the target has been destroyed.
    T* target() const { return handle_.get(); }
    Function function() const { return function_; }
    DelegateKey key() const { return DelegateKey::make(function_, handle_.get()); }

    // Calls the member function on the live target; false (and nothing called) when there is none.
    // GCC's sanitizer checks the adjusted `this` of a member-pointer call as if it were a T, which is wrong
    // when the function belongs to a base at an offset inside T; those reports are spurious.
    TAVIK_NO_SANITIZE("alignment", "vptr") bool call(R& result, Args... args) const
    {
        T* object = handle_.get();
        if (!object)
            return false;
        result = (object->*function_)(std::forward<Args>(args)...);
        return true;
    }

private:
    Function function_;
    ObjectHandle<T> handle_;
};

} // namespace Tavik
