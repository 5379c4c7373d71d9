// Unhandled exceptions in Win32 form. CPU faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP), abort (SIGABRT)
// and uncaught C++ exceptions reach the top-level filter as EXCEPTION_POINTERS carrying the Windows exception
// code, the x86-64 registers and, for access violations, the access kind and address. The handlers run on a
// per-thread alternate stack, so a thread whose stack overflowed is reported too.
//
// The rest of this header serves code that runs inside the filter: it reads /proc and the process's own
// memory with plain system calls into the caller's buffers and allocates nothing, so it stays usable when the
// heap is what broke. Paths here are native (UTF-8).
#pragma once

#include "plat/types.h"

#include <cstddef>
#include <cstdint>

namespace plat
{

using ULONG_PTR = uintptr_t;
using DWORDLONG = uint64_t;

inline constexpr DWORD EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002;
inline constexpr DWORD EXCEPTION_BREAKPOINT = 0x80000003;
inline constexpr DWORD EXCEPTION_SINGLE_STEP = 0x80000004;
inline constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
inline constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
inline constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
inline constexpr DWORD EXCEPTION_NONCONTINUABLE_EXCEPTION = 0xC0000025;
inline constexpr DWORD EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
inline constexpr DWORD EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
inline constexpr DWORD EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
inline constexpr DWORD EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
inline constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
inline constexpr DWORD EXCEPTION_FLT_OVERFLOW = 0xC0000091;
inline constexpr DWORD EXCEPTION_FLT_STACK_CHECK = 0xC0000092;
inline constexpr DWORD EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
inline constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
inline constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095;
inline constexpr DWORD EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;
inline constexpr DWORD EXCEPTION_STACK_OVERFLOW = 0xC00000FD;
// abort(), as the C runtime reports it.
inline constexpr DWORD STATUS_FATAL_APP_EXIT = 0x40000015;
// A C++ exception that no handler caught.
inline constexpr DWORD EXCEPTION_CPP_EXCEPTION = 0xE06D7363;

inline constexpr DWORD EXCEPTION_NONCONTINUABLE = 0x1;
inline constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

// ExceptionInformation[0] of an access violation: the kind of access that faulted.
inline constexpr ULONG_PTR EXCEPTION_READ_FAULT = 0;
inline constexpr ULONG_PTR EXCEPTION_WRITE_FAULT = 1;
inline constexpr ULONG_PTR EXCEPTION_EXECUTE_FAULT = 8;

// Answers of a top-level filter.
inline constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
inline constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
inline constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

struct EXCEPTION_RECORD
{
    DWORD ExceptionCode = 0;
    DWORD ExceptionFlags = 0;
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    void* ExceptionAddress = nullptr;
    DWORD NumberParameters = 0;
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS] = {};
};

// The x86-64 integer registers at the fault.
struct CONTEXT
{
    DWORD64 Rax = 0;
    DWORD64 Rcx = 0;
    DWORD64 Rdx = 0;
    DWORD64 Rbx = 0;
    DWORD64 Rsp = 0;
    DWORD64 Rbp = 0;
    DWORD64 Rsi = 0;
    DWORD64 Rdi = 0;
    DWORD64 R8 = 0;
    DWORD64 R9 = 0;
    DWORD64 R10 = 0;
    DWORD64 R11 = 0;
    DWORD64 R12 = 0;
    DWORD64 R13 = 0;
    DWORD64 R14 = 0;
    DWORD64 R15 = 0;
    DWORD64 Rip = 0;
    DWORD EFlags = 0;
    WORD SegCs = 0;
    WORD SegDs = 0;
    WORD SegEs = 0;
    WORD SegFs = 0;
    WORD SegGs = 0;
    WORD SegSs = 0;
};

struct EXCEPTION_POINTERS
{
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    CONTEXT* ContextRecord = nullptr;
};

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* exceptionInfo);

// Sets the filter and returns the one it replaces (null at first). The first filter set installs the signal
// handlers and the terminate handler, gives the calling thread its alternate stack and prepares the symbols
// (which reads the debug information once, so it may take a moment). The filter's answer decides what follows:
// EXCEPTION_EXECUTE_HANDLER ends the process at once with exit status 128 + the signal number (SIGABRT for a C++
// exception) and no core dump; any other answer hands the fault to whatever handled the signal before (by
// default the signal's own action). Resuming is not offered: a fault would only repeat. Without a filter the
// fault goes the same way at once.
LPTOP_LEVEL_EXCEPTION_FILTER setUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// The caller's registers as they are when this returns (Rip is the return address).
void rtlCaptureContext(CONTEXT* context);

namespace detail
{
// Gives the calling thread an alternate signal stack, once a filter has been set (before that it does
// nothing). createThread calls it in every thread it starts; the stack is freed when the thread ends.
void attachCrashStack();
} // namespace detail

// --- For use inside the filter --------------------------------------------------------------------------

inline constexpr size_t CRASH_PATH_MAX = 4096;

// Copies up to size bytes of this process's memory from address; stops at the first byte that cannot be read.
// Returns the number of bytes copied. Never faults.
size_t readOwnMemory(const void* address, void* buffer, size_t size);

// One line of /proc/self/maps.
struct MemoryRegion
{
    uintptr_t start = 0;
    uintptr_t end = 0;
    uint64_t offset = 0;
    char perms[5] = {}; // "rwxp" with '-' for what is missing
    char path[CRASH_PATH_MAX] = {};
};
using MemoryRegionProc = bool (*)(const MemoryRegion& region, void* context);
// Calls proc for each mapping in address order until it answers false. False when the map cannot be read.
bool forEachMemoryRegion(MemoryRegionProc proc, void* context);

// A loaded ELF image: the executable, a shared library or the dynamic loader.
struct ModuleEntry
{
    uintptr_t base = 0; // where its file's first mapping starts
    uintptr_t size = 0; // up to the end of its file's last mapping
    char path[CRASH_PATH_MAX] = {};
    BYTE buildId[32] = {};
    DWORD buildIdSize = 0;
};
using ModuleProc = bool (*)(const ModuleEntry& module, void* context);
// Calls proc for each module in address order until it answers false. False when the map cannot be read.
bool forEachModule(ModuleProc proc, void* context);
// The module whose mappings span address.
bool findModule(const void* address, ModuleEntry* module);
// The loadable segment of the module that holds address: its number (counted from 1, in program header
// order) and the offset of address within it. False when no segment holds it.
bool findModuleSegment(const ModuleEntry& module, const void* address, DWORD* segment, uintptr_t* offset);

// One running process, as a process snapshot lists it.
struct PROCESSENTRY
{
    DWORD th32ProcessID = 0;
    char szExeFile[260] = {}; // the executable's file name, or the kernel's name for the process
};
using ProcessProc = bool (*)(const PROCESSENTRY& process, void* context);
// Calls proc for each process of the system in /proc order until it answers false.
bool forEachProcess(ProcessProc proc, void* context);

struct MEMORYSTATUSEX
{
    DWORD dwMemoryLoad = 0; // percent of physical memory in use
    DWORDLONG ullTotalPhys = 0;
    DWORDLONG ullAvailPhys = 0;
    DWORDLONG ullTotalPageFile = 0; // physical memory and swap together, as Windows counts its commit limit
    DWORDLONG ullAvailPageFile = 0;
    DWORDLONG ullTotalVirtual = 0; // the process's user address space
    DWORDLONG ullAvailVirtual = 0;
};
BOOL globalMemoryStatusEx(MEMORYSTATUSEX* status);

inline constexpr DWORD PROCESSOR_AMD_X8664 = 8664;

struct SYSTEM_INFO
{
    DWORD dwPageSize = 0;
    void* lpMinimumApplicationAddress = nullptr; // the lowest address a mapping may take (mmap_min_addr)
    void* lpMaximumApplicationAddress = nullptr; // the top of the user half of the address space
    uintptr_t dwActiveProcessorMask = 0;         // the processors this process may run on (the first 64)
    DWORD dwNumberOfProcessors = 0;
    DWORD dwProcessorType = 0;
    DWORD dwAllocationGranularity = 0; // mappings are page-granular
    WORD wProcessorLevel = 0;          // the CPU family
    WORD wProcessorRevision = 0;       // model in the high byte, stepping in the low byte
};
void getSystemInfo(SYSTEM_INFO* info);

// The memory figures of the calling process in the order of the Win32 record: page faults (minor and major,
// getrusage), the working set (resident memory now and at its peak, VmRSS and VmHWM), and in place of the
// page-file use the virtual size now and at its peak (VmSize and VmPeak). Linux keeps no paged or non-paged
// pool quotas for a process: they read 0. cb receives the record's size.
struct PROCESS_MEMORY_COUNTERS
{
    DWORD cb = 0;
    DWORD PageFaultCount = 0;
    size_t PeakWorkingSetSize = 0;
    size_t WorkingSetSize = 0;
    size_t QuotaPeakPagedPoolUsage = 0;
    size_t QuotaPagedPoolUsage = 0;
    size_t QuotaPeakNonPagedPoolUsage = 0;
    size_t QuotaNonPagedPoolUsage = 0;
    size_t PagefileUsage = 0;
    size_t PeakPagefileUsage = 0;
};
// size is the caller's record size; ERROR_INSUFFICIENT_BUFFER when it is smaller than the record, and the
// error of the failed read when the figures cannot be read. Reads files with plain system calls and does not
// allocate, so it can serve an out-of-memory report.
BOOL getProcessMemoryInfo(PROCESS_MEMORY_COUNTERS* counters, DWORD size);

// The kernel's version numbers (major.minor.patch of its release) and the system's name: the distribution's
// PRETTY_NAME from os-release, else the kernel's name.
struct OsVersionInfo
{
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    char name[128] = {};
};
BOOL getOsVersionInfo(OsVersionInfo* info);

// The account the process runs as (read when the first filter was set, so it is safe in the filter). size
// holds the buffer's size and receives the length with the terminator; ERROR_INSUFFICIENT_BUFFER when short.
BOOL getUserName(char* buffer, DWORD* size);

// The executable's full native path; returns its length, 0 on failure. The text is cut to fit.
DWORD getExecutablePath(char* buffer, DWORD size);

// One frame of a call stack: the instruction address and the frame's stack pointer.
struct StackFrame
{
    uintptr_t pc = 0;
    uintptr_t frame = 0;
    bool returnAddress = false; // pc is a return address (every frame but a faulting one)
};
// The calling thread's frames from the context's instruction outward; the context must be the calling
// thread's own (the filter's exception, or rtlCaptureContext). Returns the number of frames stored.
int captureStack(const CONTEXT& context, StackFrame* frames, int maxFrames);

// Reads the symbols of the loaded modules on the first call (a crash filter's set-up does it too); true when
// they are ready, otherwise error receives the Win32 error number.
bool symInitialize(DWORD* error);
// The (decorated) name of the symbol that holds address and the address's distance from its start.
bool symFromAddr(uintptr_t address, char* name, size_t size, uintptr_t* displacement);
// The source file and line of address, from the debug information.
bool symGetLineFromAddr(uintptr_t address, char* file, size_t size, DWORD* line);
// The readable form of a C++ symbol name ("ns::f(int)"); returns its length, 0 when the name is not
// a mangled C++ name. The text is cut to fit.
size_t unDecorateSymbolName(const char* decorated, char* out, size_t size);

// A file written with plain system calls.
class CrashFile
{
public:
    CrashFile() = default;
    ~CrashFile() { close(); }
    CrashFile(const CrashFile&) = delete;
    CrashFile& operator=(const CrashFile&) = delete;

    // Creates or truncates the file at the native path for writing.
    bool create(const char* nativePath);
    bool isOpen() const { return fd_ >= 0; }
    bool write(const void* data, size_t size);
    // Writes at an earlier position without moving the end.
    bool writeAt(uint64_t position, const void* data, size_t size);
    uint64_t position() const { return position_; }
    // Flushes the file to the disk and closes it; false when any write failed.
    bool close();

private:
    int fd_ = -1;
    uint64_t position_ = 0;
    bool failed_ = false;
};

} // namespace plat
