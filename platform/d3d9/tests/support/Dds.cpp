#include "support/Dds.h"

#include <algorithm>
#include <cstring>

namespace d3d9test
{

using namespace plat;

std::vector<uint8_t> makeDds(D3DFORMAT format, UINT width, UINT height, UINT depth, UINT levels, DdsKind kind,
                             const std::vector<uint8_t>& pixels)
{
    uint32_t h[31] = {};
    h[0] = 124;
    h[1] = 0x1 | 0x2 | 0x4 | 0x1000 | (levels > 1 ? 0x20000 : 0) | (kind == DdsKind::Volume ? 0x800000 : 0);
    h[2] = height;
    h[3] = width;
    h[5] = kind == DdsKind::Volume ? depth : 0;
    h[6] = levels;
    h[18] = 32; // pixel format
    switch (format)
    {
    case D3DFMT_A8R8G8B8:
        h[19] = 0x40 | 0x1;
        h[21] = 32;
        h[22] = 0xff0000;
        h[23] = 0xff00;
        h[24] = 0xff;
        h[25] = 0xff000000;
        break;
    case D3DFMT_R5G6B5:
        h[19] = 0x40;
        h[21] = 16;
        h[22] = 0xf800;
        h[23] = 0x7e0;
        h[24] = 0x1f;
        break;
    case D3DFMT_L8:
        h[19] = 0x20000;
        h[21] = 8;
        h[22] = 0xff;
        break;
    default:
        h[19] = 0x4;
        h[20] = uint32_t(format);
        break;
    }
    h[26] = 0x1000 | (levels > 1 ? 0x400008 : 0);
    if (kind == DdsKind::Cube)
        h[27] = 0x200 | 0xFC00;
    if (kind == DdsKind::Volume)
        h[27] = 0x200000;
    std::vector<uint8_t> file(4 + sizeof h + pixels.size());
    std::memcpy(file.data(), "DDS ", 4);
    std::memcpy(file.data() + 4, h, sizeof h);
    std::copy(pixels.begin(), pixels.end(), file.begin() + 4 + sizeof h);
    return file;
}

} // namespace d3d9test
