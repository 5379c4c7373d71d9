// Engine threads over the platform's threads: a runnable or a plain function run on a thread of its own,
// with a name, a process-wide unique id and thread-local storage. Failures are std::runtime_error with a
// short fixed text, except the timed join's failed wait (InternalErrorException).
#pragma once

#include "vela/Mutex.h"
#include "vela/Runnable.h"
#include "vela/String.h"

#include "plat/types.h"

namespace Vela
{

class ThreadLocalStorage;

class ThreadImpl
{
public:
    using Callable = void (*)(void*);

    ThreadImpl() = default;
    // Closes the handle; the thread is neither stopped nor waited for.
    virtual ~ThreadImpl();
    ThreadImpl(const ThreadImpl&) = delete;
    ThreadImpl& operator=(const ThreadImpl&) = delete;

    // Throw "thread already running" while the previous thread runs; a finished one may be started again.
    void start(Runnable& target);
    void start(Callable callback, void* data);
    // Waits without limit and closes the handle; at once when no thread was started.
    void join();
    // Waits milliseconds + 1 ms: true when the thread has ended (the handle is then closed) or none was
    // started, false on time-out.
    bool joinImpl(plat::DWORD milliseconds);
    bool isRunning() const;

    int getPriority() const { return priority; }
    // Platform priority values, 0 normal; applied at once when a thread exists.
    void setPriority(int value) { setPriorityImpl(value); }
    void setPriorityImpl(int value);

    // The operating-system id of the last thread started.
    plat::DWORD getThreadId() const { return threadId; }

    // The wrapper the calling thread was started by, null on any other thread.
    static ThreadImpl* current();

private:
    static plat::DWORD entry(void* param);
    void createThread();

    Runnable* runnable = nullptr;
    Callable callback = nullptr;
    void* callbackData = nullptr;
    plat::HANDLE thread = nullptr;
    plat::DWORD threadId = 0;
    int priority = 0;
    plat::DWORD stackSize = 0; // 0 takes the system default
};

class Thread : public ThreadImpl
{
public:
    // Named "#" and the id.
    Thread();
    explicit Thread(const String& name);
    // Deletes the thread-local storage and closes the handle; does not wait for the thread.
    ~Thread() override;

    int id() const { return threadNumber; }
    String getName() const;
    void setName(const String& name);

    using ThreadImpl::join;
    // Throws std::runtime_error "time out" when the thread has not ended in time.
    void join(plat::DWORD milliseconds);
    // Polls: one wait of 1 ms.
    bool tryJoin() { return joinImpl(0); }

    // The storage of this thread's slots, made on first use; clearTLS deletes it.
    ThreadLocalStorage& tls();
    void clearTLS();

    // The Thread the calling thread runs, null on any other thread.
    static Thread* current();
    // The next process-wide id, from 1 up.
    static int uniqueId();

private:
    int threadNumber;
    String name;
    ThreadLocalStorage* storage = nullptr;
    mutable Mutex nameMutex;
};

} // namespace Vela
