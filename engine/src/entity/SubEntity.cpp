#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/SubEntity.h"

#include "vela/BasicProperties.h"
#include "vela/Camera.h"
#include "vela/Entity.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"
#include "vela/SubMesh.h"
#include "vela/VertexIndexData.h"

#include <limits>
#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(SubEntity, "SubEntity", VelaObject);

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaSubEntity";
const TVelaName& baseWhite()
{
    static const TVelaName name("BaseWhite");
    return name;
}

MaterialPtr findMaterial(const TVelaName& name)
{
    MaterialManager* materials = MaterialManager::getSingletonPtr();
    return materials ? materials->getMaterial(name) : MaterialPtr();
}
} // namespace

SubEntity::SubEntity(Entity* parent, SubMesh* subMeshBasis)
    : parentEntity(parent), materialName(baseWhite()), material(findMaterial(baseWhite())), subMesh(subMeshBasis)
{
}

SubEntity::~SubEntity()
{
    delete skelAnimVertexData;
    delete softwareVertexAnimVertexData;
    delete hardwareVertexAnimVertexData;
}

void SubEntity::setMaterialName(const TVelaName& name)
{
    materialName = name;
    material = findMaterial(name);
    if (!material)
    {
        if (LogManager* logs = LogManager::getSingletonPtr())
            logs->logMessage(LML_NORMAL, "Can't assign material " + name.toString() + " to SubEntity of " +
                                             parentEntity->getName().toString() +
                                             " because this Material does not exist. Have you forgotten to define "
                                             "it in a .material script?");
        material = findMaterial(baseWhite());
        if (!material)
            throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
                "Can't assign default material to SubEntity of " + parentEntity->getName().toString() +
                    ". Did you forget to call MaterialManager::initialise()?",
                "SubEntity.setMaterialName", kFile, 103);
    }
    parentEntity->_markVertexProcessingDirty();
}

void SubEntity::setMaterial(const MaterialPtr& m)
{
    material = m;
    if (material)
    {
        materialName = material->getName();
        parentEntity->_markVertexProcessingDirty();
    }
    else
        materialName = TVelaName();
}

Technique* SubEntity::getTechnique() const
{
    return material ? material->getBestTechnique(materialLodIndex, this) : nullptr;
}

void SubEntity::getRenderOperation(RenderOperation& op)
{
    subMesh->_getRenderOperation(op, parentEntity->_getMeshLodIndex());
    op.vertexData = getVertexDataForBinding();
}

VertexData* SubEntity::getVertexDataForBinding()
{
    if (subMesh->useSharedVertices)
        return parentEntity->getVertexDataForBinding();
    switch (parentEntity->chooseVertexDataForBinding(subMesh->getVertexAnimationType() != 0))
    {
    case Entity::BIND_SOFTWARE_SKELETAL:
        return skelAnimVertexData;
    case Entity::BIND_SOFTWARE_MORPH:
        return softwareVertexAnimVertexData;
    case Entity::BIND_HARDWARE_MORPH:
        return hardwareVertexAnimVertexData;
    default:
        return subMesh->vertexData;
    }
}

void SubEntity::getWorldTransforms(Matrix4* xform) const
{
    *xform = parentEntity->_getParentNodeFullTransform();
}

Real SubEntity::getSquaredViewDepth(const Camera* cam) const
{
    if (cam == cachedCamera)
        return cachedViewDepth;
    const Node* node = parentEntity->getViewDepthFromSceneNode()
                           ? static_cast<const Node*>(parentEntity->getParentSceneNode())
                           : parentEntity->getParentNode();
    Real depth = 0;
    if (subMesh->extremityPoints.empty())
        depth = node ? node->getSquaredViewDepth(cam) : 0;
    else
    {
        const Vector3& eye = cam->getDerivedPosition();
        const Matrix4& m = parentEntity->_getParentNodeFullTransform();
        depth = std::numeric_limits<Real>::infinity();
        for (const Vector3& p : subMesh->extremityPoints)
        {
            const Real d = eye.squaredDistance(m * p);
            if (d <= depth)
                depth = d;
        }
    }
    cachedViewDepth = depth;
    cachedCamera = cam;
    return depth;
}

bool SubEntity::getNormaliseNormals() const
{
    return parentEntity->getNormaliseNormals();
}

const LightList& SubEntity::getLights() const
{
    return parentEntity->queryLights();
}

bool SubEntity::getCastsShadows() const
{
    return parentEntity->getCastShadows();
}

void SubEntity::_updateCustomGpuParameter(const GpuProgramParameters::AutoConstantEntry& constantEntry,
                                          GpuProgramParameters* params) const
{
    switch (constantEntry.paramType)
    {
    case GpuProgramParameters::ACT_WORLD_MATRIX_ARRAY_3x4:
    {
        if (parentEntity->_getNumBoneMatrices() == 0)
            return;
        const Mesh* mesh = parentEntity->getMesh().get();
        const VertexBoneAssignments::IndexMap& indexMap =
            subMesh->useSharedVertices ? mesh->sharedBoneAssignments.getBlendIndexToBoneIndexMap()
                                       : subMesh->boneAssignments.getBlendIndexToBoneIndexMap();
        const bool animated = parentEntity->_isSkeletonAnimated();
        const Matrix4* bones = parentEntity->_getBoneMatrices();
        for (size_t i = 0; i < indexMap.size(); ++i)
        {
            const Matrix4& m =
                animated && indexMap[i] < parentEntity->_getNumBoneMatrices() ? bones[indexMap[i]] : Matrix4::IDENTITY;
            params->_writeRawConstants(constantEntry.physicalIndex + 12 * i, m[0], 12);
        }
        return;
    }
    case GpuProgramParameters::ACT_ANIMATION_PARAMETRIC:
    {
        const VertexData* data = subMesh->useSharedVertices ? parentEntity->_getHardwareVertexAnimVertexData()
                                                            : hardwareVertexAnimVertexData;
        float values[4] = {0, 0, 0, 0};
        const size_t start = constantEntry.data * 4;
        for (size_t i = 0; i < 4; ++i)
            if (data && start + i < data->hwAnimationDataList.size())
                values[i] = data->hwAnimationDataList[start + i].parametric;
        params->_writeRawConstants(constantEntry.physicalIndex, values, 4);
        return;
    }
    case GpuProgramParameters::ACT_CUSTOM_WORLDVIEWPROJ_MATRIX:
    {
        SceneManager* manager = parentEntity->_getManager();
        const Matrix4 viewProj =
            manager ? manager->getAutoParamDataSource().getViewProjectionMatrix() : Matrix4::IDENTITY;
        params->_writeRawConstant(constantEntry.physicalIndex, viewProj * parentEntity->_getParentNodeFullTransform());
        return;
    }
    default:
        Renderable::_updateCustomGpuParameter(constantEntry, params);
    }
}

void SubEntity::prepareTempBlendBuffers()
{
    if (subMesh->useSharedVertices)
        return;
    delete skelAnimVertexData;
    skelAnimVertexData = nullptr;
    delete softwareVertexAnimVertexData;
    softwareVertexAnimVertexData = nullptr;
    delete hardwareVertexAnimVertexData;
    hardwareVertexAnimVertexData = nullptr;
    if (subMesh->getVertexAnimationType() != 0)
    {
        softwareVertexAnimVertexData = subMesh->vertexData->clone(false);
        hardwareVertexAnimVertexData = subMesh->vertexData->clone(false);
        tempVertexAnimInfo.extractFrom(softwareVertexAnimVertexData);
    }
    if (parentEntity->hasSkeleton())
    {
        skelAnimVertexData = Entity::cloneVertexDataRemoveBlendInfo(subMesh->vertexData);
        tempSkelAnimInfo.extractFrom(skelAnimVertexData);
    }
}

struct SubEntityFields : SubEntity
{
    static void registerAll()
    {
        const TVelaName cls("SubEntity");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(new NameProperty(VELA_FIELD_OFFSET(SubEntityFields, name), 1, TVelaName("Name"), cls));
        set->addProperty(new BoolProperty(VELA_FIELD_OFFSET(SubEntityFields, visible), 0, TVelaName("Visible"), cls));
        set->addProperty(new NameProperty(VELA_FIELD_OFFSET(SubEntityFields, materialName), 0,
                                          TVelaName("MaterialName"), cls, new MaterialNotifier));
        set->addProperty(new ShortProperty(VELA_FIELD_OFFSET(SubEntityFields, materialLodIndex), 1,
                                           TVelaName("MaterialLodIndex"), cls));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }

    // Applies a written material name.
    struct MaterialNotifier : IPropertyNotifier
    {
        void notify(VelaObject* object, Property*) override
        {
            auto* sub = static_cast<SubEntity*>(object);
            sub->setMaterialName(sub->getMaterialName());
        }
    };
};

void SubEntity::registerProperties()
{
    SubEntityFields::registerAll();
}

void SubEntity::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("SubEntity"));
}

} // namespace Vela
