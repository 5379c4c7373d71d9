// DDS files from outside: the parser must refuse or locate every level inside the data, never reading past it.
#include "d3dx/Dds.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::d3d9::DdsImage image;
    if (plat::d3d9::parseDds(data, size, &image) != plat::D3D_OK)
        return 0;
    // Touch the first and last byte of every sub-image: out of bounds would be caught by the sanitizer.
    volatile uint8_t sink = 0;
    for (const auto& s : image.subs)
    {
        const size_t bytes = s.slicePitch * s.depth;
        if (bytes)
            sink = uint8_t(sink + s.data[0] + s.data[bytes - 1]);
    }
    return 0;
}
