#include "vela/Thread.h"

#include "thread/WaitTime.h"
#include "vela/Exception.h"
#include "vela/ThreadLocalStorage.h"

#include "plat/kernel.h"
#include "plat/thread.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace Vela
{

namespace
{

// The platform slot that holds, on each thread started by a wrapper, that wrapper.
class CurrentThreadSlot
{
public:
    CurrentThreadSlot() : index(plat::tlsAlloc()) {}
    ~CurrentThreadSlot()
    {
        if (valid())
            plat::tlsFree(index);
    }

    bool valid() const { return index != plat::TLS_OUT_OF_INDEXES; }
    plat::DWORD get() const { return index; }

private:
    const plat::DWORD index;
};

CurrentThreadSlot& currentThreadSlot()
{
    static CurrentThreadSlot slot;
    return slot;
}

std::atomic<int> g_threadCounter{0};

} // namespace

ThreadImpl::~ThreadImpl()
{
    if (thread != nullptr)
        plat::closeHandle(thread);
}

void ThreadImpl::start(Runnable& target)
{
    if (isRunning())
        throw std::runtime_error("thread already running");
    runnable = &target;
    callback = nullptr;
    callbackData = nullptr;
    createThread();
}

void ThreadImpl::start(Callable function, void* data)
{
    if (isRunning())
        throw std::runtime_error("thread already running");
    runnable = nullptr;
    callback = function;
    callbackData = data;
    createThread();
}

void ThreadImpl::createThread()
{
    if (!currentThreadSlot().valid())
        throw std::runtime_error("cannot allocate thread context k");
    // A finished thread that was never joined still has its handle.
    if (thread != nullptr && plat::closeHandle(thread))
        thread = nullptr;
    thread = plat::createThread(stackSize, &ThreadImpl::entry, this, 0, &threadId);
    if (thread == nullptr)
        throw std::runtime_error("cannot create thread");
    if (priority != 0 && !plat::setThreadPriority(thread, priority))
        throw std::runtime_error("cannot set thread priority");
}

plat::DWORD ThreadImpl::entry(void* param)
{
    auto* self = static_cast<ThreadImpl*>(param);
    plat::tlsSetValue(currentThreadSlot().get(), self);
    if (self->runnable != nullptr)
        self->runnable->run();
    else
        self->callback(self->callbackData);
    return 0;
}

void ThreadImpl::join()
{
    if (thread == nullptr)
        return;
    if (plat::waitForSingleObject(thread, plat::INFINITE) != plat::WAIT_OBJECT_0)
        throw std::runtime_error("cannot join thread");
    if (plat::closeHandle(thread))
        thread = nullptr;
}

bool ThreadImpl::joinImpl(plat::DWORD milliseconds)
{
    if (thread == nullptr)
        return true;
    const plat::DWORD result = plat::waitForSingleObject(thread, waitTimePlusOne(milliseconds));
    if (result == plat::WAIT_OBJECT_0)
    {
        if (plat::closeHandle(thread))
            thread = nullptr;
        return true;
    }
    if (result == plat::WAIT_TIMEOUT)
        return false;
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("cannot join thread", "ThreadImpl::joinImpl",
                                                                  "Thread_WIN32", 206);
}

bool ThreadImpl::isRunning() const
{
    plat::DWORD exitCode = 0;
    return thread != nullptr && plat::getExitCodeThread(thread, &exitCode) && exitCode == plat::STILL_ACTIVE;
}

void ThreadImpl::setPriorityImpl(int value)
{
    if (value == priority)
        return;
    priority = value;
    if (thread != nullptr && !plat::setThreadPriority(thread, priority))
        throw std::runtime_error("ccannot set thread priorit");
}

ThreadImpl* ThreadImpl::current()
{
    CurrentThreadSlot& slot = currentThreadSlot();
    if (!slot.valid())
        return nullptr;
    // The platform read resets the last error; keep the caller's.
    const plat::DWORD lastError = plat::getLastError();
    auto* wrapper = static_cast<ThreadImpl*>(plat::tlsGetValue(slot.get()));
    plat::setLastError(lastError);
    return wrapper;
}

Thread::Thread() : threadNumber(uniqueId()), name("#" + std::to_string(threadNumber)) {}

Thread::Thread(const String& name) : threadNumber(uniqueId()), name(name) {}

Thread::~Thread()
{
    clearTLS();
}

String Thread::getName() const
{
    Mutex::ScopedLock lock(nameMutex);
    return name;
}

void Thread::setName(const String& value)
{
    Mutex::ScopedLock lock(nameMutex);
    name = value;
}

void Thread::join(plat::DWORD milliseconds)
{
    if (!joinImpl(milliseconds))
        throw std::runtime_error("time out");
}

ThreadLocalStorage& Thread::tls()
{
    if (storage == nullptr)
        storage = new ThreadLocalStorage;
    return *storage;
}

void Thread::clearTLS()
{
    // Detached first: a slot that reaches thread-local storage on its way out gets a fresh one.
    delete std::exchange(storage, nullptr);
}

Thread* Thread::current()
{
    return dynamic_cast<Thread*>(ThreadImpl::current());
}

int Thread::uniqueId()
{
    return g_threadCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace Vela
