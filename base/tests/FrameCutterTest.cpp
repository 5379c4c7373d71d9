#include "tavik/FrameCutter.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using Tavik::FrameCutter;

namespace
{

// A frame as the server sends it: 16-bit length, a zero word, the payload.
std::string frame(const std::string& payload)
{
    const size_t length = payload.size() + 2;
    return std::string{char(length & 0xFF), char(length >> 8), 0, 0} + payload;
}

// A header whose length field says `length`, without a payload.
std::string header(int length)
{
    return std::string{char(length & 0xFF), char(length >> 8), 0, 0};
}

// Hands out one scripted chunk per read (cut to what the reader asks for, the rest kept for the next read);
// nothing is waiting once the chunks are used up.
struct ScriptedReader
{
    bool operator()(uint8_t* destination, int32_t* length)
    {
        ++reads;
        if (chunks.empty())
        {
            *length = 0;
            return true;
        }
        std::string& chunk = chunks.front();
        const size_t n = std::min(chunk.size(), size_t(*length));
        std::copy(chunk.begin(), chunk.begin() + ptrdiff_t(n), destination);
        chunk.erase(0, n);
        if (chunk.empty())
            chunks.pop_front();
        *length = int32_t(n);
        return true;
    }

    std::deque<std::string> chunks;
    int reads = 0;
};

// What the cutter answered, call by call, until the reader ran dry: payloads, and "!" for a refused length.
std::vector<std::string> cutAll(FrameCutter& cutter, ScriptedReader& reader)
{
    std::vector<std::string> out;
    for (;;)
    {
        uint8_t* payload = nullptr;
        const int32_t n = cutter.next(reader, &payload);
        if (n > 0)
            out.emplace_back(reinterpret_cast<const char*>(payload), size_t(n));
        else if (n < 0)
            out.emplace_back("!");
        else if (reader.chunks.empty())
            return out;
    }
}

TEST(FrameCutter, CutsScriptedReads)
{
    const std::string largest(16892, 'L');
    // A frame that starts 10 bytes before the buffer's end and is incomplete there.
    const std::string nearEnd(FrameCutter::BUFFER_SIZE - 4 - 10 - 4, 'n');
    struct Case
    {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<std::string> expected;
        int32_t bufferedAfter;
    };
    const Case cases[] = {
        {"one frame", {frame("ab")}, {"ab"}, 0},
        {"two frames in one read", {frame("ab") + frame("cde")}, {"ab", "cde"}, 0},
        {"frame over three reads",
         {frame("abcdef").substr(0, 3), frame("abcdef").substr(3, 4), frame("abcdef").substr(7)},
         {"abcdef"},
         0},
        {"single leftover byte of a length",
         {frame("ab") + frame("xyz").substr(0, 1), frame("xyz").substr(1)},
         {"ab", "xyz"},
         0},
        {"single leftover byte, then a byte at a time",
         {frame("ab") + frame("q").substr(0, 1), frame("q").substr(1, 1), frame("q").substr(2, 1),
          frame("q").substr(3)},
         {"ab", "q"},
         0},
        {"incomplete frame near the end moves to the start",
         {frame(nearEnd) + frame(std::string(20, 'm')).substr(0, 10), frame(std::string(20, 'm')).substr(10)},
         {nearEnd, std::string(20, 'm')},
         0},
        {"smallest and largest lengths", {frame("1"), frame(largest)}, {"1", largest}, 0},
        {"length 2 is refused and drops what was buffered", {frame("ok") + header(2) + "zz"}, {"ok", "!"}, 0},
        {"length 16895 is refused", {header(16895) + "abc"}, {"!"}, 0},
        {"a partial frame stays buffered", {frame("ab") + frame("cdef").substr(0, 5)}, {"ab"}, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameCutter cutter;
        ScriptedReader reader{std::deque<std::string>(c.chunks.begin(), c.chunks.end())};
        EXPECT_EQ(cutAll(cutter, reader), c.expected);
        EXPECT_EQ(cutter.buffered(), c.bufferedAfter);
    }
}

} // namespace
