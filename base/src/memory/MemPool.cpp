#include "tavik/MemPool.h"

#include <cstdlib>
#include <new>

namespace Tavik
{

namespace
{

constexpr size_t kAlign = 16;

// Heap memory for pages and oversized blocks, 16-byte aligned; null when the size overflows or the heap is empty.
void* heapAlloc(size_t bytes)
{
    if (bytes > SIZE_MAX - kAlign)
        return nullptr;
    return std::aligned_alloc(kAlign, (bytes + kAlign - 1) & ~(kAlign - 1));
}

// The geometry both pools take at Init: blocks up to the largest size rounded to the granularity, the page
// size, and the remainder classes from the smallest. False when a remainder class lies past the last size class
// ("MemPool_M::Init m_pRemainMemDataIndexs[%d] %d": the pools keep their diagnostics to themselves).
bool initGeometry(size_t& maxSize, size_t& pageSize, uint32_t (&remainClasses)[MemPoolGeometry::kRemainCount],
                  size_t& classCount)
{
    using G = MemPoolGeometry;
    maxSize = (G::kMaxSize + G::kGranularity - 1) / G::kGranularity * G::kGranularity;
    pageSize = G::kPageSize;
    for (uint32_t i = 0; i < G::kRemainCount; ++i)
        remainClasses[i] = i;
    classCount = maxSize / G::kGranularity;
    for (uint32_t i = 0; i < G::kRemainCount; ++i)
    {
        if (remainClasses[i] >= classCount)
            return false;
    }
    return true;
}

// Splits a fresh chunk: blocks of the requested class from its start while a whole block fits (exactly one
// when the block is larger than a page), then the tail goes round the remainder classes, one block each, until
// the next one no longer fits. Main blocks are pushed back to front so the list hands them out in address order.
template <class Push>
void carve(char* chunk, size_t chunkBytes, size_t pageSize, uint32_t sizeClass, const uint32_t* remainClasses,
           uint32_t remainCount, Push push)
{
    const size_t block = MemPoolGeometry::blockBytes(sizeClass);
    const size_t count = block <= pageSize ? chunkBytes / block : 1;
    for (size_t offset = count * block, i = 0;; i = (i + 1) % remainCount)
    {
        const size_t bytes = MemPoolGeometry::blockBytes(remainClasses[i]);
        if (chunkBytes - offset < bytes)
            break;
        push(remainClasses[i], chunk + offset);
        offset += bytes;
    }
    for (size_t i = count; i-- > 0;)
        push(sizeClass, chunk + i * block);
}

// The chunk that holds one page of blocks, or the smallest multiple of the page size that holds one block.
size_t chunkBytesFor(size_t block, size_t pageSize)
{
    return block <= pageSize ? pageSize : (block + pageSize - 1) / pageSize * pageSize;
}

// Records a fresh page; the page goes back to the heap when the record cannot grow.
template <class Pages, class Page>
bool keepPage(Pages& pages, const Page& page, void* data)
{
    try
    {
        pages.push_back(page);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        std::free(data);
        return false;
    }
}

// Writes the head at the start of a block and returns the caller's memory after it.
void* stampHead(void* block, size_t size, void* pool)
{
    auto* head = static_cast<EntryHeadData*>(block);
    head->nSize = size;
    head->pPool = pool;
    return head + 1;
}

void* bigAlloc(size_t size, void* pool)
{
    if (size > SIZE_MAX - sizeof(EntryHeadData))
        return nullptr;
    void* block = heapAlloc(size + sizeof(EntryHeadData));
    return block == nullptr ? nullptr : stampHead(block, size, pool);
}

// The head of a block that goes back to one of the pool's free lists. Null when there is nothing to push:
// a null pointer, a block of another pool (kept where it is), a block above maxSize (back to the heap here)
// or a head without a size.
EntryHeadData* pooledHead(void* p, const void* pool, size_t maxSize)
{
    if (p == nullptr)
        return nullptr;
    EntryHeadData* head = entryHead(p);
    if (head->pPool != pool)
        return nullptr; // "MemPool_M::free ptr[%p] pPool[%p] != this[%p]": kept, never released anywhere
    if (head->nSize > maxSize)
    {
        std::free(head);
        return nullptr;
    }
    if (head->nSize == 0)
        return nullptr; // "MemPool_M::free ptr[%p] pEntryHead->nSize[%d]"
    return head;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// MemPool_M

MemPool_M::MemPool_M()
{
    pages_.reserve(64);
}

MemPool_M::~MemPool_M()
{
    freeLists_.reset();
    for (const Page& page : pages_)
        std::free(page.data);
}

bool MemPool_M::Init()
{
    if (freeLists_)
        return true;
    const bool fits = initGeometry(maxSize_, pageSize_, remainClasses_, classCount_);
    freeLists_ = std::make_unique<void*[]>(classCount_);
    return fits;
}

void MemPool_M::push(uint32_t sizeClass, void* block)
{
    *static_cast<void**>(block) = freeLists_[sizeClass];
    freeLists_[sizeClass] = block;
}

bool MemPool_M::createPageData(uint32_t sizeClass)
{
    const size_t chunkBytes = chunkBytesFor(blockBytes(sizeClass), pageSize_);
    void* chunk = heapAlloc(chunkBytes);
    if (chunk == nullptr)
        return false; // "MemPool_M::CreatePageData nParticleIndex[%d] no mem"
    if (!keepPage(pages_, Page{chunkBytes, chunk}, chunk))
        return false;
    pageTotal_ += chunkBytes;
    carve(static_cast<char*>(chunk), chunkBytes, pageSize_, sizeClass, remainClasses_, kRemainCount,
          [this](uint32_t k, void* block) { push(k, block); });
    return true;
}

void* MemPool_M::alloc(size_t size)
{
    if (size == 0)
        size = 1;
    if (size > maxSize_)
        return bigAlloc(size, this);
    const uint32_t k = sizeClass(size);
    while (freeLists_[k] == nullptr)
    {
        if (!createPageData(k))
            return nullptr;
    }
    void* block = freeLists_[k];
    freeLists_[k] = *static_cast<void**>(block);
    return stampHead(block, size, this);
}

void MemPool_M::free(void* p)
{
    if (EntryHeadData* head = pooledHead(p, this, maxSize_))
        push(sizeClass(head->nSize), head);
}

// ---------------------------------------------------------------------------------------------------------------
// MemPoolSList_M

MemPoolSList_M::MemPoolSList_M()
{
    pages_.reserve(64);
}

MemPoolSList_M::~MemPoolSList_M()
{
    plat::CriticalSectionGuard guard(lock_);
    freeLists_.reset();
    for (const Page& page : pages_)
        std::free(page.data);
    pages_.clear();
}

bool MemPoolSList_M::Init()
{
    plat::CriticalSectionGuard guard(lock_);
    if (freeLists_)
        return true;
    const bool fits = initGeometry(maxSize_, pageSize_, remainClasses_, classCount_);
    freeLists_ = std::make_unique<plat::SLIST_HEADER[]>(classCount_);
    for (size_t i = 0; i < classCount_; ++i)
        plat::initializeSListHead(&freeLists_[i]);
    return fits;
}

bool MemPoolSList_M::createPageData(uint32_t sizeClass)
{
    const size_t chunkBytes = chunkBytesFor(blockBytes(sizeClass), pageSize_);
    void* chunk = heapAlloc(chunkBytes);
    if (chunk == nullptr)
        return false;
    {
        plat::CriticalSectionGuard guard(lock_);
        if (!keepPage(pages_, Page{chunkBytes, chunk}, chunk))
            return false;
        pageTotal_ += chunkBytes;
    }
    carve(static_cast<char*>(chunk), chunkBytes, pageSize_, sizeClass, remainClasses_, kRemainCount,
          [this](uint32_t k, void* block)
          { plat::interlockedPushEntrySList(&freeLists_[k], static_cast<plat::SLIST_ENTRY*>(block)); });
    return true;
}

void* MemPoolSList_M::alloc(size_t size)
{
    if (size == 0)
        size = 1;
    if (size > maxSize_)
        return bigAlloc(size, this);
    const uint32_t k = sizeClass(size);
    plat::SLIST_ENTRY* block;
    while ((block = plat::interlockedPopEntrySList(&freeLists_[k])) == nullptr)
    {
        if (!createPageData(k))
            return nullptr;
    }
    return stampHead(block, size, this);
}

void MemPoolSList_M::free(void* p)
{
    if (EntryHeadData* head = pooledHead(p, this, maxSize_))
        plat::interlockedPushEntrySList(&freeLists_[sizeClass(head->nSize)],
                                        reinterpret_cast<plat::SLIST_ENTRY*>(head));
}

uint64_t MemPoolSList_M::getPageTotal() const
{
    plat::CriticalSectionGuard guard(lock_);
    return pageTotal_;
}

size_t MemPoolSList_M::getPageCount() const
{
    plat::CriticalSectionGuard guard(lock_);
    return pages_.size();
}

// ---------------------------------------------------------------------------------------------------------------
// MemPoolFix_S

namespace
{

struct alignas(16) FixHead
{
    void* pPool;
};
static_assert(sizeof(FixHead) == MemPoolFix_S::kHeadSize);

} // namespace

MemPoolFix_S::MemPoolFix_S()
{
    pages_.reserve(64);
}

MemPoolFix_S::~MemPoolFix_S()
{
    for (void* page : pages_)
        std::free(page);
}

bool MemPoolFix_S::Init(size_t nDataSize)
{
    if (nDataSize_ != 0)
        return false;
    if (nDataSize == 0)
        nDataSize = 1;
    if (nDataSize > kMaxDataSize)
        return false; // "MemPoolFix_S::Init nDataSize[%d] "
    nDataSize = (nDataSize + kAlign - 1) & ~(kAlign - 1);
    nDataSize_ = nDataSize;
    blockSize_ = nDataSize + kHeadSize;
    return true;
}

bool MemPoolFix_S::CreatePageData()
{
    if (blockSize_ == 0)
        return false;
    char* page = static_cast<char*>(heapAlloc(ENTRY_PAGE_SIZE_ALIGN));
    if (page == nullptr)
        return false; // "MemPool_M::CreatePageData ENTRY_PAGE_SIZE_ALIGN[%d] no mem"
    if (!keepPage(pages_, page, page))
        return false;
    pageTotal_ += ENTRY_PAGE_SIZE_ALIGN;
    const size_t count = ENTRY_PAGE_SIZE_ALIGN / blockSize_;
    for (size_t i = count; i-- > 0;)
    {
        auto* block = reinterpret_cast<FreeBlock*>(page + i * blockSize_);
        block->next = freeList_;
        freeList_ = block;
    }
    return true;
}

void* MemPoolFix_S::alloc()
{
    while (freeList_ == nullptr)
    {
        if (!CreatePageData())
            return nullptr;
    }
    FreeBlock* block = freeList_;
    freeList_ = block->next;
    auto* head = reinterpret_cast<FixHead*>(block);
    head->pPool = this;
    return head + 1;
}

bool MemPoolFix_S::owns(const void* p) const
{
    return p != nullptr && (static_cast<const FixHead*>(p) - 1)->pPool == this;
}

void MemPoolFix_S::free(void* p)
{
    if (p == nullptr)
        return;
    auto* head = static_cast<FixHead*>(p) - 1;
    if (head->pPool != this)
        return; // "MemPool_M::free ptr[%p] pPool[%p] != this[%p]"
    auto* block = reinterpret_cast<FreeBlock*>(head);
    block->next = freeList_;
    freeList_ = block;
}

} // namespace Tavik
