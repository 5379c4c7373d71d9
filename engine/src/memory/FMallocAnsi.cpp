#include "vela/FMallocAnsi.h"

#include <cstdlib>

namespace Vela
{

void* FMallocAnsi::malloc(std::size_t size)
{
    return std::malloc(size);
}

void* FMallocAnsi::realloc(void* ptr, std::size_t size)
{
    if (!ptr)
        return std::malloc(size);
    if (size == 0)
    {
        std::free(ptr);
        return nullptr;
    }
    return std::realloc(ptr, size);
}

void FMallocAnsi::free(void* ptr)
{
    std::free(ptr);
}

} // namespace Vela
