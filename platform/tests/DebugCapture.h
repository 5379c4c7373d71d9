// Captures the lines written to the debug output while it lives.
#pragma once

#include "plat/debug.h"

#include <string>
#include <vector>

namespace plat::testing
{

class DebugCapture
{
public:
    DebugCapture() { setDebugOutputSink(&DebugCapture::sink, this); }
    ~DebugCapture() { setDebugOutputSink(nullptr, nullptr); }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    // Lines containing the text.
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

private:
    static void sink(const char* text, void* self) { static_cast<DebugCapture*>(self)->lines.emplace_back(text); }
};

// A UTF-8 literal as the bytes the desktop hands over.
inline std::string utf8(const char8_t* s)
{
    return reinterpret_cast<const char*>(s);
}

} // namespace plat::testing
