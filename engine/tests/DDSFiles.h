// Small DDS files built in memory for the image and codec tests.
#pragma once

#include "vela/DataStream.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ddsfiles
{

constexpr uint32_t fourCC(const char* code)
{
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
           uint32_t(uint8_t(code[3])) << 24;
}

struct Header
{
    uint32_t flags = 0x1007;
    uint32_t height = 4;
    uint32_t width = 4;
    uint32_t pitch = 0;
    uint32_t depth = 0;
    uint32_t mipMapCount = 0;
    uint32_t pfFlags = 0x41;
    uint32_t fourCC = 0;
    uint32_t bitCount = 32;
    uint32_t masks[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    uint32_t caps1 = 0x1000;
    uint32_t caps2 = 0;
    uint32_t size = 124;
    uint32_t pfSize = 32;
    uint32_t magic = 0x20534444;
};

inline void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The 128 header bytes followed by the payload.
inline std::vector<uint8_t> build(const Header& h, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> out;
    for (uint32_t v : {h.magic, h.size, h.flags, h.height, h.width, h.pitch, h.depth, h.mipMapCount})
        put32(out, v);
    for (int i = 0; i < 11; ++i)
        put32(out, 0);
    for (uint32_t v : {h.pfSize, h.pfFlags, h.fourCC, h.bitCount, h.masks[0], h.masks[1], h.masks[2], h.masks[3],
                       h.caps1, h.caps2, 0u, 0u, 0u})
        put32(out, v);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline Header compressed(const char* code, uint32_t width, uint32_t height)
{
    Header h;
    h.width = width;
    h.height = height;
    h.pfFlags = 0x4;
    h.fourCC = fourCC(code);
    h.bitCount = 0;
    for (uint32_t& m : h.masks)
        m = 0;
    return h;
}

// A DXT1 block of one colour (5:6:5) in four-colour mode with every index 0.
inline std::vector<uint8_t> solidDXT1(uint16_t colour)
{
    const uint16_t c0 = colour | 1, c1 = 0; // c0 > c1
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8), 0, 0, 0, 0};
}

// A stream over a copy of the bytes, owned by the engine allocator.
inline Vela::DataStreamPtr streamOf(const std::vector<uint8_t>& bytes, const char* name = "test.dds")
{
    auto* memory = new Vela::MemoryDataStream(Vela::TVelaName(name), bytes.size());
    if (!bytes.empty())
        std::memcpy(memory->getPtr(), bytes.data(), bytes.size());
    return Vela::DataStreamPtr(memory);
}

inline std::vector<uint8_t> bytesOf(Vela::DataStream& stream)
{
    std::vector<uint8_t> out(stream.size());
    stream.seek(0);
    out.resize(stream.read(out.data(), out.size()));
    return out;
}

} // namespace ddsfiles
