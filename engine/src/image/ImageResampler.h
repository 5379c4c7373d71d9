// Scaling of one pixel box into another of other dimensions. Positions walk the source in 16.48 fixed point
// and sample at the centre of each destination pixel.
#pragma once

#include "vela/PixelFormat.h"

#include "image/PixelConversions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vela
{
namespace Resampler
{

// Steps and start positions of the three axes; false when either box is empty.
struct Stepping
{
    uint64_t stepX = 0, stepY = 0, stepZ = 0;

    bool init(const PixelBox& src, const PixelBox& dst)
    {
        if (!src.getWidth() || !src.getHeight() || !src.getDepth() || !dst.getWidth() || !dst.getHeight() ||
            !dst.getDepth())
            return false;
        stepX = (uint64_t(src.getWidth()) << 48) / dst.getWidth();
        stepY = (uint64_t(src.getHeight()) << 48) / dst.getHeight();
        stepZ = (uint64_t(src.getDepth()) << 48) / dst.getDepth();
        return true;
    }
    static uint64_t start(uint64_t step) { return (step >> 1) - 1; }
};

// One linear sample pair along an axis: first index, second index and the weight of the second in 0..1.
struct Pair
{
    size_t i1, i2;
    float f;

    Pair(uint64_t pos, uint32_t extent)
    {
        uint64_t t = pos >> 32; // 16.16
        t = t > 0x8000 ? t - 0x8000 : 0;
        i1 = size_t(t >> 16);
        i2 = std::min<size_t>(i1 + 1, extent - 1);
        f = float(t & 0xFFFF) / 65536.0f;
    }
};

// Copies whole pixels of N bytes; source and destination formats are equal.
template <size_t N>
void nearest(const PixelBox& src, const PixelBox& dst)
{
    Stepping s;
    if (!s.init(src, dst))
        return;
    const auto* srcData = static_cast<const uint8_t*>(src.data);
    auto* out = static_cast<uint8_t*>(dst.data);
    const BoxSteps dstSteps(dst, N);
    uint64_t z = Stepping::start(s.stepZ);
    for (uint32_t k = 0; k < dst.getDepth(); ++k, z += s.stepZ)
    {
        const size_t sz = size_t(z >> 48) * src.slicePitch;
        uint64_t y = Stepping::start(s.stepY);
        for (uint32_t j = 0; j < dst.getHeight(); ++j, y += s.stepY)
        {
            const size_t sy = size_t(y >> 48) * src.rowPitch;
            uint64_t x = Stepping::start(s.stepX);
            for (uint32_t i = 0; i < dst.getWidth(); ++i, x += s.stepX)
            {
                std::memcpy(out, srcData + (size_t(x >> 48) + sy + sz) * N, N);
                out += N;
            }
            out += dstSteps.rowSkip;
        }
        out += dstSteps.sliceSkip;
    }
}

// Trilinear through unpack and pack: converts formats on the way.
void linear(const PixelBox& src, const PixelBox& dst);

// Trilinear over the float channels of PF_FLOAT32_RGB and PF_FLOAT32_RGBA on either side.
void linearFloat32(const PixelBox& src, const PixelBox& dst);

// Bilinear over C one-byte channels in fixed point; boxes deeper than one slice go to linear().
template <size_t C>
void linearByte(const PixelBox& src, const PixelBox& dst)
{
    if (src.getDepth() > 1 || dst.getDepth() > 1)
    {
        linear(src, dst);
        return;
    }
    Stepping s;
    if (!s.init(src, dst))
        return;
    const auto* srcData = static_cast<const uint8_t*>(src.data);
    auto* out = static_cast<uint8_t*>(dst.data);
    const BoxSteps dstSteps(dst, C);
    uint64_t y = Stepping::start(s.stepY);
    for (uint32_t j = 0; j < dst.getHeight(); ++j, y += s.stepY)
    {
        uint32_t ty = uint32_t(y >> 36); // 16.12
        ty = ty > 0x800 ? ty - 0x800 : 0;
        const uint32_t fy = ty & 0xFFF;
        const size_t y1 = ty >> 12, y2 = std::min<size_t>(y1 + 1, src.getHeight() - 1);
        const uint8_t* row1 = srcData + y1 * src.rowPitch * C;
        const uint8_t* row2 = srcData + y2 * src.rowPitch * C;
        uint64_t x = Stepping::start(s.stepX);
        for (uint32_t i = 0; i < dst.getWidth(); ++i, x += s.stepX)
        {
            uint32_t tx = uint32_t(x >> 36);
            tx = tx > 0x800 ? tx - 0x800 : 0;
            const uint32_t fx = tx & 0xFFF;
            const size_t x1 = tx >> 12, x2 = std::min<size_t>(x1 + 1, src.getWidth() - 1);
            // The four weights total 2^24.
            const uint32_t wd = fx * fy;
            const uint32_t wa = 0x1000000u - fx * 4096 - fy * 4096 + wd;
            const uint32_t wb = fx * 4096 - wd;
            const uint32_t wc = fy * 4096 - wd;
            for (size_t k = 0; k < C; ++k)
            {
                const uint32_t sum =
                    row1[x1 * C + k] * wa + row1[x2 * C + k] * wb + row2[x1 * C + k] * wc + row2[x2 * C + k] * wd;
                *out++ = uint8_t((sum + 0x800000) >> 24);
            }
        }
        out += dstSteps.rowSkip;
    }
}

} // namespace Resampler
} // namespace Vela
