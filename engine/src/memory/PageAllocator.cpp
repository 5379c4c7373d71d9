#include "memory/PageAllocator.h"

#include "plat/error.h"

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELA_ASAN 1
#endif
#endif
#if VELA_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace Vela
{

namespace
{

// The leak checker scans only the C runtime heap, stacks and globals; engine objects live in these pages and
// hold pointers to blocks of the C runtime heap (standard strings and containers).
[[maybe_unused]] std::size_t wholePages(std::size_t size)
{
    return (size + pageSize() - 1) & ~(pageSize() - 1);
}

[[maybe_unused]] void addRoot([[maybe_unused]] void* address, [[maybe_unused]] std::size_t size)
{
#if VELA_ASAN
    __lsan_register_root_region(address, wholePages(size));
#endif
}

[[maybe_unused]] void removeRoot([[maybe_unused]] void* address, [[maybe_unused]] std::size_t size)
{
#if VELA_ASAN
    __lsan_unregister_root_region(address, wholePages(size));
#endif
}

} // namespace

std::size_t pageSize()
{
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

void* reservePages(std::size_t size, std::size_t alignment)
{
    const std::size_t page = pageSize();
    if (alignment < page)
        alignment = page;
    const std::size_t slack = alignment - page;
    if (size > SIZE_MAX - slack)
    {
        plat::setLastError(plat::ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void* raw = ::mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
    {
        plat::setLastError(plat::errorFromErrno(errno));
        return nullptr;
    }
    if (slack == 0)
    {
        addRoot(raw, size);
        return raw;
    }
    // Over-reserved by the slack; give back what lies before the boundary and after the block.
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + alignment - 1) & ~(uintptr_t{alignment} - 1);
    const std::size_t head = aligned - start;
    const std::size_t mapped = (size + page - 1) & ~(page - 1);
    if (head)
        ::munmap(raw, head);
    if (slack - head)
        ::munmap(reinterpret_cast<void*>(aligned + mapped), slack - head);
    addRoot(reinterpret_cast<void*>(aligned), size);
    return reinterpret_cast<void*>(aligned);
}

void releasePages(void* address, std::size_t size)
{
    if (!address)
        return;
    removeRoot(address, size);
    ::munmap(address, size);
}

} // namespace Vela
