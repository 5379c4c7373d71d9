#include "memory/MallocSettings.h"

#include "vela/FMallocAnsi.h"
#include "vela/FMallocBackTrace.h"
#include "vela/FMallocHeapCheck.h"
#include "vela/FMallocVirtualAlloc.h"
#include "vela/FMallocWindows.h"

#include "plat/file.h"

#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

namespace Vela
{

MallocSettings readMallocSettings(std::istream& in)
{
    // The engine allocator does not exist yet: only the standard library's own strings and streams here.
    MallocSettings settings;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.size() > 255)
            break;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key, value;
        words >> key >> value;
        if (key == "UseStdAlloc")
        {
            if (value == "0")
                settings.allocator = 0;
            else if (value == "1")
                settings.allocator = 1;
            else if (value == "2")
            {
                settings.allocator = 1;
                settings.debugger = 1;
            }
        }
        else if (key == "MemoryAllocator")
        {
            if (value == "0" || value == "1" || value == "2")
                settings.allocator = value[0] - '0';
        }
        else if (key == "MemoryDebugger")
        {
            if (value == "0" || value == "1" || value == "2" || value == "3")
                settings.debugger = value[0] - '0';
        }
    }
    return settings;
}

MallocSettings readMallocSettings(const char* configFile)
{
    std::ifstream in(plat::nativePath(configFile), std::ios::binary);
    if (!in)
        return {};
    return readMallocSettings(in);
}

namespace
{

template <class T, class... Args>
FMalloc* makeWithCRuntime(Args... args)
{
    void* place = std::malloc(sizeof(T));
    if (!place)
        throw std::bad_alloc();
    return new (place) T(args...);
}

} // namespace

FMalloc* createMalloc(const MallocSettings& settings)
{
    FMalloc* malloc = nullptr;
    switch (settings.allocator)
    {
    case 1:
        malloc = makeWithCRuntime<FMallocAnsi>();
        break;
    case 2:
        malloc = makeWithCRuntime<FMallocVirtualAlloc>();
        break;
    default:
        malloc = makeWithCRuntime<FMallocWindows>(true); // the engine's own allocator: with thread caches
        break;
    }
    // The back-trace recorder, when asked for, wraps the heap checker.
    if (settings.debugger & 1)
        malloc = makeWithCRuntime<FMallocHeapCheck>(malloc);
    if (settings.debugger & 2)
        malloc = makeWithCRuntime<FMallocBackTrace>(malloc);
    malloc->init();
    return malloc;
}

} // namespace Vela
