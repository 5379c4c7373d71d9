#include "tavik/ThreadRoute.h"

#include "tavik/NetErrorLog.h"
#include "tavik/TrackedAlloc.h"

#include "plat/clock.h"
#include "plat/kernel.h"
#include "plat/thread.h"

namespace Tavik
{

CThreadRoute* CThreadRoute::create()
{
    return poolNew<CThreadRoute>(getBaseMemPool(), "CThreadRoute", __FILE__, __LINE__);
}

CThreadRoute::CThreadRoute() : controlEvent_(plat::createEvent(plat::FALSE, plat::FALSE, nullptr)) {}

CThreadRoute::~CThreadRoute()
{
    if (thread_ != nullptr)
        stop(3000);
    for (int32_t i = 0; i < entryCount_; ++i)
        plat::closeHandle(entries_[i].event);
    if (controlEvent_ != nullptr)
        plat::closeHandle(controlEvent_);
}

void CThreadRoute::release()
{
    stop(3000);
    // A thread that never ended still reads the route: keep it rather than free it under that thread.
    if (!threadLeftRunning_)
        poolDelete(this, getBaseMemPool());
}

bool CThreadRoute::start()
{
    if (thread_ != nullptr)
    {
        writeNetErrorLog("Thread Route Start failed!!! NULL!=thread handle");
        return true;
    }
    thread_ = plat::createThread(0, &CThreadRoute::threadProc, this, 0, &threadId_);
    if (thread_ == nullptr)
    {
        writeNetErrorLog("Thread Route Start failed!!! _beginthreadex() error code(%d)", int(plat::getLastError()));
        return false;
    }
    stopped_ = false;
    return true;
}

void CThreadRoute::stop(plat::DWORD timeoutMs)
{
    if (thread_ == nullptr)
    {
        stopped_ = true;
        return;
    }
    if (sendCommand(COMMAND_STOP, timeoutMs))
    {
        // The thread cleared the stop bit and is on its way out: nothing can hold it any more.
        plat::waitForSingleObject(thread_, plat::INFINITE);
    }
    else
    {
        // The stop bit stays set, so the thread ends as soon as it gets back to its wait.
        threadLeftRunning_ = true;
    }
    plat::closeHandle(thread_);
    thread_ = nullptr;
    threadId_ = 0;
    stopped_ = true;
}

bool CThreadRoute::sendCommand(uint32_t bits, plat::DWORD timeoutMs)
{
    // Without a running thread there is no wait to refresh: the next start reads the table afresh.
    if (controlEvent_ == nullptr || thread_ == nullptr)
        return true;
    {
        CGuard guard(tableLock_);
        commands_ |= bits;
    }
    plat::setEvent(controlEvent_);
    const plat::DWORD begin = plat::tickCount();
    for (int spins = 0;; ++spins)
    {
        {
            CGuard guard(tableLock_);
            if ((commands_ & bits) == 0)
                return true;
        }
        if (plat::tickCount() - begin >= timeoutMs)
            break;
        plat::sleep(spins < 64 ? 0 : 1);
    }
    writeNetErrorLog("清除事件(%d:%d)标志位失败!", int(bits), int(timeoutMs));
    return false;
}

bool CThreadRoute::addEvent(IEventSink* sink, int32_t* outCookie)
{
    if (outCookie != nullptr)
        *outCookie = 0;
    int32_t cookie = 0;
    {
        CGuard guard(tableLock_);
        if (entryCount_ >= MAX_EVENTS)
        {
            writeNetErrorLog("Thread Route AddEvent, nUserEventCount error!");
            return false;
        }
        plat::HANDLE event = plat::createEvent(plat::FALSE, plat::FALSE, nullptr);
        if (event == nullptr)
        {
            writeNetErrorLog("Thread Route AddEvent, Create event failed!");
            return false;
        }
        cookie = ++lastCookie_;
        entries_[entryCount_++] = Entry{cookie, event, sink};
    }
    if (!sendCommand(COMMAND_REFRESH, 3000))
    {
        removeEvent(cookie);
        writeNetErrorLog("Thread Route AddEvent, TriggerCtrlEvent failed!");
        return false;
    }
    if (outCookie != nullptr)
        *outCookie = cookie;
    return true;
}

plat::HANDLE CThreadRoute::getEvent(int32_t cookie)
{
    CGuard guard(tableLock_);
    for (int32_t i = 0; i < entryCount_; ++i)
    {
        if (entries_[i].cookie == cookie)
            return entries_[i].event;
    }
    return nullptr;
}

void CThreadRoute::removeEvent(int32_t cookie)
{
    plat::HANDLE event = nullptr;
    {
        CGuard guard(tableLock_);
        for (int32_t i = 0; i < entryCount_; ++i)
        {
            if (entries_[i].cookie != cookie)
                continue;
            if (entries_[i].sink != nullptr)
                entries_[i].sink->onRemoved(cookie);
            event = entries_[i].event;
            for (int32_t j = i + 1; j < entryCount_; ++j)
                entries_[j - 1] = entries_[j];
            entries_[--entryCount_] = Entry{};
            break;
        }
    }
    // The handle may be closed only once the thread has stopped waiting on it.
    if (sendCommand(COMMAND_REFRESH, 3000) && event != nullptr)
        plat::closeHandle(event);
}

plat::DWORD CThreadRoute::threadProc(void* param)
{
    static_cast<CThreadRoute*>(param)->run();
    return 0;
}

void CThreadRoute::run()
{
    plat::HANDLE handles[plat::MAXIMUM_WAIT_OBJECTS];
    Entry waited[MAX_EVENTS];
    for (;;)
    {
        plat::DWORD count = 1;
        {
            CGuard guard(tableLock_);
            handles[0] = controlEvent_;
            for (int32_t i = 0; i < entryCount_; ++i)
            {
                waited[i] = entries_[i];
                handles[count++] = entries_[i].event;
            }
        }
        const plat::DWORD result = plat::waitForMultipleObjects(count, handles, plat::FALSE, plat::INFINITE);
        if (result == plat::WAIT_OBJECT_0)
        {
            CGuard guard(tableLock_);
            if (commands_ & COMMAND_STOP)
            {
                commands_ &= ~uint32_t(COMMAND_STOP);
                return;
            }
            // The next pass copies the new table.
            commands_ &= ~uint32_t(COMMAND_REFRESH);
        }
        else if (result > plat::WAIT_OBJECT_0 && result < plat::WAIT_OBJECT_0 + count)
        {
            const Entry& entry = waited[result - plat::WAIT_OBJECT_0 - 1];
            if (entry.sink != nullptr)
                entry.sink->onEvent(entry.cookie);
        }
    }
}

} // namespace Tavik
