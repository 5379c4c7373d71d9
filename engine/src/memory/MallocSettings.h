// The choice of the global allocator as "config\Memory.cfg" gives it.
#pragma once

#include "vela/FMalloc.h"

#include <cstdint>
#include <istream>

namespace Vela
{

struct MallocSettings
{
    int32_t allocator = 0; // 0 pools, 1 C runtime heap, 2 pages
    int32_t debugger = 0;  // bit 0 heap checker, bit 1 back-trace recorder
};

// Reads the settings; a file that cannot be opened leaves the defaults.
MallocSettings readMallocSettings(const char* configFile);
MallocSettings readMallocSettings(std::istream& in);

// Builds the base allocator of the settings and the debugging wrappers around it with the C runtime heap
// (never through an engine allocator) and calls the outermost one's init. The objects are never freed.
FMalloc* createMalloc(const MallocSettings& settings);

} // namespace Vela
