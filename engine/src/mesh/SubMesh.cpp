#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/SubMesh.h"

#include "vela/BasicProperties.h"
#include "vela/Exception.h"
#include "vela/MaterialManager.h"
#include "vela/Mesh.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/VertexIndexData.h"

#include <algorithm>
#include <list>
#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(SubMesh, "SubMesh", VelaObject);

SubMesh::SubMesh() : indexData(new IndexData()) {}

SubMesh::~SubMesh()
{
    delete vertexData;
    delete indexData;
    if (!materialName.isEmpty())
        if (MaterialManager* materials = MaterialManager::getSingletonPtr())
            materials->unloadUnreferenced(materialName, true);
    removeLodLevels();
}

VertexData* SubMesh::getVertexDataInUse() const
{
    return useSharedVertices ? (parent ? parent->sharedVertexData : nullptr) : vertexData;
}

const VertexBoneAssignments& SubMesh::getBoneAssignmentsInUse() const
{
    return useSharedVertices && parent ? parent->sharedBoneAssignments : boneAssignments;
}

void SubMesh::_getRenderOperation(RenderOperation& ro, uint16_t lodIndex)
{
    ro.vertexData = getVertexDataInUse();
    ro.operationType = operationType;
    ro.useIndexes = indexData->indexCount != 0;
    if (lodIndex > 0 && size_t(lodIndex - 1) < mLodFaceList.size() && mLodFaceList[lodIndex - 1])
        ro.indexData = mLodFaceList[lodIndex - 1];
    else
        ro.indexData = indexData;
}

void SubMesh::setMaterialName(const TVelaName& n)
{
    materialName = n;
    matInitialised = true;
}

void SubMesh::addBoneAssignment(const VertexBoneAssignment& vba)
{
    if (useSharedVertices)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "This SubMesh uses shared geometry,  you must assign bones to the Mesh, not the SubMesh",
            "SubMesh.addBoneAssignment", "engine/3d/velanew/velamain/src/VelaSubMesh", 107);
    boneAssignments.addBoneAssignment(vba);
}

void SubMesh::_compileBoneAssignments()
{
    boneAssignments.compile(parent ? parent->getName() : TVelaName(), vertexData);
}

void SubMesh::addTextureAlias(const TVelaName& aliasName, const TVelaName& textureName)
{
    textureAliases[aliasName] = textureName;
}

bool SubMesh::updateMaterialUsingTextureAliases()
{
    MaterialManager* materials = MaterialManager::getSingletonPtr();
    if (textureAliases.empty() || !materials)
        return false;
    MaterialPtr material = materials->getMaterial(materialName);
    if (!material || !material->applyTextureAliases(textureAliases, false))
        return false;
    const String base = materialName.toString() + "_";
    int number = 0;
    TVelaName candidate(base, number, NAME_ADD);
    while (materials->resourceExists(candidate))
        candidate = TVelaName(base, ++number, NAME_ADD);
    MaterialPtr copy = staticPointerCast<Material>(materials->create(candidate));
    material->copyDetailsTo(copy);
    copy->applyTextureAliases(textureAliases, true);
    setMaterialName(candidate);
    return true;
}

int SubMesh::getVertexAnimationType()
{
    if (parent && parent->_getAnimationTypesDirty())
        parent->_determineAnimationTypes();
    return vertexAnimationType;
}

void SubMesh::removeLodLevels()
{
    for (IndexData* data : mLodFaceList)
        delete data;
    mLodFaceList.clear();
}

namespace
{
struct Cluster
{
    std::vector<uint32_t> vertices;
    AxisAlignedBox box;
    void computeBox(const unsigned char* base, size_t stride, size_t offset)
    {
        box.setNull();
        for (uint32_t v : vertices)
        {
            const auto* p = reinterpret_cast<const float*>(base + size_t(v) * stride + offset);
            box.merge(Vector3(p[0], p[1], p[2]));
        }
    }
    Real volume() const
    {
        const Vector3 s = box.getMaximum() - box.getMinimum();
        return s.x * s.y * s.z;
    }
};
} // namespace

void SubMesh::generateExtremes(size_t count)
{
    extremityPoints.clear();
    VertexData* vd = getVertexDataInUse();
    if (!vd || count == 0)
        return;
    const VertexElement* pos = vd->vertexDeclaration->findElementBySemantic(VES_POSITION);
    if (!pos)
        return;
    const HardwareVertexBufferSharedPtr& vbuf = vd->vertexBufferBinding->getBuffer(pos->getSource());
    const size_t stride = vbuf->getVertexSize();
    const auto* base = static_cast<const unsigned char*>(vbuf->lock(HardwareBuffer::HBL_READ_ONLY));
    struct Unlock
    {
        HardwareBuffer* b;
        ~Unlock() { b->unlock(); }
    } unlockVertices{vbuf.get()};
    const size_t limit = vbuf->getNumVertices();
    std::vector<Cluster> clusters(1);
    if (indexData->indexCount && indexData->indexBuffer)
    {
        const bool is32 = indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
        const void* ib = indexData->indexBuffer->lock(HardwareBuffer::HBL_READ_ONLY);
        for (size_t i = indexData->indexStart;
             i < indexData->indexStart + indexData->indexCount && i < indexData->indexBuffer->getNumIndexes(); ++i)
        {
            const uint32_t v = is32 ? static_cast<const uint32_t*>(ib)[i] : static_cast<const uint16_t*>(ib)[i];
            if (v < limit)
                clusters[0].vertices.push_back(v);
        }
        indexData->indexBuffer->unlock();
    }
    else
    {
        for (size_t v = vd->vertexStart; v < vd->vertexCount && v < limit; ++v)
            clusters[0].vertices.push_back(uint32_t(v));
    }
    clusters[0].computeBox(base, stride, pos->getOffset());
    const Vector3 centre = clusters[0].box.isNull() ? Vector3::ZERO : clusters[0].box.getCenter();
    while (clusters.size() < count)
    {
        Cluster* best = nullptr;
        Real bestVolume = -1;
        for (Cluster& c : clusters)
        {
            if (c.vertices.empty() || c.box.isNull() || c.box.getMinimum() == c.box.getMaximum())
                continue;
            if (c.volume() > bestVolume)
            {
                bestVolume = c.volume();
                best = &c;
            }
        }
        if (!best)
            break;
        const Vector3 size = best->box.getMaximum() - best->box.getMinimum();
        int axis = 0;
        if (size.y > size[axis])
            axis = 1;
        if (size.z > size[axis])
            axis = 2;
        const Real mid = (best->box.getMinimum()[axis] + best->box.getMaximum()[axis]) * 0.5f;
        Cluster split;
        std::vector<uint32_t> kept;
        for (uint32_t v : best->vertices)
        {
            const auto* p = reinterpret_cast<const float*>(base + size_t(v) * stride + pos->getOffset());
            (p[axis] > mid ? split.vertices : kept).push_back(v);
        }
        best->vertices.swap(kept);
        best->computeBox(base, stride, pos->getOffset());
        split.computeBox(base, stride, pos->getOffset());
        clusters.push_back(std::move(split));
    }
    for (const Cluster& c : clusters)
    {
        Real bestRating = 0;
        Vector3 bestPoint;
        bool found = false;
        for (uint32_t v : c.vertices)
        {
            const auto* p = reinterpret_cast<const float*>(base + size_t(v) * stride + pos->getOffset());
            const Vector3 point(p[0], p[1], p[2]);
            Real rating = point.squaredDistance(centre);
            for (const Vector3& e : extremityPoints)
                rating += point.squaredDistance(e);
            if (rating > bestRating)
            {
                bestRating = rating;
                bestPoint = point;
                found = true;
            }
        }
        if (found)
            extremityPoints.push_back(bestPoint);
    }
}

struct SubMeshFields : SubMesh
{
    static void registerAll()
    {
        const TVelaName cls("SubMesh");
        auto set = std::make_unique<PropertySet>(cls);
        // Help texts: "材质名称", "共享顶点", "类型", "子模型纹理别名列表".
        set->addProperty(
            new NameProperty(VELA_FIELD_OFFSET(SubMeshFields, materialName), 0x4000, TVelaName("MaterialName"), cls));
        set->addProperty(new BoolProperty(VELA_FIELD_OFFSET(SubMeshFields, useSharedVertices), PF_HIDDEN,
                                          TVelaName("UseSharedVertices"), cls));
        auto* op = new IntProperty(VELA_FIELD_OFFSET(SubMeshFields, operationType), PF_HIDDEN,
                                   TVelaName("OperationType"), cls);
        op->addEnumValue("OT_POINT_LIST", 1);
        op->addEnumValue("OT_LINE_LIST", 2);
        op->addEnumValue("OT_LINE_STRIP", 3);
        op->addEnumValue("OT_TRIANGLE_LIST", 4);
        op->addEnumValue("OT_TRIANGLE_STRIP", 5);
        op->addEnumValue("OT_TRIANGLE_FAN", 6);
        set->addProperty(op);
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void SubMesh::registerProperties()
{
    SubMeshFields::registerAll();
}

void SubMesh::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("SubMesh"));
}

} // namespace Vela
