// Kernel objects and waits: events, mutexes (named ones are shared between processes), semaphores and
// waitable timers behind opaque handles. Waits run on real time; the replaceable clock is for tick counts.
#pragma once

#include "plat/error.h"
#include "plat/types.h"

namespace plat
{

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED_0 = 0x80;
inline constexpr DWORD WAIT_ABANDONED = WAIT_ABANDONED_0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Access rights of openMutex.
inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD MUTEX_MODIFY_STATE = 0x0001;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

// Events, semaphores and timers are unnamed: a name is refused with ERROR_NOT_SUPPORTED.
HANDLE createEvent(BOOL manualReset, BOOL initialState, const char* name);
BOOL setEvent(HANDLE event);
BOOL resetEvent(HANDLE event);

// A named mutex is visible to every process of the user. createMutex sets ERROR_ALREADY_EXISTS (and
// answers a handle) when the name already exists; initial ownership is then not taken.
HANDLE createMutex(BOOL initialOwner, const char* name);
// Opens an existing named mutex; ERROR_FILE_NOT_FOUND when no process holds it.
HANDLE openMutex(DWORD desiredAccess, BOOL inheritHandle, const char* name);
// ERROR_NOT_OWNER when the calling thread does not own the mutex.
BOOL releaseMutex(HANDLE mutex);

HANDLE createSemaphore(LONG initialCount, LONG maximumCount, const char* name);
// ERROR_TOO_MANY_POSTS when the count would pass the maximum; the count is then unchanged.
BOOL releaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);

using PTIMERAPCROUTINE = void (*)(void* arg, DWORD timerLowValue, DWORD timerHighValue);
HANDLE createWaitableTimer(BOOL manualReset, const char* name);
// dueTime in 100 ns units: negative is relative to now, positive an absolute UTC time since 1601 (FILETIME);
// period in ms, 0 for a one-shot timer. Completion routines are not supported (ERROR_NOT_SUPPORTED).
BOOL setWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE completionRoutine,
                      void* completionArg, BOOL resume);
BOOL cancelWaitableTimer(HANDLE timer);

// Events, mutexes, semaphores, waitable timers and threads are waitable.
DWORD waitForSingleObject(HANDLE handle, DWORD milliseconds);
// Wait-all acquires every object at once or none; wait-any answers the lowest signalled index.
DWORD waitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Closes any kernel handle (threads included); a stale or closed handle fails with ERROR_INVALID_HANDLE.
BOOL closeHandle(HANDLE handle);

} // namespace plat
