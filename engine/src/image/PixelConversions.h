// Whole-element conversions between the common 8-bit-per-channel formats, without floating point.
#pragma once

#include "vela/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

// Converts the box when the pair (source, destination format) has a dedicated routine and answers true;
// otherwise touches nothing and answers false. Only the source's extents drive the walk.
bool doOptimizedConversion(const PixelBox& src, const PixelBox& dst);

// Signed byte steps of a box walk: after a row and after a slice, for elements of elemBytes.
struct BoxSteps
{
    ptrdiff_t rowSkip;
    ptrdiff_t sliceSkip;

    BoxSteps(const PixelBox& box, size_t elemBytes)
        : rowSkip((ptrdiff_t(box.rowPitch) - ptrdiff_t(box.getWidth())) * ptrdiff_t(elemBytes)),
          sliceSkip((ptrdiff_t(box.slicePitch) - ptrdiff_t(box.getHeight()) * ptrdiff_t(box.rowPitch)) *
                    ptrdiff_t(elemBytes))
    {
    }
};

// Calls perPixel(source, destination) for every pixel of the source box's extents, slice by slice and row by
// row, each pointer stepping by its own box's pitches.
template <class PerPixel>
inline void walkBoxes(const PixelBox& src, size_t srcElem, const PixelBox& dst, size_t dstElem, PerPixel perPixel)
{
    const BoxSteps srcSteps(src, srcElem), dstSteps(dst, dstElem);
    const uint8_t* s = static_cast<const uint8_t*>(src.data);
    uint8_t* d = static_cast<uint8_t*>(dst.data);
    const uint32_t width = src.getWidth(), height = src.getHeight(), depth = src.getDepth();
    for (uint32_t z = 0; z < depth; ++z)
    {
        for (uint32_t y = 0; y < height; ++y)
        {
            for (uint32_t x = 0; x < width; ++x)
            {
                perPixel(s, d);
                s += srcElem;
                d += dstElem;
            }
            s += srcSteps.rowSkip;
            d += dstSteps.rowSkip;
        }
        s += srcSteps.sliceSkip;
        d += dstSteps.sliceSkip;
    }
}

} // namespace Vela
