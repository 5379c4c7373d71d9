// Per-thread values keyed by the address of their owner. Every thread has storage of its own: an engine
// thread's belongs to its Thread object, any other thread's (the main thread's too) lives until that thread
// ends.
#pragma once

#include <map>

namespace Vela
{

class TLSAbstractSlot
{
public:
    TLSAbstractSlot() = default;
    virtual ~TLSAbstractSlot() = default;
    TLSAbstractSlot(const TLSAbstractSlot&) = delete;
    TLSAbstractSlot& operator=(const TLSAbstractSlot&) = delete;
};

class ThreadLocalStorage
{
public:
    ThreadLocalStorage() = default;
    // Deletes every slot.
    ~ThreadLocalStorage();
    ThreadLocalStorage(const ThreadLocalStorage&) = delete;
    ThreadLocalStorage& operator=(const ThreadLocalStorage&) = delete;

    // The slot pointer of key; a new key is entered with a null slot.
    TLSAbstractSlot*& get(const void* key);
    // Deletes the key's slot and erases the key.
    void remove(const void* key);

    // The calling thread's storage, made on first use.
    static ThreadLocalStorage& current();
    // Deletes the calling thread's storage with every slot in it.
    static void clear();

private:
    std::map<const void*, TLSAbstractSlot*> slots;
};

// The calling thread's storage (the name is kept from when threads the engine did not start shared one).
ThreadLocalStorage& getThreadLocalOrGlobal();

template <class T>
class TLSSlot : public TLSAbstractSlot
{
public:
    TLSSlot() : value() {}

    // The calling thread's value for key, default-made on first use.
    static T& get(const void* key)
    {
        TLSAbstractSlot*& slot = getThreadLocalOrGlobal().get(key);
        if (slot == nullptr)
            slot = new TLSSlot<T>;
        return static_cast<TLSSlot<T>*>(slot)->value;
    }

    // Destroys the calling thread's value for key, if any.
    static void remove(const void* key) { getThreadLocalOrGlobal().remove(key); }

    T value;
};

} // namespace Vela
