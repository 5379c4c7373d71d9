// Size-class memory pools. Small and medium blocks come from per-class free lists fed by 8192-byte pages of
// the runtime heap; memory goes back to the heap only when the pool is destroyed. Blocks above 1 MiB come
// straight from the heap. Every block is preceded by a 16-byte head (requested size, owning pool), so the
// caller's memory is 16-byte aligned.
#pragma once

#include "plat/sync.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tavik
{

// The head in front of each block of MemPool_M and MemPoolSList_M.
struct alignas(16) EntryHeadData
{
    size_t nSize; // the size the caller asked for; 0 is stored as 1
    void* pPool;  // the pool that made the block
};
static_assert(sizeof(EntryHeadData) == 16);

// The head of the block whose caller memory starts at p.
inline EntryHeadData* entryHead(void* p)
{
    return static_cast<EntryHeadData*>(p) - 1;
}
inline const EntryHeadData* entryHead(const void* p)
{
    return static_cast<const EntryHeadData*>(p) - 1;
}

// Shared geometry of the two general pools. Class k serves sizes 16k + 1 .. 16k + 16 in blocks of
// 16(k + 1) + 16 bytes; a 16-byte step keeps every block of a page 16-byte aligned.
struct MemPoolGeometry
{
    static constexpr size_t kGranularity = 16;
    static constexpr size_t kHeadSize = sizeof(EntryHeadData);
    static constexpr size_t kMaxSize = 1048576;
    static constexpr size_t kPageSize = 8192;
    static constexpr size_t kClassCount = kMaxSize / kGranularity;
    static constexpr uint32_t kRemainCount = 4;

    // size must be at least 1.
    static constexpr uint32_t sizeClass(size_t size) { return static_cast<uint32_t>((size - 1) / kGranularity); }
    static constexpr size_t blockBytes(uint32_t sizeClass) { return kGranularity * (sizeClass + 1) + kHeadSize; }
};

// Single-thread pool: one thread at a time.
class MemPool_M : public MemPoolGeometry
{
public:
    MemPool_M();
    ~MemPool_M();
    MemPool_M(const MemPool_M&) = delete;
    MemPool_M& operator=(const MemPool_M&) = delete;

    // Creates the free lists. Before it every block comes from the heap.
    bool Init();
    void* alloc(size_t size);
    // A null pointer does nothing; a block of another pool is kept where it is.
    void free(void* p);

    // True when the block's head names this pool.
    bool owns(const void* p) const { return p != nullptr && entryHead(p)->pPool == this; }
    // Bytes taken from the heap for pages.
    uint64_t getPageTotal() const { return pageTotal_; }
    size_t getPageCount() const { return pages_.size(); }

private:
    struct Page
    {
        size_t size;
        void* data;
    };

    bool createPageData(uint32_t sizeClass);
    void push(uint32_t sizeClass, void* block);

    size_t maxSize_ = 0;
    size_t pageSize_ = 0;
    uint32_t remainClasses_[kRemainCount] = {};
    std::vector<Page> pages_;
    std::unique_ptr<void*[]> freeLists_;
    size_t classCount_ = 0;
    uint64_t pageTotal_ = 0;
};

// Thread-safe twin: interlocked free lists; the page record is kept under a lock.
class MemPoolSList_M : public MemPoolGeometry
{
public:
    MemPoolSList_M();
    ~MemPoolSList_M();
    MemPoolSList_M(const MemPoolSList_M&) = delete;
    MemPoolSList_M& operator=(const MemPoolSList_M&) = delete;

    // Call before any other thread uses the pool.
    bool Init();
    void* alloc(size_t size);
    void free(void* p);

    bool owns(const void* p) const { return p != nullptr && entryHead(p)->pPool == this; }
    uint64_t getPageTotal() const;
    size_t getPageCount() const;

private:
    struct Page
    {
        size_t size;
        void* data;
    };

    bool createPageData(uint32_t sizeClass);

    size_t maxSize_ = 0;
    size_t pageSize_ = 0;
    uint32_t remainClasses_[kRemainCount] = {};
    mutable plat::CriticalSection lock_;
    std::vector<Page> pages_;
    std::unique_ptr<plat::SLIST_HEADER[]> freeLists_;
    size_t classCount_ = 0;
    uint64_t pageTotal_ = 0;
};

// Blocks of one fixed size (at most 256 bytes), each after a 16-byte head naming the pool. Single-thread.
class MemPoolFix_S
{
public:
    static constexpr size_t kHeadSize = 16;
    static constexpr size_t ENTRY_PAGE_SIZE_ALIGN = 8192;
    static constexpr size_t kMaxDataSize = 256;

    MemPoolFix_S();
    ~MemPoolFix_S();
    MemPoolFix_S(const MemPoolFix_S&) = delete;
    MemPoolFix_S& operator=(const MemPoolFix_S&) = delete;

    // Refuses a second call and data sizes over 256 (after rounding up to 16).
    bool Init(size_t nDataSize);
    // Null before Init or when the heap has no memory.
    void* alloc();
    void free(void* p);
    // Adds one page of blocks.
    bool CreatePageData();

    bool owns(const void* p) const;
    size_t getDataSize() const { return nDataSize_; }
    uint64_t getPageTotal() const { return pageTotal_; }

private:
    struct FreeBlock
    {
        FreeBlock* next;
    };

    size_t nDataSize_ = 0;
    uint64_t pageTotal_ = 0;
    std::vector<void*> pages_;
    FreeBlock* freeList_ = nullptr;
    size_t blockSize_ = 0;
};

} // namespace Tavik
