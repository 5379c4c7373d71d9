// Tangent vectors of a mesh from positions, one 2-D texture coordinate set and the normals.
#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/Mesh.h"
#include "vela/VertexIndexData.h"

#include <cstring>
#include <set>

namespace Vela
{

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaMesh";

// Every buffer locked here is unlocked on the way out, also when an exception leaves.
class Locks
{
public:
    ~Locks()
    {
        for (HardwareBuffer* b : locked)
            b->unlock();
    }
    unsigned char* lock(const HardwareVertexBufferSharedPtr& b, HardwareBuffer::LockOptions options)
    {
        for (size_t i = 0; i < locked.size(); ++i)
            if (locked[i] == b.get())
                return pointers[i];
        auto* p = static_cast<unsigned char*>(b->lock(options));
        locked.push_back(b.get());
        pointers.push_back(p);
        return p;
    }

private:
    std::vector<HardwareBuffer*> locked;
    std::vector<unsigned char*> pointers;
};
} // namespace

bool Mesh::suggestTangentVectorBuildParams(VertexElementSemantic targetSemantic, unsigned short& outSourceCoordSet,
                                           unsigned short& outIndex)
{
    bool foundExisting = false;
    bool first = true;
    bool sharedVisited = false;
    for (SubMesh* sub : subMeshList)
    {
        VertexData* vd;
        if (sub->useSharedVertices)
        {
            if (sharedVisited)
                continue;
            sharedVisited = true;
            vd = sharedVertexData;
        }
        else
        {
            vd = sub->vertexData;
        }
        if (!vd)
            continue;
        const VertexElement* sourceElem = nullptr;
        unsigned short t = 0;
        for (; t < 6; ++t)
        {
            const VertexElement* e = vd->vertexDeclaration->findElementBySemantic(VES_TEXTURE_COORDINATES, t);
            if (!e)
                break;
            if (!sourceElem)
            {
                if (e->getType() == VET_FLOAT2)
                    sourceElem = e;
            }
            else if (e->getType() == VET_FLOAT3)
            {
                foundExisting = true;
            }
        }
        if (!foundExisting && targetSemantic != VES_TEXTURE_COORDINATES)
        {
            t = 0;
            if (vd->vertexDeclaration->findElementBySemantic(targetSemantic, 0))
                foundExisting = true;
        }
        if (!sourceElem)
            throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
                "Cannot locate an appropriate 2D texture coordinate set for all the vertex data in this mesh to "
                "create tangents from.  MeshName:[" +
                    getName().toString() + "]",
                "Mesh::suggestTangentVectorBuildParams", kFile, 1230);
        if (!first)
        {
            if (sourceElem->getIndex() != outSourceCoordSet)
                throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
                    "Multiple sets of vertex data in this mesh disagree on the appropriate index to use for the "
                    "source texture coordinates. This ambiguity must be rectified before tangents can be "
                    "generated. MeshName:[" +
                        getName().toString() + "]",
                    "Mesh::suggestTangentVectorBuildParams", kFile, 1242);
            if (t != outIndex)
                throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
                    "Multiple sets of vertex data in this mesh disagree on the appropriate index to use for the "
                    "target texture coordinates. This ambiguity must be rectified before tangents can be "
                    "generated. MeshName:[" +
                        getName().toString() + "]",
                    "Mesh::suggestTangentVectorBuildParams", kFile, 1250);
        }
        outSourceCoordSet = sourceElem->getIndex();
        outIndex = t;
        first = false;
    }
    return foundExisting;
}

void Mesh::organiseTangentsBuffer(VertexData* vertexData, VertexElementSemantic targetSemantic, unsigned short index,
                                  unsigned short sourceTexCoordSet)
{
    VertexDeclaration* decl = vertexData->vertexDeclaration;
    if (const VertexElement* existing = decl->findElementBySemantic(targetSemantic, index))
    {
        if (existing->getType() != VET_FLOAT3)
            throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
                "Target semantic set already exists but is not 3D, therefore cannot contain tangents. Pick an "
                "alternative destination semantic.  MeshName:[" +
                    getName().toString() + "]",
                "Mesh::organiseTangentsBuffer", kFile, 840);
        return;
    }
    const VertexElement* uv = decl->findElementBySemantic(VES_TEXTURE_COORDINATES, sourceTexCoordSet);
    if (!uv)
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Cannot locate the first texture coordinate element to which to append the new tangents. MeshName:[" +
                getName().toString() + "]",
            "Mesh::orgagniseTangentsBuffer", kFile, 857);
    const uint16_t source = uv->getSource();
    HardwareVertexBufferSharedPtr old = vertexData->vertexBufferBinding->getBuffer(source);
    const size_t oldSize = old->getVertexSize();
    HardwareVertexBufferSharedPtr fresh = HardwareBufferManager::getSingleton().createVertexBuffer(
        oldSize + 12, vertexData->vertexCount, old->getUsage(), old->hasShadowBuffer());
    decl->addElement(source, oldSize, VET_FLOAT3, targetSemantic, index);
    const auto* src = static_cast<const unsigned char*>(old->lock(HardwareBuffer::HBL_READ_ONLY));
    auto* dst = static_cast<unsigned char*>(fresh->lock(HardwareBuffer::HBL_DISCARD));
    const size_t count = std::min(vertexData->vertexCount, old->getNumVertices());
    for (size_t v = 0; v < count; ++v)
    {
        std::memcpy(dst, src, oldSize);
        std::memset(dst + oldSize, 0, 12);
        src += oldSize;
        dst += oldSize + 12;
    }
    old->unlock();
    fresh->unlock();
    vertexData->vertexBufferBinding->setBinding(source, fresh);
}

void Mesh::buildTangentVectors(VertexElementSemantic targetSemantic, unsigned short sourceTexCoordSet,
                               unsigned short index)
{
    if (index == 0 && targetSemantic == VES_TEXTURE_COORDINATES)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Destination texture coordinate set must be greater than 0. MeshName:[" + getName().toString() + "]",
            "Mesh::buildTangentVectors", kFile, 908);
    for (size_t i = 0; i < subMeshList.size(); ++i)
    {
        SubMesh* sub = subMeshList[i];
        VertexData* vd = sub->useSharedVertices ? sharedVertexData : sub->vertexData;
        if (!vd || !sub->indexData->indexBuffer)
            continue;
        Locks locks;
        const HardwareIndexBufferSharedPtr& ib = sub->indexData->indexBuffer;
        const bool is32 = ib->getType() == HardwareIndexBuffer::IT_32BIT;
        const void* indices = ib->lock(HardwareBuffer::HBL_READ_ONLY);
        struct UnlockIndices
        {
            HardwareBuffer* b;
            ~UnlockIndices() { b->unlock(); }
        } unlockIndices{ib.get()};
        organiseTangentsBuffer(vd, targetSemantic, index, sourceTexCoordSet);
        const VertexDeclaration* decl = vd->vertexDeclaration;
        const VertexElement* dstElem = decl->findElementBySemantic(targetSemantic, index);
        const VertexElement* uvElem = decl->findElementBySemantic(VES_TEXTURE_COORDINATES, sourceTexCoordSet);
        if (!uvElem || uvElem->getType() != VET_FLOAT2)
            throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
                "SubMesh " + std::to_string(i) + " of Mesh " + getName().toString() +
                    " has no 2D texture coordinates at the selected set, therefore we cannot calculate tangents. "
                    "MeshName:[" +
                    getName().toString() + "]",
                "Mesh::buildTangentVectors", kFile, 971);
        const VertexElement* posElem = decl->findElementBySemantic(VES_POSITION);
        const VertexElement* normElem = decl->findElementBySemantic(VES_NORMAL);
        if (!normElem)
            throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
                "No VES_NORMAL vertex element found. MeshName:[" + getName().toString() + "]",
                "Mesh::buildTangentVectors", kFile, 1024);
        const HardwareVertexBufferSharedPtr& uvBuf = vd->vertexBufferBinding->getBuffer(uvElem->getSource());
        const HardwareVertexBufferSharedPtr& dstBuf = vd->vertexBufferBinding->getBuffer(dstElem->getSource());
        const HardwareVertexBufferSharedPtr& posBuf = vd->vertexBufferBinding->getBuffer(posElem->getSource());
        const HardwareVertexBufferSharedPtr& normBuf = vd->vertexBufferBinding->getBuffer(normElem->getSource());
        unsigned char* uvBase =
            locks.lock(uvBuf, uvBuf == dstBuf ? HardwareBuffer::HBL_NORMAL : HardwareBuffer::HBL_READ_ONLY);
        unsigned char* dstBase = locks.lock(dstBuf, HardwareBuffer::HBL_NORMAL);
        unsigned char* posBase = locks.lock(posBuf, HardwareBuffer::HBL_READ_ONLY);
        unsigned char* normBase = locks.lock(normBuf, HardwareBuffer::HBL_READ_ONLY);
        auto element = [](unsigned char* base, const HardwareVertexBufferSharedPtr& b, const VertexElement* e, size_t v)
        { return reinterpret_cast<float*>(base + v * b->getVertexSize() + e->getOffset()); };
        const size_t faces = sub->indexData->indexCount / 3;
        const size_t vertices = std::min({vd->vertexCount, uvBuf->getNumVertices(), dstBuf->getNumVertices(),
                                          posBuf->getNumVertices(), normBuf->getNumVertices()});
        for (size_t f = 0; f < faces && 3 * f + 2 < ib->getNumIndexes(); ++f)
        {
            size_t vi[3];
            for (int k = 0; k < 3; ++k)
                vi[k] = is32 ? static_cast<const uint32_t*>(indices)[3 * f + k]
                             : static_cast<const uint16_t*>(indices)[3 * f + k];
            if (vi[0] >= vertices || vi[1] >= vertices || vi[2] >= vertices)
                continue;
            Vector3 p[3];
            Real u[3], w[3];
            for (int k = 0; k < 3; ++k)
            {
                const float* pp = element(posBase, posBuf, posElem, vi[k]);
                p[k] = Vector3(pp[0], pp[1], pp[2]);
                const float* uv = element(uvBase, uvBuf, uvElem, vi[k]);
                u[k] = uv[0];
                w[k] = uv[1];
            }
            const Vector3 tangent =
                Math::calculateTangentSpaceVector(p[0], p[1], p[2], u[0], w[0], u[1], w[1], u[2], w[2]);
            for (int k = 0; k < 3; ++k)
            {
                float* t = element(dstBase, dstBuf, dstElem, vi[k]);
                t[0] += tangent.x;
                t[1] += tangent.y;
                t[2] += tangent.z;
            }
        }
        for (size_t v = 0; v < vertices; ++v)
        {
            float* t = element(dstBase, dstBuf, dstElem, v);
            const float* n = element(normBase, normBuf, normElem, v);
            const Vector3 normal(n[0], n[1], n[2]);
            Vector3 tv(t[0], t[1], t[2]);
            tv = tv - normal * normal.dotProduct(tv);
            tv.normalise();
            t[0] = tv.x;
            t[1] = tv.y;
            t[2] = tv.z;
        }
    }
}

} // namespace Vela
