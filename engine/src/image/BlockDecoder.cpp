#include "image/BlockDecoder.h"

#include <algorithm>
#include <cstring>

namespace Vela
{
namespace BlockDecoder
{
namespace
{

uint16_t load16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t load32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Rgb
{
    uint32_t r, g, b;
};

// 5:6:5 widened to eight bits per channel by repeating the top bits.
Rgb expand565(uint16_t c)
{
    const uint32_t r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

uint32_t pack(const Rgb& c, uint32_t alpha)
{
    return alpha << 24 | c.r << 16 | c.g << 8 | c.b;
}

// The colour half of a block. DXT1 takes the three-colour mode with transparent black when the first colour
// is not above the second; the other formats always use four colours.
void decodeColours(const uint8_t* block, bool allowThreeColour, uint32_t texels[16])
{
    const uint16_t c0 = load16(block), c1 = load16(block + 2);
    const Rgb a = expand565(c0), b = expand565(c1);
    uint32_t palette[4];
    palette[0] = pack(a, 255);
    palette[1] = pack(b, 255);
    if (c0 > c1 || !allowThreeColour)
    {
        palette[2] = pack({(2 * a.r + b.r) / 3, (2 * a.g + b.g) / 3, (2 * a.b + b.b) / 3}, 255);
        palette[3] = pack({(a.r + 2 * b.r) / 3, (a.g + 2 * b.g) / 3, (a.b + 2 * b.b) / 3}, 255);
    }
    else
    {
        palette[2] = pack({(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2}, 255);
        palette[3] = 0;
    }
    const uint32_t indices = load32(block + 4);
    for (int i = 0; i < 16; ++i)
        texels[i] = palette[indices >> (2 * i) & 3];
}

void setAlpha(uint32_t& texel, uint32_t alpha)
{
    texel = (texel & 0x00FFFFFFu) | alpha << 24;
}

// Four explicit bits per texel.
void decodeExplicitAlpha(const uint8_t* block, uint32_t texels[16])
{
    for (int i = 0; i < 16; ++i)
    {
        const uint32_t a4 = block[i / 2] >> (4 * (i & 1)) & 0xF;
        setAlpha(texels[i], a4 * 17);
    }
}

// Two end points and three index bits per texel.
void decodeInterpolatedAlpha(const uint8_t* block, uint32_t texels[16])
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint32_t palette[8] = {a0, a1};
    if (a0 > a1)
    {
        for (uint32_t i = 1; i < 7; ++i)
            palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    }
    else
    {
        for (uint32_t i = 1; i < 5; ++i)
            palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        setAlpha(texels[i], palette[bits >> (3 * i) & 7]);
}

} // namespace

size_t blockBytes(PixelFormat format)
{
    return format == PF_DXT1 ? 8 : 16;
}

void decodeBlock(PixelFormat format, const uint8_t* block, uint32_t texels[16])
{
    switch (format)
    {
    case PF_DXT1:
        decodeColours(block, true, texels);
        break;
    case PF_DXT2:
    case PF_DXT3:
        decodeColours(block + 8, false, texels);
        decodeExplicitAlpha(block, texels);
        break;
    default:
        decodeColours(block + 8, false, texels);
        decodeInterpolatedAlpha(block, texels);
        break;
    }
}

void decodeSurface(PixelFormat format, const uint8_t* blocks, uint32_t width, uint32_t height, uint32_t* dest,
                   size_t rowPitch)
{
    const size_t bytes = blockBytes(format);
    const uint32_t blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    uint32_t texels[16];
    for (uint32_t by = 0; by < blocksHigh; ++by)
    {
        const uint32_t rows = std::min(4u, height - by * 4);
        for (uint32_t bx = 0; bx < blocksWide; ++bx)
        {
            decodeBlock(format, blocks, texels);
            blocks += bytes;
            const uint32_t cols = std::min(4u, width - bx * 4);
            uint32_t* out = dest + size_t(by) * 4 * rowPitch + size_t(bx) * 4;
            for (uint32_t y = 0; y < rows; ++y)
                std::memcpy(out + y * rowPitch, texels + y * 4, cols * sizeof(uint32_t));
        }
    }
}

} // namespace BlockDecoder
} // namespace Vela
