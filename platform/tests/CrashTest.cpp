// Faults are raised in a child: this program runs itself again with "--crash-child <case> <file>" (and the
// sanitizers told to leave the fault signals alone); the child sets a filter that writes what it was given to
// the file and faults. The parent checks the file and how the child ended.
#include "plat/crash.h"
#include "plat/kernel.h"
#include "plat/socket.h"
#include "plat/thread.h"

#include "CrashChild.h"
#include "CrashInternal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plat
{
namespace
{

// --- The child -------------------------------------------------------------------------------------------

const char* g_outFile = nullptr;
uintptr_t g_expectedAddress = 0;
LONG g_answer = EXCEPTION_EXECUTE_HANDLER;
int g_entries = 0;

void put(std::string& out, const char* key, unsigned long long value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s=%llx\n", key, value);
    out += text;
}

// Records the exception and the names of the first frames, then answers as the case asks.
LONG recordingFilter(EXCEPTION_POINTERS* pointers)
{
    ++g_entries;
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    std::string out;
    put(out, "code", record.ExceptionCode);
    put(out, "params", record.NumberParameters);
    put(out, "kind", record.ExceptionInformation[0]);
    put(out, "address", record.ExceptionInformation[1]);
    put(out, "expected", g_expectedAddress);
    put(out, "at", reinterpret_cast<uintptr_t>(record.ExceptionAddress));
    put(out, "rip", pointers->ContextRecord->Rip);
    put(out, "entries", static_cast<unsigned long long>(g_entries));
    StackFrame frames[16];
    const int count = captureStack(*pointers->ContextRecord, frames, 16);
    out += "frames=";
    for (int i = 0; i < count; ++i)
    {
        char name[512];
        char readable[512];
        uintptr_t displacement = 0;
        const uintptr_t lookup = frames[i].returnAddress ? frames[i].pc - 1 : frames[i].pc;
        if (symFromAddr(lookup, name, sizeof name, &displacement))
            out += unDecorateSymbolName(name, readable, sizeof readable) ? readable : name;
        out += "|";
    }
    out += "\n";
    char file[512];
    DWORD line = 0;
    if (symGetLineFromAddr(frames[0].returnAddress ? frames[0].pc - 1 : frames[0].pc, file, sizeof file, &line))
        out += "line=" + std::string(file) + ":" + std::to_string(line) + "\n";
    CrashFile result;
    if (result.create(g_outFile))
    {
        result.write(out.data(), out.size());
        result.close();
    }
    return g_answer;
}

// On its first entry this filter faults itself; the second entry (nested, on the same thread) ends it.
LONG faultingFilter(EXCEPTION_POINTERS* pointers)
{
    if (g_entries == 0)
    {
        ++g_entries;
        *static_cast<volatile int*>(reinterpret_cast<void*>(g_expectedAddress)) = 1;
    }
    return recordingFilter(pointers);
}

char* protectedPage()
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    g_expectedAddress = reinterpret_cast<uintptr_t>(page);
    return static_cast<char*>(page);
}

__attribute__((noinline)) void writeToProtectedPage()
{
    char* target = protectedPage() + 16;
    g_expectedAddress += 16;
    *reinterpret_cast<volatile int*>(target) = 7;
}

__attribute__((noinline)) int readFromProtectedPage()
{
    return *reinterpret_cast<volatile int*>(protectedPage());
}

__attribute__((noinline)) void executeProtectedPage()
{
    reinterpret_cast<void (*)()>(protectedPage())();
}

__attribute__((noinline)) int divideByZero(int a, int b)
{
    int q = a;
    asm volatile("cltd\n\tidivl %1" : "+a"(q) : "r"(b) : "rdx", "cc");
    return q;
}

__attribute__((noinline)) void illegalInstruction()
{
    asm volatile("ud2");
}

__attribute__((noinline)) void breakpoint()
{
    asm volatile("int3");
}

__attribute__((noinline)) void throwUncaught()
{
    throw std::runtime_error("nobody catches this");
}

// Ends only when the stack does (the bound is never reached).
__attribute__((noinline)) int recurse(int depth)
{
    volatile char pad[4096];
    pad[depth % sizeof pad] = static_cast<char>(depth);
    return depth < (1 << 30) ? recurse(depth + 1) + pad[0] : 0;
}

int runChild(const std::string& what, const char* outFile)
{
    g_outFile = outFile;
    ::prctl(PR_SET_DUMPABLE, 0);
    static volatile int sink = 0;
    if (what == "nested")
    {
        protectedPage();
        setUnhandledExceptionFilter(faultingFilter);
        illegalInstruction();
        return 1;
    }
    setUnhandledExceptionFilter(recordingFilter);
    if (what == "write")
        writeToProtectedPage();
    else if (what == "read")
        sink = readFromProtectedPage();
    else if (what == "execute")
        executeProtectedPage();
    else if (what == "divide")
        sink = divideByZero(7, sink);
    else if (what == "illegal")
        illegalInstruction();
    else if (what == "breakpoint")
        breakpoint();
    else if (what == "abort")
        std::abort();
    else if (what == "uncaught")
        throwUncaught();
    else if (what == "continue")
    {
        g_answer = EXCEPTION_CONTINUE_SEARCH;
        writeToProtectedPage();
    }
    else if (what == "overflow")
    {
        // A thread's own stack runs out; its alternate stack still lets the filter run.
        std::thread thread(
            []
            {
                detail::attachCrashStack();
                sink = recurse(0);
            });
        thread.join();
    }
    return 1; // the fault did not happen
}

// --- The parent ------------------------------------------------------------------------------------------

struct ChildResult
{
    int status = 0;
    std::map<std::string, std::string> values;
    bool recorded = false;

    unsigned long long number(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? ~0ull : std::stoull(it->second, nullptr, 16);
    }
    std::string text(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

ChildResult runCase(const std::string& what)
{
    char folder[] = "/tmp/platcrash-XXXXXX";
    EXPECT_NE(::mkdtemp(folder), nullptr);
    const std::string outFile = std::string(folder) + "/result.txt";

    ChildResult result;
    result.status = runCrashChild(what, outFile);

    std::ifstream in(outFile);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            result.values[line.substr(0, eq)] = line.substr(eq + 1);
        result.recorded = true;
    }
    std::remove(outFile.c_str());
    ::rmdir(folder);
    return result;
}

bool exitedWith(int status, int code)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

struct FaultCase
{
    const char* name;
    DWORD code;
    int signal;                // the exit status is 128 + signal
    const char* function;      // a frame of the stack the filter saw
    long long kind = -1;       // access kind, when there is one
    bool addressKnown = false; // the fault address is the one the child expected
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class CrashFaults : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(CrashFaults, ReachTheFilterWithTheirWindowsCode)
{
    const FaultCase& c = GetParam();
    const ChildResult r = runCase(c.name);
    ASSERT_TRUE(r.recorded) << c.name << ": the filter wrote nothing, status " << r.status;
    EXPECT_EQ(r.number("code"), c.code) << c.name;
    EXPECT_TRUE(exitedWith(r.status, 128 + c.signal)) << c.name << ": status " << r.status;
    EXPECT_NE(r.text("frames").find(c.function), std::string::npos) << c.name << ": " << r.text("frames");
    if (c.kind >= 0)
    {
        EXPECT_EQ(r.number("params"), 2u);
        EXPECT_EQ(r.number("kind"), static_cast<unsigned long long>(c.kind)) << c.name;
    }
    if (c.addressKnown)
    {
        EXPECT_EQ(r.number("address"), r.number("expected")) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plat, CrashFaults,
    ::testing::Values(FaultCase{"write", EXCEPTION_ACCESS_VIOLATION, SIGSEGV, "writeToProtectedPage", 1, true},
                      FaultCase{"read", EXCEPTION_ACCESS_VIOLATION, SIGSEGV, "readFromProtectedPage", 0, true},
                      FaultCase{"execute", EXCEPTION_ACCESS_VIOLATION, SIGSEGV, "executeProtectedPage", 8, true},
                      FaultCase{"divide", EXCEPTION_INT_DIVIDE_BY_ZERO, SIGFPE, "divideByZero"},
                      FaultCase{"illegal", EXCEPTION_ILLEGAL_INSTRUCTION, SIGILL, "illegalInstruction"},
                      FaultCase{"breakpoint", EXCEPTION_BREAKPOINT, SIGTRAP, "breakpoint"},
                      FaultCase{"abort", STATUS_FATAL_APP_EXIT, SIGABRT, "abort"},
                      FaultCase{"uncaught", EXCEPTION_CPP_EXCEPTION, SIGABRT, "throwUncaught"},
                      FaultCase{"overflow", EXCEPTION_STACK_OVERFLOW, SIGSEGV, "recurse"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(Crash, FaultingInstructionIsTheExceptionAddressWithFileAndLine)
{
    const ChildResult r = runCase("write");
    ASSERT_TRUE(r.recorded);
    EXPECT_EQ(r.number("at"), r.number("rip"));
    EXPECT_NE(r.text("line").find("CrashTest.cpp:"), std::string::npos) << r.text("line");

    const ChildResult trap = runCase("breakpoint");
    ASSERT_TRUE(trap.recorded);
    EXPECT_EQ(trap.number("at"), trap.number("rip") - 1) << "the int3 itself, not the instruction after it";
}

TEST(Crash, ContinueSearchLeavesTheFaultToTheSignalsOwnAction)
{
    const ChildResult r = runCase("continue");
    ASSERT_TRUE(r.recorded);
    EXPECT_EQ(r.number("code"), EXCEPTION_ACCESS_VIOLATION);
    EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGSEGV) << "status " << r.status;
}

TEST(Crash, FaultInsideTheFilterEntersItAgain)
{
    const ChildResult r = runCase("nested");
    ASSERT_TRUE(r.recorded);
    EXPECT_EQ(r.number("entries"), 2u);
    EXPECT_EQ(r.number("code"), EXCEPTION_ACCESS_VIOLATION) << "the second entry sees the filter's own fault";
    EXPECT_TRUE(exitedWith(r.status, 128 + SIGSEGV)) << "status " << r.status;
}

// --- In the test process -----------------------------------------------------------------------------------

TEST(CrashMemory, ReadStopsAtTheFirstUnreadablePage)
{
    auto* pages =
        static_cast<char*>(::mmap(nullptr, 3 * 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    std::memset(pages, 'x', 2 * 4096);
    ASSERT_EQ(::mprotect(pages + 2 * 4096, 4096, PROT_NONE), 0);

    std::vector<char> buffer(3 * 4096, 0);
    EXPECT_EQ(readOwnMemory(pages + 100, buffer.data(), 4096), 4096u) << "across a page boundary";
    EXPECT_EQ(readOwnMemory(pages + 4096 + 96, buffer.data(), 1000), 1000u);
    EXPECT_EQ(readOwnMemory(pages + 2 * 4096 - 10, buffer.data(), 100), 10u);
    EXPECT_EQ(buffer[9], 'x');
    EXPECT_EQ(readOwnMemory(pages + 2 * 4096, buffer.data(), 1), 0u);
    EXPECT_EQ(readOwnMemory(nullptr, buffer.data(), 8), 0u);
    ::munmap(pages, 3 * 4096);
}

TEST(CrashModules, TheExecutableAndTheCLibraryAreListedWithBuildIds)
{
    char exe[CRASH_PATH_MAX];
    ASSERT_GT(getExecutablePath(exe, sizeof exe), 0u);
    struct Seen
    {
        std::string exe;
        bool exeFound = false;
        bool libcFound = false;
        uintptr_t last = 0;
        bool ordered = true;
        DWORD exeBuildId = 0;
    } seen{exe};
    ASSERT_TRUE(forEachModule(
        [](const ModuleEntry& m, void* context)
        {
            auto* s = static_cast<Seen*>(context);
            s->ordered = s->ordered && m.base >= s->last;
            s->last = m.base + m.size;
            if (s->exe == m.path)
            {
                s->exeFound = true;
                s->exeBuildId = m.buildIdSize;
            }
            if (std::strstr(m.path, "/libc.so") != nullptr)
                s->libcFound = true;
            return true;
        },
        &seen));
    EXPECT_TRUE(seen.exeFound);
    EXPECT_TRUE(seen.libcFound);
    EXPECT_TRUE(seen.ordered);
    EXPECT_EQ(seen.exeBuildId, 20u) << "the linker's SHA-1 build id";

    ModuleEntry module;
    ASSERT_TRUE(findModule(reinterpret_cast<const void*>(&readOwnMemory), &module));
    EXPECT_STREQ(module.path, exe);
    DWORD segment = 0;
    uintptr_t offset = 0;
    ASSERT_TRUE(findModuleSegment(module, reinterpret_cast<const void*>(&readOwnMemory), &segment, &offset));
    EXPECT_GE(segment, 1u);
    EXPECT_FALSE(findModule(reinterpret_cast<const void*>(uintptr_t{16}), &module));
}

TEST(CrashModules, MemoryMapHoldsTheStack)
{
    int local = 0;
    struct Probe
    {
        uintptr_t address;
        std::string path;
    } probe{reinterpret_cast<uintptr_t>(&local), ""};
    ASSERT_TRUE(forEachMemoryRegion(
        [](const MemoryRegion& region, void* context)
        {
            auto* p = static_cast<Probe*>(context);
            if (p->address < region.start || p->address >= region.end)
                return true;
            p->path = region.path;
            return false;
        },
        &probe));
    // The main thread's stack (ASan may move locals to its own fake stack, which is anonymous memory).
    EXPECT_TRUE(probe.path == "[stack]" || probe.path.empty()) << probe.path;
}

TEST(CrashSystem, ProcessListHoldsThisProcess)
{
    struct Probe
    {
        DWORD pid;
        std::string name;
        int count = 0;
    } probe{static_cast<DWORD>(::getpid()), ""};
    ASSERT_TRUE(forEachProcess(
        [](const PROCESSENTRY& process, void* context)
        {
            auto* p = static_cast<Probe*>(context);
            ++p->count;
            if (process.th32ProcessID == p->pid)
                p->name = process.szExeFile;
            return true;
        },
        &probe));
    EXPECT_GT(probe.count, 1);
    EXPECT_EQ(probe.name, "plat_CrashTest");
}

TEST(CrashSystem, FiguresAreSane)
{
    MEMORYSTATUSEX memory;
    ASSERT_TRUE(globalMemoryStatusEx(&memory));
    EXPECT_GT(memory.ullTotalPhys, 0u);
    EXPECT_LE(memory.ullAvailPhys, memory.ullTotalPhys);
    EXPECT_LE(memory.dwMemoryLoad, 100u);
    EXPECT_GE(memory.ullTotalPageFile, memory.ullTotalPhys);
    EXPECT_LE(memory.ullAvailVirtual, memory.ullTotalVirtual);
    EXPECT_FALSE(globalMemoryStatusEx(nullptr));

    SYSTEM_INFO system;
    getSystemInfo(&system);
    EXPECT_GE(system.dwNumberOfProcessors, 1u);
    EXPECT_EQ(system.dwProcessorType, PROCESSOR_AMD_X8664);
    EXPECT_EQ(system.dwPageSize, static_cast<DWORD>(::sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(system.dwAllocationGranularity, system.dwPageSize);
    EXPECT_LT(system.lpMinimumApplicationAddress, system.lpMaximumApplicationAddress);
    EXPECT_LT(reinterpret_cast<uintptr_t>(system.lpMinimumApplicationAddress), reinterpret_cast<uintptr_t>(&system))
        << "the stack lies between the two";
    EXPECT_GT(reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress), reinterpret_cast<uintptr_t>(&system));
    EXPECT_NE(system.dwActiveProcessorMask, 0u);
    EXPECT_GE(system.wProcessorLevel, 6u) << "any x86-64 processor";

    PROCESS_MEMORY_COUNTERS counters;
    ASSERT_TRUE(getProcessMemoryInfo(&counters, sizeof counters));
    EXPECT_EQ(counters.cb, sizeof counters);
    EXPECT_GT(counters.PageFaultCount, 0u);
    EXPECT_GT(counters.WorkingSetSize, 0u);
    EXPECT_GE(counters.PeakWorkingSetSize, counters.WorkingSetSize);
    EXPECT_GE(counters.PagefileUsage, counters.WorkingSetSize);
    EXPECT_GE(counters.PeakPagefileUsage, counters.PagefileUsage);
    EXPECT_FALSE(getProcessMemoryInfo(&counters, sizeof counters - 1));
    EXPECT_EQ(getLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_FALSE(getProcessMemoryInfo(nullptr, sizeof counters));

    OsVersionInfo os;
    ASSERT_TRUE(getOsVersionInfo(&os));
    EXPECT_GE(os.major, 3u);
    EXPECT_NE(os.name[0], '\0');
}

TEST(CrashSystem, UserNameFollowsTheWin32SizeRules)
{
    char name[256];
    DWORD size = sizeof name;
    ASSERT_TRUE(getUserName(name, &size));
    EXPECT_EQ(size, std::strlen(name) + 1);
    DWORD small = 1;
    EXPECT_FALSE(getUserName(name, &small));
    EXPECT_EQ(getLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(small, size);
}

TEST(CrashSymbols, DemanglesCppNamesOnly)
{
    char out[256];
    EXPECT_GT(unDecorateSymbolName("_ZN4plat13readOwnMemoryEPKvPvm", out, sizeof out), 0u);
    EXPECT_STREQ(out, "plat::readOwnMemory(void const*, void*, unsigned long)");
    EXPECT_EQ(unDecorateSymbolName("main", out, sizeof out), 0u);
    EXPECT_EQ(unDecorateSymbolName("_Z!!", out, sizeof out), 0u);
    char tiny[8];
    EXPECT_GT(unDecorateSymbolName("_ZN4plat13readOwnMemoryEPKvPvm", tiny, sizeof tiny), 0u);
    EXPECT_STREQ(tiny, "plat::r") << "cut to fit";
}

__attribute__((noinline)) int captureHere(StackFrame* frames, int max)
{
    CONTEXT context;
    rtlCaptureContext(&context);
    const int count = captureStack(context, frames, max);
    asm volatile("" ::: "memory"); // not a tail call: this frame must stay
    return count;
}

TEST(CrashSymbols, CapturedStackNamesItsFunctionsAndLines)
{
    detail::prepareSymbols();
    DWORD error = 0;
    ASSERT_TRUE(symInitialize(&error));
    StackFrame frames[8];
    const int count = captureHere(frames, 8);
    ASSERT_GE(count, 2);
    char name[512];
    char readable[512];
    uintptr_t displacement = 0;
    // The first frame is the capturing function; the test body called it.
    ASSERT_TRUE(symFromAddr(frames[0].pc - 1, name, sizeof name, &displacement));
    ASSERT_GT(unDecorateSymbolName(name, readable, sizeof readable), 0u);
    EXPECT_NE(std::strstr(readable, "captureHere"), nullptr) << readable;
    EXPECT_GT(displacement, 0u);
    ASSERT_TRUE(symFromAddr(frames[1].pc - 1, name, sizeof name, &displacement));
    unDecorateSymbolName(name, readable, sizeof readable);
    EXPECT_NE(std::strstr(readable, "CapturedStackNamesItsFunctionsAndLines"), nullptr) << readable;
    char file[512];
    DWORD line = 0;
    ASSERT_TRUE(symGetLineFromAddr(frames[1].pc - 1, file, sizeof file, &line));
    EXPECT_NE(std::strstr(file, "CrashTest.cpp"), nullptr) << file;
    EXPECT_GT(line, 0u);
}

// The size of the alternate stack a signal handler ran on, 1 when it did not run on one.
std::atomic<size_t> g_handlerStack{0};

void noteStack(int)
{
    stack_t current{};
    ::sigaltstack(nullptr, &current);
    g_handlerStack = (current.ss_flags & SS_ONSTACK) != 0 ? current.ss_size : 1;
}

// The id of this process's thread named `name`, or 0.
pid_t threadNamed(const char* name)
{
    DIR* tasks = ::opendir("/proc/self/task");
    pid_t found = 0;
    while (dirent* task = tasks != nullptr ? ::readdir(tasks) : nullptr)
    {
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string text;
        if (std::getline(comm, text) && text == name)
            found = static_cast<pid_t>(std::atoi(task->d_name));
    }
    if (tasks != nullptr)
        ::closedir(tasks);
    return found;
}

// The thread that watches the sockets for network events takes its alternate stack like the threads that
// createThread starts, so that a fault on it can still reach the filter when its stack has run out.
TEST(CrashStacks, SocketEventThreadHasTheAlternateStack)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        setUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
        WSADATA data;
        wsaStartup(MAKEWORD(2, 2), &data);
        const SOCKET s = plat::socket(AF_INET, SOCK_STREAM, 0);
        const WSAEVENT event = wsaCreateEvent();
        if (s == INVALID_SOCKET || event == nullptr || wsaEventSelect(s, event, FD_READ | FD_CLOSE) != 0)
            ::_exit(3);
        // The stack a thread of createThread has (the sanitizers give every thread a smaller one of their own).
        static std::atomic<size_t> threadStack{0};
        const HANDLE thread = createThread(
            0,
            [](void*) -> DWORD
            {
                stack_t current{};
                ::sigaltstack(nullptr, &current);
                threadStack = (current.ss_flags & SS_DISABLE) != 0 ? 1 : current.ss_size;
                return 0;
            },
            nullptr, 0, nullptr);
        if (thread == nullptr || waitForSingleObject(thread, INFINITE) != WAIT_OBJECT_0 || threadStack < 2)
            ::_exit(5);

        struct sigaction action
        {
        };
        action.sa_handler = noteStack;
        action.sa_flags = SA_ONSTACK;
        ::sigaction(SIGUSR2, &action, nullptr);
        pid_t watcher = 0;
        for (int i = 0; i < 5000 && watcher == 0; ++i, ::usleep(1000))
            watcher = threadNamed("plat-sockets");
        if (watcher == 0 || ::syscall(SYS_tgkill, ::getpid(), watcher, SIGUSR2) != 0)
            ::_exit(4);
        for (int i = 0; i < 5000 && g_handlerStack == 0; ++i)
            ::usleep(1000);
        ::_exit(g_handlerStack == threadStack ? 0 : g_handlerStack == 1 ? 6 : 7);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no socket events, 4: no watcher thread, 5: no thread, 6: no alternate "
                                         "stack, 7: another alternate stack than createThread's threads have";
}

TEST(CrashFileTest, WritesPatchesAndRefusesToWriteBeyondItsEnd)
{
    char folder[] = "/tmp/platcrashfile-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/f.bin";
    {
        CrashFile file;
        ASSERT_TRUE(file.create(path.c_str()));
        EXPECT_TRUE(file.write("hello world", 11));
        EXPECT_EQ(file.position(), 11u);
        EXPECT_TRUE(file.writeAt(6, "WORLD", 5));
        EXPECT_FALSE(file.writeAt(8, "xxxx", 4)) << "past the end";
        EXPECT_TRUE(file.close());
    }
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "hello WORLD");
    CrashFile missing;
    EXPECT_FALSE(missing.create((std::string(folder) + "/no/such/folder/f").c_str()));
    std::remove(path.c_str());
    ::rmdir(folder);
}

} // namespace
} // namespace plat

// The child side runs before GoogleTest sees the command line.
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--crash-child") == 0)
        return plat::runChild(argv[2], argv[3]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
