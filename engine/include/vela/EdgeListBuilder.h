// Builds edge lists from the triangles of one or more vertex data sets, welding vertices by exact position.
#pragma once

#include "vela/EdgeData.h"
#include "vela/RenderOperation.h"
#include "vela/Vector3.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Vela
{

class IndexData;
class Log;
class VertexData;

class EdgeListBuilder : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    EdgeListBuilder() = default;
    virtual ~EdgeListBuilder() = default;

    // Vertex sets are numbered in the order they are added; a start vertex other than 0 is refused.
    void addVertexData(const VertexData* vertexData);
    // Triangle lists, strips and fans only.
    void addIndexData(const IndexData* indexData, size_t vertexSet = 0,
                      RenderOperation::OperationType opType = RenderOperation::OT_TRIANGLE_LIST);
    // A new edge data the caller owns.
    EdgeData* build();
    void log(Log* l);

protected:
    struct CommonVertex
    {
        Vector3 position;
        size_t index;
        size_t vertexSet;
        size_t indexSet;
        size_t originalIndex;
    };
    struct Geometry
    {
        size_t vertexSet;
        size_t indexSet;
        const IndexData* indexData;
        RenderOperation::OperationType opType;
    };

    void buildTrianglesEdges(const Geometry& geometry);
    size_t findOrCreateCommonVertex(const Vector3& vec, size_t vertexSet, size_t indexSet, size_t originalIndex);
    void connectOrCreateEdge(size_t vertexSet, size_t triangleIndex, size_t vertIndex0, size_t vertIndex1,
                             size_t sharedVertIndex0, size_t sharedVertIndex1);

    std::vector<Geometry> geometryList;
    std::vector<const VertexData*> vertexDataList;
    std::vector<CommonVertex> commonVertices;
    EdgeData* edgeData = nullptr;
    std::map<Vector3, size_t, Vector3Less> commonVertexMap;
    std::map<std::pair<size_t, size_t>, std::pair<size_t, size_t>> edgeMap;
};

} // namespace Vela
