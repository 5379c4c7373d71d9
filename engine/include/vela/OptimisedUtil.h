// Bulk vertex routines of software animation and stencil shadows, in a plain form and, on x86-64, an SSE form.
// Buffers are a start pointer and a stride in bytes; positions and normals are three floats, face normals and
// light positions four. Blend matrices are 4x4 row by row, of which the first three rows are used.
#pragma once

#include "vela/EdgeData.h"
#include "vela/Matrix4.h"
#include "vela/Vector4.h"

#include <cstddef>

namespace Vela
{

class OptimisedUtil
{
public:
    virtual ~OptimisedUtil() = default;

    // srcNorm may be null: then normals are neither read nor written.
    virtual void skinVertices(const float* srcPos, float* dstPos, const float* srcNorm, float* dstNorm,
                              const float* blendWeight, const unsigned char* blendIndex,
                              const Matrix4* const* blendMatrices, size_t srcPosStride, size_t dstPosStride,
                              size_t srcNormStride, size_t dstNormStride, size_t blendWeightStride,
                              size_t blendIndexStride, size_t numWeightsPerVertex, size_t numVertices) = 0;
    // Packed positions: dst = src1 + t (src2 - src1).
    virtual void morphVertices(float t, const float* srcPos1, const float* srcPos2, float* dstPos,
                               size_t numVertices) = 0;
    // dst[i] = base * src[i], both affine; the result's last row is 0, 0, 0, 1.
    virtual void multiplyAffineMatrices(const Matrix4& baseMatrix, const Matrix4* srcMatrices, Matrix4* dstMatrices,
                                        size_t numMatrices) = 0;
    // (n, -n . p0) with n = (p1 - p0) x (p2 - p0), not normalised; packed positions.
    virtual void computeFaceNormals(const float* positions, const EdgeData::Triangle* triangles, Vector4* faceNormals,
                                    size_t numTriangles) = 0;
    // 1 where lightPos . faceNormal > 0, else 0.
    virtual void computeLightFacing(const Vector4& lightPos, const Vector4* faceNormals, char* lightFacings,
                                    size_t numFaces) = 0;
    // Moves packed positions away from a point light (w != 0) or along a directional light (w == 0).
    virtual void extrudeShadowVertices(const Vector4& lightPos, float extrudeDist, const float* srcPositions,
                                       float* destPositions, size_t numVertices) = 0;

    // The implementation the process uses: the SSE one where it is built (x86-64), else the plain one.
    static OptimisedUtil* instance();
    // The plain implementation, always available.
    static OptimisedUtil* general();
    // The SSE implementation, or null where it is not built.
    static OptimisedUtil* sse();
};

class OptimisedUtilGeneral : public OptimisedUtil
{
public:
    void skinVertices(const float* srcPos, float* dstPos, const float* srcNorm, float* dstNorm,
                      const float* blendWeight, const unsigned char* blendIndex, const Matrix4* const* blendMatrices,
                      size_t srcPosStride, size_t dstPosStride, size_t srcNormStride, size_t dstNormStride,
                      size_t blendWeightStride, size_t blendIndexStride, size_t numWeightsPerVertex,
                      size_t numVertices) override;
    void morphVertices(float t, const float* srcPos1, const float* srcPos2, float* dstPos, size_t numVertices) override;
    void multiplyAffineMatrices(const Matrix4& baseMatrix, const Matrix4* srcMatrices, Matrix4* dstMatrices,
                                size_t numMatrices) override;
    void computeFaceNormals(const float* positions, const EdgeData::Triangle* triangles, Vector4* faceNormals,
                            size_t numTriangles) override;
    void computeLightFacing(const Vector4& lightPos, const Vector4* faceNormals, char* lightFacings,
                            size_t numFaces) override;
    void extrudeShadowVertices(const Vector4& lightPos, float extrudeDist, const float* srcPositions,
                               float* destPositions, size_t numVertices) override;
};

} // namespace Vela
