// The engine allocator over the C runtime heap.
#pragma once

#include "vela/FMalloc.h"

namespace Vela
{

class FMallocAnsi : public FMalloc
{
public:
    void* malloc(std::size_t size) override;
    // Null ptr allocates; size 0 frees and answers null.
    void* realloc(void* ptr, std::size_t size) override;
    void free(void* ptr) override;
};

} // namespace Vela
