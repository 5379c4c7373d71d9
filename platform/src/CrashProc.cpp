// What the crash filter learns about the process and the system: memory, mappings, modules, processes and
// system figures, all read with plain system calls into fixed buffers.
#include "CrashInternal.h"

#include "plat/error.h"

#include <algorithm>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace plat
{

namespace detail
{

namespace
{

// The account name, read when the first filter is set.
char g_userName[256];
std::atomic<bool> g_userNameReady{false};

size_t pageSize()
{
    static const size_t size = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

int openRead(const char* path)
{
    int fd;
    do
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Where process_vm_readv is not allowed, the process's memory file serves the same purpose.
size_t readThroughMemFile(uintptr_t at, char* out, size_t size)
{
    const int fd = openRead("/proc/self/mem");
    if (fd < 0)
        return 0;
    size_t done = 0;
    while (done < size)
    {
        const size_t piece = std::min(size - done, pageSize() - (at + done) % pageSize());
        const ssize_t n = ::pread(fd, out + done, piece, static_cast<off_t>(at + done));
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
        if (static_cast<size_t>(n) < piece)
            break;
    }
    ::close(fd);
    return done;
}

// Copies text into a buffer of size bytes, cut to fit and terminated.
void copyText(char* out, size_t size, const char* text, size_t length)
{
    if (size == 0)
        return;
    length = std::min(length, size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

// Decimal digits of value at out (at least 21 bytes); returns the end.
char* putDecimal(char* out, uint64_t value)
{
    char digits[21];
    int n = 0;
    do
    {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        *out++ = digits[--n];
    *out = '\0';
    return out;
}

bool parseHex(const char*& p, uint64_t* value)
{
    uint64_t v = 0;
    const char* start = p;
    for (;; ++p)
    {
        const char c = *p;
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = v * 16 + static_cast<uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v = v * 16 + static_cast<uint64_t>(c - 'A' + 10);
        else
            break;
    }
    *value = v;
    return p != start;
}

uint64_t parseDecimal(const char*& p)
{
    uint64_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10 + static_cast<uint64_t>(*p++ - '0');
    return v;
}

void skipBlanks(const char*& p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
}

void skipField(const char*& p)
{
    while (*p != '\0' && *p != ' ' && *p != '\t')
        ++p;
    skipBlanks(p);
}

// "start-end perms offset dev inode path"
bool parseMapsLine(const char* line, MemoryRegion* region)
{
    const char* p = line;
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t offset = 0;
    if (!parseHex(p, &start) || *p++ != '-' || !parseHex(p, &end) || *p++ != ' ')
        return false;
    for (int i = 0; i < 4; ++i)
        region->perms[i] = *p != '\0' ? *p++ : '-';
    region->perms[4] = '\0';
    skipBlanks(p);
    if (!parseHex(p, &offset))
        return false;
    skipBlanks(p);
    skipField(p); // device
    skipField(p); // inode
    region->start = static_cast<uintptr_t>(start);
    region->end = static_cast<uintptr_t>(end);
    region->offset = offset;
    copyText(region->path, sizeof region->path, p, std::strlen(p));
    return true;
}

// The value of a "Key:   123 kB" line of a /proc file, in bytes (or as it stands without the unit).
bool findProcValue(const char* text, const char* key, uint64_t* value)
{
    const size_t keyLength = std::strlen(key);
    for (const char* line = text; *line != '\0';)
    {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':')
        {
            const char* p = line + keyLength + 1;
            skipBlanks(p);
            uint64_t v = parseDecimal(p);
            skipBlanks(p);
            if (p[0] == 'k' && p[1] == 'B')
                v *= 1024;
            *value = v;
            return true;
        }
        const char* next = std::strchr(line, '\n');
        if (next == nullptr)
            break;
        line = next + 1;
    }
    return false;
}

struct ElfImage
{
    Elf64_Phdr phdrs[64];
    int count = 0;
    uintptr_t bias = 0; // load address minus link-time address
};

// The program headers of the image whose ELF header is mapped at base.
bool readElfImage(uintptr_t base, ElfImage* image)
{
    Elf64_Ehdr header;
    if (readOwnMemory(reinterpret_cast<const void*>(base), &header, sizeof header) != sizeof header ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_phentsize != sizeof(Elf64_Phdr))
        return false;
    image->count = std::min<int>(header.e_phnum, 64);
    const size_t bytes = sizeof(Elf64_Phdr) * static_cast<size_t>(image->count);
    if (readOwnMemory(reinterpret_cast<const void*>(base + header.e_phoff), image->phdrs, bytes) != bytes)
        return false;
    for (int i = 0; i < image->count; ++i)
    {
        const Elf64_Phdr& ph = image->phdrs[i];
        if (ph.p_type == PT_LOAD)
        {
            image->bias = base - static_cast<uintptr_t>(ph.p_vaddr - ph.p_offset);
            return true;
        }
    }
    return false;
}

void readBuildId(const ElfImage& image, ModuleEntry* module)
{
    for (int i = 0; i < image.count; ++i)
    {
        const Elf64_Phdr& ph = image.phdrs[i];
        if (ph.p_type != PT_NOTE)
            continue;
        unsigned char notes[1024];
        const size_t size = std::min<size_t>(ph.p_memsz, sizeof notes);
        const size_t got = readOwnMemory(reinterpret_cast<const void*>(image.bias + ph.p_vaddr), notes, size);
        size_t at = 0;
        while (at + sizeof(Elf64_Nhdr) <= got)
        {
            Elf64_Nhdr note;
            std::memcpy(&note, notes + at, sizeof note);
            const size_t name = at + sizeof note;
            const size_t desc = name + ((note.n_namesz + 3u) & ~size_t{3});
            const size_t next = desc + ((note.n_descsz + 3u) & ~size_t{3});
            if (next > got || next <= at)
                break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0)
            {
                module->buildIdSize = std::min<DWORD>(note.n_descsz, sizeof module->buildId);
                std::memcpy(module->buildId, notes + desc, module->buildIdSize);
                return;
            }
            at = next;
        }
    }
}

// Gathers consecutive mappings of one file, starting at the mapping of its offset 0, into a module.
struct ModuleWalk
{
    ModuleProc proc;
    void* context;
    ModuleEntry current;
    bool open = false;
    bool executable = false;
    bool stopped = false;

    // Hands the gathered module on when it is a loaded ELF image; false when the caller wants no more. A file
    // mapped only for reading (as the symbol reader maps the files it reads) holds no code and is no module.
    bool flush()
    {
        if (!open)
            return true;
        open = false;
        if (!executable)
            return true;
        ElfImage image;
        if (!readElfImage(current.base, &image))
            return true;
        readBuildId(image, &current);
        if (!proc(current, context))
            stopped = true;
        return !stopped;
    }

    static bool onRegion(const MemoryRegion& region, void* context)
    {
        auto* walk = static_cast<ModuleWalk*>(context);
        if (region.path[0] != '/')
            return true;
        if (walk->open && std::strcmp(region.path, walk->current.path) == 0)
        {
            walk->current.size = region.end - walk->current.base;
            walk->executable = walk->executable || region.perms[2] == 'x';
            return true;
        }
        if (region.offset != 0)
            return true;
        if (!walk->flush())
            return false;
        walk->current.base = region.start;
        walk->current.size = region.end - region.start;
        walk->current.buildIdSize = 0;
        copyText(walk->current.path, sizeof walk->current.path, region.path, std::strlen(region.path));
        walk->open = true;
        walk->executable = region.perms[2] == 'x';
        return true;
    }
};

} // namespace

LineReader::LineReader(const char* path) : fd_(openRead(path)) {}

LineReader::~LineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool LineReader::next(char* line, size_t size)
{
    size_t length = 0;
    bool any = false;
    for (;;)
    {
        if (pos_ == len_)
        {
            if (fd_ < 0)
                break;
            ssize_t n;
            do
                n = ::read(fd_, buffer_, sizeof buffer_);
            while (n < 0 && errno == EINTR);
            if (n <= 0)
                break;
            pos_ = 0;
            len_ = static_cast<size_t>(n);
        }
        any = true;
        const char c = buffer_[pos_++];
        if (c == '\n')
            break;
        if (length + 1 < size)
            line[length++] = c;
    }
    if (size > 0)
        line[length] = '\0';
    return any;
}

long readSmallFile(const char* path, char* buffer, size_t size)
{
    const int fd = openRead(path);
    if (fd < 0 || size == 0)
    {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    size_t total = 0;
    while (total + 1 < size)
    {
        const ssize_t n = ::read(fd, buffer + total, size - 1 - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += static_cast<size_t>(n);
    }
    ::close(fd);
    buffer[total] = '\0';
    return static_cast<long>(total);
}

void prepareProcessFacts()
{
    pageSize();
    char name[256] = {};
    char scratch[4096];
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, scratch, sizeof scratch, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        copyText(name, sizeof name, found->pw_name, std::strlen(found->pw_name));
    else if (const char* user = std::getenv("USER"))
        copyText(name, sizeof name, user, std::strlen(user));
    std::memcpy(g_userName, name, sizeof name);
    g_userNameReady.store(true, std::memory_order_release);
}

} // namespace detail

using namespace detail;

size_t readOwnMemory(const void* address, void* buffer, size_t size)
{
    // One piece per page, so that a read stops exactly at the first page that cannot be read.
    const size_t page = pageSize();
    const auto start = reinterpret_cast<uintptr_t>(address);
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size)
    {
        iovec remote[64];
        unsigned long count = 0;
        size_t batch = 0;
        while (count < 64 && done + batch < size)
        {
            const uintptr_t at = start + done + batch;
            const size_t piece = std::min(size - done - batch, page - at % page);
            remote[count++] = {reinterpret_cast<void*>(at), piece};
            batch += piece;
        }
        iovec local = {out + done, batch};
        const ssize_t n = ::process_vm_readv(::getpid(), &local, 1, remote, count, 0);
        if (n < 0 && (errno == ENOSYS || errno == EPERM))
            return done + readThroughMemFile(start + done, out + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
        if (static_cast<size_t>(n) < batch)
            break;
    }
    return done;
}

bool forEachMemoryRegion(MemoryRegionProc proc, void* context)
{
    LineReader reader("/proc/self/maps");
    if (!reader.isOpen())
        return false;
    char line[CRASH_PATH_MAX + 128];
    MemoryRegion region;
    while (reader.next(line, sizeof line))
    {
        if (parseMapsLine(line, &region) && !proc(region, context))
            break;
    }
    return true;
}

bool forEachModule(ModuleProc proc, void* context)
{
    ModuleWalk walk{proc, context, {}, false, false, false};
    if (!forEachMemoryRegion(&ModuleWalk::onRegion, &walk))
        return false;
    if (!walk.stopped)
        walk.flush();
    return true;
}

bool findModule(const void* address, ModuleEntry* module)
{
    struct Search
    {
        uintptr_t address;
        ModuleEntry* out;
        bool found;
    } search{reinterpret_cast<uintptr_t>(address), module, false};
    forEachModule(
        [](const ModuleEntry& m, void* context)
        {
            auto* s = static_cast<Search*>(context);
            if (s->address < m.base || s->address - m.base >= m.size)
                return true;
            *s->out = m;
            s->found = true;
            return false;
        },
        &search);
    return search.found;
}

bool findModuleSegment(const ModuleEntry& module, const void* address, DWORD* segment, uintptr_t* offset)
{
    ElfImage image;
    if (!readElfImage(module.base, &image))
        return false;
    const auto at = reinterpret_cast<uintptr_t>(address);
    DWORD number = 0;
    for (int i = 0; i < image.count; ++i)
    {
        const Elf64_Phdr& ph = image.phdrs[i];
        if (ph.p_type != PT_LOAD)
            continue;
        ++number;
        const uintptr_t start = image.bias + ph.p_vaddr;
        if (at >= start && at - start < ph.p_memsz)
        {
            *segment = number;
            *offset = at - start;
            return true;
        }
    }
    return false;
}

bool forEachProcess(ProcessProc proc, void* context)
{
    const int dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    alignas(8) char buffer[8192];
    bool more = true;
    while (more)
    {
        const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (long at = 0; at < n && more;)
        {
            struct Entry
            {
                uint64_t inode;
                int64_t offset;
                unsigned short length;
                unsigned char type;
                char name[1];
            };
            const auto* entry = reinterpret_cast<const Entry*>(buffer + at);
            at += entry->length;
            const char* name = entry->name;
            if (*name < '1' || *name > '9')
                continue;
            const char* p = name;
            const uint64_t pid = parseDecimal(p);
            if (*p != '\0' || pid > 0xFFFFFFFFu)
                continue;

            PROCESSENTRY process;
            process.th32ProcessID = static_cast<DWORD>(pid);
            char path[64] = "/proc/";
            char* tail = putDecimal(path + 6, pid);
            std::memcpy(tail, "/exe", 5);
            char target[CRASH_PATH_MAX];
            const ssize_t length = ::readlink(path, target, sizeof target - 1);
            if (length > 0)
            {
                target[length] = '\0';
                const char* slash = std::strrchr(target, '/');
                const char* base = slash != nullptr ? slash + 1 : target;
                copyText(process.szExeFile, sizeof process.szExeFile, base, std::strlen(base));
            }
            else
            {
                // Other users' processes and kernel threads: the name the kernel keeps.
                std::memcpy(tail, "/comm", 6);
                char comm[64];
                const long got = readSmallFile(path, comm, sizeof comm);
                if (got <= 0)
                    continue; // gone meanwhile
                if (comm[got - 1] == '\n')
                    comm[got - 1] = '\0';
                copyText(process.szExeFile, sizeof process.szExeFile, comm, std::strlen(comm));
            }
            more = proc(process, context);
        }
    }
    ::close(dir);
    return true;
}

BOOL globalMemoryStatusEx(MEMORYSTATUSEX* status)
{
    if (status == nullptr)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char text[8192];
    if (readSmallFile("/proc/meminfo", text, sizeof text) <= 0)
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    uint64_t total = 0;
    uint64_t available = 0;
    uint64_t swapTotal = 0;
    uint64_t swapFree = 0;
    findProcValue(text, "MemTotal", &total);
    if (!findProcValue(text, "MemAvailable", &available))
    {
        uint64_t part = 0;
        findProcValue(text, "MemFree", &available);
        if (findProcValue(text, "Buffers", &part))
            available += part;
        if (findProcValue(text, "Cached", &part))
            available += part;
    }
    findProcValue(text, "SwapTotal", &swapTotal);
    findProcValue(text, "SwapFree", &swapFree);
    available = std::min(available, total);

    // The user half of the 47-bit address space, or less under an address-space limit.
    uint64_t userSpace = 0x7FFFFFFFF000ull;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        userSpace = std::min<uint64_t>(userSpace, limit.rlim_cur);
    uint64_t used = 0;
    if (readSmallFile("/proc/self/status", text, sizeof text) > 0)
        findProcValue(text, "VmSize", &used);

    status->dwMemoryLoad = total != 0 ? static_cast<DWORD>((total - available) * 100 / total) : 0;
    status->ullTotalPhys = total;
    status->ullAvailPhys = available;
    status->ullTotalPageFile = total + swapTotal;
    status->ullAvailPageFile = available + std::min(swapFree, swapTotal);
    status->ullTotalVirtual = userSpace;
    status->ullAvailVirtual = userSpace > used ? userSpace - used : 0;
    return TRUE;
}

void getSystemInfo(SYSTEM_INFO* info)
{
    if (info == nullptr)
        return;
    info->dwPageSize = static_cast<DWORD>(pageSize());
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
    info->dwProcessorType = PROCESSOR_AMD_X8664;
    info->dwAllocationGranularity = static_cast<DWORD>(pageSize());

    uintptr_t lowest = pageSize();
    char text[64];
    if (readSmallFile("/proc/sys/vm/mmap_min_addr", text, sizeof text) > 0)
    {
        const char* p = text;
        lowest = std::max<uintptr_t>(lowest, static_cast<uintptr_t>(parseDecimal(p)));
    }
    info->lpMinimumApplicationAddress = reinterpret_cast<void*>(lowest);
    info->lpMaximumApplicationAddress = reinterpret_cast<void*>(uintptr_t{0x7FFFFFFFEFFF});

    cpu_set_t set;
    CPU_ZERO(&set);
    info->dwActiveProcessorMask = 0;
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < 64; ++cpu)
            if (CPU_ISSET(cpu, &set))
                info->dwActiveProcessorMask |= uintptr_t{1} << cpu;

    info->wProcessorLevel = 0;
    info->wProcessorRevision = 0;
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
    {
        unsigned family = (eax >> 8) & 0xF;
        unsigned model = (eax >> 4) & 0xF;
        if (family == 0xF)
            family += (eax >> 20) & 0xFF;
        if (family == 0x6 || family >= 0xF)
            model |= ((eax >> 16) & 0xF) << 4;
        info->wProcessorLevel = static_cast<WORD>(family);
        info->wProcessorRevision = static_cast<WORD>((model << 8) | (eax & 0xF));
    }
#endif
}

BOOL getProcessMemoryInfo(PROCESS_MEMORY_COUNTERS* counters, DWORD size)
{
    if (counters == nullptr)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (size < sizeof(PROCESS_MEMORY_COUNTERS))
    {
        setLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
    {
        setLastError(errorFromErrno(errno));
        return FALSE;
    }
    char text[4096];
    uint64_t resident = 0, residentPeak = 0, virtualSize = 0, virtualPeak = 0;
    if (readSmallFile("/proc/self/status", text, sizeof text) <= 0 || !findProcValue(text, "VmRSS", &resident))
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    findProcValue(text, "VmHWM", &residentPeak);
    findProcValue(text, "VmSize", &virtualSize);
    findProcValue(text, "VmPeak", &virtualPeak);
    *counters = PROCESS_MEMORY_COUNTERS{};
    counters->cb = sizeof(PROCESS_MEMORY_COUNTERS);
    counters->PageFaultCount = static_cast<DWORD>(usage.ru_minflt + usage.ru_majflt);
    counters->WorkingSetSize = static_cast<size_t>(resident);
    counters->PeakWorkingSetSize = static_cast<size_t>(std::max(residentPeak, resident));
    counters->PagefileUsage = static_cast<size_t>(virtualSize);
    counters->PeakPagefileUsage = static_cast<size_t>(std::max(virtualPeak, virtualSize));
    return TRUE;
}

BOOL getOsVersionInfo(OsVersionInfo* info)
{
    if (info == nullptr)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *info = OsVersionInfo{};
    utsname names{};
    if (::uname(&names) != 0)
    {
        setLastError(errorFromErrno(errno));
        return FALSE;
    }
    const char* p = names.release;
    info->major = static_cast<DWORD>(parseDecimal(p));
    if (*p == '.')
        info->minor = static_cast<DWORD>(parseDecimal(++p));
    if (*p == '.')
        info->build = static_cast<DWORD>(parseDecimal(++p));
    copyText(info->name, sizeof info->name, names.sysname, std::strlen(names.sysname));

    char text[4096];
    if (readSmallFile("/etc/os-release", text, sizeof text) <= 0 &&
        readSmallFile("/usr/lib/os-release", text, sizeof text) <= 0)
        return TRUE;
    for (const char* line = text; *line != '\0';)
    {
        const char* end = std::strchr(line, '\n');
        const size_t length = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
        constexpr char kKey[] = "PRETTY_NAME=";
        if (length > sizeof kKey - 1 && std::strncmp(line, kKey, sizeof kKey - 1) == 0)
        {
            const char* value = line + sizeof kKey - 1;
            size_t valueLength = length - (sizeof kKey - 1);
            if (valueLength >= 2 && (value[0] == '"' || value[0] == '\'') && value[valueLength - 1] == value[0])
            {
                ++value;
                valueLength -= 2;
            }
            if (valueLength > 0)
                copyText(info->name, sizeof info->name, value, valueLength);
            break;
        }
        if (end == nullptr)
            break;
        line = end + 1;
    }
    return TRUE;
}

BOOL getUserName(char* buffer, DWORD* size)
{
    if (buffer == nullptr || size == nullptr)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!g_userNameReady.load(std::memory_order_acquire))
        prepareProcessFacts();
    const size_t length = std::strlen(g_userName);
    if (length == 0)
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (*size < length + 1)
    {
        *size = static_cast<DWORD>(length + 1);
        setLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, g_userName, length + 1);
    *size = static_cast<DWORD>(length + 1);
    return TRUE;
}

DWORD getExecutablePath(char* buffer, DWORD size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    char path[CRASH_PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
    {
        buffer[0] = '\0';
        return 0;
    }
    copyText(buffer, size, path, static_cast<size_t>(length));
    return static_cast<DWORD>(std::strlen(buffer));
}

namespace
{

// Repeats a write call until every byte is out; false when one fails. The call gets the bytes still to go and
// how many are done.
template <class Write>
bool writeAll(const void* data, size_t size, Write write)
{
    const auto* p = static_cast<const char*>(data);
    for (size_t done = 0; done < size;)
    {
        const ssize_t n = write(p + done, size - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool CrashFile::create(const char* nativePath)
{
    close();
    failed_ = false;
    position_ = 0;
    do
        fd_ = ::open(nativePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd_ < 0 && errno == EINTR);
    return fd_ >= 0;
}

bool CrashFile::write(const void* data, size_t size)
{
    if (fd_ < 0 || failed_)
        return false;
    if (!writeAll(data, size, [this](const char* p, size_t n, size_t) { return ::write(fd_, p, n); }))
    {
        failed_ = true;
        return false;
    }
    position_ += size;
    return true;
}

bool CrashFile::writeAt(uint64_t position, const void* data, size_t size)
{
    if (fd_ < 0 || failed_ || position + size > position_)
        return false;
    if (!writeAll(data, size,
                  [this, position](const char* p, size_t n, size_t done)
                  { return ::pwrite(fd_, p, n, static_cast<off_t>(position + done)); }))
    {
        failed_ = true;
        return false;
    }
    return true;
}

bool CrashFile::close()
{
    if (fd_ < 0)
        return false;
    // Written through: the file is on the disk before the process goes.
    const bool synced = ::fsync(fd_) == 0 || errno == EINVAL;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return !failed_ && synced && closed;
}

} // namespace plat
