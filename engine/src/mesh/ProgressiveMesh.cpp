#include "vela/ProgressiveMesh.h"

#include "vela/HardwareBufferManager.h"
#include "vela/VertexIndexData.h"

#include <algorithm>
#include <map>

namespace Vela
{

namespace
{
constexpr float kNever = ProgressiveMesh::NEVER_COLLAPSE_COST;

Vector3 triangleNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2)
{
    Vector3 n = (p1 - p0).crossProduct(p2 - p1);
    n.normalise();
    return n;
}
} // namespace

void ProgressiveMesh::PMTriangle::setDetails(size_t newIndex, PMFaceVertex* v0, PMFaceVertex* v1, PMFaceVertex* v2)
{
    index = newIndex;
    vertex[0] = v0;
    vertex[1] = v1;
    vertex[2] = v2;
    computeNormal();
    for (int i = 0; i < 3; ++i)
    {
        vertex[i]->commonVertex->face.insert(this);
        for (int j = 0; j < 3; ++j)
            if (i != j)
                vertex[i]->commonVertex->neighbor.insert(vertex[j]->commonVertex);
    }
}

void ProgressiveMesh::PMTriangle::computeNormal()
{
    normal = triangleNormal(vertex[0]->commonVertex->position, vertex[1]->commonVertex->position,
                            vertex[2]->commonVertex->position);
}

bool ProgressiveMesh::PMTriangle::hasCommonVertex(PMVertex* v) const
{
    return vertex[0]->commonVertex == v || vertex[1]->commonVertex == v || vertex[2]->commonVertex == v;
}

void ProgressiveMesh::PMTriangle::replaceVertex(PMFaceVertex* vold, PMFaceVertex* vnew)
{
    PMVertex* oldCommon = vold->commonVertex;
    PMVertex* newCommon = vnew->commonVertex;
    for (PMFaceVertex*& v : vertex)
        if (v == vold)
            v = vnew;
    oldCommon->face.erase(this);
    newCommon->face.insert(this);
    for (PMFaceVertex* v : vertex)
    {
        oldCommon->removeIfNonNeighbor(v->commonVertex);
        v->commonVertex->removeIfNonNeighbor(oldCommon);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j)
                vertex[i]->commonVertex->neighbor.insert(vertex[j]->commonVertex);
    computeNormal();
}

void ProgressiveMesh::PMTriangle::notifyRemoved()
{
    for (PMFaceVertex* v : vertex)
        v->commonVertex->face.erase(this);
    for (int i = 0; i < 3; ++i)
    {
        const int j = (i + 1) % 3;
        vertex[i]->commonVertex->removeIfNonNeighbor(vertex[j]->commonVertex);
        vertex[j]->commonVertex->removeIfNonNeighbor(vertex[i]->commonVertex);
    }
    removed = true;
}

void ProgressiveMesh::PMVertex::removeIfNonNeighbor(PMVertex* n)
{
    if (!neighbor.count(n))
        return;
    for (PMTriangle* f : face)
        if (f->hasCommonVertex(n))
            return;
    neighbor.erase(n);
    if (neighbor.empty() && face.empty())
        toBeRemoved = true;
}

bool ProgressiveMesh::PMVertex::isBorder() const
{
    for (PMVertex* n : neighbor)
    {
        size_t count = 0;
        for (PMTriangle* f : face)
            if (f->hasCommonVertex(n))
                ++count;
        if (count == 1)
            return true;
    }
    return false;
}

bool ProgressiveMesh::PMVertex::isManifoldEdgeWith(PMVertex* v) const
{
    size_t count = 0;
    for (PMTriangle* f : face)
        if (f->hasCommonVertex(v))
            ++count;
    return count == 1;
}

void ProgressiveMesh::PMVertex::notifyRemoved()
{
    for (PMVertex* n : neighbor)
        n->neighbor.erase(this);
    neighbor.clear();
    removed = true;
    collapseTo = nullptr;
    collapseCost = kNever;
}

ProgressiveMesh::ProgressiveMesh(const VertexData* vd, const IndexData* id) : vertexData(vd), indexData(id)
{
    addWorkingData(vd, id);
    worstCosts.resize(vd->vertexCount);
}

ProgressiveMesh::~ProgressiveMesh() = default;

void ProgressiveMesh::addExtraVertexPositionBuffer(const VertexData* vd)
{
    addWorkingData(vd, indexData);
}

void ProgressiveMesh::addWorkingData(const VertexData* vd, const IndexData* id)
{
    workingDataList.emplace_back();
    PMWorkingData& work = workingDataList.back();
    const VertexElement* posElem = vd->vertexDeclaration->findElementBySemantic(VES_POSITION);
    if (!posElem)
        return;
    const HardwareVertexBufferSharedPtr& vbuf = vd->vertexBufferBinding->getBuffer(posElem->getSource());
    const size_t vertexCount = std::min(vd->vertexCount, vbuf->getNumVertices());
    work.vertList.resize(vertexCount);
    work.faceVertList.resize(vertexCount);
    const auto* base = static_cast<const unsigned char*>(vbuf->lock(HardwareBuffer::HBL_READ_ONLY));
    std::map<Vector3, size_t, Vector3Less> common;
    size_t numCommon = 0;
    for (size_t i = 0; i < vertexCount; ++i)
    {
        const auto* p = reinterpret_cast<const float*>(base + i * vbuf->getVertexSize() + posElem->getOffset());
        const Vector3 pos(p[0], p[1], p[2]);
        auto it = common.find(pos);
        PMVertex* commonVert;
        if (it == common.end())
        {
            commonVert = &work.vertList[numCommon];
            commonVert->position = pos;
            commonVert->index = numCommon;
            commonVert->firstFace = &work.faceVertList[i];
            common.emplace(pos, numCommon++);
        }
        else
        {
            commonVert = &work.vertList[it->second];
            commonVert->seam = true;
        }
        work.faceVertList[i].realIndex = i;
        work.faceVertList[i].commonVertex = commonVert;
    }
    vbuf->unlock();
    numCommonVertices = numCommon;
    if (!id->indexBuffer)
        return;
    const bool is32 = id->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    const void* ib = id->indexBuffer->lock(HardwareBuffer::HBL_READ_ONLY);
    const size_t triCount = id->indexCount / 3;
    work.triList.resize(triCount);
    size_t kept = 0;
    for (size_t t = 0; t < triCount; ++t)
    {
        size_t v[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k)
        {
            const size_t at = id->indexStart + 3 * t + k;
            v[k] = at < id->indexBuffer->getNumIndexes()
                       ? (is32 ? static_cast<const uint32_t*>(ib)[at] : static_cast<const uint16_t*>(ib)[at])
                       : vertexCount;
            valid = valid && v[k] < vertexCount;
        }
        if (!valid)
            continue;
        work.triList[kept].setDetails(kept, &work.faceVertList[v[0]], &work.faceVertList[v[1]],
                                      &work.faceVertList[v[2]]);
        ++kept;
    }
    work.triList.resize(kept);
    id->indexBuffer->unlock();
}

float ProgressiveMesh::computeEdgeCollapseCost(PMVertex* src, PMVertex* dest) const
{
    std::vector<PMTriangle*> sides;
    for (PMTriangle* f : src->face)
        if (f->hasCommonVertex(dest))
            sides.push_back(f);
    float cost;
    if (src->isBorder())
    {
        if (sides.size() > 1)
            cost = 1.0f;
        else
        {
            Vector3 collapseEdge = src->position - dest->position;
            collapseEdge.normalise();
            float kinkiness = 0;
            for (PMVertex* n : src->neighbor)
            {
                if (n == dest || !src->isManifoldEdgeWith(n))
                    continue;
                Vector3 otherBorder = src->position - n->position;
                otherBorder.normalise();
                kinkiness = std::max(kinkiness, (otherBorder.dotProduct(collapseEdge) + 1.002f) * 0.5f);
            }
            cost = kinkiness;
        }
    }
    else
    {
        cost = 0.001f;
        for (PMTriangle* f : src->face)
        {
            float minCurv = 1.0f;
            for (PMTriangle* s : sides)
                minCurv = std::min(minCurv, (1.002f - f->normal.dotProduct(s->normal)) * 0.5f);
            cost = std::max(cost, minCurv);
        }
    }
    if (src->seam && !dest->seam)
        cost = 1.0f;
    if (src->face.size() == 1 && dest->face.size() == 1)
        cost = kNever;
    for (PMTriangle* f : src->face)
    {
        if (f->hasCommonVertex(dest))
            continue;
        Vector3 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = f->vertex[k]->commonVertex == src ? dest->position : f->vertex[k]->commonVertex->position;
        if (triangleNormal(p[0], p[1], p[2]).dotProduct(f->normal) < 0)
            return kNever;
    }
    return cost;
}

void ProgressiveMesh::computeEdgeCostAtVertexForBuffer(PMWorkingData& data, size_t vertIndex)
{
    PMVertex* v = &data.vertList[vertIndex];
    if (v->neighbor.empty())
    {
        v->notifyRemoved();
        return;
    }
    v->collapseCost = kNever;
    v->collapseTo = nullptr;
    bool first = true;
    for (PMVertex* n : v->neighbor)
    {
        const float cost = computeEdgeCollapseCost(v, n);
        if (first || cost < v->collapseCost)
        {
            v->collapseTo = n;
            v->collapseCost = cost;
            first = false;
        }
    }
}

void ProgressiveMesh::computeEdgeCostAtVertex(size_t vertIndex)
{
    float worst = -0.01f;
    for (PMWorkingData& data : workingDataList)
    {
        if (vertIndex >= data.vertList.size())
            continue;
        computeEdgeCostAtVertexForBuffer(data, vertIndex);
        worst = std::max(worst, data.vertList[vertIndex].collapseCost);
    }
    if (vertIndex < worstCosts.size())
        worstCosts[vertIndex] = worst;
}

void ProgressiveMesh::computeAllCosts()
{
    for (PMWorkingData& data : workingDataList)
        for (size_t i = 0; i < numCommonVertices && i < data.vertList.size(); ++i)
        {
            data.vertList[i].collapseCost = kNever;
            data.vertList[i].collapseTo = nullptr;
        }
    for (size_t i = 0; i < numCommonVertices; ++i)
        computeEdgeCostAtVertex(i);
}

size_t ProgressiveMesh::getNextCollapser() const
{
    float best = kNever;
    size_t bestIndex = 0;
    for (size_t i = 0; i < numCommonVertices; ++i)
        if (worstCosts[i] < best)
        {
            best = worstCosts[i];
            bestIndex = i;
        }
    return bestIndex;
}

void ProgressiveMesh::collapse(PMVertex* src, bool countIndexes)
{
    PMVertex* dest = src->collapseTo;
    if (src->collapseCost == kNever)
        return;
    src->collapseTo = nullptr;
    src->collapseCost = kNever;
    worstCosts[src->index] = kNever;
    if (!dest)
        return;
    std::set<PMVertex*> recompute(src->neighbor.begin(), src->neighbor.end());
    recompute.insert(dest);
    std::vector<PMTriangle*> toRemove, toReplace;
    for (PMTriangle* f : src->face)
        (f->hasCommonVertex(dest) ? toRemove : toReplace).push_back(f);
    for (PMTriangle* f : toRemove)
    {
        if (countIndexes)
            currNumIndexes -= 3;
        f->notifyRemoved();
    }
    // The collapsing vertex's triangles now use the target's first face vertex.
    PMFaceVertex* destFace = dest->firstFace;
    for (PMTriangle* f : toReplace)
    {
        for (PMFaceVertex* fv : f->vertex)
            if (fv->commonVertex == src)
            {
                if (destFace)
                    f->replaceVertex(fv, destFace);
                break;
            }
    }
    src->notifyRemoved();
    for (PMVertex* v : recompute)
        computeEdgeCostAtVertex(v->index);
}

void ProgressiveMesh::bakeNewLOD(IndexData* data)
{
    data->indexStart = 0;
    data->indexCount = currNumIndexes;
    const bool is32 = indexData->indexBuffer && indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    if (currNumIndexes == 0)
        return;
    data->indexBuffer = HardwareBufferManager::getSingleton().createIndexBuffer(
        is32 ? HardwareIndexBuffer::IT_32BIT : HardwareIndexBuffer::IT_16BIT, currNumIndexes,
        HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    void* out = data->indexBuffer->lock(HardwareBuffer::HBL_DISCARD);
    size_t written = 0;
    for (const PMTriangle& t : workingDataList.front().triList)
    {
        if (t.removed)
            continue;
        for (PMFaceVertex* fv : t.vertex)
        {
            if (written >= currNumIndexes)
                break;
            if (is32)
                static_cast<uint32_t*>(out)[written++] = uint32_t(fv->realIndex);
            else
                static_cast<uint16_t*>(out)[written++] = uint16_t(fv->realIndex);
        }
    }
    data->indexBuffer->unlock();
}

void ProgressiveMesh::build(uint16_t numLevels, LODFaceList* outList, int quota, float reductionValue)
{
    computeAllCosts();
    size_t numVerts = numCommonVertices;
    currNumIndexes = workingDataList.front().triList.size() * 3;
    bool abandon = false;
    for (uint16_t level = 0; level < numLevels; ++level)
    {
        if (!abandon)
        {
            size_t collapses =
                quota == VRQ_PROPORTIONAL ? size_t(float(numVerts) * reductionValue) : size_t(reductionValue);
            if (numVerts < 3 + collapses)
                collapses = numVerts > 3 ? numVerts - 3 : 0;
            numVerts -= collapses;
            while (collapses-- && !abandon)
            {
                const size_t next = getNextCollapser();
                for (PMWorkingData& data : workingDataList)
                    if (!data.vertList[next].collapseTo)
                    {
                        abandon = true;
                        break;
                    }
                if (abandon)
                    break;
                for (PMWorkingData& data : workingDataList)
                    collapse(&data.vertList[next], &data == &workingDataList.front());
            }
        }
        auto* lod = new IndexData();
        bakeNewLOD(lod);
        outList->push_back(lod);
    }
}

} // namespace Vela
