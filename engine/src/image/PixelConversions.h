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

} // namespace Vela
