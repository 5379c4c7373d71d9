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
// region belongs to at most one of them. Each size class has its own lock.
class FMallocWindows : public FMalloc
{
public:
    static constexpr int PoolTableCount = 40;
    static constexpr std::size_t MaxPooledSize = 32768;
    static constexpr std::size_t PoolRegionSize = 65536;

    FMallocWindows();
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
    std::size_t allocationsCurrent() const;
    std::size_t usedBytesCurrent() const;

private:
    struct PoolTable;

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

        void link(PoolInfo*& head);
        void unlink();
    };

    struct PoolTable
    {
        plat::CriticalSection lock{4000};
        PoolInfo* firstPool = nullptr;
        PoolInfo* exhaustedPool = nullptr;
        std::size_t blockSize = 0;
        // Written only under the lock, so they stay exact; read without it by the statistics.
        std::atomic<std::size_t> allocsCurrent{0};
        std::atomic<std::size_t> allocsTotal{0};
    };

    static constexpr int DirectoryBits = 16; // address bits 32 to 47
    static constexpr int RecordBits = 16;    // address bits 16 to 31
    static constexpr std::size_t RecordArrayBytes = sizeof(PoolInfo) << RecordBits;

    PoolInfo* findPoolInfo(const void* ptr) const;
    PoolInfo* makePoolInfo(const void* ptr);
    PoolInfo* createPool(PoolTable& table);
    void* mallocLarge(std::size_t size);
    void freeLarge(PoolInfo* pool);
    void clearRecord(PoolInfo* pool);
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
};

} // namespace Vela
