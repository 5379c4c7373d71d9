// The one instance of an engine-wide manager: its constructor registers it, its destructor clears it, and
// the static accessors return it (getSingletonPtr gives null while none exists).
#pragma once

#include <atomic>

namespace Vela
{

template <class T>
class Singleton
{
public:
    // The base pointer is kept: the derived object is not built yet when this runs.
    Singleton() { instance().store(this, std::memory_order_release); }
    ~Singleton()
    {
        Singleton* self = this;
        instance().compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* getSingletonPtr() { return static_cast<T*>(instance().load(std::memory_order_acquire)); }
    static T& getSingleton() { return *getSingletonPtr(); }

private:
    static std::atomic<Singleton*>& instance()
    {
        static std::atomic<Singleton*> pointer{nullptr};
        return pointer;
    }
};

} // namespace Vela
