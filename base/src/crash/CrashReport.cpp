#include "CrashReport.h"

#include "tavik/FileVersion.h"

#include "plat/clock.h"
#include "plat/text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace Tavik::detail
{

namespace
{

constexpr int kMaxFrames = 128;
constexpr size_t kSymbolNameSize = 1025;
constexpr size_t kUndecoratedSize = 257;
constexpr int kCodeBytes = 16;

using ull = unsigned long long;

} // namespace

int megabytesRoundedUp(uint64_t bytes)
{
    const uint64_t mb = bytes / 1048576 + (bytes % 1048576 != 0 ? 1 : 0);
    return mb > INT_MAX ? INT_MAX : static_cast<int>(mb);
}

const char* nativeToGbk(const char* native, char* out, size_t size)
{
    if (size == 0)
        return out;
    out[0] = '\0';
    char16_t wide[plat::CRASH_PATH_MAX];
    const size_t length = std::min(std::strlen(native), sizeof wide / sizeof wide[0] - 1);
    if (length == 0)
        return out;
    const int n = plat::multiByteToWideChar(plat::CP_UTF8, 0, native, static_cast<int>(length), wide,
                                            static_cast<int>(sizeof wide / sizeof wide[0]));
    int written = 0;
    if (n > 0)
    {
        // Characters are dropped from the end until the text fits.
        for (int keep = n; keep > 0 && written <= 0; keep = std::max(0, keep - 16))
            written = plat::wideCharToMultiByte(plat::CP_ACP, 0, wide, keep, out, static_cast<int>(size - 1), nullptr,
                                                nullptr);
    }
    if (written <= 0)
    {
        const size_t copy = std::min(length, size - 1);
        std::memcpy(out, native, copy);
        written = static_cast<int>(copy);
    }
    out[written] = '\0';
    return out;
}

void CrashReport::general(const plat::EXCEPTION_POINTERS& exception)
{
    const plat::CONTEXT& context = *exception.ContextRecord;
    const char* module = dump_.getFaultModule(&exception);
    dump_.appendReport("%s (0x%08x) %s at %04x:%016llx.\r\n\r\n", dump_.getExceptionName(&exception),
                       dump_.getExceptionCode(&exception), module, context.SegCs, static_cast<ull>(context.Rip));
    const uintptr_t offset = dump_.getFaultOffset(&exception);
    dump_.appendReport("Crashed at FileOffset %08llx@%s.\r\n\r\n", static_cast<ull>(offset), module);
    plat::ModuleEntry faulting;
    if (plat::findModule(exception.ExceptionRecord->ExceptionAddress, &faulting))
        moduleBlock(faulting);

    plat::SYSTEMTIME now;
    plat::getLocalTime(&now);
    char when[64];
    plat::snprintf(when, sizeof when, "%04d.%02d.%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                   now.wMinute, now.wSecond);
    dump_.appendReport("%s.\r\n", when);

    char native[plat::CRASH_PATH_MAX];
    char program[plat::CRASH_PATH_MAX];
    if (plat::getExecutablePath(native, sizeof native) > 0)
        nativeToGbk(native, program, sizeof program);
    else
        std::strcpy(program, "Unknown");
    char user[199];
    plat::DWORD userSize = sizeof user;
    if (!plat::getUserName(user, &userSize))
        std::strcpy(user, "Unknown");
    dump_.appendReport("%s, run by %s.\r\n", program, user);

    char osName[128];
    char osVersion[48];
    getOsVersionName(osName, sizeof osName, osVersion, sizeof osVersion);
    dump_.appendReport("Operating system:  %s (%s).\r\n", osName, osVersion);

    plat::SYSTEM_INFO system;
    plat::getSystemInfo(&system);
    dump_.appendReport("%d processor(s), type %d.\r\n", static_cast<int>(system.dwNumberOfProcessors),
                       static_cast<int>(system.dwProcessorType));

    plat::MEMORYSTATUSEX memory;
    plat::globalMemoryStatusEx(&memory);
    dump_.appendReport("%d%% memory in use.\r\n", static_cast<int>(memory.dwMemoryLoad));
    dump_.appendReport("%d MBytes physical memory.\r\n", megabytesRoundedUp(memory.ullTotalPhys));
    dump_.appendReport("%d MBytes physical memory free.\r\n", megabytesRoundedUp(memory.ullAvailPhys));
    dump_.appendReport("%d MBytes paging file.\r\n", megabytesRoundedUp(memory.ullTotalPageFile));
    dump_.appendReport("%d MBytes paging file free.\r\n", megabytesRoundedUp(memory.ullAvailPageFile));
    dump_.appendReport("%d MBytes user address space.\r\n", megabytesRoundedUp(memory.ullTotalVirtual));
    dump_.appendReport("%d MBytes user address space free.\r\n", megabytesRoundedUp(memory.ullAvailVirtual));

    const plat::EXCEPTION_RECORD& record = *exception.ExceptionRecord;
    if (record.ExceptionCode == plat::EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2)
        dump_.appendReport("%s location %08llx caused an access violation.\r\n",
                           record.ExceptionInformation[0] != 0 ? "Write to" : "Read from",
                           static_cast<ull>(record.ExceptionInformation[1]));
}

void CrashReport::moduleList()
{
    dump_.appendReport("\r\nModule List:\r\n");
    plat::forEachModule(
        [](const plat::ModuleEntry& module, void* context)
        {
            auto* report = static_cast<CrashReport*>(context);
            char path[plat::CRASH_PATH_MAX];
            report->dump_.appendReport("Base = %p\t%s\r\n", reinterpret_cast<void*>(module.base),
                                       nativeToGbk(module.path, path, sizeof path));
            report->moduleBlock(module);
            return true;
        },
        this);
}

void CrashReport::processList()
{
    dump_.appendReport("\r\n");
    dump_.appendReport("Process List:\r\n");
    plat::forEachProcess(
        [](const plat::PROCESSENTRY& process, void* context)
        {
            char name[sizeof process.szExeFile];
            static_cast<CrashReport*>(context)->dump_.appendReport("\tProcessID = %d\t%s\r\n",
                                                                   static_cast<int>(process.th32ProcessID),
                                                                   nativeToGbk(process.szExeFile, name, sizeof name));
            return true;
        },
        this);
}

void CrashReport::registers(const plat::CONTEXT& c)
{
    dump_.appendReport("\r\n\r\nContext:\r\n");
    dump_.appendReport("RDI:    0x%016llx  RSI: 0x%016llx  RAX:   0x%016llx\r\n", static_cast<ull>(c.Rdi),
                       static_cast<ull>(c.Rsi), static_cast<ull>(c.Rax));
    dump_.appendReport("RBX:    0x%016llx  RCX: 0x%016llx  RDX:   0x%016llx\r\n", static_cast<ull>(c.Rbx),
                       static_cast<ull>(c.Rcx), static_cast<ull>(c.Rdx));
    dump_.appendReport("RIP:    0x%016llx  RBP: 0x%016llx  SegCs: 0x%08x\r\n", static_cast<ull>(c.Rip),
                       static_cast<ull>(c.Rbp), static_cast<unsigned>(c.SegCs));
    dump_.appendReport("EFlags: 0x%08x  RSP: 0x%016llx  SegSs: 0x%08x\r\n", static_cast<unsigned>(c.EFlags),
                       static_cast<ull>(c.Rsp), static_cast<unsigned>(c.SegSs));
    dump_.appendReport("R8:     0x%016llx  R9:  0x%016llx  R10:   0x%016llx\r\n", static_cast<ull>(c.R8),
                       static_cast<ull>(c.R9), static_cast<ull>(c.R10));
    dump_.appendReport("R11:    0x%016llx  R12: 0x%016llx  R13:   0x%016llx\r\n", static_cast<ull>(c.R11),
                       static_cast<ull>(c.R12), static_cast<ull>(c.R13));
    dump_.appendReport("R14:    0x%016llx  R15: 0x%016llx\r\n", static_cast<ull>(c.R14), static_cast<ull>(c.R15));
    dump_.appendReport("\r\nBytes at CS:RIP:\r\n");
    for (int i = 0; i < kCodeBytes; ++i)
    {
        unsigned char byte = 0;
        if (plat::readOwnMemory(reinterpret_cast<const void*>(c.Rip + i), &byte, 1) == 1)
            dump_.appendReport("%02x ", byte);
        else
            dump_.appendReport("?? ");
    }
}

void CrashReport::callStack(const plat::CONTEXT& context)
{
    plat::DWORD error = 0;
    if (!plat::symInitialize(&error))
    {
        dump_.appendReport("\r\n\r\n%x\r\n\r\n", error);
        return;
    }
    dump_.appendReport("\r\n\r\nCall stack:\r\n");
    dump_.appendReport("Address           Frame(RSP)        Function            SourceFile\r\n");
    plat::StackFrame frames[kMaxFrames];
    const int count = plat::captureStack(context, frames, kMaxFrames);
    for (int i = 0; i < count; ++i)
    {
        const plat::StackFrame& frame = frames[i];
        if (frame.frame == 0)
            break;
        dump_.appendReport("%016llX  %016llX  ", static_cast<ull>(frame.pc), static_cast<ull>(frame.frame));
        // A return address follows the call: the call itself names the function and the line.
        const uintptr_t lookup = frame.returnAddress ? frame.pc - 1 : frame.pc;
        char decorated[kSymbolNameSize];
        uintptr_t displacement = 0;
        if (plat::symFromAddr(lookup, decorated, sizeof decorated, &displacement))
        {
            char name[kUndecoratedSize];
            if (plat::unDecorateSymbolName(decorated, name, sizeof name) == 0)
            {
                std::memcpy(name, decorated, sizeof name - 1);
                name[sizeof name - 1] = '\0';
            }
            dump_.appendReport("%hs+%I64X", name, static_cast<ull>(displacement + (frame.pc - lookup)));
        }
        else
        {
            plat::ModuleEntry module;
            plat::DWORD segment = 0;
            uintptr_t offset = 0;
            char path[plat::CRASH_PATH_MAX] = "";
            if (plat::findModule(reinterpret_cast<const void*>(frame.pc), &module))
            {
                plat::findModuleSegment(module, reinterpret_cast<const void*>(frame.pc), &segment, &offset);
                nativeToGbk(module.path, path, sizeof path);
            }
            dump_.appendReport("%04X:%08llX %s", static_cast<unsigned>(segment), static_cast<ull>(offset), path);
        }
        char file[plat::CRASH_PATH_MAX];
        plat::DWORD line = 0;
        if (plat::symGetLineFromAddr(lookup, file, sizeof file, &line))
        {
            char gbkFile[plat::CRASH_PATH_MAX];
            dump_.appendReport("  %s line %u", nativeToGbk(file, gbkFile, sizeof gbkFile), line);
        }
        dump_.appendReport("\r\n");
        dump_.appendReport("\r\n");
    }
}

void CrashReport::moduleBlock(const plat::ModuleEntry& module)
{
    unsigned char magic[4];
    if (plat::readOwnMemory(reinterpret_cast<const void*>(module.base), magic, sizeof magic) != sizeof magic ||
        std::memcmp(magic,
                    "\x7f"
                    "ELF",
                    4) != 0)
        return;

    long long fileSize = 0;
    char fileTime[64] = "";
    struct stat info
    {
    };
    if (::stat(module.path, &info) == 0)
    {
        fileSize = static_cast<long long>(info.st_size);
        std::tm local{};
        const std::time_t modified = info.st_mtime;
        if (::localtime_r(&modified, &local) != nullptr)
            plat::snprintf(fileTime, sizeof fileTime, "%d/%d/%d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                           local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec / 2 * 2);
    }
    char buildId[2 * sizeof module.buildId + 1];
    for (plat::DWORD i = 0; i < module.buildIdSize; ++i)
        plat::snprintf(buildId + 2 * i, 3, "%02x", module.buildId[i]);
    buildId[2 * module.buildIdSize] = '\0';

    dump_.appendReport("Image Base: 0x%016llx  Image Size: 0x%08llx\r\n", static_cast<ull>(module.base),
                       static_cast<ull>(module.size));
    dump_.appendReport("Build ID:   %s\r\n", buildId);
    dump_.appendReport("File Size:  %-10lld  File Time:  %s\r\n", fileSize, fileTime);

    CFileVersion version;
    version.read(module.path);
    char text[CFileVersion::kTextSize];
    uint16_t numbers[4];
    dump_.appendReport("Version Information:\r\n");
    version.getCompanyName(text);
    dump_.appendReport("   Company:    %s\r\n", text);
    version.getProductName(text);
    dump_.appendReport("   Product:    %s\r\n", text);
    version.getFileDescription(text);
    dump_.appendReport("   FileDesc:   %s\r\n", text);
    version.getFileVersion(numbers);
    dump_.appendReport("   FileVer:    %d.%d.%d.%d\r\n", numbers[0], numbers[1], numbers[2], numbers[3]);
    version.getProductVersion(numbers);
    dump_.appendReport("   ProdVer:    %d.%d.%d.%d\r\n", numbers[0], numbers[1], numbers[2], numbers[3]);
    dump_.appendReport("\r\n");
}

} // namespace Tavik::detail
