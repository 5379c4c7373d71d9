#include "CrashInternal.h"

#include <csignal>
#include <sys/mman.h>
#include <unistd.h>

namespace plat::detail
{

std::atomic<bool> g_crashHandlersInstalled{false};

namespace
{

// Room for the filter's work: unwinding, symbol look-up, demangling and the report's buffers on the stack.
constexpr size_t kAltStackSize = 512 * 1024;

// The thread's own alternate stack, given back (and the one it replaced put back) when the thread ends.
struct AltStack
{
    void* base = nullptr;
    size_t size = 0;
    stack_t previous{};

    ~AltStack()
    {
        if (base == nullptr)
            return;
        ::sigaltstack(&previous, nullptr);
        ::munmap(base, size);
    }
};

thread_local AltStack t_altStack;

} // namespace

void attachCrashStack()
{
    if (!g_crashHandlersInstalled.load(std::memory_order_acquire) || t_altStack.base != nullptr)
        return;
    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0)
        return;
    // A stack set up by someone else is kept when it is large enough.
    if (!(current.ss_flags & SS_DISABLE) && current.ss_size >= kAltStackSize)
        return;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t size = kAltStackSize + page;
    void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED)
        return;
    // A guard page below, so that overrunning the alternate stack faults instead of writing over other memory.
    ::mprotect(base, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(base) + page;
    stack.ss_size = kAltStackSize;
    if (::sigaltstack(&stack, &t_altStack.previous) != 0)
    {
        ::munmap(base, size);
        return;
    }
    t_altStack.base = base;
    t_altStack.size = size;
}

} // namespace plat::detail
