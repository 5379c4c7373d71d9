#include "vela/ThreadLocalStorage.h"

#include "vela/Thread.h"

#include <memory>

namespace Vela
{

namespace
{

// The storage of a thread that no Thread object runs, destroyed when that thread ends.
thread_local std::unique_ptr<ThreadLocalStorage> t_storage;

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
    if (!t_storage)
        t_storage = std::make_unique<ThreadLocalStorage>();
    return *t_storage;
}

void ThreadLocalStorage::clear()
{
    if (Thread* thread = Thread::current())
        thread->clearTLS();
    else
        t_storage.reset();
}

ThreadLocalStorage& getThreadLocalOrGlobal()
{
    return ThreadLocalStorage::current();
}

} // namespace Vela
