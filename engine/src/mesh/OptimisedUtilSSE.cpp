// The SSE form of the bulk vertex routines: four elements per step in 128-bit registers, positions turned
// into x, y and z registers of four vertices and back, the leftover elements one by one. Built on x86-64 only.
#include "vela/OptimisedUtil.h"

#if defined(VELA_SSE_UTIL) && defined(__SSE2__)

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace Vela
{

namespace
{

bool aligned16(const void* p)
{
    return (reinterpret_cast<uintptr_t>(p) & 15) == 0;
}

template <class T>
T* advance(T* p, size_t bytes)
{
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + bytes);
}

__m128 load3(const float* p)
{
    return _mm_setr_ps(p[0], p[1], p[2], 0.0f);
}

void store3(float* p, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
    _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
}

template <bool Aligned>
__m128 load4(const float* p)
{
    if constexpr (Aligned)
        return _mm_load_ps(p);
    else
        return _mm_loadu_ps(p);
}

template <bool Aligned>
void store4(float* p, __m128 v)
{
    if constexpr (Aligned)
        _mm_store_ps(p, v);
    else
        _mm_storeu_ps(p, v);
}

// Twelve packed floats (four x, y, z triples) into x, y and z registers, and back.
void aosToSoa(__m128 a, __m128 b, __m128 c, __m128& x, __m128& y, __m128& z)
{
    const __m128 t0 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 1, 3, 2));
    const __m128 t1 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 2, 1));
    x = _mm_shuffle_ps(a, t0, _MM_SHUFFLE(2, 0, 3, 0));
    y = _mm_shuffle_ps(t1, t0, _MM_SHUFFLE(3, 1, 2, 0));
    z = _mm_shuffle_ps(t1, c, _MM_SHUFFLE(3, 0, 3, 1));
}

void soaToAos(__m128 x, __m128 y, __m128 z, __m128& a, __m128& b, __m128& c)
{
    const __m128 xy = _mm_shuffle_ps(x, y, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 zx = _mm_shuffle_ps(z, x, _MM_SHUFFLE(1, 1, 0, 0));
    a = _mm_shuffle_ps(xy, zx, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 yz = _mm_shuffle_ps(y, z, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 xy2 = _mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 2, 2, 2));
    b = _mm_shuffle_ps(yz, xy2, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 zx3 = _mm_shuffle_ps(z, x, _MM_SHUFFLE(3, 3, 2, 2));
    const __m128 yz3 = _mm_shuffle_ps(y, z, _MM_SHUFFLE(3, 3, 3, 3));
    c = _mm_shuffle_ps(zx3, yz3, _MM_SHUFFLE(2, 0, 2, 0));
}

// Multiplies by the approximate reciprocal square root of the squared length; lengths of 1e-8 and below stay
// as they are (a zero normal stays zero instead of becoming not-a-number).
__m128 normaliseFactor(__m128 lengthSquared)
{
    const __m128 usable = _mm_cmpgt_ps(lengthSquared, _mm_set1_ps(1e-16f));
    const __m128 rs = _mm_rsqrt_ps(lengthSquared);
    return _mm_or_ps(_mm_and_ps(usable, rs), _mm_andnot_ps(usable, _mm_set1_ps(1.0f)));
}

// The first three rows of one vertex's matrices blended by its weights. With a weight count other than 2, 3 or
// 4 only the first index counts, unweighted.
struct Rows
{
    __m128 r0, r1, r2;
};

Rows blendRows(const float* weights, const unsigned char* indices, const Matrix4* const* matrices, size_t count)
{
    const float* m = (*matrices[indices[0]])[0];
    Rows rows{_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8)};
    if (count < 2 || count > 4)
        return rows;
    __m128 w = _mm_set1_ps(weights[0]);
    rows.r0 = _mm_mul_ps(rows.r0, w);
    rows.r1 = _mm_mul_ps(rows.r1, w);
    rows.r2 = _mm_mul_ps(rows.r2, w);
    for (size_t k = 1; k < count; ++k)
    {
        m = (*matrices[indices[k]])[0];
        w = _mm_set1_ps(weights[k]);
        rows.r0 = _mm_add_ps(rows.r0, _mm_mul_ps(_mm_loadu_ps(m), w));
        rows.r1 = _mm_add_ps(rows.r1, _mm_mul_ps(_mm_loadu_ps(m + 4), w));
        rows.r2 = _mm_add_ps(rows.r2, _mm_mul_ps(_mm_loadu_ps(m + 8), w));
    }
    return rows;
}

struct SkinArgs
{
    const float* srcPos;
    float* dstPos;
    const float* srcNorm;
    float* dstNorm;
    const float* blendWeight;
    const unsigned char* blendIndex;
    const Matrix4* const* blendMatrices;
    size_t srcPosStride, dstPosStride, srcNormStride, dstNormStride, blendWeightStride, blendIndexStride;
    size_t weights;

    void step(size_t n)
    {
        srcPos = advance(srcPos, srcPosStride * n);
        dstPos = advance(dstPos, dstPosStride * n);
        if (srcNorm)
        {
            srcNorm = advance(srcNorm, srcNormStride * n);
            dstNorm = advance(dstNorm, dstNormStride * n);
        }
        blendWeight = advance(blendWeight, blendWeightStride * n);
        blendIndex = advance(blendIndex, blendIndexStride * n);
    }
};

// One vertex at a time.
void skinEach(SkinArgs& a, size_t count)
{
    for (size_t v = 0; v < count; ++v, a.step(1))
    {
        Rows rows = blendRows(a.blendWeight, a.blendIndex, a.blendMatrices, a.weights);
        __m128 c0 = rows.r0, c1 = rows.r1, c2 = rows.r2, c3 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
        const __m128 p =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(a.srcPos[0])), _mm_mul_ps(c1, _mm_set1_ps(a.srcPos[1]))),
                       _mm_add_ps(_mm_mul_ps(c2, _mm_set1_ps(a.srcPos[2])), c3));
        if (a.srcNorm)
        {
            __m128 n = _mm_add_ps(
                _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(a.srcNorm[0])), _mm_mul_ps(c1, _mm_set1_ps(a.srcNorm[1]))),
                _mm_mul_ps(c2, _mm_set1_ps(a.srcNorm[2])));
            const __m128 sq = _mm_mul_ps(n, n);
            __m128 len = _mm_add_ss(_mm_add_ss(sq, _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(1, 1, 1, 1))),
                                    _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(2, 2, 2, 2)));
            len = _mm_shuffle_ps(len, len, _MM_SHUFFLE(0, 0, 0, 0));
            n = _mm_mul_ps(n, normaliseFactor(len));
            store3(a.dstPos, p);
            store3(a.dstNorm, n);
        }
        else
        {
            store3(a.dstPos, p);
        }
    }
}

// Four vertices: the matrices of each blended, then x, y and z of all four transformed together.
struct Four
{
    __m128 x, y, z;
};

void transformFour(const Rows (&rows)[4], const Four& in, Four& out, bool translate)
{
    __m128 r[3][4];
    for (int k = 0; k < 3; ++k)
    {
        __m128 a = k == 0 ? rows[0].r0 : k == 1 ? rows[0].r1 : rows[0].r2;
        __m128 b = k == 0 ? rows[1].r0 : k == 1 ? rows[1].r1 : rows[1].r2;
        __m128 c = k == 0 ? rows[2].r0 : k == 1 ? rows[2].r1 : rows[2].r2;
        __m128 d = k == 0 ? rows[3].r0 : k == 1 ? rows[3].r1 : rows[3].r2;
        _MM_TRANSPOSE4_PS(a, b, c, d);
        r[k][0] = a;
        r[k][1] = b;
        r[k][2] = c;
        r[k][3] = d;
    }
    __m128* dst[3] = {&out.x, &out.y, &out.z};
    for (int k = 0; k < 3; ++k)
    {
        __m128 s = _mm_add_ps(_mm_mul_ps(r[k][0], in.x), _mm_mul_ps(r[k][1], in.y));
        s = _mm_add_ps(s, _mm_mul_ps(r[k][2], in.z));
        if (translate)
            s = _mm_add_ps(s, r[k][3]);
        *dst[k] = s;
    }
}

void normaliseFour(Four& n)
{
    const __m128 len = _mm_add_ps(_mm_add_ps(_mm_mul_ps(n.x, n.x), _mm_mul_ps(n.y, n.y)), _mm_mul_ps(n.z, n.z));
    const __m128 f = normaliseFactor(len);
    n.x = _mm_mul_ps(n.x, f);
    n.y = _mm_mul_ps(n.y, f);
    n.z = _mm_mul_ps(n.z, f);
}

void blendFour(const SkinArgs& a, Rows (&rows)[4])
{
    const float* w = a.blendWeight;
    const unsigned char* i = a.blendIndex;
    for (int v = 0; v < 4; ++v)
    {
        rows[v] = blendRows(w, i, a.blendMatrices, a.weights);
        w = advance(w, a.blendWeightStride);
        i = advance(i, a.blendIndexStride);
    }
}

template <bool SrcAligned>
Four loadPacked(const float* p)
{
    Four f;
    aosToSoa(load4<SrcAligned>(p), load4<SrcAligned>(p + 4), load4<SrcAligned>(p + 8), f.x, f.y, f.z);
    return f;
}

template <bool DstAligned>
void storePacked(float* p, const Four& f)
{
    __m128 a, b, c;
    soaToAos(f.x, f.y, f.z, a, b, c);
    store4<DstAligned>(p, a);
    store4<DstAligned>(p + 4, b);
    store4<DstAligned>(p + 8, c);
}

// Separate position (and normal) buffers of stride 12; the source positions are 16-byte aligned.
template <bool DstAligned>
void skinSeparateFour(SkinArgs& a, size_t groups)
{
    for (size_t g = 0; g < groups; ++g, a.step(4))
    {
        Rows rows[4];
        blendFour(a, rows);
        Four out;
        transformFour(rows, loadPacked<true>(a.srcPos), out, true);
        storePacked<DstAligned>(a.dstPos, out);
        if (a.srcNorm)
        {
            Four n;
            transformFour(rows, loadPacked<DstAligned>(a.srcNorm), n, false);
            normaliseFour(n);
            storePacked<DstAligned>(a.dstNorm, n);
        }
    }
}

// One buffer of stride 24 holding each normal right after its position.
template <bool Aligned>
void skinSharedFour(SkinArgs& a, size_t groups)
{
    for (size_t g = 0; g < groups; ++g, a.step(4))
    {
        Rows rows[4];
        blendFour(a, rows);
        // 24 floats: x y z nx ny nz of four vertices.
        __m128 r[6];
        for (int k = 0; k < 6; ++k)
            r[k] = load4<Aligned>(a.srcPos + 4 * k);
        alignas(16) float s[24];
        for (int k = 0; k < 6; ++k)
            _mm_store_ps(s + 4 * k, r[k]);
        Four pos{_mm_setr_ps(s[0], s[6], s[12], s[18]), _mm_setr_ps(s[1], s[7], s[13], s[19]),
                 _mm_setr_ps(s[2], s[8], s[14], s[20])};
        Four norm{_mm_setr_ps(s[3], s[9], s[15], s[21]), _mm_setr_ps(s[4], s[10], s[16], s[22]),
                  _mm_setr_ps(s[5], s[11], s[17], s[23])};
        Four p, n;
        transformFour(rows, pos, p, true);
        transformFour(rows, norm, n, false);
        normaliseFour(n);
        alignas(16) float px[4], py[4], pz[4], nx[4], ny[4], nz[4];
        _mm_store_ps(px, p.x);
        _mm_store_ps(py, p.y);
        _mm_store_ps(pz, p.z);
        _mm_store_ps(nx, n.x);
        _mm_store_ps(ny, n.y);
        _mm_store_ps(nz, n.z);
        for (int v = 0; v < 4; ++v)
        {
            s[6 * v + 0] = px[v];
            s[6 * v + 1] = py[v];
            s[6 * v + 2] = pz[v];
            s[6 * v + 3] = nx[v];
            s[6 * v + 4] = ny[v];
            s[6 * v + 5] = nz[v];
        }
        for (int k = 0; k < 6; ++k)
            store4<Aligned>(a.dstPos + 4 * k, _mm_load_ps(s + 4 * k));
    }
}

// The four flag bytes of a 4-bit sign mask.
constexpr uint32_t kFacingTable[16] = {
    0x00000000, 0x00000001, 0x00000100, 0x00000101, 0x00010000, 0x00010001, 0x00010100, 0x00010101,
    0x01000000, 0x01000001, 0x01000100, 0x01000101, 0x01010000, 0x01010001, 0x01010100, 0x01010101,
};

} // namespace

class OptimisedUtilSSE : public OptimisedUtil
{
public:
    // Older AMD processors without SSE2 and SSE3 ran the shared-buffer kernel slower than the plain code; every
    // x86-64 processor has SSE2, so the plain path is never preferred here.
    bool preferGeneralForSharedBuffers = false;

    void skinVertices(const float* srcPos, float* dstPos, const float* srcNorm, float* dstNorm,
                      const float* blendWeight, const unsigned char* blendIndex, const Matrix4* const* blendMatrices,
                      size_t srcPosStride, size_t dstPosStride, size_t srcNormStride, size_t dstNormStride,
                      size_t blendWeightStride, size_t blendIndexStride, size_t numWeightsPerVertex,
                      size_t numVertices) override
    {
        if (numWeightsPerVertex == 0)
        {
            general()->skinVertices(srcPos, dstPos, srcNorm, dstNorm, blendWeight, blendIndex, blendMatrices,
                                    srcPosStride, dstPosStride, srcNormStride, dstNormStride, blendWeightStride,
                                    blendIndexStride, 0, numVertices);
            return;
        }
        SkinArgs a{srcPos,           dstPos,
                   srcNorm,          dstNorm,
                   blendWeight,      blendIndex,
                   blendMatrices,    srcPosStride,
                   dstPosStride,     srcNormStride,
                   dstNormStride,    blendWeightStride,
                   blendIndexStride, numWeightsPerVertex};
        if (numVertices <= 16)
        {
            skinEach(a, numVertices);
            return;
        }
        const bool separate =
            srcPosStride == 12 && dstPosStride == 12 && (!srcNorm || (srcNormStride == 12 && dstNormStride == 12));
        const bool shared = srcNorm && srcPosStride == 24 && dstPosStride == 24 && srcNormStride == 24 &&
                            dstNormStride == 24 && srcNorm == srcPos + 3 && dstNorm == dstPos + 3;
        if (separate)
        {
            // The first (address / 4) mod 4 vertices bring a float-aligned source to a 16-byte boundary.
            size_t head = 0;
            if (!aligned16(srcPos))
            {
                head = (reinterpret_cast<uintptr_t>(srcPos) / 4) % 4;
                skinEach(a, head);
            }
            if (!aligned16(a.srcPos))
            {
                skinEach(a, numVertices - head);
                return;
            }
            const size_t left = numVertices - head;
            const bool dstAligned = aligned16(a.dstPos) && (!srcNorm || (aligned16(a.srcNorm) && aligned16(a.dstNorm)));
            if (dstAligned)
                skinSeparateFour<true>(a, left / 4);
            else
                skinSeparateFour<false>(a, left / 4);
            skinEach(a, left % 4);
            return;
        }
        if (shared)
        {
            if (preferGeneralForSharedBuffers)
            {
                general()->skinVertices(srcPos, dstPos, srcNorm, dstNorm, blendWeight, blendIndex, blendMatrices,
                                        srcPosStride, dstPosStride, srcNormStride, dstNormStride, blendWeightStride,
                                        blendIndexStride, numWeightsPerVertex, numVertices);
                return;
            }
            size_t head = 0;
            if ((reinterpret_cast<uintptr_t>(srcPos) & 15) == 8)
            {
                skinEach(a, 1);
                head = 1;
            }
            const size_t left = numVertices - head;
            if (aligned16(a.srcPos) && aligned16(a.dstPos))
                skinSharedFour<true>(a, left / 4);
            else
                skinSharedFour<false>(a, left / 4);
            skinEach(a, left % 4);
            return;
        }
        skinEach(a, numVertices);
    }

    void morphVertices(float t, const float* srcPos1, const float* srcPos2, float* dstPos, size_t numVertices) override
    {
        const __m128 tt = _mm_set1_ps(t);
        size_t v = 0;
        for (; v + 4 <= numVertices; v += 4, srcPos1 += 12, srcPos2 += 12, dstPos += 12)
            for (int k = 0; k < 3; ++k)
            {
                const __m128 a = _mm_loadu_ps(srcPos1 + 4 * k);
                const __m128 b = _mm_loadu_ps(srcPos2 + 4 * k);
                _mm_storeu_ps(dstPos + 4 * k, _mm_add_ps(a, _mm_mul_ps(tt, _mm_sub_ps(b, a))));
            }
        for (; v < numVertices; ++v, srcPos1 += 3, srcPos2 += 3, dstPos += 3)
            for (int k = 0; k < 3; ++k)
                dstPos[k] = srcPos1[k] + t * (srcPos2[k] - srcPos1[k]);
    }

    void multiplyAffineMatrices(const Matrix4& base, const Matrix4* src, Matrix4* dst, size_t numMatrices) override
    {
        const float* b = base[0];
        for (size_t i = 0; i < numMatrices; ++i)
        {
            const float* s = src[i][0];
            float* d = dst[i][0];
            const __m128 s0 = _mm_loadu_ps(s), s1 = _mm_loadu_ps(s + 4), s2 = _mm_loadu_ps(s + 8);
            for (int r = 0; r < 3; ++r)
            {
                __m128 row =
                    _mm_add_ps(_mm_mul_ps(_mm_set1_ps(b[4 * r]), s0), _mm_mul_ps(_mm_set1_ps(b[4 * r + 1]), s1));
                row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(b[4 * r + 2]), s2));
                row = _mm_add_ps(row, _mm_setr_ps(0, 0, 0, b[4 * r + 3]));
                _mm_storeu_ps(d + 4 * r, row);
            }
            _mm_storeu_ps(d + 12, _mm_setr_ps(0, 0, 0, 1));
        }
    }

    void computeFaceNormals(const float* positions, const EdgeData::Triangle* triangles, Vector4* faceNormals,
                            size_t numTriangles) override
    {
        size_t i = 0;
        for (; i + 4 <= numTriangles; i += 4)
        {
            __m128 v[3][3];
            for (int corner = 0; corner < 3; ++corner)
            {
                const float* p0 = positions + triangles[i].vertIndex[corner] * 3;
                const float* p1 = positions + triangles[i + 1].vertIndex[corner] * 3;
                const float* p2 = positions + triangles[i + 2].vertIndex[corner] * 3;
                const float* p3 = positions + triangles[i + 3].vertIndex[corner] * 3;
                for (int c = 0; c < 3; ++c)
                    v[corner][c] = _mm_setr_ps(p0[c], p1[c], p2[c], p3[c]);
            }
            const __m128 ax = _mm_sub_ps(v[1][0], v[0][0]), ay = _mm_sub_ps(v[1][1], v[0][1]),
                         az = _mm_sub_ps(v[1][2], v[0][2]);
            const __m128 bx = _mm_sub_ps(v[2][0], v[0][0]), by = _mm_sub_ps(v[2][1], v[0][1]),
                         bz = _mm_sub_ps(v[2][2], v[0][2]);
            __m128 nx = _mm_sub_ps(_mm_mul_ps(ay, bz), _mm_mul_ps(az, by));
            __m128 ny = _mm_sub_ps(_mm_mul_ps(az, bx), _mm_mul_ps(ax, bz));
            __m128 nz = _mm_sub_ps(_mm_mul_ps(ax, by), _mm_mul_ps(ay, bx));
            __m128 d =
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, v[0][0]), _mm_mul_ps(ny, v[0][1])), _mm_mul_ps(nz, v[0][2]));
            d = _mm_sub_ps(_mm_setzero_ps(), d);
            _MM_TRANSPOSE4_PS(nx, ny, nz, d);
            float* out = faceNormals[i].ptr();
            if (aligned16(out))
            {
                store4<true>(out, nx), store4<true>(out + 4, ny), store4<true>(out + 8, nz), store4<true>(out + 12, d);
            }
            else
            {
                store4<false>(out, nx), store4<false>(out + 4, ny), store4<false>(out + 8, nz),
                    store4<false>(out + 12, d);
            }
        }
        if (i < numTriangles)
            general()->computeFaceNormals(positions, triangles + i, faceNormals + i, numTriangles - i);
    }

    void computeLightFacing(const Vector4& lightPos, const Vector4* faceNormals, char* lightFacings,
                            size_t numFaces) override
    {
        const __m128 lx = _mm_set1_ps(lightPos.x), ly = _mm_set1_ps(lightPos.y), lz = _mm_set1_ps(lightPos.z),
                     lw = _mm_set1_ps(lightPos.w);
        size_t i = 0;
        for (; i + 4 <= numFaces; i += 4)
        {
            const float* n = faceNormals[i].ptr();
            __m128 a, b, c, d;
            if (aligned16(n))
                a = load4<true>(n), b = load4<true>(n + 4), c = load4<true>(n + 8), d = load4<true>(n + 12);
            else
                a = load4<false>(n), b = load4<false>(n + 4), c = load4<false>(n + 8), d = load4<false>(n + 12);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            const __m128 dot = _mm_add_ps(
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(lx, a), _mm_mul_ps(ly, b)), _mm_mul_ps(lz, c)), _mm_mul_ps(lw, d));
            const uint32_t flags = kFacingTable[_mm_movemask_ps(_mm_cmpgt_ps(dot, _mm_setzero_ps()))];
            std::memcpy(lightFacings + i, &flags, 4);
        }
        if (i < numFaces)
            general()->computeLightFacing(lightPos, faceNormals + i, lightFacings + i, numFaces - i);
    }

    void extrudeShadowVertices(const Vector4& lightPos, float extrudeDist, const float* src, float* dst,
                               size_t numVertices) override
    {
        const __m128 dist = _mm_set1_ps(extrudeDist);
        const bool point = lightPos.w != 0.0f;
        __m128 dirX = _mm_setzero_ps(), dirY = dirX, dirZ = dirX;
        if (!point)
        {
            const float dx = -lightPos.x, dy = -lightPos.y, dz = -lightPos.z;
            const __m128 f = normaliseFactor(_mm_set1_ps(dx * dx + dy * dy + dz * dz));
            dirX = _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(dx), f), dist);
            dirY = _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(dy), f), dist);
            dirZ = _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(dz), f), dist);
        }
        const __m128 lx = _mm_set1_ps(lightPos.x), ly = _mm_set1_ps(lightPos.y), lz = _mm_set1_ps(lightPos.z);
        size_t v = 0;
        for (; v + 4 <= numVertices; v += 4, src += 12, dst += 12)
        {
            Four p = loadPacked<false>(src);
            if (point)
            {
                const __m128 dx = _mm_sub_ps(p.x, lx), dy = _mm_sub_ps(p.y, ly), dz = _mm_sub_ps(p.z, lz);
                const __m128 len = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
                const __m128 f = _mm_mul_ps(normaliseFactor(len), dist);
                dirX = _mm_mul_ps(dx, f);
                dirY = _mm_mul_ps(dy, f);
                dirZ = _mm_mul_ps(dz, f);
            }
            const Four out{_mm_add_ps(p.x, dirX), _mm_add_ps(p.y, dirY), _mm_add_ps(p.z, dirZ)};
            storePacked<false>(dst, out);
        }
        for (; v < numVertices; ++v, src += 3, dst += 3)
        {
            const __m128 p = load3(src);
            __m128 dir;
            if (point)
            {
                dir = _mm_sub_ps(p, _mm_setr_ps(lightPos.x, lightPos.y, lightPos.z, 0));
                const __m128 sq = _mm_mul_ps(dir, dir);
                float s[4];
                _mm_storeu_ps(s, sq);
                dir = _mm_mul_ps(dir, _mm_mul_ps(normaliseFactor(_mm_set1_ps(s[0] + s[1] + s[2])), dist));
            }
            else
            {
                dir = _mm_setr_ps(_mm_cvtss_f32(dirX), _mm_cvtss_f32(dirY), _mm_cvtss_f32(dirZ), 0);
            }
            store3(dst, _mm_add_ps(p, dir));
        }
    }
};

OptimisedUtil* OptimisedUtil::sse()
{
    static OptimisedUtilSSE instance;
    return &instance;
}

} // namespace Vela

#else

namespace Vela
{
OptimisedUtil* OptimisedUtil::sse()
{
    return nullptr;
}
} // namespace Vela

#endif
