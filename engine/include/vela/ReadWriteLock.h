// Many readers or one writer. A writer that waits holds back new readers, so a stream of readers cannot
// starve it; readers already inside finish first. Not re-entrant for writers. Failures are std::runtime_error.
#pragma once

#include "plat/types.h"

#include <atomic>

namespace Vela
{

class ReadWriteLock
{
public:
    // Throws "cannot create reader/writer lock".
    ReadWriteLock();
    ~ReadWriteLock();
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;

    void readLock();
    // False at once while a writer holds or waits for the lock.
    bool tryReadLock();
    void writeLock();
    // One attempt of 1 ms.
    bool tryWriteLock();
    // Releases one hold, read or write.
    void unlock();

private:
    bool writeLockWithin(plat::DWORD milliseconds);
    void enterRead();
    void withdrawWriter();

    plat::HANDLE mutex;      // guards the counts
    plat::HANDLE readEvent;  // manual reset; set while new readers may enter
    plat::HANDLE writeEvent; // manual reset; set while nobody holds the lock
    // Changed under the mutex only; the try operations peek without it.
    std::atomic<int32_t> readers{0}; // holders, a writer included
    std::atomic<int32_t> writersWaiting{0};
    std::atomic<int32_t> writers{0};
};

// Read-locks for the life of the scope.
class ScopedReadLock
{
public:
    explicit ScopedReadLock(ReadWriteLock* lock) : lock(lock) { lock->readLock(); }
    ~ScopedReadLock() { lock->unlock(); }
    ScopedReadLock(const ScopedReadLock&) = delete;
    ScopedReadLock& operator=(const ScopedReadLock&) = delete;

private:
    ReadWriteLock* lock;
};

} // namespace Vela
