// The operating system's page allocator under the engine allocators.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vela
{

// The system page size (a power of two).
std::size_t pageSize();

// Reserves and commits read-write pages of at least size bytes starting on an alignment boundary (a power of
// two, at least the page size); null when the system refuses. Release with releasePages(address, size).
void* reservePages(std::size_t size, std::size_t alignment);
void releasePages(void* address, std::size_t size);

} // namespace Vela
