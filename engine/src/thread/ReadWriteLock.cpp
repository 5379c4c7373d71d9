#include "vela/ReadWriteLock.h"

#include "plat/kernel.h"

#include <stdexcept>

namespace Vela
{

namespace
{

enum class WaitResult
{
    Acquired,
    TimedOut,
    Failed
};

// An abandoned mutex is ours all the same: the counts it guards never stay half-changed.
bool acquired(plat::DWORD result, plat::DWORD count)
{
    return result - plat::WAIT_OBJECT_0 < count ||
           (result >= plat::WAIT_ABANDONED_0 && result - plat::WAIT_ABANDONED_0 < count);
}

[[noreturn]] void throwLockFailed()
{
    throw std::runtime_error("ccannot lock reader/writer lock");
}

// Takes the mutex and finds the event signalled in one step, or neither.
WaitResult waitForBoth(plat::HANDLE mutex, plat::HANDLE event, plat::DWORD milliseconds)
{
    const plat::HANDLE handles[2] = {mutex, event};
    const plat::DWORD result = plat::waitForMultipleObjects(2, handles, plat::TRUE, milliseconds);
    if (acquired(result, 2))
        return WaitResult::Acquired;
    return result == plat::WAIT_TIMEOUT ? WaitResult::TimedOut : WaitResult::Failed;
}

bool lockMutex(plat::HANDLE mutex)
{
    return acquired(plat::waitForSingleObject(mutex, plat::INFINITE), 1);
}

} // namespace

ReadWriteLock::ReadWriteLock()
    : mutex(plat::createMutex(plat::FALSE, nullptr)), readEvent(plat::createEvent(plat::TRUE, plat::TRUE, nullptr)),
      writeEvent(plat::createEvent(plat::TRUE, plat::TRUE, nullptr))
{
    if (mutex == nullptr || readEvent == nullptr || writeEvent == nullptr)
    {
        for (plat::HANDLE handle : {mutex, readEvent, writeEvent})
            if (handle != nullptr)
                plat::closeHandle(handle);
        throw std::runtime_error("cannot create reader/writer lock");
    }
}

ReadWriteLock::~ReadWriteLock()
{
    plat::closeHandle(mutex);
    plat::closeHandle(readEvent);
    plat::closeHandle(writeEvent);
}

void ReadWriteLock::enterRead()
{
    ++readers;
    plat::resetEvent(writeEvent);
    plat::releaseMutex(mutex);
}

void ReadWriteLock::readLock()
{
    if (waitForBoth(mutex, readEvent, plat::INFINITE) != WaitResult::Acquired)
        throwLockFailed();
    enterRead();
}

bool ReadWriteLock::tryReadLock()
{
    if (writers != 0)
        return false;
    while (writersWaiting == 0)
    {
        switch (waitForBoth(mutex, readEvent, 1))
        {
        case WaitResult::Acquired:
            enterRead();
            return true;
        case WaitResult::Failed:
            throwLockFailed();
        case WaitResult::TimedOut:
            if (writers != 0)
                return false;
            break;
        }
    }
    return false;
}

bool ReadWriteLock::writeLockWithin(plat::DWORD milliseconds)
{
    if (!lockMutex(mutex))
        throwLockFailed();
    if (++writersWaiting == 1)
        plat::resetEvent(readEvent); // new readers are held back from now on
    plat::releaseMutex(mutex);

    const WaitResult result = waitForBoth(mutex, writeEvent, milliseconds);
    if (result != WaitResult::Acquired)
    {
        withdrawWriter();
        if (result == WaitResult::Failed)
            throwLockFailed();
        return false;
    }
    --writersWaiting;
    ++readers;
    ++writers;
    plat::resetEvent(readEvent);
    plat::resetEvent(writeEvent);
    plat::releaseMutex(mutex);
    return true;
}

void ReadWriteLock::writeLock()
{
    writeLockWithin(plat::INFINITE);
}

bool ReadWriteLock::tryWriteLock()
{
    return writeLockWithin(1);
}

void ReadWriteLock::withdrawWriter()
{
    if (!lockMutex(mutex))
        throwLockFailed();
    if (--writersWaiting == 0 && writers == 0)
        plat::setEvent(readEvent);
    plat::releaseMutex(mutex);
}

void ReadWriteLock::unlock()
{
    if (!lockMutex(mutex))
        throw std::runtime_error("ccannot unlock reader/writer lock");
    writers = 0;
    if (writersWaiting == 0)
        plat::setEvent(readEvent);
    if (--readers == 0)
        plat::setEvent(writeEvent);
    plat::releaseMutex(mutex);
}

} // namespace Vela
