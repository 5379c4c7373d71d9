// Call stacks and symbols for the crash filter: the unwinder walks from the signal frame into the faulting
// code; GCC's libbacktrace names functions, files and lines from the symbol tables and the debug information,
// which it reads once, before any fault; libiberty's demangler works without the heap.
#include "CrashInternal.h"

#include "plat/error.h"
#include "plat/text.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unwind.h>

#if __has_include(<backtrace.h>)
#include <backtrace.h>
#define PLAT_HAVE_LIBBACKTRACE 1
#else
#include <dlfcn.h>
#endif

#if __has_include(<libiberty/demangle.h>)
// glibc declares basename itself; libiberty must not declare it again.
#define HAVE_DECL_BASENAME 1
#include <libiberty/demangle.h>
#define PLAT_HAVE_LIBIBERTY 1
#else
#include <cstdlib>
#include <cxxabi.h>
#endif

namespace plat
{

namespace
{

// The longest decorated name handed to the demangler: its work space lives on the stack and grows with it.
constexpr size_t kMaxDecoratedName = 1024;

std::atomic<bool> g_symbolsReady{false};
DWORD g_symbolsError = ERROR_SUCCESS;

#if PLAT_HAVE_LIBBACKTRACE
backtrace_state* g_state = nullptr;

void ignoreError(void*, const char*, int) {}

void noteCreateError(void* data, const char*, int error)
{
    *static_cast<DWORD*>(data) = error > 0 ? errorFromErrno(error) : ERROR_NOT_SUPPORTED;
}
#endif

struct Walk
{
    uintptr_t pc;
    uintptr_t sp;
    StackFrame* frames;
    int max;
    int count;
    bool started;
};

_Unwind_Reason_Code onFrame(_Unwind_Context* context, void* arg)
{
    auto* walk = static_cast<Walk*>(arg);
    int beforeInstruction = 0;
    const uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    // Asked from this callback, the unwinder answers the CFA of the frame below: this frame's stack pointer.
    const uintptr_t sp = _Unwind_GetCFA(context);
    if (!walk->started)
    {
        // The filter's own frames come first. The context's frame is the one at its instruction (a signal's
        // interrupted frame) or at its stack pointer (a captured context).
        if (pc != walk->pc && sp != walk->sp)
            return _URC_NO_REASON;
        walk->started = true;
    }
    if (pc == 0 || sp == 0)
        return _URC_END_OF_STACK;
    walk->frames[walk->count++] = {pc, sp, beforeInstruction == 0};
    return walk->count < walk->max ? _URC_NO_REASON : _URC_END_OF_STACK;
}

} // namespace

namespace detail
{

void prepareSymbols()
{
    if (g_symbolsReady.load(std::memory_order_acquire))
        return;
#if PLAT_HAVE_LIBBACKTRACE
    DWORD error = ERROR_SUCCESS;
    g_state = backtrace_create_state(nullptr, 1, noteCreateError, &error);
    if (g_state == nullptr)
    {
        g_symbolsError = error != ERROR_SUCCESS ? error : ERROR_NOT_ENOUGH_MEMORY;
        return;
    }
    // The first look-ups read the symbol tables and the debug information of every loaded module.
    const auto here = reinterpret_cast<uintptr_t>(&prepareSymbols);
    backtrace_pcinfo(
        g_state, here, [](void*, uintptr_t, const char*, int, const char*) { return 1; }, ignoreError, nullptr);
    backtrace_syminfo(
        g_state, here, [](void*, uintptr_t, const char*, uintptr_t, uintptr_t) {}, ignoreError, nullptr);
#endif
    // The unwinder and the demangler set themselves up on first use.
    CONTEXT context;
    rtlCaptureContext(&context);
    StackFrame frames[4];
    captureStack(context, frames, 4);
    char name[64];
    unDecorateSymbolName("_ZN4plat13captureStackERKNS_7CONTEXTEPNS_10StackFrameEi", name, sizeof name);
    // The code-page tables are built on first use, and so is the time zone.
    char16_t wide[4];
    multiByteToWideChar(CP_ACP, 0, "a", 2, wide, 4);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    g_symbolsReady.store(true, std::memory_order_release);
}

} // namespace detail

int captureStack(const CONTEXT& context, StackFrame* frames, int maxFrames)
{
    if (frames == nullptr || maxFrames <= 0)
        return 0;
    Walk walk{static_cast<uintptr_t>(context.Rip), static_cast<uintptr_t>(context.Rsp), frames, maxFrames, 0, false};
    // A broken stack can lead the unwinder to unreadable memory: the frames found until then are kept.
    detail::guardedCall([](void* w) { _Unwind_Backtrace(onFrame, w); }, &walk);
    if (walk.count == 0)
    {
        // The unwinder could not reach the context's frame: at least the faulting instruction is known, and
        // when it is no code at all (a call through a bad pointer) the call's return address is on top.
        frames[walk.count++] = {static_cast<uintptr_t>(context.Rip), static_cast<uintptr_t>(context.Rsp), false};
        unsigned char code;
        uintptr_t returnAddress = 0;
        if (maxFrames > 1 && readOwnMemory(reinterpret_cast<const void*>(context.Rip), &code, 1) == 0 &&
            readOwnMemory(reinterpret_cast<const void*>(context.Rsp), &returnAddress, sizeof returnAddress) ==
                sizeof returnAddress &&
            readOwnMemory(reinterpret_cast<const void*>(returnAddress), &code, 1) == 1)
            frames[walk.count++] = {returnAddress, static_cast<uintptr_t>(context.Rsp + 8), true};
    }
    return walk.count;
}

bool symInitialize(DWORD* error)
{
    {
        // As SymInitialize with module invasion: the first call reads the symbols of the loaded modules.
        static std::mutex preparing;
        std::lock_guard<std::mutex> guard(preparing);
        detail::prepareSymbols();
    }
    const bool ready = g_symbolsReady.load(std::memory_order_acquire);
#if PLAT_HAVE_LIBBACKTRACE
    if (ready && g_state != nullptr)
        return true;
#else
    if (ready)
        return true;
#endif
    if (error != nullptr)
        *error = g_symbolsError != ERROR_SUCCESS ? g_symbolsError : ERROR_INVALID_FUNCTION;
    return false;
}

bool symFromAddr(uintptr_t address, char* name, size_t size, uintptr_t* displacement)
{
    if (name == nullptr || size == 0)
        return false;
    name[0] = '\0';
#if PLAT_HAVE_LIBBACKTRACE
    if (g_state == nullptr)
        return false;
    struct Found
    {
        char* name;
        size_t size;
        uintptr_t start;
        bool found;
    } found{name, size, 0, false};
    backtrace_syminfo(
        g_state, address,
        [](void* data, uintptr_t, const char* symbol, uintptr_t value, uintptr_t)
        {
            auto* f = static_cast<Found*>(data);
            if (symbol == nullptr || *symbol == '\0')
                return;
            const size_t length = std::min(std::strlen(symbol), f->size - 1);
            std::memcpy(f->name, symbol, length);
            f->name[length] = '\0';
            f->start = value;
            f->found = true;
        },
        ignoreError, &found);
    if (!found.found)
        return false;
    if (displacement != nullptr)
        *displacement = address - found.start;
    return true;
#else
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_sname == nullptr)
        return false;
    const size_t length = std::min(std::strlen(info.dli_sname), size - 1);
    std::memcpy(name, info.dli_sname, length);
    name[length] = '\0';
    if (displacement != nullptr)
        *displacement = address - reinterpret_cast<uintptr_t>(info.dli_saddr);
    return true;
#endif
}

bool symGetLineFromAddr(uintptr_t address, char* file, size_t size, DWORD* line)
{
    if (file == nullptr || size == 0)
        return false;
    file[0] = '\0';
#if PLAT_HAVE_LIBBACKTRACE
    if (g_state == nullptr)
        return false;
    struct Found
    {
        char* file;
        size_t size;
        DWORD line;
        bool found;
    } found{file, size, 0, false};
    // With inlined calls the first answer is the innermost one: the line that really ran.
    backtrace_pcinfo(
        g_state, address,
        [](void* data, uintptr_t, const char* name, int lineNumber, const char*)
        {
            auto* f = static_cast<Found*>(data);
            if (name == nullptr || lineNumber <= 0)
                return 0;
            const size_t length = std::min(std::strlen(name), f->size - 1);
            std::memcpy(f->file, name, length);
            f->file[length] = '\0';
            f->line = static_cast<DWORD>(lineNumber);
            f->found = true;
            return 1;
        },
        ignoreError, &found);
    if (found.found && line != nullptr)
        *line = found.line;
    return found.found;
#else
    (void)address;
    (void)line;
    return false;
#endif
}

size_t unDecorateSymbolName(const char* decorated, char* out, size_t size)
{
    if (decorated == nullptr || out == nullptr || size == 0)
        return 0;
    out[0] = '\0';
    if (decorated[0] != '_' || decorated[1] != 'Z' || std::strlen(decorated) > kMaxDecoratedName)
        return 0;
#if PLAT_HAVE_LIBIBERTY
    struct Sink
    {
        char* out;
        size_t size;
        size_t length;
    } sink{out, size, 0};
    const int ok = cplus_demangle_v3_callback(
        decorated, DMGL_PARAMS | DMGL_ANSI,
        [](const char* piece, size_t length, void* data)
        {
            auto* s = static_cast<Sink*>(data);
            const size_t n = std::min(length, s->size - 1 - s->length);
            std::memcpy(s->out + s->length, piece, n);
            s->length += n;
        },
        &sink);
    if (!ok)
    {
        out[0] = '\0';
        return 0;
    }
    out[sink.length] = '\0';
    return sink.length;
#else
    int status = 0;
    char* text = abi::__cxa_demangle(decorated, nullptr, nullptr, &status);
    if (text == nullptr || status != 0)
        return 0;
    const size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
    std::free(text);
    return length;
#endif
}

} // namespace plat
