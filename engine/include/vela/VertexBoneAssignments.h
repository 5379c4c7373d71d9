// Vertex-to-bone weights of a mesh or sub-mesh, grouped by vertex with a table of where each vertex's group
// starts, trimmed and normalised before use and compiled into a blend-index and blend-weight buffer; and poses,
// named sets of vertex offsets that pose animation blends onto vertices.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/HardwareBuffer.h"
#include "vela/Vector3.h"
#include "vela/VelaName.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class VertexData;

struct VertexBoneAssignment
{
    uint32_t vertexIndex;
    uint16_t boneIndex;
    float weight;
};

class VertexBoneAssignments : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    using AssignmentList = std::vector<VertexBoneAssignment>;
    using IndexMap = std::vector<uint16_t>;
    // The most assignments a vertex keeps.
    static constexpr unsigned kMaxBlendWeights = 4;

    // Assignments of one vertex come before those added earlier; vertices are to be added in ascending order.
    void addBoneAssignment(const VertexBoneAssignment& vba);
    void clearBoneAssignments();
    // The range of a vertex's assignments in the list.
    std::pair<AssignmentList::const_iterator, AssignmentList::const_iterator> getBoneAssignments(uint32_t vertex) const;
    size_t getNumBoneAssignments(uint32_t vertex) const;

    // Trims to four per vertex and normalises; answers the weights per vertex needed. Throws
    // InternalErrorException (after a warning line) when a vertex has no assignment.
    unsigned short _rationaliseBoneAssignments(const TVelaName& meshName, size_t vertexCount);
    // Only when dirty: rationalises and writes the blend buffer into the vertex data.
    void compile(const TVelaName& meshName, VertexData* vertexData);
    void compileBoneAssignments(unsigned short blendWeightsPerVertex, VertexData* vertexData);
    void buildIndexMap(IndexMap& boneIndexToBlendIndexMap);
    // Unbinds and removes the blend elements of the vertex data and empties the blend-index map.
    void removeBlendElements(VertexData* vertexData);
    // The number of bones of the skeleton: assignments naming a bone at or above it fail the next compile.
    void setBoneLimit(uint32_t limit) { boneLimit = limit; }

    const AssignmentList& getAssignments() const { return assignments; }
    AssignmentList& getAssignments() { return assignments; }
    const std::vector<int32_t>& getFirstAssignmentTable() const { return firstAssignment; }
    std::vector<int32_t>& getFirstAssignmentTable() { return firstAssignment; }
    const IndexMap& getBlendIndexToBoneIndexMap() const { return blendIndexToBoneIndexMap; }
    unsigned short getNumBlendWeightsPerVertex() const { return blendWeightsPerVertex; }
    void setNumBlendWeightsPerVertex(unsigned short n) { blendWeightsPerVertex = n; }
    bool isDirty() const { return dirty; }
    void setDirty(bool d) { dirty = d; }
    // A copy of the lists, the weights count and the dirty flag.
    void copyFrom(const VertexBoneAssignments& other);
    // True when the table and the list describe one another: entries -1 or the first record of their vertex,
    // records grouped by ascending vertex. Read files are checked with it.
    bool isConsistent() const;

private:
    IndexMap blendIndexToBoneIndexMap;
    AssignmentList assignments;
    std::vector<int32_t> firstAssignment;
    unsigned short blendWeightsPerVertex = 0;
    bool dirty = false;
    uint32_t boneLimit = 256;
};

class Pose : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    using VertexOffsetMap = std::map<uint32_t, Vector3>;

    Pose(uint16_t target, const TVelaName& name) : target(target), name(name) {}
    virtual ~Pose() = default;

    const TVelaName& getName() const { return name; }
    uint16_t getTarget() const { return target; }
    void addVertex(uint32_t index, const Vector3& offset);
    void removeVertex(uint32_t index);
    void clearVertexOffsets();
    const VertexOffsetMap& getVertexOffsets() const { return vertexOffsets; }
    Pose* clone() const;
    // The offsets baked into a static buffer of three floats per vertex, made on first request.
    const HardwareVertexBufferSharedPtr& _getHardwareVertexBuffer(size_t numVertices) const;

private:
    uint16_t target;
    TVelaName name;
    VertexOffsetMap vertexOffsets;
    mutable HardwareVertexBufferSharedPtr buffer;
};

} // namespace Vela
