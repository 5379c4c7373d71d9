// Threads and thread-local storage. Threads stop cooperatively: there is no TerminateThread or SuspendThread.
#pragma once

#include "plat/error.h"
#include "plat/types.h"

namespace plat
{

inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

inline constexpr DWORD TLS_OUT_OF_INDEXES = 0xFFFFFFFF;

using LPTHREAD_START_ROUTINE = DWORD (*)(void* param);

// The handle is signalled when the thread ends; its exit code is start's result. As on Windows the stack is never
// smaller than the default; stackSize only asks for more. CREATE_SUSPENDED is refused with ERROR_NOT_SUPPORTED.
HANDLE createThread(size_t stackSize, LPTHREAD_START_ROUTINE start, void* param, DWORD flags, DWORD* threadId);
// STILL_ACTIVE while the thread runs.
BOOL getExitCodeThread(HANDLE thread, DWORD* exitCode);
DWORD getCurrentThreadId();
DWORD getCurrentProcessId();
// Stored and answered; the scheduler is not asked (best effort).
BOOL setThreadPriority(HANDLE thread, int priority);
int getThreadPriority(HANDLE thread);

// At least 1088 indexes, as on Windows. A freed index reads null in every thread when it is handed out again.
DWORD tlsAlloc();
void* tlsGetValue(DWORD index);
BOOL tlsSetValue(DWORD index, void* value);
BOOL tlsFree(DWORD index);

} // namespace plat
