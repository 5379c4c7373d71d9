// The bulk vertex routines: the plain results on hand-made cases, and the SSE form against the plain one over
// buffer layouts, alignments, vertex counts and weight counts.
#include "vela/OptimisedUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using namespace Vela;

namespace
{

// Float storage whose first element lies at a chosen offset past a 16-byte boundary.
class Buffer
{
public:
    Buffer(size_t floats, size_t offsetBytes) : storage(floats + 8, 0.0f)
    {
        auto base = reinterpret_cast<uintptr_t>(storage.data());
        base = (base + 15) & ~uintptr_t(15);
        start = reinterpret_cast<float*>(base + offsetBytes);
    }
    float* data() { return start; }

private:
    std::vector<float> storage;
    float* start;
};

bool closeEnough(float a, float b, float relative)
{
    return std::fabs(a - b) <= relative * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

struct Layout
{
    const char* name;
    size_t posStride, normStride; // bytes; normStride 0: no normals
    bool shared;                  // normal right after the position in one buffer
};

} // namespace

TEST(OptimisedUtilTest, GeneralSkinningIgnoresZeroWeightsAndKeepsZeroNormals)
{
    OptimisedUtil* util = OptimisedUtil::general();
    Matrix4 scale2 = Matrix4::IDENTITY;
    scale2.setScale(Vector3(2, 2, 2));
    scale2.setTrans(Vector3(1, 0, 0));
    Matrix4 garbage = Matrix4::ZERO;
    garbage[0][3] = 1e9f;
    const Matrix4* matrices[2] = {&scale2, &garbage};
    const float src[6] = {1, 2, 3, 0, 0, 0};
    float dst[6];
    const float weights[2] = {1.0f, 0.0f};
    const unsigned char indices[2] = {0, 1};
    util->skinVertices(src, dst, src + 3, dst + 3, weights, indices, matrices, 24, 24, 24, 24, 8, 2, 2, 1);
    EXPECT_EQ(Vector3(dst), Vector3(3, 4, 6));
    EXPECT_EQ(Vector3(dst + 3), Vector3(0, 0, 0));
    if (OptimisedUtil* sse = OptimisedUtil::sse())
    {
        float sseDst[6];
        sse->skinVertices(src, sseDst, src + 3, sseDst + 3, weights, indices, matrices, 24, 24, 24, 24, 8, 2, 2, 1);
        EXPECT_EQ(Vector3(sseDst + 3), Vector3(0, 0, 0)) << "a zero normal stays zero";
    }
}

TEST(OptimisedUtilTest, SkinningSSEMatchesGeneral)
{
    OptimisedUtil* sse = OptimisedUtil::sse();
    if (!sse)
        GTEST_SKIP() << "no SSE form on this processor";
    OptimisedUtil* general = OptimisedUtil::general();

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Blend matrices 16-byte aligned, as the engine allocates them.
    alignas(16) static Matrix4 matrices[8];
    for (Matrix4& m : matrices)
    {
        Quaternion q(unit(rng), unit(rng), unit(rng), unit(rng));
        q.normalise();
        m.makeTransform(Vector3(unit(rng) * 10, unit(rng) * 10, unit(rng) * 10),
                        Vector3(1 + unit(rng) * 0.5f, 1 + unit(rng) * 0.5f, 1 + unit(rng) * 0.5f), q);
    }
    const Matrix4* pointers[8];
    for (int i = 0; i < 8; ++i)
        pointers[i] = &matrices[i];

    const Layout layouts[] = {
        {"separate", 12, 12, false},
        {"separate without normals", 12, 0, false},
        {"shared", 24, 24, true},
        {"padded", 32, 32, false},
    };
    std::vector<size_t> counts;
    for (size_t n = 1; n <= 17; ++n)
        counts.push_back(n);
    counts.push_back(37);
    for (const Layout& layout : layouts)
        for (size_t offset : {0u, 4u, 8u, 12u})
            for (size_t count : counts)
                for (size_t weightsPerVertex = 1; weightsPerVertex <= 4; ++weightsPerVertex)
                {
                    SCOPED_TRACE(::testing::Message() << layout.name << " offset " << offset << " count " << count
                                                      << " weights " << weightsPerVertex);
                    const size_t floatsPerVertex = layout.posStride / 4;
                    const size_t total = floatsPerVertex * count + 8;
                    Buffer srcPos(total, offset), srcNorm(total, offset), dstA(total, offset), dstB(total, offset),
                        normA(total, offset), normB(total, offset);
                    for (size_t v = 0; v < count; ++v)
                        for (int c = 0; c < 3; ++c)
                        {
                            srcPos.data()[v * floatsPerVertex + c] = unit(rng) * 5;
                            srcNorm.data()[v * floatsPerVertex + c] = unit(rng);
                            if (layout.shared)
                                srcPos.data()[v * floatsPerVertex + 3 + c] = unit(rng);
                        }
                    std::vector<float> weights(count * weightsPerVertex);
                    std::vector<unsigned char> indices(count * weightsPerVertex);
                    for (size_t v = 0; v < count; ++v)
                    {
                        float sum = 0;
                        for (size_t w = 0; w < weightsPerVertex; ++w)
                        {
                            float value = std::fabs(unit(rng));
                            if (weightsPerVertex > 1 && w == 1 && v % 3 == 0)
                                value = 0; // a zero weight in the middle
                            weights[v * weightsPerVertex + w] = value;
                            sum += value;
                            indices[v * weightsPerVertex + w] = (unsigned char)(rng() % 8);
                        }
                        for (size_t w = 0; w < weightsPerVertex; ++w)
                            weights[v * weightsPerVertex + w] /= sum;
                    }
                    const bool normals = layout.normStride != 0;
                    const float* sn = layout.shared ? srcPos.data() + 3 : normals ? srcNorm.data() : nullptr;
                    float* dnA = layout.shared ? dstA.data() + 3 : normA.data();
                    float* dnB = layout.shared ? dstB.data() + 3 : normB.data();
                    general->skinVertices(srcPos.data(), dstA.data(), sn, dnA, weights.data(), indices.data(), pointers,
                                          layout.posStride, layout.posStride, layout.normStride, layout.normStride,
                                          weightsPerVertex * 4, weightsPerVertex, weightsPerVertex, count);
                    sse->skinVertices(srcPos.data(), dstB.data(), sn, dnB, weights.data(), indices.data(), pointers,
                                      layout.posStride, layout.posStride, layout.normStride, layout.normStride,
                                      weightsPerVertex * 4, weightsPerVertex, weightsPerVertex, count);
                    int failures = 0;
                    for (size_t v = 0; v < count && failures < 3; ++v)
                        for (int c = 0; c < 3; ++c)
                        {
                            const size_t i = v * floatsPerVertex + c;
                            if (!closeEnough(dstA.data()[i], dstB.data()[i], 1e-5f))
                            {
                                ADD_FAILURE() << "position " << v << "." << c << ": " << dstA.data()[i] << " vs "
                                              << dstB.data()[i];
                                ++failures;
                            }
                            if (normals &&
                                !closeEnough(dnA[v * floatsPerVertex + c], dnB[v * floatsPerVertex + c], 4e-4f))
                            {
                                ADD_FAILURE() << "normal " << v << "." << c;
                                ++failures;
                            }
                        }
                }
}

TEST(OptimisedUtilTest, MorphCopiesEndsForEveryRemainder)
{
    for (OptimisedUtil* util : {OptimisedUtil::general(), OptimisedUtil::sse()})
    {
        if (!util)
            continue;
        for (size_t count : {1u, 3u, 4u, 5u})
        {
            std::vector<float> a(count * 3), b(count * 3), out(count * 3);
            for (size_t i = 0; i < a.size(); ++i)
            {
                a[i] = float(i);
                b[i] = float(100 + i * 2);
            }
            util->morphVertices(0.0f, a.data(), b.data(), out.data(), count);
            EXPECT_EQ(out, a);
            util->morphVertices(1.0f, a.data(), b.data(), out.data(), count);
            EXPECT_EQ(out, b);
            util->morphVertices(0.5f, a.data(), b.data(), out.data(), count);
            EXPECT_EQ(out.back(), (a.back() + b.back()) / 2);
        }
    }
}

TEST(OptimisedUtilTest, AffineProductsFaceNormalsFacingAndExtrusion)
{
    OptimisedUtil* general = OptimisedUtil::general();
    OptimisedUtil* sse = OptimisedUtil::sse();

    Matrix4 base;
    base.makeTransform(Vector3(1, 2, 3), Vector3(2, 2, 2), Quaternion(Radian(0.3f), Vector3::UNIT_Y));
    alignas(16) Matrix4 src[5], outA[5], outB[5];
    for (int i = 0; i < 5; ++i)
        src[i].makeTransform(Vector3(float(i), 0, 1), Vector3(1, 1, 1), Quaternion(Radian(0.1f * i), Vector3::UNIT_X));
    src[4][3][0] = 7; // the last source row is taken as 0, 0, 0, 1
    general->multiplyAffineMatrices(base, src, outA, 5);
    for (int i = 0; i < 4; ++i)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(outA[i][r][c], (base * src[i])[r][c], 1e-5f);
    EXPECT_EQ(outA[4][3][0], 0.0f);
    if (sse)
    {
        sse->multiplyAffineMatrices(base, src, outB, 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(outA[i], outB[i]);
    }

    // Five triangles, one degenerate.
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 2, 2};
    EdgeData::Triangle tris[5] = {};
    const uint32_t corners[5][3] = {{0, 1, 2}, {0, 2, 3}, {1, 2, 3}, {4, 3, 2}, {0, 0, 1}};
    for (int i = 0; i < 5; ++i)
        std::memcpy(tris[i].vertIndex, corners[i], sizeof corners[i]);
    Vector4 normalsA[5], normalsB[5];
    general->computeFaceNormals(positions, tris, normalsA, 5);
    EXPECT_EQ(normalsA[0], Vector4(0, 0, 1, 0));
    EXPECT_EQ(normalsA[2], Vector4(1, 1, 1, -1));
    EXPECT_EQ(normalsA[4], Vector4(0, 0, 0, 0));
    if (sse)
    {
        sse->computeFaceNormals(positions, tris, normalsB, 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(normalsA[i], normalsB[i]);
    }

    const Vector4 light(0, 0, 5, 1);
    char facingA[5], facingB[5];
    general->computeLightFacing(light, normalsA, facingA, 5);
    EXPECT_EQ(std::vector<char>(facingA, facingA + 5), (std::vector<char>{1, 0, 1, 0, 0}))
        << "a dot product of exactly 0 does not face the light";
    if (sse)
    {
        sse->computeLightFacing(light, normalsA, facingB, 5);
        EXPECT_EQ(std::vector<char>(facingA, facingA + 5), std::vector<char>(facingB, facingB + 5));
    }

    // A vertex at the point light stays; others move 10 away from it; a directional light moves all alike.
    const float verts[] = {0, 0, 5, 0, 0, 0, 3, 0, 5, 1, 2, 3, 4, 5, 6};
    float extA[15], extB[15];
    general->extrudeShadowVertices(light, 10, verts, extA, 5);
    EXPECT_EQ(Vector3(extA), Vector3(0, 0, 5));
    EXPECT_EQ(Vector3(extA + 3), Vector3(0, 0, -10));
    EXPECT_EQ(Vector3(extA + 6), Vector3(13, 0, 5));
    general->extrudeShadowVertices(Vector4(0, 2, 0, 0), 4, verts, extA, 5);
    EXPECT_EQ(Vector3(extA + 9), Vector3(1, -2, 3));
    for (const Vector4& l : {light, Vector4(0, 2, 0, 0), Vector4(1, 1, 1, 0)})
    {
        general->extrudeShadowVertices(l, 10, verts, extA, 5);
        if (!sse)
            break;
        sse->extrudeShadowVertices(l, 10, verts, extB, 5);
        // The approximate square root bounds the error of the displacement, whose length is the distance.
        for (int i = 0; i < 15; ++i)
            EXPECT_NEAR(extA[i], extB[i], 4e-4f * 10) << i;
    }
}

TEST(OptimisedUtilTest, InstanceIsSSEWhereBuilt)
{
    EXPECT_EQ(OptimisedUtil::instance(), OptimisedUtil::sse() ? OptimisedUtil::sse() : OptimisedUtil::general());
}
