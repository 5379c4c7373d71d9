#include "vela/VertexBoneAssignments.h"

#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/LogManager.h"
#include "vela/VertexIndexData.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace Vela
{

void VertexBoneAssignments::addBoneAssignment(const VertexBoneAssignment& vba)
{
    const uint32_t v = vba.vertexIndex;
    dirty = true;
    if (v < firstAssignment.size() && firstAssignment[v] != -1)
    {
        const int32_t at = firstAssignment[v];
        assignments.insert(assignments.begin() + at, vba);
        for (size_t i = size_t(v) + 1; i < firstAssignment.size(); ++i)
            if (firstAssignment[i] != -1)
                ++firstAssignment[i];
        return;
    }
    if (v < firstAssignment.size())
    {
        // A vertex inside the table without assignments: its group goes before the next vertex's.
        size_t at = assignments.size();
        for (size_t i = size_t(v) + 1; i < firstAssignment.size(); ++i)
            if (firstAssignment[i] != -1)
            {
                at = size_t(firstAssignment[i]);
                break;
            }
        assignments.insert(assignments.begin() + long(at), vba);
        firstAssignment[v] = int32_t(at);
        for (size_t i = size_t(v) + 1; i < firstAssignment.size(); ++i)
            if (firstAssignment[i] != -1)
                ++firstAssignment[i];
        return;
    }
    firstAssignment.resize(size_t(v) + 1, -1);
    firstAssignment[v] = int32_t(assignments.size());
    assignments.push_back(vba);
}

void VertexBoneAssignments::clearBoneAssignments()
{
    assignments.clear();
    firstAssignment.clear();
    blendIndexToBoneIndexMap.clear();
    dirty = false;
}

std::pair<VertexBoneAssignments::AssignmentList::const_iterator, VertexBoneAssignments::AssignmentList::const_iterator>
VertexBoneAssignments::getBoneAssignments(uint32_t vertex) const
{
    if (vertex >= firstAssignment.size() || firstAssignment[vertex] < 0 ||
        size_t(firstAssignment[vertex]) >= assignments.size())
        return {assignments.end(), assignments.end()};
    auto first = assignments.begin() + firstAssignment[vertex];
    auto last = first;
    while (last != assignments.end() && last->vertexIndex == vertex)
        ++last;
    return {first, last};
}

size_t VertexBoneAssignments::getNumBoneAssignments(uint32_t vertex) const
{
    auto range = getBoneAssignments(vertex);
    return size_t(range.second - range.first);
}

unsigned short VertexBoneAssignments::_rationaliseBoneAssignments(const TVelaName& meshName, size_t vertexCount)
{
    bool existsNonSkinned = false;
    size_t maxBones = 0;
    for (size_t v = 0; v < vertexCount; ++v)
    {
        size_t n = getNumBoneAssignments(uint32_t(v));
        if (n == 0)
            existsNonSkinned = true;
        maxBones = std::max(maxBones, n);
        if (n > kMaxBlendWeights)
        {
            const size_t remove = n - kMaxBlendWeights;
            const size_t first = size_t(firstAssignment[v]);
            for (size_t r = 0; r < remove; ++r)
            {
                size_t smallest = first;
                float smallestWeight = std::numeric_limits<float>::max();
                for (size_t i = first; i < first + n - r; ++i)
                    if (assignments[i].weight < smallestWeight)
                    {
                        smallestWeight = assignments[i].weight;
                        smallest = i;
                    }
                assignments.erase(assignments.begin() + long(smallest));
            }
            for (size_t i = v + 1; i < firstAssignment.size(); ++i)
                if (firstAssignment[i] != -1)
                    firstAssignment[i] -= int32_t(remove);
            n = kMaxBlendWeights;
        }
        auto range = getBoneAssignments(uint32_t(v));
        float total = 0;
        for (auto it = range.first; it != range.second; ++it)
            total += it->weight;
        if (n > 0 && std::fabs(total - 1.0f) > 1.1920929e-7f)
            for (size_t i = size_t(firstAssignment[v]); i < size_t(firstAssignment[v]) + n; ++i)
                assignments[i].weight /= total;
    }
    LogManager* logs = LogManager::getSingletonPtr();
    if (maxBones > kMaxBlendWeights)
    {
        if (logs)
            logs->logMessage("WARNING: the mesh '" + meshName.toString() + "' includes vertices with more than " + "4" +
                                 " bone assignments. The lowest weighted assignments beyond this limit have been "
                                 "removed, so your animation may look slightly different. To eliminate this, reduce "
                                 "the number of bone assignments per vertex on your mesh to " +
                                 "4" + ".",
                             LML_NORMAL);
        maxBones = kMaxBlendWeights;
    }
    if (existsNonSkinned)
    {
        if (logs)
            logs->logMessage("WARNING: the mesh '" + meshName.toString() +
                                 "' includes vertices without bone assignments. Those vertices will transform to "
                                 "wrong position when skeletal animation enabled. To eliminate this, assign at least "
                                 "one bone assignment per vertex on your mesh.",
                             LML_NORMAL);
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "模型（" + meshName.toString() + "）里有顶点没有关联到骨骼，请检查资源",
            "VertexBoneAssignments::_rationaliseBoneAssignments",
            "engine/3d/velanew/velamain/src/VelaVertexBoneAssignment", 236);
    }
    return static_cast<unsigned short>(maxBones);
}

void VertexBoneAssignments::compile(const TVelaName& meshName, VertexData* vertexData)
{
    if (!dirty || !vertexData)
        return;
    // Blend indices are bytes: a bone beyond the skeleton could name a matrix that does not exist.
    for (const VertexBoneAssignment& a : assignments)
        if (a.boneIndex >= boneLimit)
            throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
                "模型（" + meshName.toString() + "）的骨骼权重用到了不存在的骨头" + std::to_string(a.boneIndex),
                "VertexBoneAssignments::compile", "VelaVertexBoneAssignment", __LINE__);
    const unsigned short weights = _rationaliseBoneAssignments(meshName, vertexData->vertexCount);
    blendWeightsPerVertex = weights;
    if (weights)
        compileBoneAssignments(weights, vertexData);
    dirty = false;
}

void VertexBoneAssignments::buildIndexMap(IndexMap& boneIndexToBlendIndexMap)
{
    if (assignments.empty())
    {
        boneIndexToBlendIndexMap.clear();
        blendIndexToBoneIndexMap.clear();
        return;
    }
    std::set<uint16_t> used;
    for (const VertexBoneAssignment& a : assignments)
        used.insert(a.boneIndex);
    blendIndexToBoneIndexMap.resize(used.size());
    boneIndexToBlendIndexMap.assign(size_t(*used.rbegin()) + 1, 0);
    uint16_t blend = 0;
    for (uint16_t bone : used)
    {
        boneIndexToBlendIndexMap[bone] = blend;
        blendIndexToBoneIndexMap[blend] = bone;
        ++blend;
    }
}

void VertexBoneAssignments::removeBlendElements(VertexData* vertexData)
{
    VertexDeclaration* decl = vertexData->vertexDeclaration;
    if (const VertexElement* indices = decl->findElementBySemantic(VES_BLEND_INDICES))
    {
        const uint16_t source = indices->getSource();
        if (vertexData->vertexBufferBinding->isBufferBound(source))
            vertexData->vertexBufferBinding->unsetBinding(source);
        decl->removeElement(VES_BLEND_INDICES);
        decl->removeElement(VES_BLEND_WEIGHTS);
    }
    blendIndexToBoneIndexMap.clear();
}

void VertexBoneAssignments::compileBoneAssignments(unsigned short numBlendWeightsPerVertex, VertexData* vertexData)
{
    IndexMap boneToBlend;
    buildIndexMap(boneToBlend);
    VertexDeclaration* decl = vertexData->vertexDeclaration;
    VertexBufferBinding* bind = vertexData->vertexBufferBinding;
    uint16_t bindIndex;
    if (const VertexElement* indices = decl->findElementBySemantic(VES_BLEND_INDICES))
    {
        bindIndex = indices->getSource();
        if (bind->isBufferBound(bindIndex))
            bind->unsetBinding(bindIndex);
        decl->removeElement(VES_BLEND_INDICES);
        decl->removeElement(VES_BLEND_WEIGHTS);
    }
    else
    {
        bindIndex = bind->getNextIndex();
    }
    HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
        sizeof(unsigned char) * 4 + sizeof(float) * numBlendWeightsPerVertex, vertexData->vertexCount,
        HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    bind->setBinding(bindIndex, vbuf);
    const VertexElementType weightType = VertexElement::multiplyTypeCount(VET_FLOAT1, numBlendWeightsPerVertex);
    const VertexElement* first = decl->getElementCount() ? decl->getElement(0) : nullptr;
    if (first && first->getSemantic() == VES_POSITION)
    {
        unsigned short insertPoint = 1;
        while (insertPoint < decl->getElementCount() &&
               decl->getElement(insertPoint)->getSource() == first->getSource())
            ++insertPoint;
        decl->insertElement(insertPoint, bindIndex, 0, VET_UBYTE4, VES_BLEND_INDICES);
        decl->insertElement(insertPoint + 1, bindIndex, 4, weightType, VES_BLEND_WEIGHTS);
    }
    else
    {
        decl->addElement(bindIndex, 0, VET_UBYTE4, VES_BLEND_INDICES);
        decl->addElement(bindIndex, 4, weightType, VES_BLEND_WEIGHTS);
    }
    auto* base = static_cast<unsigned char*>(vbuf->lock(HardwareBuffer::HBL_DISCARD));
    size_t cursor = 0;
    for (size_t v = 0; v < vertexData->vertexCount; ++v)
    {
        auto* indexBytes = base;
        auto* weightsOut = reinterpret_cast<float*>(base + 4);
        for (unsigned short w = 0; w < numBlendWeightsPerVertex; ++w)
        {
            if (cursor < assignments.size() && assignments[cursor].vertexIndex == v)
            {
                weightsOut[w] = assignments[cursor].weight;
                indexBytes[w] = static_cast<unsigned char>(boneToBlend[assignments[cursor].boneIndex]);
                ++cursor;
            }
            else
            {
                weightsOut[w] = 0.0f;
                indexBytes[w] = 0;
            }
        }
        base += vbuf->getVertexSize();
    }
    vbuf->unlock();
}

void VertexBoneAssignments::copyFrom(const VertexBoneAssignments& other)
{
    blendIndexToBoneIndexMap = other.blendIndexToBoneIndexMap;
    assignments = other.assignments;
    firstAssignment = other.firstAssignment;
    blendWeightsPerVertex = other.blendWeightsPerVertex;
    dirty = other.dirty;
    boneLimit = other.boneLimit;
}

bool VertexBoneAssignments::isConsistent() const
{
    uint32_t previous = 0;
    for (size_t i = 0; i < assignments.size(); ++i)
    {
        const uint32_t v = assignments[i].vertexIndex;
        if (i > 0 && v < previous)
            return false;
        if (v >= firstAssignment.size())
            return false;
        const bool firstOfVertex = i == 0 || v != previous;
        if (firstOfVertex && firstAssignment[v] != int32_t(i))
            return false;
        previous = v;
    }
    for (size_t v = 0; v < firstAssignment.size(); ++v)
    {
        const int32_t f = firstAssignment[v];
        if (f == -1)
            continue;
        if (f < 0 || size_t(f) >= assignments.size() || assignments[size_t(f)].vertexIndex != v)
            return false;
    }
    return true;
}

void Pose::addVertex(uint32_t index, const Vector3& offset)
{
    vertexOffsets[index] = offset;
    buffer.setNull();
}

void Pose::removeVertex(uint32_t index)
{
    if (vertexOffsets.erase(index))
        buffer.setNull();
}

void Pose::clearVertexOffsets()
{
    vertexOffsets.clear();
    buffer.setNull();
}

Pose* Pose::clone() const
{
    auto* copy = new Pose(target, name);
    copy->vertexOffsets = vertexOffsets;
    return copy;
}

const HardwareVertexBufferSharedPtr& Pose::_getHardwareVertexBuffer(size_t numVertices) const
{
    if (!buffer)
    {
        buffer = HardwareBufferManager::getSingleton().createVertexBuffer(12, numVertices,
                                                                          HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
        auto* p = static_cast<float*>(buffer->lock(HardwareBuffer::HBL_DISCARD));
        std::memset(p, 0, 12 * numVertices);
        for (const auto& entry : vertexOffsets)
            if (entry.first < numVertices)
            {
                p[entry.first * 3] = entry.second.x;
                p[entry.first * 3 + 1] = entry.second.y;
                p[entry.first * 3 + 2] = entry.second.z;
            }
        buffer->unlock();
    }
    return buffer;
}

} // namespace Vela
