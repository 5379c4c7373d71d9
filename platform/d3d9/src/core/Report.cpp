#include "core/Report.h"

#include "plat/d3d9ext.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace plat
{

namespace
{
std::atomic<D3d9MessageSink> g_sink{nullptr};
}

void setD3d9MessageSink(D3d9MessageSink sink)
{
    g_sink = sink;
}

namespace d3d9
{

void report(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (D3d9MessageSink sink = g_sink.load())
        sink(line);
    else
        std::fprintf(stderr, "d3d9: %s\n", line);
}

} // namespace d3d9
} // namespace plat
