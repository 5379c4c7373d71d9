// A debugging wrapper of an allocator: every block carries a record and guard words, all live blocks are kept
// in one list, blocks are validated on every reallocation and release, and the live string blocks and the
// per-source statistics can be written to CSV files.
#pragma once

#include "vela/FMalloc.h"
#include "vela/String.h"

#include "plat/sync.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

constexpr uint32_t MEM_PreTag = 0xF0ED1CEE;
constexpr uint32_t MEM_PostTag = 0xDEADF00F;

// The record ahead of each block of the heap checker.
struct FMemDebug
{
    const char* File;
    int32_t Line;
    uint32_t AllocType;
    size_t Size;
    int32_t RefCount;
    uint32_t* PreTag;
    FMemDebug* Next;
    FMemDebug** PrevLink;

    // Throws InternalErrorException on the first violation, the failed condition and the record in its text.
    void checkData(uint32_t checkType);
    // "File ...\r\nLine ...\r\nSize ...\r\nRefCount ...\r\n" and the allocation and current type names.
    String describe(uint32_t currentType) const;
    // The address handed out for the block.
    unsigned char* userData() const;
};

// The name under which reports show an allocation type.
const char* allocTypeName(uint32_t type);

class FMallocHeapCheck : public FMalloc
{
public:
    explicit FMallocHeapCheck(FMalloc* inner) : inner(inner) {}

    void* mallocTagged(uint32_t type, std::size_t size, const char* file, int32_t line) override;
    void* malloc(std::size_t size) override;
    void* reallocTagged(uint32_t type, void* ptr, std::size_t size, const char* file, int32_t line) override;
    void* realloc(void* ptr, std::size_t size) override;
    void checkTagged(uint32_t type, void* ptr) override;
    void check(void* ptr) override;
    void freeTagged(uint32_t type, void* ptr) override;
    void free(void* ptr) override;
    // Writes "log\\MemoryDebugChar.csv", "log\\MemoryDebugWChar.csv" and "log\\MemoryDebugState.csv".
    void dumpAllocations() override;
    void heapCheck() override;
    void init() override;
    void exit() override;

    // Bytes each block takes beyond its user size.
    static size_t overhead();
    // The sum of the user sizes of the live blocks.
    int32_t getTotal() const { return total; }
    FMalloc* getInner() const { return inner; }

private:
    FMemDebug* recordOf(void* ptr) const;

    FMalloc* inner;
    FMemDebug* head = nullptr;
    int32_t total = 0;
    plat::CriticalSection lock{4000};
};

} // namespace Vela
