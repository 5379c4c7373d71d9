// The base of the base library's lazily created process-wide objects: T derives from CSingleton<T, 1>, its one
// instance is made with new on the first getInstance and, with AutoRelease 1, deleted when the program exits.
#pragma once

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace Tavik
{

template <class T, int AutoRelease = 1>
class CSingleton
{
public:
    // Creation is serialised, so two threads asking first both get the same object.
    static T* getInstance()
    {
        T* instance = instance_.load(std::memory_order_acquire);
        if (instance != nullptr)
            return instance;
        std::lock_guard<std::mutex> guard(creating_);
        instance = instance_.load(std::memory_order_relaxed);
        if (instance == nullptr)
        {
            instance = new T();
            instance_.store(instance, std::memory_order_release);
            if constexpr (AutoRelease == 1)
                std::atexit(&destroyInstance);
        }
        return instance;
    }

protected:
    CSingleton() = default;
    virtual ~CSingleton() = default;
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

private:
    static void destroyInstance() { delete instance_.exchange(nullptr, std::memory_order_acq_rel); }

    static inline std::atomic<T*> instance_{nullptr};
    static inline std::mutex creating_;
};

} // namespace Tavik
