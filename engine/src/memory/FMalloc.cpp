#include "vela/FMalloc.h"

#include "memory/MallocSettings.h"

#include <mutex>

namespace Vela
{

constinit std::atomic<int32_t> gMallocState{-1};
constinit FMalloc* gMalloc = nullptr;

namespace
{

// Constant-initialised, so the first allocation may come from any static initialiser in any order.
constinit std::once_flag gMallocOnce;

} // namespace

void* FMalloc::mallocTagged(uint32_t, std::size_t size, const char*, int32_t)
{
    return malloc(size);
}

void* FMalloc::malloc(std::size_t)
{
    return nullptr;
}

void* FMalloc::reallocTagged(uint32_t, void* ptr, std::size_t size, const char*, int32_t)
{
    return realloc(ptr, size);
}

void* FMalloc::realloc(void*, std::size_t)
{
    return nullptr;
}

void FMalloc::checkTagged(uint32_t, void* ptr)
{
    check(ptr);
}

void FMalloc::check(void*) {}

void FMalloc::freeTagged(uint32_t, void* ptr)
{
    free(ptr);
}

void FMalloc::free(void*) {}
void FMalloc::dumpAllocations() {}
void FMalloc::heapCheck() {}
void FMalloc::init() {}
void FMalloc::exit() {}

void initGlobalMalloc(const char* configFile)
{
    std::call_once(gMallocOnce,
                   [configFile]
                   {
                       const MallocSettings settings = readMallocSettings(configFile);
                       FMalloc* malloc = createMalloc(settings);
                       malloc->heapCheck();
                       gMalloc = malloc;
                       gMallocState.store(settings.allocator, std::memory_order_release);
                   });
}

void* allocateAligned16(std::size_t size)
{
    if (size > SIZE_MAX - 16)
        return nullptr;
    auto* raw = static_cast<unsigned char*>(getMalloc()->malloc(size + 16));
    if (!raw)
        return nullptr;
    // Always moves by 1 to 16 bytes, so the distance fits the byte just before the result.
    const std::size_t shift = 16 - (reinterpret_cast<uintptr_t>(raw) & 15);
    unsigned char* aligned = raw + shift;
    aligned[-1] = static_cast<unsigned char>(shift);
    return aligned;
}

void freeAligned16(void* ptr)
{
    if (!ptr)
        return;
    auto* aligned = static_cast<unsigned char*>(ptr);
    getMalloc()->free(aligned - aligned[-1]);
}

} // namespace Vela
