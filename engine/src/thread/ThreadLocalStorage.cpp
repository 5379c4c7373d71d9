#include "vela/ThreadLocalStorage.h"

#include "vela/Thread.h"

#include <memory>

namespace Vela
{

namespace
{

// The storage of a thread that no Thread object runs, destroyed when that thread ends. The pointer and the flag
// are plain values that outlive the holder, so a caller that comes after it (a static destroyed at process
// exit, after the main thread's thread-locals) finds an empty storage instead of a freed one.
thread_local ThreadLocalStorage* t_storage = nullptr;
thread_local bool t_storageGone = false;

struct StorageHolder
{
    ~StorageHolder()
    {
        delete t_storage;
        t_storage = nullptr;
        t_storageGone = true;
    }
};
thread_local StorageHolder t_holder;

// What a thread gets once its own storage is gone (only callers during its exit get here).
ThreadLocalStorage& afterThreadEnd()
{
    static ThreadLocalStorage late;
    return late;
}

} // namespace

ThreadLocalStorage::~ThreadLocalStorage()
{
    // Taken out first, so a slot whose value reaches thread-local storage on its way out finds a sound map.
    std::map<const void*, TLSAbstractSlot*> doomed;
    doomed.swap(slots);
    for (auto& entry : doomed)
        delete entry.second;
}

TLSAbstractSlot*& ThreadLocalStorage::get(const void* key)
{
    return slots[key];
}

void ThreadLocalStorage::remove(const void* key)
{
    const auto it = slots.find(key);
    if (it == slots.end())
        return;
    TLSAbstractSlot* slot = it->second;
    slots.erase(it);
    delete slot;
}

ThreadLocalStorage& ThreadLocalStorage::current()
{
    if (Thread* thread = Thread::current())
        return thread->tls();
    if (t_storageGone)
        return afterThreadEnd();
    if (!t_storage)
    {
        (void)&t_holder; // constructs the holder, which deletes the storage when the thread ends
        t_storage = new ThreadLocalStorage;
    }
    return *t_storage;
}

void ThreadLocalStorage::clear()
{
    if (Thread* thread = Thread::current())
        thread->clearTLS();
    else
    {
        delete t_storage;
        t_storage = nullptr;
    }
}

ThreadLocalStorage& getThreadLocalOrGlobal()
{
    return ThreadLocalStorage::current();
}

} // namespace Vela
