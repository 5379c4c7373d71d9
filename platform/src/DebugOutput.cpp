#include "Input.h"

#include "plat/debug.h"
#include "plat/text.h"

#include <cstdio>
#include <mutex>

namespace plat
{

namespace
{

struct Sink
{
    std::mutex m;
    DebugOutputSink sink = nullptr;
    void* context = nullptr;
};

Sink& sink()
{
    static auto* s = new Sink;
    return *s;
}

} // namespace

void outputDebugString(const char* text)
{
    if (!text)
        return;
    Sink& s = sink();
    std::lock_guard lock(s.m);
    if (s.sink)
    {
        s.sink(text, s.context);
        return;
    }
    const std::string utf8 = gbkToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    if (utf8.empty() || utf8.back() != '\n')
        std::fputc('\n', stderr);
}

void outputDebugString(const char16_t* text)
{
    if (text)
        outputDebugString(wideToGbk(text).c_str());
}

DebugOutputSink setDebugOutputSink(DebugOutputSink newSink, void* context)
{
    Sink& s = sink();
    std::lock_guard lock(s.m);
    DebugOutputSink previous = s.sink;
    s.sink = newSink;
    s.context = context;
    return previous;
}

namespace detail
{

void debugLog(const std::string& text)
{
    outputDebugString(("plat: " + text).c_str());
}

} // namespace detail

} // namespace plat
