#include "plat/thread.h"
#include "plat/crash.h"
#include "plat/kernel.h"

#include "KernelObject.h"

#include <atomic>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace plat
{

using detail::SteadyTime;

namespace
{

thread_local DWORD t_threadId = 0;

// A forked child's thread has a new kernel id; forget the parent's.
[[maybe_unused]] const int g_atFork = ::pthread_atfork(nullptr, nullptr, [] { t_threadId = 0; });

class ThreadObject final : public detail::KernelObject
{
public:
    ThreadObject(LPTHREAD_START_ROUTINE start, void* param) : start_(start), param_(param) {}

    bool ready(uint32_t, SteadyTime) override { return exited_; }

    const LPTHREAD_START_ROUTINE start_;
    void* const param_;
    std::atomic<DWORD> id_{0};
    // Under lock_.
    bool exited_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
    int priority_ = THREAD_PRIORITY_NORMAL;
};

void* threadMain(void* arg)
{
    // The creator's reference, handed over.
    std::shared_ptr<ThreadObject> self(std::move(*static_cast<std::shared_ptr<ThreadObject>*>(arg)));
    delete static_cast<std::shared_ptr<ThreadObject>*>(arg);
    self->id_.store(getCurrentThreadId());
    self->id_.notify_all();

    detail::attachCrashStack();
    const DWORD code = self->start_(self->param_);

    // Mutexes still owned are abandoned before anyone sees the thread end.
    detail::abandonOwnedMutexes();
    std::lock_guard lock(self->lock_);
    self->exitCode_ = code;
    self->exited_ = true;
    self->wakeWaiters();
    return nullptr;
}

bool validPriority(int priority)
{
    return priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL ||
           (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
}

} // namespace

HANDLE createThread(size_t stackSize, LPTHREAD_START_ROUTINE start, void* param, DWORD flags, DWORD* threadId)
{
    if (start == nullptr)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (flags & CREATE_SUSPENDED)
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>(start, param);
    HANDLE handle = detail::addKernelObject(object);
    if (handle == nullptr)
        return nullptr;

    pthread_attr_t attr;
    ::pthread_attr_init(&attr);
    ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    size_t defaultSize = 0;
    ::pthread_attr_getstacksize(&attr, &defaultSize);
    if (stackSize > defaultSize)
    {
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        ::pthread_attr_setstacksize(&attr, (stackSize + page - 1) / page * page);
    }
    auto* handOver = new std::shared_ptr<ThreadObject>(object);
    pthread_t thread;
    const int error = ::pthread_create(&thread, &attr, threadMain, handOver);
    ::pthread_attr_destroy(&attr);
    if (error != 0)
    {
        delete handOver;
        closeHandle(handle);
        setLastError(error == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : errorFromErrno(error));
        return nullptr;
    }
    // Callers may use the id at once, so wait until the thread has told it.
    object->id_.wait(0);
    if (threadId != nullptr)
        *threadId = object->id_.load();
    setLastError(ERROR_SUCCESS);
    return handle;
}

BOOL getExitCodeThread(HANDLE thread, DWORD* exitCode)
{
    auto object = detail::findKernelObjectAs<ThreadObject>(thread);
    if (!object)
        return FALSE;
    if (exitCode == nullptr)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(object->lock_);
    *exitCode = object->exitCode_;
    return TRUE;
}

DWORD getCurrentThreadId()
{
    if (t_threadId == 0)
        t_threadId = static_cast<DWORD>(::syscall(SYS_gettid));
    return t_threadId;
}

DWORD getCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

BOOL setThreadPriority(HANDLE thread, int priority)
{
    auto object = detail::findKernelObjectAs<ThreadObject>(thread);
    if (!object)
        return FALSE;
    if (!validPriority(priority))
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(object->lock_);
    object->priority_ = priority;
    return TRUE;
}

int getThreadPriority(HANDLE thread)
{
    auto object = detail::findKernelObjectAs<ThreadObject>(thread);
    if (!object)
        return THREAD_PRIORITY_ERROR_RETURN;
    std::lock_guard lock(object->lock_);
    return object->priority_;
}

} // namespace plat
