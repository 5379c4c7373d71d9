// Included once by each engine fuzzer: the C runtime allocator lets ASan and LSan see engine objects. It is
// chosen ahead of every other static initialiser of the program, some of which already allocate through the
// engine.
#pragma once

#include "vela/FMalloc.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
struct CrtAllocator
{
    CrtAllocator()
    {
        char dir[] = "/tmp/vela-fuzz-XXXXXX";
        if (::mkdtemp(dir))
        {
            const std::string cfg = std::string(dir) + "/Memory.cfg";
            std::ofstream(cfg) << "MemoryAllocator 1\n";
            Vela::initGlobalMalloc(cfg.c_str());
            std::remove(cfg.c_str());
            ::rmdir(dir);
        }
        if (Vela::gMallocState.load() != 1)
        {
            std::fprintf(stderr, "the engine allocator was chosen before the C runtime one could be\n");
            std::abort();
        }
    }
};
__attribute__((init_priority(101))) const CrtAllocator crtAllocator;
} // namespace
