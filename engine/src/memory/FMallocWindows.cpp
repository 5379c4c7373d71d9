#include "vela/FMallocWindows.h"
#include "base/EngineInternal.h"

#include "memory/PageAllocator.h"

#include "vela/Exception.h"

#include "plat/crash.h"
#include "plat/error.h"
#include "plat/file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Vela
{

namespace
{

const char* const CheckFile = "src\\velabase\\FMallocWindows";

[[noreturn]] void checkFailed(int line)
{
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("检查到错误", "MallocWindowsCheck", CheckFile, line);
}

// The report's figures are 32-bit fields; a 64-bit figure beyond them shows as the largest one rather than
// wrapping into a wrong small or negative number.
int asInt(uint64_t value)
{
    return value > uint64_t(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

std::size_t alignUp(std::size_t value, std::size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

} // namespace

void FMallocWindows::PoolInfo::link(PoolInfo*& head)
{
    if (head)
        head->prevLink = &next;
    next = head;
    prevLink = &head;
    head = this;
}

void FMallocWindows::PoolInfo::unlink()
{
    if (next)
        next->prevLink = prevLink;
    *prevLink = next;
    next = nullptr;
    prevLink = nullptr;
}

FMallocWindows::FMallocWindows(bool threadCaches) : threadCaches(threadCaches)
{
    std::memset(sizeMap, 0, sizeof(sizeMap));
    for (auto& slot : directory)
        slot.store(nullptr, std::memory_order_relaxed);
}

FMallocWindows::~FMallocWindows()
{
    // Caches still serving this allocator forget it; their blocks go with the pools.
    {
        plat::CriticalSectionGuard guard(cacheLock);
        for (ThreadCache* cache = caches; cache;)
        {
            ThreadCache* next = cache->next;
            for (auto& bin : cache->bins)
                bin.count.store(0, std::memory_order_relaxed);
            for (int i = 0; i < CachedTableCount; ++i)
            {
                cache->allocs[i].store(0, std::memory_order_relaxed);
                cache->frees[i].store(0, std::memory_order_relaxed);
            }
            cache->next = cache->prev = nullptr;
            cache->owner.store(nullptr, std::memory_order_release);
            cache = next;
        }
        caches = nullptr;
    }
    if (!initialised)
        return;
    for (PoolTable& table : tables)
        for (PoolInfo* head : {table.firstPool, table.exhaustedPool})
            for (PoolInfo* pool = head; pool;)
            {
                PoolInfo* next = pool->next;
                releasePages(pool->mem, pool->osBytes);
                pool = next;
            }
    releaseDirectory();
}

void FMallocWindows::init()
{
    if (initialised)
        checkFailed(487);
    initialised = true;
    pageSize = Vela::pageSize();
    if (pageSize == 0 || (pageSize & (pageSize - 1)) != 0)
        checkFailed(495);

    largeTable.firstPool = largeTable.exhaustedPool = nullptr;
    largeTable.blockSize = 0;
    largeTable.index = 0xFF; // no cache

    // 16, 32, 48, then four steps per power of two from 64 up to 32768: all multiples of 16.
    std::size_t sizes[PoolTableCount] = {16, 32, 48};
    for (int k = 4; k <= 40; ++k)
        sizes[k - 1] = static_cast<std::size_t>((k % 4) + 4) << (k / 4 + 3);
    for (int i = 0; i < PoolTableCount; ++i)
    {
        tables[i].firstPool = tables[i].exhaustedPool = nullptr;
        tables[i].blockSize = sizes[i];
        tables[i].index = static_cast<uint8_t>(i);
    }
    // A bin holds at most 16 KiB of blocks, and never more than its room.
    for (int i = 0; i < CachedTableCount; ++i)
        cacheCapacity[i] = static_cast<uint8_t>(std::clamp<std::size_t>(16384 / sizes[i], 2, CacheCapacity));
    int index = 0;
    for (std::size_t slot = 0; slot <= MaxPooledSize / 16; ++slot)
    {
        while (tables[index].blockSize < slot * 16)
            ++index;
        sizeMap[slot] = static_cast<uint8_t>(index);
    }
    for (auto& slot : directory)
        slot.store(nullptr, std::memory_order_relaxed);
    if (tables[PoolTableCount - 1].blockSize != MaxPooledSize)
        checkFailed(558);
}

void FMallocWindows::exit()
{
    if (!initialised)
        checkFailed(562);
    initialised = false;
    releaseDirectory();
}

void FMallocWindows::releaseDirectory()
{
    for (auto& slot : directory)
        releasePages(slot.exchange(nullptr, std::memory_order_relaxed), RecordArrayBytes);
}

FMallocWindows::PoolInfo* FMallocWindows::makePoolInfo(const void* ptr)
{
    const auto address = reinterpret_cast<uintptr_t>(ptr);
    std::atomic<PoolInfo*>& slot = directory[address >> 32];
    PoolInfo* records = slot.load(std::memory_order_acquire);
    if (!records)
    {
        plat::CriticalSectionGuard guard(directoryLock);
        records = slot.load(std::memory_order_relaxed);
        if (!records)
        {
            // Zero-filled by the system; its pages are committed as records are first written.
            records = static_cast<PoolInfo*>(reservePages(RecordArrayBytes, 0));
            if (!records)
                return nullptr;
            slot.store(records, std::memory_order_release);
        }
    }
    return &records[(address >> 16) & ((1u << RecordBits) - 1)];
}

// Cleared before the pages go back: the next owner of the region, a pool of any table or a large block, fills
// the same record. Records are filled and cleared under the directory lock, which orders one owner's last
// writes before the next owner's first ones (the system giving the pages back and out again does not).
void FMallocWindows::clearRecord(PoolInfo* pool)
{
    plat::CriticalSectionGuard guard(directoryLock);
    std::memset(pool, 0, sizeof(*pool));
}

void FMallocWindows::addUsed(std::size_t bytes)
{
    const std::size_t now = usedApprox.load(std::memory_order_relaxed) + bytes;
    usedApprox.store(now, std::memory_order_relaxed);
    if (now > usedPeak.load(std::memory_order_relaxed))
        usedPeak.store(now, std::memory_order_relaxed);
}

void FMallocWindows::subUsed(std::size_t bytes)
{
    const std::size_t now = usedApprox.load(std::memory_order_relaxed);
    usedApprox.store(now > bytes ? now - bytes : 0, std::memory_order_relaxed);
}

void FMallocWindows::addOs(std::size_t bytes)
{
    const std::size_t now = osCurrent.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    if (now > osPeak.load(std::memory_order_relaxed))
        osPeak.store(now, std::memory_order_relaxed);
}

void FMallocWindows::outOfMemory(std::size_t size, std::size_t bytes)
{
    const plat::DWORD error = plat::getLastError();
    char text[1024];
    plat::PROCESS_MEMORY_COUNTERS process;
    if (!plat::getProcessMemoryInfo(&process, sizeof process))
    {
        std::snprintf(text, sizeof(text), "内存不足，无法分配大小：%d", asInt(size));
        throw ExceptionFactory::create<Exception::ERR_CRASH>(text, "MallocWindows", "src\\velabase\\FMallocWindows",
                                                             182);
    }
    plat::MEMORYSTATUSEX memory;
    plat::globalMemoryStatusEx(&memory); // zeros when it cannot be read
    plat::SYSTEM_INFO system;
    plat::getSystemInfo(&system);
    std::snprintf(
        text, sizeof(text),
        "内存不足，无法分配大小：Size:%d,Bytes:%d\n\tPageFaultCount: %d\n\tPageFaultCount: %d\n\t"
        "PeakWorkingSetSize: %d\n\tWorkingSetSize: %d\n\tQuotaPeakPagedPoolUsage: %d\n\t"
        "QuotaPagedPoolUsage: %d\n\tQuotaPeakNonPagedPoolUsage: %d\n\tQuotaNonPagedPoolUsage: %d\n\t"
        "PagefileUsage: %d\n\tPeakPagefileUsage: %d\n\tMemoryLoad: %d\n\tTotalPhys: %d\n\tAvailPhys: %d\n\t"
        "TotalPageFile: %d\n\tAvailPageFile: %d\n\tTotalVirtual: %d\n\tAvailVirtual: %d\n\tPageSize: %d\n\t"
        "MinimumApplicationAddress: %d\n\tMaximumApplicationAddress: %d\n\tActiveProcessorMask: %d\n\t"
        "NumberOfProcessors: %d\n\tProcessorType: %d\n\tAllocationGranularity: %d\n\tProcessorLevel: %d\n\t"
        "ProcessorRevision: %d\n\tErrorCode:%d\n",
        asInt(size), asInt(bytes), asInt(process.cb), asInt(process.PageFaultCount), asInt(process.PeakWorkingSetSize),
        asInt(process.WorkingSetSize), asInt(process.QuotaPeakPagedPoolUsage), asInt(process.QuotaPagedPoolUsage),
        asInt(process.QuotaPeakNonPagedPoolUsage), asInt(process.QuotaNonPagedPoolUsage), asInt(process.PagefileUsage),
        asInt(process.PeakPagefileUsage), asInt(memory.dwMemoryLoad), asInt(memory.ullTotalPhys),
        asInt(memory.ullAvailPhys), asInt(memory.ullTotalPageFile), asInt(memory.ullAvailPageFile),
        asInt(memory.ullTotalVirtual), asInt(memory.ullAvailVirtual), asInt(system.dwPageSize),
        asInt(reinterpret_cast<uintptr_t>(system.lpMinimumApplicationAddress)),
        asInt(reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress)), asInt(system.dwActiveProcessorMask),
        asInt(system.dwNumberOfProcessors), asInt(system.dwProcessorType), asInt(system.dwAllocationGranularity),
        asInt(system.wProcessorLevel), asInt(system.wProcessorRevision), asInt(error));
    throw ExceptionFactory::create<Exception::ERR_CRASH>(text, "MallocWindows", "src\\velabase\\FMallocWindows", 182);
}

// Called under the table's lock; null when the system refuses.
FMallocWindows::PoolInfo* FMallocWindows::createPool(PoolTable& table)
{
    const std::size_t blocks = PoolRegionSize / table.blockSize;
    const std::size_t bytes = blocks * table.blockSize;
    char* mem = static_cast<char*>(reservePages(bytes, PoolRegionSize));
    if (!mem)
        return nullptr;
    // The directory covers 48-bit addresses; anything above is refused like a failed reservation.
    PoolInfo* pool = (reinterpret_cast<uintptr_t>(mem) >> 48) ? nullptr : makePoolInfo(mem);
    if (!pool)
    {
        releasePages(mem, bytes);
        return nullptr;
    }
    {
        // The record of a region passes from owner to owner without a common table lock: see clearRecord.
        plat::CriticalSectionGuard guard(directoryLock);
        pool->bytes = bytes;
        pool->osBytes = alignUp(bytes, pageSize);
        pool->taken = 0;
        pool->mem = mem;
        pool->table = &table;
        pool->tableIndex = table.index;
        pool->firstMem = reinterpret_cast<FreeMem*>(mem);
        pool->link(table.firstPool);
    }
    pool->firstMem->next = nullptr;
    pool->firstMem->blocks = blocks;
    addOs(pool->osBytes);
    return pool;
}

void* FMallocWindows::mallocLarge(std::size_t size)
{
    if (size > SIZE_MAX - PoolRegionSize)
        outOfMemory(size, size);
    const std::size_t osBytes = alignUp(size, pageSize);
    char* mem = static_cast<char*>(reservePages(osBytes, PoolRegionSize));
    if (!mem)
        outOfMemory(size, osBytes);
    PoolInfo* pool = (reinterpret_cast<uintptr_t>(mem) >> 48) ? nullptr : makePoolInfo(mem);
    if (!pool)
    {
        releasePages(mem, osBytes);
        outOfMemory(size, osBytes);
    }
    {
        plat::CriticalSectionGuard guard(directoryLock); // see clearRecord
        pool->bytes = size;
        pool->osBytes = osBytes;
        pool->taken = 1;
        pool->mem = mem;
        pool->table = &largeTable;
        pool->tableIndex = largeTable.index;
        pool->firstMem = nullptr;
        pool->next = nullptr;
        pool->prevLink = nullptr;
    }
    largeAllocsCurrent.fetch_add(1, std::memory_order_relaxed);
    largeAllocsTotal.fetch_add(1, std::memory_order_relaxed);
    addOs(osBytes);
    largeUsed.fetch_add(size, std::memory_order_relaxed);
    addUsed(size);
    return mem;
}

void FMallocWindows::freeLarge(PoolInfo* pool)
{
    char* mem = pool->mem;
    const std::size_t osBytes = pool->osBytes;
    largeUsed.fetch_sub(pool->bytes, std::memory_order_relaxed);
    subUsed(pool->bytes);
    osCurrent.fetch_sub(osBytes, std::memory_order_relaxed);
    largeAllocsCurrent.fetch_sub(1, std::memory_order_relaxed);
    clearRecord(pool);
    releasePages(mem, osBytes);
}

// Under the table's lock: the next block of the table's first pool with free blocks (a new pool when there is
// none); null when the system refuses a new pool.
char* FMallocWindows::takeBlock(PoolTable& table)
{
    PoolInfo* pool = table.firstPool;
    if (!pool)
    {
        pool = createPool(table);
        if (!pool)
            return nullptr;
    }
    FreeMem* run = pool->firstMem;
    ++pool->taken;
    if (--run->blocks != 0)
        return reinterpret_cast<char*>(run) + run->blocks * table.blockSize;
    pool->firstMem = run->next;
    if (!pool->firstMem)
    {
        pool->unlink();
        pool->link(table.exhaustedPool);
    }
    return reinterpret_cast<char*>(run);
}

// Under the table's lock: the block goes back to its pool. When that empties the pool, the pool leaves the
// table and its pages are given in `release`, to go back to the system once the lock is left.
void FMallocWindows::putBlock(PoolTable& table, PoolInfo* pool, void* ptr, Pages& release)
{
    if (!pool->firstMem)
    {
        pool->unlink();
        pool->link(table.firstPool);
    }
    auto* run = static_cast<FreeMem*>(ptr);
    run->next = pool->firstMem;
    run->blocks = 1;
    pool->firstMem = run;
    if (--pool->taken == 0)
    {
        pool->unlink();
        release = Pages{pool->mem, pool->osBytes};
        clearRecord(pool);
    }
}

void FMallocWindows::releasePool(const Pages& pages)
{
    if (!pages.mem)
        return;
    osCurrent.fetch_sub(pages.bytes, std::memory_order_relaxed);
    releasePages(pages.mem, pages.bytes);
}

// The fast paths serve a thread's cache without a lock or a call; everything else is in mallocSlow and freeSlow.
// (An allocator without caches never becomes a thread's owner, so the owner test serves for both forms.)
inline void* FMallocWindows::takeCached(std::size_t size)
{
    ThreadCache& cache = threadCache;
    if (size > CachedMaxSize || cache.owner.load(std::memory_order_relaxed) != this)
        return nullptr;
    const uint8_t index = sizeMap[(size + 15) >> 4];
    ThreadCache::Bin& bin = cache.bins[index];
    const uint32_t count = bin.count.load(std::memory_order_relaxed);
    if (count == 0)
        return nullptr;
    bin.count.store(count - 1, std::memory_order_relaxed);
    detail::bump(cache.allocs[index], 1);
    return bin.blocks[count - 1];
}

inline bool FMallocWindows::putCached(void* ptr)
{
    ThreadCache& cache = threadCache;
    if (!ptr || cache.owner.load(std::memory_order_relaxed) != this)
        return false;
    const uint8_t index = findPoolInfo(ptr)->tableIndex; // large blocks have an index past the caches
    if (index >= CachedTableCount)
        return false;
    ThreadCache::Bin& bin = cache.bins[index];
    const uint32_t count = bin.count.load(std::memory_order_relaxed);
    if (count == bin.capacity)
        return false;
    bin.blocks[count] = ptr;
    bin.count.store(count + 1, std::memory_order_relaxed);
    detail::bump(cache.frees[index], 1);
    return true;
}

void* FMallocWindows::malloc(std::size_t size)
{
    if (void* block = takeCached(size)) [[likely]]
        return block;
    return mallocSlow(size);
}

void* FMallocWindows::mallocSlow(std::size_t size)
{
    if (size > MaxPooledSize)
        return mallocLarge(size);
    const uint8_t index = sizeMap[(size + 15) >> 4];
    if (index < CachedTableCount && threadCaches)
        if (ThreadCache* cache = cacheFor())
        {
            if (cache->bins[index].count.load(std::memory_order_relaxed) == 0)
                refill(*cache, index, size);
            return takeCached(size);
        }

    PoolTable& table = tables[index];
    table.lock.enter();
    char* block = takeBlock(table);
    if (!block)
    {
        table.lock.leave();
        outOfMemory(size, alignUp(PoolRegionSize / table.blockSize * table.blockSize, pageSize));
    }
    detail::bump(table.allocsCurrent, 1);
    detail::bump(table.allocsTotal, 1);
    addUsed(table.blockSize);
    table.lock.leave();
    return block;
}

void FMallocWindows::free(void* ptr)
{
    if (!putCached(ptr)) [[unlikely]]
        freeSlow(ptr);
}

void FMallocWindows::freeSlow(void* ptr)
{
    if (!ptr)
        return;
    PoolInfo* pool = findPoolInfo(ptr);
    PoolTable& table = *pool->table;
    if (&table == &largeTable)
    {
        freeLarge(pool);
        return;
    }
    if (table.index < CachedTableCount && threadCaches)
        if (ThreadCache* cache = cacheFor())
        {
            const ThreadCache::Bin& bin = cache->bins[table.index];
            if (bin.count.load(std::memory_order_relaxed) == bin.capacity)
                flush(*cache, table.index, bin.capacity / 2);
            putCached(ptr);
            return;
        }

    Pages release;
    table.lock.enter();
    putBlock(table, pool, ptr, release);
    detail::bump(table.allocsCurrent, -1);
    subUsed(table.blockSize);
    table.lock.leave();
    releasePool(release);
}

// --- Thread caches -------------------------------------------------------------------------------------------
//
// A thread keeps, for each block size up to 4 KiB, a few free blocks of one allocator: malloc and free of those
// sizes take no lock while the thread's bin has a block to give or room to take one. An empty bin takes half its
// capacity from the pools at once, a full one gives half back; a thread's blocks all go back when it ends. For
// the pools a cached block is still taken, so a pool's pages go back to the system once every block of it is
// back in the pool. The counts of blocks handed out are kept per thread (written by that thread alone) and
// summed by the statistics, so they stay exact whatever the caches hold.

constinit thread_local FMallocWindows::ThreadCache FMallocWindows::threadCache;
thread_local FMallocWindows::CacheReaper FMallocWindows::cacheReaper;

FMallocWindows::CacheReaper::~CacheReaper()
{
    ThreadCache& cache = threadCache;
    cache.ended = true; // frees from later destructors of this thread go to the pools directly
    if (FMallocWindows* owner = cache.owner.load(std::memory_order_acquire))
        owner->detach(cache, true);
}

FMallocWindows::ThreadCache* FMallocWindows::cacheFor()
{
    ThreadCache& cache = threadCache;
    FMallocWindows* owner = cache.owner.load(std::memory_order_relaxed);
    if (owner == this) [[likely]]
        return &cache;
    return owner == nullptr ? attach(cache) : nullptr;
}

// The first cached call of a thread: the cache serves this allocator until the thread ends (or the allocator
// goes). A thread serves one allocator from its cache; any other through the pools.
FMallocWindows::ThreadCache* FMallocWindows::attach(ThreadCache& cache)
{
    if (cache.ended)
        return nullptr;
    cacheReaper.armed = true; // its destructor runs when the thread ends
    for (int index = 0; index < CachedTableCount; ++index)
        cache.bins[index].capacity = cacheCapacity[index];
    plat::CriticalSectionGuard guard(cacheLock);
    cache.next = caches;
    cache.prev = nullptr;
    if (caches)
        caches->prev = &cache;
    caches = &cache;
    cache.owner.store(this, std::memory_order_release);
    return &cache;
}

// Gives the cache's blocks back to the pools (when `flushBlocks`) and its counts to the tables, and forgets it.
void FMallocWindows::detach(ThreadCache& cache, bool flushBlocks)
{
    for (int index = 0; index < CachedTableCount; ++index)
    {
        PoolTable& table = tables[index];
        const uint32_t count = cache.bins[index].count.load(std::memory_order_relaxed);
        if (flushBlocks && count > 0)
            flush(cache, index, count);
        plat::CriticalSectionGuard guard(table.lock);
        const uint64_t allocs = cache.allocs[index].exchange(0, std::memory_order_relaxed);
        const uint64_t frees = cache.frees[index].exchange(0, std::memory_order_relaxed);
        detail::bump(table.allocsCurrent, allocs - frees);
        detail::bump(table.allocsTotal, allocs);
        cache.bins[index].count.store(0, std::memory_order_relaxed);
    }
    plat::CriticalSectionGuard guard(cacheLock);
    if (cache.prev)
        cache.prev->next = cache.next;
    else
        caches = cache.next;
    if (cache.next)
        cache.next->prev = cache.prev;
    cache.next = cache.prev = nullptr;
    cache.owner.store(nullptr, std::memory_order_release);
}

// An empty bin takes half its capacity from the pools (at least one block; none is out of memory).
void FMallocWindows::refill(ThreadCache& cache, int index, std::size_t size)
{
    PoolTable& table = tables[index];
    ThreadCache::Bin& bin = cache.bins[index];
    const uint32_t want = std::max<uint32_t>(1, cacheCapacity[index] / 2);
    uint32_t count = 0;
    table.lock.enter();
    while (count < want)
    {
        char* block = takeBlock(table);
        if (!block)
            break;
        bin.blocks[count++] = block;
    }
    addUsed(count * table.blockSize);
    table.lock.leave();
    if (count == 0)
        outOfMemory(size, alignUp(PoolRegionSize / table.blockSize * table.blockSize, pageSize));
    bin.count.store(count, std::memory_order_relaxed);
}

// Gives the bin's `count` oldest blocks back to the pools.
void FMallocWindows::flush(ThreadCache& cache, int index, uint32_t count)
{
    PoolTable& table = tables[index];
    ThreadCache::Bin& bin = cache.bins[index];
    const uint32_t held = bin.count.load(std::memory_order_relaxed);
    Pages release[CacheCapacity];
    table.lock.enter();
    for (uint32_t i = 0; i < count; ++i)
        putBlock(table, findPoolInfo(bin.blocks[i]), bin.blocks[i], release[i]);
    subUsed(count * table.blockSize);
    table.lock.leave();
    for (uint32_t i = 0; i < count; ++i)
        releasePool(release[i]);
    std::copy(bin.blocks + count, bin.blocks + held, bin.blocks);
    bin.count.store(held - count, std::memory_order_relaxed);
}

void FMallocWindows::cachedCounts(CacheCounts& counts) const
{
    counts = CacheCounts{};
    plat::CriticalSectionGuard guard(cacheLock);
    for (const ThreadCache* cache = caches; cache; cache = cache->next)
        for (int index = 0; index < CachedTableCount; ++index)
        {
            const uint64_t allocs = cache->allocs[index].load(std::memory_order_relaxed);
            counts.blocks[index] += cache->bins[index].count.load(std::memory_order_relaxed);
            counts.allocsCurrent[index] += int64_t(allocs - cache->frees[index].load(std::memory_order_relaxed));
            counts.allocsTotal[index] += allocs;
        }
}

void* FMallocWindows::realloc(void* ptr, std::size_t size)
{
    if (!ptr)
        return malloc(size);
    if (size == 0)
    {
        free(ptr);
        return nullptr;
    }
    PoolInfo* pool = findPoolInfo(ptr);
    std::size_t keep;
    if (pool->table == &largeTable)
    {
        // Kept while the new size lies between two thirds of its pages and all of them.
        if (size <= pool->osBytes && size * 3 >= pool->osBytes * 2)
        {
            if (size > pool->bytes)
            {
                largeUsed.fetch_add(size - pool->bytes, std::memory_order_relaxed);
                addUsed(size - pool->bytes);
            }
            else
            {
                largeUsed.fetch_sub(pool->bytes - size, std::memory_order_relaxed);
                subUsed(pool->bytes - size);
            }
            pool->bytes = size;
            return ptr;
        }
        keep = pool->bytes;
    }
    else
    {
        const std::size_t blockSize = pool->table->blockSize;
        if (size <= blockSize && &tables[sizeMap[(size + 15) >> 4]] == pool->table)
            return ptr;
        keep = blockSize;
    }
    void* moved = malloc(size);
    std::memcpy(moved, ptr, std::min(keep, size));
    free(ptr);
    return moved;
}

std::size_t FMallocWindows::blockSizeOf(const void* ptr) const
{
    return findPoolInfo(ptr)->table->blockSize;
}

std::size_t FMallocWindows::allocationsCurrent() const
{
    CacheCounts cached;
    cachedCounts(cached);
    std::size_t count = largeAllocsCurrent.load(std::memory_order_relaxed);
    for (int i = 0; i < PoolTableCount; ++i)
        count += tables[i].allocsCurrent.load(std::memory_order_relaxed) + cached.allocsCurrent[i];
    return count;
}

std::size_t FMallocWindows::usedBytesCurrent() const
{
    CacheCounts cached;
    cachedCounts(cached);
    std::size_t bytes = largeUsed.load(std::memory_order_relaxed);
    for (int i = 0; i < PoolTableCount; ++i)
        bytes +=
            (tables[i].allocsCurrent.load(std::memory_order_relaxed) + cached.allocsCurrent[i]) * tables[i].blockSize;
    return bytes;
}

void FMallocWindows::heapCheck()
{
    for (PoolTable& table : tables)
    {
        plat::CriticalSectionGuard guard(table.lock);
        for (PoolInfo** link = &table.firstPool; *link; link = &(*link)->next)
        {
            const PoolInfo* pool = *link;
            if (pool->prevLink != link)
                checkFailed(472);
            if (!pool->firstMem)
                checkFailed(473);
            for (const FreeMem* run = pool->firstMem; run; run = run->next)
                if (run->blocks == 0)
                    checkFailed(475);
        }
        for (PoolInfo** link = &table.exhaustedPool; *link; link = &(*link)->next)
        {
            const PoolInfo* pool = *link;
            if (pool->prevLink != link)
                checkFailed(480);
            if (pool->firstMem)
                checkFailed(481);
        }
    }
}

void FMallocWindows::dumpAllocations()
{
    heapCheck();
    std::FILE* file = plat::fopen("log\\MemoryState.log", "w");
    if (!file)
        return;
    const double mib = 1024.0 * 1024.0;
    CacheCounts cached;
    cachedCounts(cached);
    std::size_t allocsTotal = largeAllocsTotal.load(std::memory_order_relaxed);
    for (int i = 0; i < PoolTableCount; ++i)
        allocsTotal += tables[i].allocsTotal.load(std::memory_order_relaxed) + cached.allocsTotal[i];
    const std::size_t used = usedBytesCurrent();
    const std::size_t peak = std::max(used, usedPeak.load(std::memory_order_relaxed));
    std::fprintf(file, "Memory Allocation Status\n");
    std::fprintf(file, "Curr Memory % 5.3fM / % 5.3fM\n", used / mib, osCurrent.load(std::memory_order_relaxed) / mib);
    std::fprintf(file, "Peak Memory % 5.3fM / % 5.3fM\n", peak / mib, osPeak.load(std::memory_order_relaxed) / mib);
    std::fprintf(file, "Allocs      % 6i Current / % 6i Total\n", static_cast<int>(allocationsCurrent()),
                 static_cast<int>(allocsTotal));
    std::fprintf(file, "Block Size Num Pools Cur Allocs Total Allocs 占用内存 浪费内存  利用率\n");
    std::fprintf(file, "---------- --------- ---------- ------------ -------- --------- ----------\n");

    std::size_t allPools = 0, allTaken = 0, allBytes = 0, allWaste = 0;
    for (PoolTable& table : tables)
    {
        // Blocks in the threads' caches are free for this count, though their pools count them as taken.
        std::size_t pools = 0, taken = 0 - std::size_t(cached.blocks[table.index]), bytes = 0;
        {
            plat::CriticalSectionGuard guard(table.lock);
            for (const PoolInfo* head : {table.firstPool, table.exhaustedPool})
                for (const PoolInfo* pool = head; pool; pool = pool->next)
                {
                    ++pools;
                    taken += pool->taken;
                    bytes += pool->bytes;
                }
        }
        const std::size_t waste = bytes - taken * table.blockSize;
        const double use = bytes ? taken * table.blockSize * 100.0 / bytes : 100.0;
        std::fprintf(file, "% 10i % 9i % 10i % 11iK % 7iK % 8iK % 9.2f%%\n", static_cast<int>(table.blockSize),
                     static_cast<int>(pools), static_cast<int>(taken), 0, static_cast<int>(bytes / 1024),
                     static_cast<int>(waste / 1024), use);
        allPools += pools;
        allTaken += taken;
        allBytes += bytes;
        allWaste += waste;
    }
    const double allUse = allBytes ? (allBytes - allWaste) * 100.0 / allBytes : 100.0;
    std::fprintf(file, "BlkOverall % 9i % 10i % 11iK % 7iK % 8iK % 9.2f%%\n", static_cast<int>(allPools),
                 static_cast<int>(allTaken), 0, static_cast<int>(allBytes / 1024), static_cast<int>(allWaste / 1024),
                 allUse);
    std::fclose(file);
}

} // namespace Vela
