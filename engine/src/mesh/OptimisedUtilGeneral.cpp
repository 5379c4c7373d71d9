#include "vela/OptimisedUtil.h"

#include <cmath>

namespace Vela
{

namespace
{
template <class T>
T* advance(T* p, size_t bytes)
{
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + bytes);
}

// Divides by the length only when it exceeds 1e-8 (compared in double precision).
void normaliseInPlace(float& x, float& y, float& z)
{
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (length > 1e-08)
    {
        const float inv = float(1.0 / length);
        x *= inv;
        y *= inv;
        z *= inv;
    }
}
} // namespace

OptimisedUtil* OptimisedUtil::general()
{
    static OptimisedUtilGeneral instance;
    return &instance;
}

OptimisedUtil* OptimisedUtil::instance()
{
    static OptimisedUtil* chosen = sse() ? sse() : general();
    return chosen;
}

void OptimisedUtilGeneral::skinVertices(const float* srcPos, float* dstPos, const float* srcNorm, float* dstNorm,
                                        const float* blendWeight, const unsigned char* blendIndex,
                                        const Matrix4* const* blendMatrices, size_t srcPosStride, size_t dstPosStride,
                                        size_t srcNormStride, size_t dstNormStride, size_t blendWeightStride,
                                        size_t blendIndexStride, size_t numWeightsPerVertex, size_t numVertices)
{
    for (size_t v = 0; v < numVertices; ++v)
    {
        const float x = srcPos[0], y = srcPos[1], z = srcPos[2];
        float px = 0, py = 0, pz = 0;
        float nx = 0, ny = 0, nz = 0, sx = 0, sy = 0, sz = 0;
        if (srcNorm)
        {
            sx = srcNorm[0];
            sy = srcNorm[1];
            sz = srcNorm[2];
        }
        for (size_t w = 0; w < numWeightsPerVertex; ++w)
        {
            const float weight = blendWeight[w];
            if (weight == 0.0f)
                continue;
            const Matrix4& m = *blendMatrices[blendIndex[w]];
            px += (m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3]) * weight;
            py += (m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3]) * weight;
            pz += (m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3]) * weight;
            if (srcNorm)
            {
                nx += (m[0][0] * sx + m[0][1] * sy + m[0][2] * sz) * weight;
                ny += (m[1][0] * sx + m[1][1] * sy + m[1][2] * sz) * weight;
                nz += (m[2][0] * sx + m[2][1] * sy + m[2][2] * sz) * weight;
            }
        }
        dstPos[0] = px;
        dstPos[1] = py;
        dstPos[2] = pz;
        if (srcNorm)
        {
            normaliseInPlace(nx, ny, nz);
            dstNorm[0] = nx;
            dstNorm[1] = ny;
            dstNorm[2] = nz;
            srcNorm = advance(srcNorm, srcNormStride);
            dstNorm = advance(dstNorm, dstNormStride);
        }
        srcPos = advance(srcPos, srcPosStride);
        dstPos = advance(dstPos, dstPosStride);
        blendWeight = advance(blendWeight, blendWeightStride);
        blendIndex = advance(blendIndex, blendIndexStride);
    }
}

void OptimisedUtilGeneral::morphVertices(float t, const float* srcPos1, const float* srcPos2, float* dstPos,
                                         size_t numVertices)
{
    const size_t floats = numVertices * 3;
    size_t i = 0;
    for (; i + 12 <= floats; i += 12)
        for (size_t k = 0; k < 12; ++k)
            dstPos[i + k] = srcPos1[i + k] + t * (srcPos2[i + k] - srcPos1[i + k]);
    for (; i < floats; ++i)
        dstPos[i] = srcPos1[i] + t * (srcPos2[i] - srcPos1[i]);
}

void OptimisedUtilGeneral::multiplyAffineMatrices(const Matrix4& base, const Matrix4* src, Matrix4* dst,
                                                  size_t numMatrices)
{
    for (size_t i = 0; i < numMatrices; ++i)
    {
        const Matrix4& s = src[i];
        Matrix4& d = dst[i];
        for (int r = 0; r < 3; ++r)
        {
            d[r][0] = base[r][0] * s[0][0] + base[r][1] * s[1][0] + base[r][2] * s[2][0];
            d[r][1] = base[r][0] * s[0][1] + base[r][1] * s[1][1] + base[r][2] * s[2][1];
            d[r][2] = base[r][0] * s[0][2] + base[r][1] * s[1][2] + base[r][2] * s[2][2];
            d[r][3] = base[r][0] * s[0][3] + base[r][1] * s[1][3] + base[r][2] * s[2][3] + base[r][3];
        }
        d[3][0] = 0;
        d[3][1] = 0;
        d[3][2] = 0;
        d[3][3] = 1;
    }
}

void OptimisedUtilGeneral::computeFaceNormals(const float* positions, const EdgeData::Triangle* triangles,
                                              Vector4* faceNormals, size_t numTriangles)
{
    for (size_t i = 0; i < numTriangles; ++i)
    {
        const float* v0 = positions + triangles[i].vertIndex[0] * 3;
        const float* v1 = positions + triangles[i].vertIndex[1] * 3;
        const float* v2 = positions + triangles[i].vertIndex[2] * 3;
        const float ax = v1[0] - v0[0], ay = v1[1] - v0[1], az = v1[2] - v0[2];
        const float bx = v2[0] - v0[0], by = v2[1] - v0[1], bz = v2[2] - v0[2];
        const float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        faceNormals[i] = Vector4(nx, ny, nz, -(nx * v0[0] + ny * v0[1] + nz * v0[2]));
    }
}

void OptimisedUtilGeneral::computeLightFacing(const Vector4& lightPos, const Vector4* faceNormals, char* lightFacings,
                                              size_t numFaces)
{
    for (size_t i = 0; i < numFaces; ++i)
    {
        const Vector4& n = faceNormals[i];
        lightFacings[i] = (lightPos.x * n.x + lightPos.y * n.y + lightPos.z * n.z + lightPos.w * n.w) > 0;
    }
}

void OptimisedUtilGeneral::extrudeShadowVertices(const Vector4& lightPos, float extrudeDist, const float* srcPositions,
                                                 float* destPositions, size_t numVertices)
{
    if (lightPos.w == 0.0f)
    {
        float dx = -lightPos.x, dy = -lightPos.y, dz = -lightPos.z;
        normaliseInPlace(dx, dy, dz);
        dx *= extrudeDist;
        dy *= extrudeDist;
        dz *= extrudeDist;
        for (size_t i = 0; i < numVertices; ++i, srcPositions += 3, destPositions += 3)
        {
            destPositions[0] = srcPositions[0] + dx;
            destPositions[1] = srcPositions[1] + dy;
            destPositions[2] = srcPositions[2] + dz;
        }
        return;
    }
    for (size_t i = 0; i < numVertices; ++i, srcPositions += 3, destPositions += 3)
    {
        float dx = srcPositions[0] - lightPos.x, dy = srcPositions[1] - lightPos.y, dz = srcPositions[2] - lightPos.z;
        normaliseInPlace(dx, dy, dz);
        destPositions[0] = srcPositions[0] + dx * extrudeDist;
        destPositions[1] = srcPositions[1] + dy * extrudeDist;
        destPositions[2] = srcPositions[2] + dz * extrudeDist;
    }
}

} // namespace Vela
