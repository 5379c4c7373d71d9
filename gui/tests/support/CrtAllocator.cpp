// Every test program of the GUI runs on the C runtime allocator, so that the sanitizers see GUI objects and
// report their leaks. It is chosen ahead of every other static initialiser.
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
        char dir[] = "/tmp/weft-test-XXXXXX";
        if (::mkdtemp(dir))
        {
            const std::string cfg = std::string(dir) + "/Memory.cfg";
            std::ofstream(cfg) << "MemoryAllocator 1\n";
            Vela::initGlobalMalloc(cfg.c_str());
            std::remove(cfg.c_str());
            ::rmdir(dir);
        }
    }
};
__attribute__((init_priority(101))) const CrtAllocator crtAllocator;

} // namespace
