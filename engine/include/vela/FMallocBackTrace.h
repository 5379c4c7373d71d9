// A debugging wrapper of an allocator that records the call stack of every live block and, on request,
// writes the live memory grouped by identical call stacks with source files and lines, largest first.
#pragma once

#include "vela/FMalloc.h"

#include "plat/sync.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

class FMallocBackTrace : public FMalloc
{
public:
    static constexpr int MAX_FRAMES = 15;
    static constexpr size_t BUCKETS = 65536;

    explicit FMallocBackTrace(FMalloc* inner);

    void* malloc(std::size_t size) override;
    void* realloc(void* ptr, std::size_t size) override;
    void free(void* ptr) override;
    // Writes "log\\MemoryBackTrace.csv".
    void dumpAllocations() override;
    void heapCheck() override;
    void init() override;
    void exit() override;

    // The live blocks recorded, tracked or not.
    size_t getRecordCount();
    FMalloc* getInner() const { return inner; }

    struct Record
    {
        uintptr_t address;
        size_t size;
        uint32_t tracked;
        uint64_t stack[MAX_FRAMES];
        uint32_t hash;
        Record* next;
        Record* prev;
    };

private:
    void record(void* ptr, size_t size);
    void forget(void* ptr);
    static size_t bucketOf(uintptr_t address) { return address & 0xFFFF; }

    FMalloc* inner;
    bool suspended = false;
    Record* buckets[BUCKETS] = {};
    plat::CriticalSection lock{4000};
};

} // namespace Vela
