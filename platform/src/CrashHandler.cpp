// The top-level exception filter: fault signals and uncaught C++ exceptions turned into Win32 exception records.
#include "CrashInternal.h"

#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace plat
{

namespace
{

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// x86 trap numbers that tell apart the faults sharing a signal.
constexpr int kTrapBreakpoint = 3;
constexpr int kTrapGeneralProtection = 13;
constexpr int kTrapPageFault = 14;
// Page-fault error code bits.
constexpr uint64_t kPageFaultWrite = 0x2;
constexpr uint64_t kPageFaultFetch = 0x10;
// A fault this close to the stack pointer is the stack running out.
constexpr uint64_t kStackOverflowReach = 64 * 1024;

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
std::mutex g_installLock;
struct sigaction g_previous[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
std::atomic<bool> g_inTerminate{false};
// Where a fault inside guardedCall returns to.
thread_local sigjmp_buf* t_guard = nullptr;

int signalIndex(int signal)
{
    for (int i = 0; i < kSignalCount; ++i)
    {
        if (kSignals[i] == signal)
            return i;
    }
    return -1;
}

WORD readSegment(int which)
{
    unsigned short value = 0;
#if defined(__x86_64__)
    if (which == 0)
        asm volatile("mov %%cs, %0" : "=r"(value));
    else
        asm volatile("mov %%ss, %0" : "=r"(value));
#else
    (void)which;
#endif
    return value;
}

#if defined(__x86_64__)
void contextFromUcontext(const ucontext_t& uc, CONTEXT* c)
{
    const greg_t* g = uc.uc_mcontext.gregs;
    c->Rax = static_cast<DWORD64>(g[REG_RAX]);
    c->Rcx = static_cast<DWORD64>(g[REG_RCX]);
    c->Rdx = static_cast<DWORD64>(g[REG_RDX]);
    c->Rbx = static_cast<DWORD64>(g[REG_RBX]);
    c->Rsp = static_cast<DWORD64>(g[REG_RSP]);
    c->Rbp = static_cast<DWORD64>(g[REG_RBP]);
    c->Rsi = static_cast<DWORD64>(g[REG_RSI]);
    c->Rdi = static_cast<DWORD64>(g[REG_RDI]);
    c->R8 = static_cast<DWORD64>(g[REG_R8]);
    c->R9 = static_cast<DWORD64>(g[REG_R9]);
    c->R10 = static_cast<DWORD64>(g[REG_R10]);
    c->R11 = static_cast<DWORD64>(g[REG_R11]);
    c->R12 = static_cast<DWORD64>(g[REG_R12]);
    c->R13 = static_cast<DWORD64>(g[REG_R13]);
    c->R14 = static_cast<DWORD64>(g[REG_R14]);
    c->R15 = static_cast<DWORD64>(g[REG_R15]);
    c->Rip = static_cast<DWORD64>(g[REG_RIP]);
    c->EFlags = static_cast<DWORD>(g[REG_EFL]);
    const auto segments = static_cast<uint64_t>(g[REG_CSGSFS]);
    c->SegCs = static_cast<WORD>(segments);
    c->SegGs = static_cast<WORD>(segments >> 16);
    c->SegFs = static_cast<WORD>(segments >> 32);
    c->SegSs = readSegment(1);
}
#endif

// The Win32 record of a fault signal.
void describeSignal(int signal, const siginfo_t& info, const CONTEXT& context, int trap, uint64_t error,
                    EXCEPTION_RECORD* record)
{
    record->ExceptionAddress = reinterpret_cast<void*>(context.Rip);
    const auto faultAddress = reinterpret_cast<ULONG_PTR>(info.si_addr);
    const bool fromKernel = info.si_code > 0;
    switch (signal)
    {
    case SIGSEGV:
    {
        record->ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
        record->NumberParameters = 2;
        if (!fromKernel || trap == kTrapGeneralProtection || info.si_code == SI_KERNEL)
        {
            // A non-canonical address or a privileged access: Windows reports a read of the last address.
            record->ExceptionInformation[0] = EXCEPTION_READ_FAULT;
            record->ExceptionInformation[1] = fromKernel ? ~ULONG_PTR{0} : 0;
            break;
        }
        ULONG_PTR kind = EXCEPTION_READ_FAULT;
        if (trap == kTrapPageFault && (error & kPageFaultFetch))
            kind = EXCEPTION_EXECUTE_FAULT;
        else if (trap == kTrapPageFault && (error & kPageFaultWrite))
            kind = EXCEPTION_WRITE_FAULT;
        record->ExceptionInformation[0] = kind;
        record->ExceptionInformation[1] = faultAddress;
        const uint64_t distance = faultAddress > context.Rsp ? faultAddress - context.Rsp : context.Rsp - faultAddress;
        if (kind != EXCEPTION_EXECUTE_FAULT && distance <= kStackOverflowReach)
            record->ExceptionCode = EXCEPTION_STACK_OVERFLOW;
        break;
    }
    case SIGBUS:
        if (info.si_code == BUS_ADRALN)
            record->ExceptionCode = EXCEPTION_DATATYPE_MISALIGNMENT;
        else
        {
            // A mapped file that cannot supply the page.
            record->ExceptionCode = EXCEPTION_IN_PAGE_ERROR;
            record->NumberParameters = 2;
            record->ExceptionInformation[0] =
                trap == kTrapPageFault && (error & kPageFaultWrite) ? EXCEPTION_WRITE_FAULT : EXCEPTION_READ_FAULT;
            record->ExceptionInformation[1] = faultAddress;
        }
        break;
    case SIGFPE:
        switch (info.si_code)
        {
        case FPE_INTDIV:
            record->ExceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO;
            break;
        case FPE_INTOVF:
            record->ExceptionCode = EXCEPTION_INT_OVERFLOW;
            break;
        case FPE_FLTDIV:
            record->ExceptionCode = EXCEPTION_FLT_DIVIDE_BY_ZERO;
            break;
        case FPE_FLTOVF:
            record->ExceptionCode = EXCEPTION_FLT_OVERFLOW;
            break;
        case FPE_FLTUND:
            record->ExceptionCode = EXCEPTION_FLT_UNDERFLOW;
            break;
        case FPE_FLTRES:
            record->ExceptionCode = EXCEPTION_FLT_INEXACT_RESULT;
            break;
        case FPE_FLTSUB:
            record->ExceptionCode = EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
            break;
        default:
            record->ExceptionCode = EXCEPTION_FLT_INVALID_OPERATION;
            break;
        }
        break;
    case SIGILL:
        record->ExceptionCode = info.si_code == ILL_PRVOPC || info.si_code == ILL_PRVREG
                                    ? EXCEPTION_PRIV_INSTRUCTION
                                    : EXCEPTION_ILLEGAL_INSTRUCTION;
        break;
    case SIGTRAP:
        if (info.si_code == TRAP_TRACE)
            record->ExceptionCode = EXCEPTION_SINGLE_STEP;
        else
        {
            record->ExceptionCode = EXCEPTION_BREAKPOINT;
            // The instruction pointer has passed the one-byte int3; Windows names the int3 itself.
            if (trap == kTrapBreakpoint)
                record->ExceptionAddress = reinterpret_cast<void*>(context.Rip - 1);
        }
        break;
    default: // SIGABRT
        record->ExceptionCode = STATUS_FATAL_APP_EXIT;
        record->ExceptionFlags = EXCEPTION_NONCONTINUABLE;
        break;
    }
}

[[noreturn]] void endProcess(int signal)
{
    ::_exit(128 + signal);
}

void onSignal(int signal, siginfo_t* info, void* ucontext)
{
    if (t_guard != nullptr && info->si_code > 0 && signal != SIGABRT && signal != SIGTRAP)
        ::siglongjmp(*t_guard, 1);
    const int savedErrno = errno;
    EXCEPTION_RECORD record;
    CONTEXT context;
    int trap = 0;
    uint64_t error = 0;
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(ucontext);
    contextFromUcontext(*uc, &context);
    trap = static_cast<int>(uc->uc_mcontext.gregs[REG_TRAPNO]);
    error = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_ERR]);
#else
    (void)ucontext;
#endif
    describeSignal(signal, *info, context, trap, error, &record);
    EXCEPTION_POINTERS pointers{&record, &context};

    const LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load(std::memory_order_acquire);
    const LONG answer = filter != nullptr ? filter(&pointers) : EXCEPTION_CONTINUE_SEARCH;
    if (answer == EXCEPTION_EXECUTE_HANDLER)
        endProcess(signal);

    // Hand the fault to whoever had the signal before. A fault of the CPU repeats when the instruction runs
    // again; a signal that was sent, or a breakpoint that has been passed, is sent again.
    const int index = signalIndex(signal);
    if (index >= 0)
        ::sigaction(signal, &g_previous[index], nullptr);
    else
        ::signal(signal, SIG_DFL);
    if (info->si_code <= 0 || signal == SIGTRAP || signal == SIGABRT)
        ::syscall(SYS_tgkill, ::getpid(), ::syscall(SYS_gettid), signal);
    errno = savedErrno;
}

[[noreturn]] void onTerminate()
{
    if (!g_inTerminate.exchange(true))
    {
        EXCEPTION_RECORD record;
        CONTEXT context;
        rtlCaptureContext(&context);
        record.ExceptionCode = EXCEPTION_CPP_EXCEPTION;
        record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
        record.ExceptionAddress = reinterpret_cast<void*>(context.Rip);
        EXCEPTION_POINTERS pointers{&record, &context};
        const LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load(std::memory_order_acquire);
        const LONG answer = filter != nullptr ? filter(&pointers) : EXCEPTION_CONTINUE_SEARCH;
        if (answer == EXCEPTION_EXECUTE_HANDLER)
            endProcess(SIGABRT);
        // The runtime's own handler follows; its abort is no second exception.
        ::sigaction(SIGABRT, &g_previous[signalIndex(SIGABRT)], nullptr);
        if (g_previousTerminate != nullptr)
            g_previousTerminate();
    }
    std::abort();
}

void installHandlers()
{
    detail::prepareProcessFacts();
    detail::prepareSymbols();
    detail::g_crashHandlersInstalled.store(true, std::memory_order_release);
    detail::attachCrashStack();

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = onSignal;
    // SA_NODEFER: a fault inside the filter comes back to it instead of killing the process unseen.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    g_previousTerminate = std::set_terminate(onTerminate);
}

} // namespace

bool detail::guardedCall(void (*fn)(void*), void* arg)
{
    sigjmp_buf here;
    sigjmp_buf* const outer = t_guard;
    if (::sigsetjmp(here, 1) != 0)
    {
        t_guard = outer;
        return false;
    }
    t_guard = &here;
    fn(arg);
    t_guard = outer;
    return true;
}

LPTOP_LEVEL_EXCEPTION_FILTER setUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter)
{
    std::lock_guard lock(g_installLock);
    if (filter != nullptr && !detail::g_crashHandlersInstalled.load(std::memory_order_acquire))
        installHandlers();
    return g_filter.exchange(filter, std::memory_order_acq_rel);
}

__attribute__((noinline)) void rtlCaptureContext(CONTEXT* context)
{
    if (context == nullptr)
        return;
    *context = CONTEXT{};
#if defined(__x86_64__)
    ucontext_t uc;
    if (::getcontext(&uc) == 0)
        contextFromUcontext(uc, context);
    // As the caller sees them once this returns: the frame pointer this function saved, the stack pointer
    // above the return address, and the return address.
    auto* frame = static_cast<DWORD64*>(__builtin_frame_address(0));
    context->Rbp = frame[0];
    context->Rsp = reinterpret_cast<DWORD64>(frame + 2);
    context->Rip = reinterpret_cast<DWORD64>(__builtin_return_address(0));
    context->SegCs = readSegment(0);
    context->SegSs = readSegment(1);
    context->SegGs = 0;
    context->SegFs = 0;
#endif
}

} // namespace plat
