// Reduced index lists for generated levels of detail: the vertex whose edge collapse costs least goes first,
// and each level's surviving triangles are written into a new index buffer. Vertices are never moved.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/Vector3.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Vela
{

class IndexData;
class VertexData;

class ProgressiveMesh : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    enum VertexReductionQuota
    {
        VRQ_CONSTANT = 0,
        VRQ_PROPORTIONAL = 1
    };
    using LODFaceList = std::vector<IndexData*>;

    static constexpr float NEVER_COLLAPSE_COST = 99999.9f;

    ProgressiveMesh(const VertexData* vertexData, const IndexData* indexData);
    virtual ~ProgressiveMesh();
    ProgressiveMesh(const ProgressiveMesh&) = delete;
    ProgressiveMesh& operator=(const ProgressiveMesh&) = delete;

    // Another position buffer collapsed alongside (the first is the vertex data's).
    virtual void addExtraVertexPositionBuffer(const VertexData* vertexData);
    // Appends numLevels new index data to outList.
    virtual void build(uint16_t numLevels, LODFaceList* outList, int quota = VRQ_PROPORTIONAL,
                       float reductionValue = 0.5f);

protected:
    struct PMTriangle;
    struct PMVertex;

    struct PMFaceVertex
    {
        size_t realIndex = 0;
        PMVertex* commonVertex = nullptr;
    };

    struct PMTriangle
    {
        PMFaceVertex* vertex[3] = {nullptr, nullptr, nullptr};
        Vector3 normal;
        bool removed = false;
        size_t index = 0;

        void setDetails(size_t newIndex, PMFaceVertex* v0, PMFaceVertex* v1, PMFaceVertex* v2);
        void computeNormal();
        void replaceVertex(PMFaceVertex* vold, PMFaceVertex* vnew);
        bool hasCommonVertex(PMVertex* v) const;
        void notifyRemoved();
    };

    struct PMVertex
    {
        Vector3 position;
        size_t index = 0;
        std::set<PMVertex*> neighbor;
        std::set<PMTriangle*> face;
        float collapseCost = NEVER_COLLAPSE_COST;
        PMVertex* collapseTo = nullptr;
        bool removed = false;
        bool toBeRemoved = false;
        bool seam = false;
        // The face vertex of the first vertex at this position.
        PMFaceVertex* firstFace = nullptr;

        void removeIfNonNeighbor(PMVertex* n);
        bool isBorder() const;
        bool isManifoldEdgeWith(PMVertex* v) const;
        void notifyRemoved();
    };

    struct PMWorkingData
    {
        std::vector<PMTriangle> triList;
        std::vector<PMFaceVertex> faceVertList;
        std::vector<PMVertex> vertList;
    };

    void addWorkingData(const VertexData* vertexData, const IndexData* indexData);
    void initialiseEdgeCollapseCosts();
    float computeEdgeCollapseCost(PMVertex* src, PMVertex* dest) const;
    void computeEdgeCostAtVertexForBuffer(PMWorkingData& data, size_t vertIndex);
    void computeEdgeCostAtVertex(size_t vertIndex);
    void computeAllCosts();
    size_t getNextCollapser() const;
    void collapse(PMVertex* src, bool countIndexes);
    void bakeNewLOD(IndexData* pData);

    const VertexData* vertexData;
    const IndexData* indexData;
    size_t currNumIndexes = 0;
    size_t numCommonVertices = 0;
    std::vector<PMWorkingData> workingDataList;
    std::vector<float> worstCosts;
};

} // namespace Vela
