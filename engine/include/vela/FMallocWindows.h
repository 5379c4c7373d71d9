// The default engine allocator: 64 KiB pools of fixed-size blocks, large blocks straight from the system.
#pragma once

#include "vela/FMalloc.h"

#include "plat/sync.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vela
{

// Blocks carry no header: the pool record of a block is found from its 64 KiB region through a two-level
// directory over 48-bit addresses. Every pool and every large block starts on a 64 KiB boundary, so each
// region belongs to at most one of them. Each size class has its own lock. With thread caches, each thread
// keeps a few free blocks of every size up to 4 KiB in front of the pools (see FMallocWindows.cpp): the engine's
// own allocator has them; the plain form frees a pool's pages as soon as its last block is freed.
class FMallocWindows : public FMalloc
{
public:
    static constexpr int PoolTableCount = 40;
    static constexpr std::size_t MaxPooledSize = 32768;
    static constexpr std::size_t PoolRegionSize = 65536;
    // Size classes up to 4096 bytes have thread caches, of at most this many blocks each.
    static constexpr int CachedTableCount = 28;
    static constexpr std::size_t CachedMaxSize = 4096;
    static constexpr uint32_t CacheCapacity = 32;

    explicit FMallocWindows(bool threadCaches = false);
    // Gives back the directory and the pools still listed; the global allocator is never destroyed.
    ~FMallocWindows() override;
    FMallocWindows(const FMallocWindows&) = delete;
    FMallocWindows& operator=(const FMallocWindows&) = delete;

    void* malloc(std::size_t size) override;
    void* realloc(void* ptr, std::size_t size) override;
    void free(void* ptr) override;
    // Runs heapCheck, then writes "log\MemoryState.log".
    void dumpAllocations() override;
    void heapCheck() override;
    void init() override;
    void exit() override;

    // The block size of the pool that owns ptr, or 0 for a large block.
    std::size_t blockSizeOf(const void* ptr) const;
    // Bytes taken from the system for pools and large blocks.
    std::size_t osBytesCurrent() const { return osCurrent.load(std::memory_order_relaxed); }
    // Blocks handed out and not yet freed, and their bytes (block sizes; requested sizes of large blocks).
    // Blocks in thread caches are free for these counts.
    std::size_t allocationsCurrent() const;
    std::size_t usedBytesCurrent() const;

private:
    struct PoolTable;
    struct ThreadCache;
    struct CacheReaper
    {
        bool armed = false;
        ~CacheReaper();
    };
    // A pool's pages to go back to the system.
    struct Pages
    {
        char* mem = nullptr;
        std::size_t bytes = 0;
    };
    // The caches' sums per table (0 for the tables without caches).
    struct CacheCounts
    {
        uint32_t blocks[PoolTableCount];
        int64_t allocsCurrent[PoolTableCount];
        uint64_t allocsTotal[PoolTableCount];
    };

    // A run of consecutive free blocks, kept in the first of them.
    struct FreeMem
    {
        FreeMem* next;
        std::size_t blocks;
    };

    // The record of one pool or large block, in the directory slot of its first 64 KiB region.
    struct PoolInfo
    {
        std::size_t bytes;   // requested (large block) or pool bytes
        std::size_t osBytes; // whole pages
        std::size_t taken;
        char* mem;
        PoolTable* table;
        FreeMem* firstMem;
        PoolInfo* next;
        PoolInfo** prevLink;
        uint8_t tableIndex; // the table's index, 0xFF for a large block (none has a cache)

        void link(PoolInfo*& head);
        void unlink();
    };

    struct PoolTable
    {
        plat::CriticalSection lock{4000};
        PoolInfo* firstPool = nullptr;
        PoolInfo* exhaustedPool = nullptr;
        std::size_t blockSize = 0;
        uint8_t index = 0xFF; // in tables
        // Written only under the lock, so they stay exact; read without it by the statistics.
        std::atomic<std::size_t> allocsCurrent{0};
        std::atomic<std::size_t> allocsTotal{0};
    };

    static constexpr int DirectoryBits = 16; // address bits 32 to 47
    static constexpr int RecordBits = 16;    // address bits 16 to 31
    static constexpr std::size_t RecordArrayBytes = sizeof(PoolInfo) << RecordBits;

    [[gnu::always_inline]] PoolInfo* findPoolInfo(const void* ptr) const
    {
        const auto address = reinterpret_cast<uintptr_t>(ptr);
        PoolInfo* records = directory[address >> 32].load(std::memory_order_acquire);
        return &records[(address >> 16) & ((1u << RecordBits) - 1)];
    }
    PoolInfo* makePoolInfo(const void* ptr);
    PoolInfo* createPool(PoolTable& table);
    void* mallocLarge(std::size_t size);
    void freeLarge(PoolInfo* pool);
    void clearRecord(PoolInfo* pool);
    char* takeBlock(PoolTable& table);
    void putBlock(PoolTable& table, PoolInfo* pool, void* ptr, Pages& release);
    void releasePool(const Pages& pages);
    // The thread's cache alone: null / false when it cannot serve the call.
    void* takeCached(std::size_t size);
    bool putCached(void* ptr);
    [[gnu::noinline]] void* mallocSlow(std::size_t size);
    [[gnu::noinline]] void freeSlow(void* ptr);
    ThreadCache* cacheFor();
    ThreadCache* attach(ThreadCache& cache);
    void detach(ThreadCache& cache, bool flushBlocks);
    void refill(ThreadCache& cache, int index, std::size_t size);
    void flush(ThreadCache& cache, int index, uint32_t count);
    void cachedCounts(CacheCounts& counts) const;
    void addUsed(std::size_t bytes);
    void subUsed(std::size_t bytes);
    void addOs(std::size_t bytes);
    void releaseDirectory();
    [[noreturn]] void outOfMemory(std::size_t size, std::size_t bytes);

    PoolTable tables[PoolTableCount];
    PoolTable largeTable;
    uint8_t sizeMap[MaxPooledSize / 16 + 1]; // table index by (size + 15) / 16
    std::atomic<PoolInfo*> directory[1 << DirectoryBits];
    plat::CriticalSection directoryLock{4000};
    std::size_t pageSize = 0;
    bool initialised = false;

    std::atomic<std::size_t> osCurrent{0};
    std::atomic<std::size_t> osPeak{0};
    std::atomic<std::size_t> largeUsed{0};
    // Tracks the peak only: updated without a read-modify-write, so concurrent changes may be lost.
    std::atomic<std::size_t> usedApprox{0};
    std::atomic<std::size_t> usedPeak{0};
    std::atomic<std::size_t> largeAllocsCurrent{0};
    std::atomic<std::size_t> largeAllocsTotal{0};

    const bool threadCaches;
    uint8_t cacheCapacity[CachedTableCount] = {};
    mutable plat::CriticalSection cacheLock{4000}; // the list of caches
    ThreadCache* caches = nullptr;
    static thread_local ThreadCache threadCache;
    static thread_local CacheReaper cacheReaper;
};

// The calling thread's cache (defined here so that the thread-local needs no run-time initialisation).
struct FMallocWindows::ThreadCache
{
    struct Bin
    {
        std::atomic<uint32_t> count{0}; // written by the thread alone; others read it for the statistics
        uint32_t capacity = 0;          // set when the cache starts serving an allocator
        void* blocks[CacheCapacity] = {};
    };

    std::atomic<FMallocWindows*> owner{nullptr};
    bool ended = false;
    ThreadCache* next = nullptr; // in the owner's list, under its cacheLock
    ThreadCache* prev = nullptr;
    Bin bins[CachedTableCount];
    // Blocks handed out through this cache and taken back into it.
    std::atomic<uint64_t> allocs[CachedTableCount] = {};
    std::atomic<uint64_t> frees[CachedTableCount] = {};
};

} // namespace Vela
