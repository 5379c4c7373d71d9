// The triangles of one or more vertex data sets with their face normals, and per set the edges with the one or
// two triangles beside them: what stencil shadow volumes are built from.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/HardwareBuffer.h"
#include "vela/Vector4.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class Log;
class VertexData;

class EdgeData : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    // 32 bytes: the vertex indices lie at byte offsets 8, 12 and 16.
    struct Triangle
    {
        uint32_t indexSet;
        uint32_t vertexSet;
        uint32_t vertIndex[3];
        uint32_t sharedVertIndex[3];
    };

    struct Edge
    {
        uint32_t triIndex[2];
        uint32_t vertIndex[2];
        uint32_t sharedVertIndex[2];
        bool degenerate;
    };

    using EdgeList = std::vector<Edge>;

    struct EdgeGroup
    {
        uint32_t vertexSet = 0;
        const VertexData* vertexData = nullptr;
        uint32_t triStart = 0;
        uint32_t triCount = 0;
        EdgeList edges;
    };

    std::vector<Triangle> triangles;
    std::vector<Vector4> triangleFaceNormals;
    std::vector<char> triangleLightFacings;
    std::vector<EdgeGroup> edgeGroups;
    bool isClosed = false;

    // Light facing of every triangle for a light position (w 0 for a directional light).
    void updateTriangleLightFacing(const Vector4& lightPos);
    // Face normals of one vertex set's triangles from its position buffer (three floats per vertex).
    void updateFaceNormals(size_t vertexSet, const HardwareVertexBufferSharedPtr& positionBuffer);
    void log(Log* l) const;
};

static_assert(sizeof(EdgeData::Triangle) == 32, "edge list triangles are 32-byte records");

} // namespace Vela
