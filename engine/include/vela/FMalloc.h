// The engine allocator interface and the one process-wide allocator every engine and GUI allocation goes to.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vela
{

// Allocation type tags of the tagged operations; the heap checker reports blocks under them.
enum AllocType : uint32_t
{
    ALLOC_TYPE_NEW_ARRAY_T = 0xAAEEDDCC,
    ALLOC_TYPE_MALLOC = 0xBBAADDFF,
    ALLOC_TYPE_CLASS_NEW = 0xCCBBAADD,
    ALLOC_TYPE_STRING = 0xCCDDEE11,
    ALLOC_TYPE_WSTRING = 0xCCDDEE22,
    ALLOC_TYPE_STL = 0xCCDDEEFF,
    ALLOC_TYPE_CLASS_NEW_ARRAY = 0xEECCDDBB,
    ALLOC_TYPE_NEW_T = 0xFFDDCCEE,
};

// An allocator. Where a subclass does not override a tagged operation, the tag, file and line are dropped and
// the plain operation runs. Every block handed out is aligned to 16 bytes.
class FMalloc
{
public:
    virtual ~FMalloc() = default;

    virtual void* mallocTagged(uint32_t type, std::size_t size, const char* file, int32_t line);
    virtual void* malloc(std::size_t size);
    virtual void* reallocTagged(uint32_t type, void* ptr, std::size_t size, const char* file, int32_t line);
    virtual void* realloc(void* ptr, std::size_t size);
    virtual void checkTagged(uint32_t type, void* ptr);
    virtual void check(void* ptr);
    virtual void freeTagged(uint32_t type, void* ptr);
    virtual void free(void* ptr);
    // Writes the allocator's statistics files.
    virtual void dumpAllocations();
    // Validates the allocator's own structures; throws InternalErrorException on damage.
    virtual void heapCheck();
    // Called once right after the global allocator is created.
    virtual void init();
    virtual void exit();
};

// -1 until the global allocator exists, then the chosen base allocator: 0 pools, 1 C runtime heap, 2 pages.
extern std::atomic<int32_t> gMallocState;
// The outermost allocator (a debugging wrapper when one is configured).
extern FMalloc* gMalloc;

// Creates the global allocator from the given settings file once per process, whichever thread gets here
// first; later calls (with any file) return at once.
void initGlobalMalloc(const char* configFile);

// The global allocator, created from "config\Memory.cfg" on first use.
inline FMalloc* getMalloc()
{
    if (gMallocState.load(std::memory_order_acquire) < 0)
        initGlobalMalloc("config\\Memory.cfg");
    return gMalloc;
}

// 16-byte aligned blocks through the global allocator with the distance moved kept in the byte before them.
void* allocateAligned16(std::size_t size);
void freeAligned16(void* ptr);

} // namespace Vela
