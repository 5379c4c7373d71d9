#include "image/ImageResampler.h"

namespace Vela
{
namespace Resampler
{
namespace
{

struct Rgba
{
    float c[4];
};

// Walks the destination in slices, rows and pixels and hands each pixel the three sample pairs.
template <class Body>
void walk(const PixelBox& src, const PixelBox& dst, size_t dstElem, Body body)
{
    Stepping s;
    if (!s.init(src, dst))
        return;
    auto* out = static_cast<uint8_t*>(dst.data);
    const BoxSteps dstSteps(dst, dstElem);
    uint64_t z = Stepping::start(s.stepZ);
    for (uint32_t k = 0; k < dst.getDepth(); ++k, z += s.stepZ)
    {
        const Pair pz(z, src.getDepth());
        uint64_t y = Stepping::start(s.stepY);
        for (uint32_t j = 0; j < dst.getHeight(); ++j, y += s.stepY)
        {
            const Pair py(y, src.getHeight());
            uint64_t x = Stepping::start(s.stepX);
            for (uint32_t i = 0; i < dst.getWidth(); ++i, x += s.stepX)
            {
                const Pair px(x, src.getWidth());
                body(px, py, pz, out);
                out += dstElem;
            }
            out += dstSteps.rowSkip;
        }
        out += dstSteps.sliceSkip;
    }
}

// The eight samples blended by the three weights.
template <class Read>
Rgba blend(const Pair& px, const Pair& py, const Pair& pz, Read read)
{
    Rgba sum{};
    const size_t xs[2] = {px.i1, px.i2}, ys[2] = {py.i1, py.i2}, zs[2] = {pz.i1, pz.i2};
    const float wx[2] = {1.0f - px.f, px.f}, wy[2] = {1.0f - py.f, py.f}, wz[2] = {1.0f - pz.f, pz.f};
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 2; ++b)
            for (int a = 0; a < 2; ++a)
            {
                const Rgba v = read(xs[a], ys[b], zs[c]);
                const float w = wx[a] * wy[b] * wz[c];
                for (int n = 0; n < 4; ++n)
                    sum.c[n] += v.c[n] * w;
            }
    return sum;
}

} // namespace

void linear(const PixelBox& src, const PixelBox& dst)
{
    const size_t srcElem = PixelUtil::getNumElemBytes(src.format);
    const size_t dstElem = PixelUtil::getNumElemBytes(dst.format);
    const auto* srcData = static_cast<const uint8_t*>(src.data);
    auto read = [&](size_t x, size_t y, size_t z)
    {
        Rgba v;
        PixelUtil::unpackColour(&v.c[0], &v.c[1], &v.c[2], &v.c[3], src.format,
                                srcData + (x + y * src.rowPitch + z * src.slicePitch) * srcElem);
        return v;
    };
    walk(src, dst, dstElem,
         [&](const Pair& px, const Pair& py, const Pair& pz, uint8_t* out)
         {
             const Rgba v = blend(px, py, pz, read);
             PixelUtil::packColour(v.c[0], v.c[1], v.c[2], v.c[3], dst.format, out);
         });
}

void linearFloat32(const PixelBox& src, const PixelBox& dst)
{
    const size_t srcChannels = PixelUtil::getNumElemBytes(src.format) / sizeof(float);
    const size_t dstChannels = PixelUtil::getNumElemBytes(dst.format) / sizeof(float);
    const bool threeChannels = srcChannels == 3 || dstChannels == 3;
    const auto* srcData = static_cast<const uint8_t*>(src.data);
    auto read = [&](size_t x, size_t y, size_t z)
    {
        Rgba v{{0, 0, 0, 1.0f}};
        std::memcpy(v.c, srcData + (x + y * src.rowPitch + z * src.slicePitch) * srcChannels * sizeof(float),
                    (threeChannels ? 3 : 4) * sizeof(float));
        return v;
    };
    walk(src, dst, dstChannels * sizeof(float),
         [&](const Pair& px, const Pair& py, const Pair& pz, uint8_t* out)
         {
             Rgba v = blend(px, py, pz, read);
             if (threeChannels)
                 v.c[3] = 1.0f;
             std::memcpy(out, v.c, dstChannels * sizeof(float));
         });
}

} // namespace Resampler
} // namespace Vela
