#include "d3dx/Resample.h"

#include "plat/d3dx9.h"

#include <algorithm>
#include <cmath>

namespace plat::d3d9
{

namespace
{

// Source index for an out-of-range one: wrapped, or mirrored when the axis asks for it.
int address(int i, int n, bool mirror)
{
    if (n == 1)
        return 0;
    if (mirror)
    {
        const int period = 2 * n;
        int m = ((i % period) + period) % period;
        return m < n ? m : period - 1 - m;
    }
    return ((i % n) + n) % n;
}

struct Tap
{
    int index;
    float weight;
};

// The taps of every output pixel along one axis.
std::vector<std::vector<Tap>> taps(UINT srcSize, UINT dstSize, DWORD kind, bool mirror)
{
    std::vector<std::vector<Tap>> out(dstSize);
    const float scale = float(srcSize) / float(dstSize);
    for (UINT o = 0; o < dstSize; ++o)
    {
        const float centre = (float(o) + 0.5f) * scale; // in source pixel units
        std::vector<Tap>& t = out[o];
        if (kind == D3DX_FILTER_POINT || srcSize == dstSize)
        {
            t.push_back({address(int(std::floor(centre)), int(srcSize), mirror), 1.0f});
            continue;
        }
        float radius;
        bool box = false;
        if (kind == D3DX_FILTER_LINEAR)
            radius = 1.0f;
        else if (kind == D3DX_FILTER_BOX)
        {
            radius = std::max(0.5f, scale * 0.5f);
            box = true;
        }
        else // triangle
            radius = std::max(1.0f, scale);
        const int first = int(std::floor(centre - radius - 0.5f));
        const int last = int(std::ceil(centre + radius + 0.5f));
        float sum = 0;
        for (int i = first; i <= last; ++i)
        {
            const float d = std::fabs(float(i) + 0.5f - centre);
            float w = box ? (d <= radius ? 1.0f : 0.0f) : std::max(0.0f, 1.0f - d / radius);
            if (w <= 0)
                continue;
            t.push_back({address(i, int(srcSize), mirror), w});
            sum += w;
        }
        if (t.empty())
        {
            t.push_back({address(int(std::floor(centre)), int(srcSize), mirror), 1.0f});
            continue;
        }
        for (Tap& tap : t)
            tap.weight /= sum;
    }
    return out;
}

} // namespace

std::vector<float> resample(const std::vector<float>& src, UINT sw, UINT sh, UINT sd, UINT dw, UINT dh, UINT dd,
                            DWORD filter)
{
    const DWORD kind = filter & 0xFF;
    if (kind == D3DX_FILTER_NONE)
    {
        std::vector<float> out(size_t(dw) * dh * dd * 4, 0.0f);
        for (UINT z = 0; z < std::min(sd, dd); ++z)
            for (UINT y = 0; y < std::min(sh, dh); ++y)
                std::copy_n(&src[((size_t(z) * sh + y) * sw) * 4], size_t(std::min(sw, dw)) * 4,
                            &out[((size_t(z) * dh + y) * dw) * 4]);
        return out;
    }
    if (sw == dw && sh == dh && sd == dd)
        return src;
    // Separable: x, then y, then z.
    const auto tx = taps(sw, dw, kind, filter & D3DX_FILTER_MIRROR_U);
    std::vector<float> a(size_t(dw) * sh * sd * 4, 0.0f);
    for (UINT z = 0; z < sd; ++z)
        for (UINT y = 0; y < sh; ++y)
            for (UINT x = 0; x < dw; ++x)
            {
                float* o = &a[((size_t(z) * sh + y) * dw + x) * 4];
                for (const Tap& t : tx[x])
                    for (int c = 0; c < 4; ++c)
                        o[c] += t.weight * src[((size_t(z) * sh + y) * sw + size_t(t.index)) * 4 + c];
            }
    const auto ty = taps(sh, dh, kind, filter & D3DX_FILTER_MIRROR_V);
    std::vector<float> b(size_t(dw) * dh * sd * 4, 0.0f);
    for (UINT z = 0; z < sd; ++z)
        for (UINT y = 0; y < dh; ++y)
            for (UINT x = 0; x < dw; ++x)
            {
                float* o = &b[((size_t(z) * dh + y) * dw + x) * 4];
                for (const Tap& t : ty[y])
                    for (int c = 0; c < 4; ++c)
                        o[c] += t.weight * a[((size_t(z) * sh + size_t(t.index)) * dw + x) * 4 + c];
            }
    if (sd == dd)
        return b;
    const auto tz = taps(sd, dd, kind, filter & D3DX_FILTER_MIRROR_W);
    std::vector<float> c(size_t(dw) * dh * dd * 4, 0.0f);
    for (UINT z = 0; z < dd; ++z)
        for (UINT y = 0; y < dh; ++y)
            for (UINT x = 0; x < dw; ++x)
            {
                float* o = &c[((size_t(z) * dh + y) * dw + x) * 4];
                for (const Tap& t : tz[z])
                    for (int k = 0; k < 4; ++k)
                        o[k] += t.weight * b[((size_t(t.index) * dh + y) * dw + x) * 4 + k];
            }
    return c;
}

} // namespace plat::d3d9
