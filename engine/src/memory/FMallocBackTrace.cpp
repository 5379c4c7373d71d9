#include "vela/FMallocBackTrace.h"

#include "vela/Exception.h"
#include "vela/FastHash.h"

#include "plat/crash.h"
#include "plat/error.h"
#include "plat/file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <map>
#include <string>
#include <vector>

namespace Vela
{
namespace
{

constexpr size_t kMaxSummaryText = 1499;
constexpr size_t kMaxFileName = 1024;

[[noreturn]] void structuralError(int line)
{
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("检查到错误", "MallocWindowsCheck",
                                                                  "src\\velabase\\FMallocBackTrace", line);
}

struct Summary
{
    std::string text;
    uint64_t total = 0;
    uint32_t count = 0;
    uint32_t hash = 0;
};

// One line per call-stack slot: the source position, or the address and the two look-up errors.
std::string describeStack(const uint64_t* stack, int frames)
{
    std::string text;
    for (int i = 0; i < frames; ++i)
    {
        const uintptr_t address = uintptr_t(stack[i]);
        char name[1024];
        uintptr_t displacement = 0;
        plat::setLastError(0);
        const bool haveSymbol = address && plat::symFromAddr(address, name, sizeof name, &displacement);
        const plat::DWORD symbolError = haveSymbol ? 0 : plat::getLastError();
        char file[kMaxFileName + 1] = {};
        plat::DWORD line = 0;
        plat::setLastError(0);
        const bool haveLine = address && plat::symGetLineFromAddr(address, file, sizeof file, &line);
        const plat::DWORD lineError = haveLine ? 0 : plat::getLastError();
        if (haveSymbol && haveLine)
            text += std::string(file, strnlen(file, kMaxFileName)) + "::" + std::to_string(line) + "\n";
        else
            text += std::to_string(uint64_t(address)) + "," + std::to_string(symbolError) + "," +
                    std::to_string(lineError) + "\n";
    }
    return text.substr(0, kMaxSummaryText);
}

} // namespace

FMallocBackTrace::FMallocBackTrace(FMalloc* inner) : inner(inner) {}

void FMallocBackTrace::record(void* ptr, size_t size)
{
    if (!ptr)
        structuralError(140);
    auto* rec = static_cast<Record*>(inner->malloc(sizeof(Record)));
    if (!rec)
        structuralError(144);
    std::memset(rec, 0, sizeof *rec);
    rec->address = reinterpret_cast<uintptr_t>(ptr);
    rec->size = size;
    rec->tracked = suspended ? 0 : 1;
    if (!suspended)
    {
        // The first frame is this routine itself.
        void* frames[MAX_FRAMES + 1];
        const int n = ::backtrace(frames, MAX_FRAMES + 1);
        for (int i = 1; i < n && frames[i]; ++i)
            rec->stack[i - 1] = uint64_t(reinterpret_cast<uintptr_t>(frames[i]));
    }
    Record*& head = buckets[bucketOf(rec->address)];
    rec->next = head;
    if (head)
        head->prev = rec;
    head = rec;
}

void FMallocBackTrace::forget(void* ptr)
{
    if (!ptr)
        return;
    const uintptr_t address = reinterpret_cast<uintptr_t>(ptr);
    Record*& head = buckets[bucketOf(address)];
    for (Record* rec = head; rec; rec = rec->next)
    {
        if (rec->address != address)
            continue;
        if (rec->prev)
            rec->prev->next = rec->next;
        else
            head = rec->next;
        if (rec->next)
            rec->next->prev = rec->prev;
        inner->free(rec);
        return;
    }
    std::printf("Tried to free pointer [%p] not currently allocated - most likely double free", ptr);
    std::fflush(stdout);
}

void* FMallocBackTrace::malloc(std::size_t size)
{
    plat::CriticalSectionGuard guard(lock);
    void* ptr = inner->malloc(size);
    record(ptr, size);
    return ptr;
}

void* FMallocBackTrace::realloc(void* ptr, std::size_t size)
{
    plat::CriticalSectionGuard guard(lock);
    void* fresh = inner->realloc(ptr, size);
    // A failed reallocation leaves the old block alive and recorded.
    if (fresh || size == 0)
        forget(ptr);
    if (fresh)
        record(fresh, size);
    return fresh;
}

void FMallocBackTrace::free(void* ptr)
{
    plat::CriticalSectionGuard guard(lock);
    inner->free(ptr);
    forget(ptr);
}

void FMallocBackTrace::heapCheck()
{
    plat::CriticalSectionGuard guard(lock);
    inner->heapCheck();
}

void FMallocBackTrace::init()
{
    plat::CriticalSectionGuard guard(lock);
    inner->init();
    std::fill(std::begin(buckets), std::end(buckets), nullptr);
    suspended = false;
}

void FMallocBackTrace::exit()
{
    plat::CriticalSectionGuard guard(lock);
    inner->exit();
}

size_t FMallocBackTrace::getRecordCount()
{
    plat::CriticalSectionGuard guard(lock);
    size_t count = 0;
    for (Record* head : buckets)
        for (Record* rec = head; rec; rec = rec->next)
            ++count;
    return count;
}

void FMallocBackTrace::dumpAllocations()
{
    plat::CriticalSectionGuard guard(lock);
    suspended = true;
    plat::DWORD symbolsError = 0;
    plat::symInitialize(&symbolsError);

    std::map<uint32_t, Summary> summaries;
    uint64_t grandTotal = 0;
    try
    {
        for (Record* head : buckets)
        {
            for (Record* rec = head; rec; rec = rec->next)
            {
                if (!rec->tracked)
                    continue;
                if (rec->size == 0)
                    structuralError(295);
                grandTotal += rec->size;
                rec->hash = FastHash(reinterpret_cast<const char*>(rec->stack), int(sizeof rec->stack), 0);
                auto found = summaries.find(rec->hash);
                if (found == summaries.end())
                {
                    Summary& s = summaries[rec->hash];
                    s.text = describeStack(rec->stack, MAX_FRAMES);
                    s.total = rec->size;
                    s.count = 1;
                    s.hash = rec->hash;
                }
                else
                {
                    found->second.total += rec->size;
                    ++found->second.count;
                }
            }
        }
    }
    catch (...)
    {
        suspended = false;
        throw;
    }

    if (std::FILE* file = plat::fopen("log\\MemoryBackTrace.csv", "w"))
    {
        std::vector<const Summary*> order;
        for (const auto& entry : summaries)
            order.push_back(&entry.second);
        // Largest total first; equal totals keep ascending hash order.
        std::stable_sort(order.begin(), order.end(),
                         [](const Summary* a, const Summary* b) { return a->total > b->total; });
        std::fputs("TotalSize,AllocCount,Callstack\n", file);
        for (const Summary* s : order)
            std::fprintf(file, "%d,%d,\"%s\"\n", int(s->total), int(s->count), s->text.c_str());
        std::fputs("\n", file);
        std::fprintf(file, "Total size of tracked allocations %.3fM\n", double(grandTotal) / 1024 / 1024);
        std::fputs("\n", file);
        std::fclose(file);
    }
    suspended = false;
    inner->dumpAllocations();
}

} // namespace Vela
