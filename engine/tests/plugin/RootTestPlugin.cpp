// A plug-in library for the root tests. Its start and stop functions leave their mark in the environment
// variable VELA_ROOT_TEST_PLUGIN, which outlives the library's unloading.
#include <cstdlib>
#include <string>

namespace
{

void mark(const char* what)
{
    const char* before = std::getenv("VELA_ROOT_TEST_PLUGIN");
    const std::string journal = std::string(before ? before : "") + what + ";";
    ::setenv("VELA_ROOT_TEST_PLUGIN", journal.c_str(), 1);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void dllStartPlugin()
{
    mark("start");
}

extern "C" __attribute__((visibility("default"))) void dllStopPlugin()
{
    mark("stop");
}
