// Shared by the game's tests: the log capture and the in-memory resources of the base library's tests, and
// the data pack served from memory.
#pragma once

#include "../../base/tests/LogCapture.h"
#include "../../base/tests/MemoryResources.h"

#include "datapack/Pack.h"

#include <string>

// Lines of the "<GLOBAL>" source, through which the manager and the tables report, from level on.
inline constexpr const char* kGlobalSource = "<GLOBAL>";
struct GlobalLogCapture : LogCapture
{
    explicit GlobalLogCapture(int32_t level = 0) : LogCapture(kGlobalSource, level) {}
};

// Serves the small data pack (or a copy of it that a test changes) while it lives.
class PackResources
{
public:
    PackResources() { locator.files = datapack::makePack().files(); }
    // Replaces or adds one file.
    void set(const std::string& path, std::string bytes) { locator.files[path] = std::move(bytes); }
    void remove(const std::string& path) { locator.files.erase(path); }

    MemoryLocator locator;
};
