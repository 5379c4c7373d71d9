// The engine allocator that gives every block pages of its own.
#pragma once

#include "vela/FMalloc.h"

namespace Vela
{

// Each block is preceded by a 16-byte header holding its size, which keeps blocks 16-byte aligned.
// Blocks never shrink.
class FMallocVirtualAlloc : public FMalloc
{
public:
    static constexpr std::size_t HeaderSize = 16;

    void* malloc(std::size_t size) override;
    void* realloc(void* ptr, std::size_t size) override;
    void free(void* ptr) override;
};

} // namespace Vela
