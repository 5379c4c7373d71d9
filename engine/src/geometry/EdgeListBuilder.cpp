#include "vela/EdgeListBuilder.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/OptimisedUtil.h"
#include "vela/StringConverter.h"
#include "vela/VertexIndexData.h"

#include <algorithm>

namespace Vela
{

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaEdgeListBuilder";

String num(size_t v)
{
    return StringConverter::toString((unsigned long)v);
}
} // namespace

void EdgeListBuilder::addVertexData(const VertexData* vertexData)
{
    if (vertexData->vertexStart != 0)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "The base vertex index of the vertex data must be zero for build edge list.",
            "EdgeListBuilder::addVertexData", kFile, 94);
    vertexDataList.push_back(vertexData);
}

void EdgeListBuilder::addIndexData(const IndexData* indexData, size_t vertexSet, RenderOperation::OperationType opType)
{
    if (opType != RenderOperation::OT_TRIANGLE_LIST && opType != RenderOperation::OT_TRIANGLE_FAN &&
        opType != RenderOperation::OT_TRIANGLE_STRIP)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Only triangle list, fan and strip are supported to build edge list.", "EdgeListBuilder::addIndexData",
            kFile, 109);
    geometryList.push_back({vertexSet, geometryList.size(), indexData, opType});
}

EdgeData* EdgeListBuilder::build()
{
    std::stable_sort(geometryList.begin(), geometryList.end(),
                     [](const Geometry& a, const Geometry& b)
                     {
                         if (a.vertexSet != b.vertexSet)
                             return a.vertexSet < b.vertexSet;
                         return a.indexSet < b.indexSet;
                     });
    edgeData = new EdgeData();
    for (size_t i = 0; i < vertexDataList.size(); ++i)
    {
        EdgeData::EdgeGroup group;
        group.vertexSet = uint32_t(i);
        group.vertexData = vertexDataList[i];
        edgeData->edgeGroups.push_back(group);
    }
    try
    {
        for (const Geometry& g : geometryList)
            buildTrianglesEdges(g);
    }
    catch (...)
    {
        delete edgeData;
        edgeData = nullptr;
        throw;
    }
    edgeData->triangleLightFacings.resize(edgeData->triangles.size());
    edgeData->isClosed = edgeMap.empty();
    EdgeData* built = edgeData;
    edgeData = nullptr;
    return built;
}

void EdgeListBuilder::buildTrianglesEdges(const Geometry& geometry)
{
    const size_t indexSet = geometry.indexSet;
    const size_t vertexSet = geometry.vertexSet;
    const IndexData* indexData = geometry.indexData;
    const RenderOperation::OperationType opType = geometry.opType;
    // Strips and fans under three indices hold no triangle.
    size_t triCount = 0;
    if (opType == RenderOperation::OT_TRIANGLE_LIST)
        triCount = indexData->indexCount / 3;
    else if (indexData->indexCount >= 3)
        triCount = indexData->indexCount - 2;
    if (triCount == 0 || vertexSet >= vertexDataList.size() || !indexData->indexBuffer)
        return;
    const VertexData* vertexData = vertexDataList[vertexSet];
    const VertexElement* posElem = vertexData->vertexDeclaration->findElementBySemantic(VES_POSITION);
    if (!posElem)
        return;
    const HardwareVertexBufferSharedPtr& vbuf = vertexData->vertexBufferBinding->getBuffer(posElem->getSource());
    const auto* vertexBase = static_cast<const unsigned char*>(vbuf->lock(HardwareBuffer::HBL_READ_ONLY));
    const bool is32 = indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
    const auto* indexBase =
        static_cast<const unsigned char*>(indexData->indexBuffer->lock(HardwareBuffer::HBL_READ_ONLY));
    struct Unlock
    {
        HardwareBuffer* a;
        HardwareBuffer* b;
        ~Unlock()
        {
            a->unlock();
            b->unlock();
        }
    } unlock{vbuf.get(), indexData->indexBuffer.get()};
    size_t cursor = indexData->indexStart;
    auto nextIndex = [&]() -> uint32_t
    {
        const size_t i = cursor++;
        return is32 ? reinterpret_cast<const uint32_t*>(indexBase)[i] : reinterpret_cast<const uint16_t*>(indexBase)[i];
    };
    size_t triangleIndex = edgeData->triangles.size();
    EdgeData::EdgeGroup& group = edgeData->edgeGroups[vertexSet];
    if (group.triCount == 0)
        group.triStart = uint32_t(triangleIndex);
    edgeData->triangles.reserve(triangleIndex + triCount);
    edgeData->triangleFaceNormals.reserve(triangleIndex + triCount);
    uint32_t index[3] = {0, 0, 0};
    for (size_t t = 0; t < triCount; ++t)
    {
        if (opType == RenderOperation::OT_TRIANGLE_LIST || t == 0)
        {
            index[0] = nextIndex();
            index[1] = nextIndex();
            index[2] = nextIndex();
        }
        else if (opType == RenderOperation::OT_TRIANGLE_STRIP && (t & 1))
        {
            index[0] = index[2];
            index[2] = nextIndex();
        }
        else
        {
            index[1] = index[2];
            index[2] = nextIndex();
        }
        Vector3 v[3];
        size_t shared[3];
        for (int i = 0; i < 3; ++i)
        {
            // Indices beyond the vertex data name no vertex: the triangle is left out.
            if (index[i] >= vertexData->vertexCount)
            {
                shared[0] = shared[1] = 0;
                break;
            }
            const auto* p = reinterpret_cast<const float*>(vertexBase + size_t(index[i]) * vbuf->getVertexSize() +
                                                           posElem->getOffset());
            v[i] = Vector3(p[0], p[1], p[2]);
            shared[i] = findOrCreateCommonVertex(v[i], vertexSet, indexSet, index[i]);
        }
        if (shared[0] == shared[1] || shared[1] == shared[2] || shared[2] == shared[0])
            continue;
        const Vector3 n = (v[1] - v[0]).crossProduct(v[2] - v[0]);
        edgeData->triangleFaceNormals.push_back(Vector4(n.x, n.y, n.z, -n.dotProduct(v[0])));
        EdgeData::Triangle tri;
        tri.indexSet = uint32_t(indexSet);
        tri.vertexSet = uint32_t(vertexSet);
        for (int i = 0; i < 3; ++i)
        {
            tri.vertIndex[i] = index[i];
            tri.sharedVertIndex[i] = uint32_t(shared[i]);
        }
        edgeData->triangles.push_back(tri);
        connectOrCreateEdge(vertexSet, triangleIndex, index[0], index[1], shared[0], shared[1]);
        connectOrCreateEdge(vertexSet, triangleIndex, index[1], index[2], shared[1], shared[2]);
        connectOrCreateEdge(vertexSet, triangleIndex, index[2], index[0], shared[2], shared[0]);
        ++triangleIndex;
    }
    group.triCount = uint32_t(triangleIndex - group.triStart);
}

size_t EdgeListBuilder::findOrCreateCommonVertex(const Vector3& vec, size_t vertexSet, size_t indexSet,
                                                 size_t originalIndex)
{
    auto it = commonVertexMap.find(vec);
    if (it != commonVertexMap.end())
        return it->second;
    CommonVertex cv{vec, commonVertices.size(), vertexSet, indexSet, originalIndex};
    commonVertices.push_back(cv);
    commonVertexMap.emplace(vec, cv.index);
    return cv.index;
}

void EdgeListBuilder::connectOrCreateEdge(size_t vertexSet, size_t triangleIndex, size_t vertIndex0, size_t vertIndex1,
                                          size_t sharedVertIndex0, size_t sharedVertIndex1)
{
    auto it = edgeMap.find({sharedVertIndex1, sharedVertIndex0});
    if (it != edgeMap.end())
    {
        EdgeData::Edge& e = edgeData->edgeGroups[it->second.first].edges[it->second.second];
        e.triIndex[1] = uint32_t(triangleIndex);
        e.degenerate = false;
        edgeMap.erase(it);
        return;
    }
    EdgeData::EdgeList& edges = edgeData->edgeGroups[vertexSet].edges;
    edgeMap[{sharedVertIndex0, sharedVertIndex1}] = {vertexSet, edges.size()};
    EdgeData::Edge e;
    e.triIndex[0] = uint32_t(triangleIndex);
    e.triIndex[1] = 0xFFFFFFFF;
    e.vertIndex[0] = uint32_t(vertIndex0);
    e.vertIndex[1] = uint32_t(vertIndex1);
    e.sharedVertIndex[0] = uint32_t(sharedVertIndex0);
    e.sharedVertIndex[1] = uint32_t(sharedVertIndex1);
    e.degenerate = true;
    edges.push_back(e);
}

void EdgeListBuilder::log(Log* l)
{
    auto line = [&](const String& text) { l->logMessage(text, LML_NORMAL); };
    line("EdgeListBuilder Log");
    line("-------------------");
    line("Number of vertex sets: " + num(vertexDataList.size()));
    line("Number of index sets: " + num(geometryList.size()));
    for (size_t i = 0; i < vertexDataList.size(); ++i)
    {
        const VertexData* vd = vertexDataList[i];
        line(".");
        line("Original vertex set " + num(i) + " - vertex count " + num(vd->vertexCount));
        const VertexElement* posElem = vd->vertexDeclaration->findElementBySemantic(VES_POSITION);
        if (!posElem)
            continue;
        const HardwareVertexBufferSharedPtr& vbuf = vd->vertexBufferBinding->getBuffer(posElem->getSource());
        const auto* base = static_cast<const unsigned char*>(vbuf->lock(HardwareBuffer::HBL_READ_ONLY));
        for (size_t j = 0; j < vd->vertexCount; ++j)
        {
            const auto* p = reinterpret_cast<const float*>(base + j * vbuf->getVertexSize() + posElem->getOffset());
            line("Vertex " + num(j) + ": (" + StringConverter::toString(p[0]) + ", " + StringConverter::toString(p[1]) +
                 ", " + StringConverter::toString(p[2]) + ")");
        }
        vbuf->unlock();
    }
    for (const Geometry& g : geometryList)
    {
        line(".");
        line("Original triangle set " + num(g.indexSet) + " - index count " + num(g.indexData->indexCount) + " - " +
             "vertex set " + num(g.vertexSet) + " - " + "operationType " + num(size_t(g.opType)));
        if (!g.indexData->indexBuffer)
            continue;
        const bool is32 = g.indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
        const void* base = g.indexData->indexBuffer->lock(HardwareBuffer::HBL_READ_ONLY);
        auto at = [&](size_t i) -> size_t
        {
            i += g.indexData->indexStart;
            return is32 ? static_cast<const uint32_t*>(base)[i] : static_cast<const uint16_t*>(base)[i];
        };
        for (size_t p = 0; p < g.indexData->indexCount;)
        {
            if ((g.opType == RenderOperation::OT_TRIANGLE_LIST || p == 0) && p + 2 < g.indexData->indexCount)
            {
                line(String(is32 ? "Triangle " : "Index ") + num(p) + ": (" + num(at(p)) + ", " + num(at(p + 1)) +
                     ", " + num(at(p + 2)) + ")");
                p += 3;
            }
            else
            {
                line("Triangle " + num(p) + ": (" + num(at(p)) + ")");
                ++p;
            }
        }
        g.indexData->indexBuffer->unlock();
    }
    line(".");
    line("Common vertex list - vertex count " + num(commonVertices.size()));
    for (size_t k = 0; k < commonVertices.size(); ++k)
    {
        const CommonVertex& c = commonVertices[k];
        line("Common vertex " + num(k) + ": (vertexSet=" + num(c.vertexSet) +
             ", originalIndex=" + num(c.originalIndex) + ", position=" + StringConverter::toString(c.position));
    }
}

void EdgeData::updateTriangleLightFacing(const Vector4& lightPos)
{
    if (triangles.empty())
        return;
    OptimisedUtil::instance()->computeLightFacing(lightPos, triangleFaceNormals.data(), triangleLightFacings.data(),
                                                  triangleLightFacings.size());
}

void EdgeData::updateFaceNormals(size_t vertexSet, const HardwareVertexBufferSharedPtr& positionBuffer)
{
    if (vertexSet >= edgeGroups.size())
        return;
    const EdgeGroup& group = edgeGroups[vertexSet];
    const auto* positions = static_cast<const float*>(positionBuffer->lock(HardwareBuffer::HBL_READ_ONLY));
    OptimisedUtil::instance()->computeFaceNormals(positions, triangles.data() + group.triStart,
                                                  triangleFaceNormals.data() + group.triStart, group.triCount);
    positionBuffer->unlock();
}

void EdgeData::log(Log* l) const
{
    auto line = [&](const String& text) { l->logMessage(text, LML_NORMAL); };
    line("Edge Data");
    line("---------");
    for (size_t n = 0; n < triangles.size(); ++n)
    {
        const Triangle& t = triangles[n];
        line("Triangle " + num(n) + " = {" + "indexSet=" + num(t.indexSet) + ", " + "vertexSet=" + num(t.vertexSet) +
             ", " + "v0=" + num(t.vertIndex[0]) + ", " + "v1=" + num(t.vertIndex[1]) + ", " +
             "v2=" + num(t.vertIndex[2]) + "}");
    }
    for (const EdgeGroup& g : edgeGroups)
    {
        line("Edge Group vertexSet=" + num(g.vertexSet));
        for (size_t n = 0; n < g.edges.size(); ++n)
        {
            const Edge& e = g.edges[n];
            line("Edge " + num(n) + " = {\n" + "  tri0=" + num(e.triIndex[0]) + ", \n" + "  tri1=" +
                 num(e.triIndex[1]) + ", \n" + "  v0=" + num(e.vertIndex[0]) + ", \n" + "  v1=" + num(e.vertIndex[1]) +
                 ", \n  degenerate=" + StringConverter::toString(e.degenerate) + " \n}");
        }
    }
}

} // namespace Vela
