#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/Entity.h"

#include "vela/BasicProperties.h"
#include "vela/Camera.h"
#include "vela/EntityHelper.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/MaterialManager.h"
#include "vela/MeshManager.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/ObjectProperty.h"
#include "vela/OptimiseGeometryBucket.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/RenderQueue.h"
#include "vela/SceneManager.h"
#include "vela/SkeletonInstance.h"
#include "vela/SkeletonMO.h"
#include "vela/Stream.h"
#include "vela/StringConverter.h"
#include "vela/SubEntity.h"
#include "vela/SubMesh.h"
#include "vela/TagPoint.h"
#include "vela/VertexIndexData.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Entity, "Entity", MovableObject);

namespace
{
constexpr const char* kFile = "engine/3d/velanew/velamain/src/VelaEntity";

Matrix4* allocateBoneMatrices(size_t count)
{
    auto* block = static_cast<Matrix4*>(::operator new[](count * sizeof(Matrix4), std::align_val_t(16)));
    for (size_t i = 0; i < count; ++i)
        new (block + i) Matrix4(Matrix4::IDENTITY);
    return block;
}
// The text of a name without its number.
String nameText(const TVelaName& name)
{
    const NameEntry* entry = name.getEntry();
    return entry && name.getIndex() ? String(entry->getText(), size_t(entry->getNameLength())) : String();
}
} // namespace

void freeBoneMatrices(Matrix4* block)
{
    if (block)
        ::operator delete[](block, std::align_val_t(16));
}

Matrix4* newBoneMatrices(size_t count)
{
    return allocateBoneMatrices(count);
}

Entity::Entity() = default;

Entity::Entity(const TVelaName& name, const MeshPtr& mesh, bool isLodChild)
    : MovableObject(name), mesh(mesh), lodChild(isLodChild)
{
    if (mesh)
        _initialise();
}

Entity::~Entity()
{
    _deinitialise();
    if (listeningToMesh && mesh)
        mesh->removeListener(this);
    childObjectList.setNull();
    listeners.clear();
    batchOptimiseResult.setNull();
    mesh.setNull();
}

String Entity::nameTag() const
{
    return " EntityName:[" + getName().toString() + "] MeshName:[" + (mesh ? mesh->getName().toString() : String()) +
           "]";
}

void Entity::raise(int code, const String& description, const char* source, int line) const
{
    switch (code)
    {
    case Exception::ERR_INVALIDPARAMS:
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(description, source, kFile, line);
    case Exception::ERR_DUPLICATE_ITEM:
        throw ExceptionFactory::create<Exception::ERR_DUPLICATE_ITEM>(description, source, kFile, line);
    case Exception::ERR_ITEM_NOT_FOUND:
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(description, source, kFile, line);
    default:
        throw ExceptionFactory::create<Exception::ERR_RT_ASSERTION_FAILED>(description, source, kFile, line);
    }
}

void Entity::_initialise()
{
    if (initialised)
        return;
    if (mesh->isBackgroundLoaded() && !mesh->isLoaded() && !listeningToMesh)
    {
        mesh->addListener(this);
        listeningToMesh = true;
    }
    mesh->load(false);
    if (!lodChild && !childObjectList)
        childObjectList = ChildObjectListPtr(new ChildObjectList);
    if (!mesh->isLoaded())
        return;
    if (!lodChild && mesh->hasSkeleton())
        skeletonInstance = new SkeletonInstance(mesh->getSkeleton());
    buildSubEntityList(mesh, subEntityList);
    if (mesh->isLodManual())
    {
        for (uint16_t i = 1; i < mesh->getNumLodLevels(); ++i)
        {
            const MeshLodUsage& usage = mesh->getLodLevel(i);
            lodEntityList.push_back(
                new Entity(TVelaName(nameText(getName()) + "Lod", i, NAME_ADD), usage.manualMesh, true));
        }
    }
    if (!lodChild && skeletonInstance)
    {
        frameBonesLastUpdated = new unsigned long(0xFFFFFFFF);
        numBoneMatrices = skeletonInstance->getNumBones();
        boneMatrices = allocateBoneMatrices(numBoneMatrices);
    }
    if ((!lodChild && skeletonInstance) || mesh->hasVertexAnimation())
    {
        animationState = new AnimationStateSet();
        mesh->_initAnimationState(animationState);
        prepareTempBlendBuffers();
    }
    if (mesh->isLodManual())
    {
        for (Entity* lod : lodEntityList)
        {
            // Without a skeleton there is nothing to share; the child keeps its own animation states, so that
            // no set is deleted twice.
            if (skeletonInstance && lod->initialised)
            {
                lod->shareSkeletonWithImpl(this, false);
                lod->mesh->_initAnimationState(animationState);
            }
            if (lod->initialised)
                lod->prepareTempBlendBuffers();
        }
    }
    vertexProcessingDirty = true;
    initialised = true;
    for (EntityListener* l : listeners)
        l->entityInitialised(this);
}

void Entity::_deinitialise()
{
    if (!initialised)
        return;
    restoreMeshSubEntities();
    delete displaySkeleton;
    displaySkeleton = nullptr;
    delete entityHelper;
    entityHelper = nullptr;
    for (EntityListener* l : listeners)
        l->entityDeinitialised(this);
    releaseSubEntities();
    for (Entity* lod : lodEntityList)
        delete lod;
    lodEntityList.clear();
    for (ShadowRenderable* s : shadowRenderables)
        delete s;
    shadowRenderables.clear();
    releaseAttachedObjects();
    if (skeletonInstance)
    {
        bool ownsState = true;
        if (EntitySet* set = sharedSkeletonEntities)
        {
            // The pointer is dropped first: a survivor that stops sharing deletes the set.
            sharedSkeletonEntities = nullptr;
            set->erase(this);
            const size_t left = set->size();
            if (left == 1)
                (*set->begin())->stopSharingSkeletonInstance();
            else if (left == 0)
                delete set;
            ownsState = left == 0;
        }
        if (ownsState)
            deleteOwnSkeletonState();
        skeletonInstance = nullptr;
        boneMatrices = nullptr;
        frameBonesLastUpdated = nullptr;
        animationState = nullptr;
        numBoneMatrices = 0;
    }
    else
    {
        delete animationState;
        animationState = nullptr;
    }
    delete skelAnimVertexData;
    skelAnimVertexData = nullptr;
    delete softwareVertexAnimVertexData;
    softwareVertexAnimVertexData = nullptr;
    delete hardwareVertexAnimVertexData;
    hardwareVertexAnimVertexData = nullptr;
    childObjectList.setNull();
    initialised = false;
}

void Entity::deleteOwnSkeletonState()
{
    delete frameBonesLastUpdated;
    frameBonesLastUpdated = nullptr;
    delete skeletonInstance;
    skeletonInstance = nullptr;
    freeBoneMatrices(boneMatrices);
    boneMatrices = nullptr;
    numBoneMatrices = 0;
    delete animationState;
    animationState = nullptr;
}

void Entity::backgroundLoadingComplete(Resource* resource)
{
    if (resource == mesh.get())
        _initialise();
}

void Entity::addEntityListener(EntityListener* l)
{
    if (l)
        listeners.insert(l);
}

void Entity::removeEntityListener(EntityListener* l)
{
    if (l)
        listeners.erase(l);
}

void Entity::buildSubEntityList(const MeshPtr& meshPtr, SubEntityList& list)
{
    const uint16_t count = meshPtr->getNumSubMeshes();
    for (uint16_t i = 0; i < count; ++i)
    {
        SubMesh* subMesh = meshPtr->getSubMesh(i);
        auto* sub = new SubEntity(this, subMesh);
        if (subMesh->isMatInitialised())
            sub->setMaterialName(subMesh->getMaterialName());
        list.push_back(sub);
    }
    for (const auto& entry : meshPtr->getSubMeshNameMap())
    {
        if (entry.second >= list.size())
            throw std::out_of_range("invalid vector<T> subscript");
        SubEntity* sub = list[entry.second];
        sub->setName(entry.first);
        const String text = entry.first.toString();
        if (text.find("col_") != String::npos || text == "col")
            sub->setVisible(false);
    }
}

void Entity::releaseSubEntities()
{
    for (SubEntity* sub : subEntityList)
        delete sub;
    subEntityList.clear();
}

SubEntity* Entity::getSubEntity(uint16_t index) const
{
    if (index >= subEntityList.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Index out of bounds. EntityName:[" + getName().toString() + "] Inited:" +
                (initialised ? "true" : "false") + " MeshName:[" + (mesh ? mesh->getName().toString() : String()) +
                "] MeshState:" + StringConverter::toString(mesh ? int(mesh->getLoadingState()) : 0),
            "Entity::getSubEntity", kFile, 347);
    return subEntityList[index];
}

SubEntity* Entity::getSubEntity(const TVelaName& subName) const
{
    return getSubEntity(mesh->_getSubMeshIndex(subName));
}

void Entity::setMaterialName(const TVelaName& materialName)
{
    for (SubEntity* sub : subEntityList)
        sub->setMaterialName(materialName);
}

void Entity::setMaterial(const MaterialPtr& material)
{
    for (SubEntity* sub : subEntityList)
        sub->setMaterial(material);
}

void Entity::setPolygonModeOverrideable(bool overrideable)
{
    for (SubEntity* sub : subEntityList)
        sub->setPolygonModeOverrideable(overrideable);
}

SubEntity* Entity::findSubEntityForVertexData(const VertexData* original) const
{
    if (original == mesh->sharedVertexData)
        return nullptr;
    for (SubEntity* sub : subEntityList)
        if (sub->getSubMesh()->vertexData == original)
            return sub;
    return nullptr;
}

void Entity::setMeshLodBias(Real factor, uint16_t maxDetailIndex, uint16_t minDetailIndex)
{
    meshLodFactorInv = 1.0f / factor;
    maxMeshLodIndex = maxDetailIndex;
    minMeshLodIndex = minDetailIndex;
}

void Entity::setMaterialLodBias(Real factor, uint16_t maxDetailIndex, uint16_t minDetailIndex)
{
    materialLodFactorInv = 1.0f / factor;
    maxMaterialLodIndex = maxDetailIndex;
    minMaterialLodIndex = minDetailIndex;
}

Entity* Entity::getCurrentLodEntity()
{
    if (meshLodIndex > 0 && mesh->isLodManual() && meshLodIndex - 1u < lodEntityList.size())
        return lodEntityList[meshLodIndex - 1];
    return this;
}

AnimationState* Entity::getAnimationState(const TVelaName& stateName) const
{
    if (!animationState)
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Entity is not animated. EntityName:[" + getName().toString() + "] MeshName:[" +
                (mesh ? mesh->getName().toString() : String()) + "]",
            "Entity::getAnimationState", kFile, 656);
    return animationState->getAnimationState(stateName);
}

void Entity::refreshAvailableAnimationState()
{
    if (animationState)
        mesh->_refreshAnimationState(animationState);
}

void Entity::addSoftwareAnimationRequest(bool normalsAlso)
{
    ++softwareAnimationRequests;
    if (normalsAlso)
        ++softwareAnimationNormalsRequests;
}

void Entity::removeSoftwareAnimationRequest(bool normalsAlso)
{
    if (softwareAnimationRequests == 0 || (normalsAlso && softwareAnimationNormalsRequests == 0))
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Attempt to remove nonexistant request." + nameTag(), "Entity::removeSoftwareAnimationRequest", kFile,
            1957);
    --softwareAnimationRequests;
    if (normalsAlso)
        --softwareAnimationNormalsRequests;
}

void Entity::setDisplaySkeleton(bool display)
{
    if (!display)
    {
        delete displaySkeleton;
        displaySkeleton = nullptr;
        return;
    }
    if (displaySkeleton || !skeletonInstance)
        return;
    displaySkeleton = new SkeletonMO(getName());
    displaySkeleton->_notifyManager(manager);
    displaySkeleton->reset();
    displaySkeleton->setSkeletonInstance(skeletonInstance);
    displaySkeleton->build();
}

const TVelaName& Entity::getMovableType() const
{
    return EntityFactory::FACTORY_TYPE_NAME;
}

void Entity::setFadeAlpha(Real alpha)
{
    getEntityHelper()->setAlpha(alpha);
}

EntityHelper* Entity::getEntityHelper()
{
    if (!entityHelper)
        entityHelper = new EntityHelper(this);
    return entityHelper;
}

void Entity::_notifyAttached(Node* parent, bool isTagPoint)
{
    MovableObject::_notifyAttached(parent, isTagPoint);
    for (Entity* lod : lodEntityList)
        lod->_notifyAttached(parent, isTagPoint);
}

void Entity::_notifyMoved()
{
    MovableObject::_notifyMoved();
    frameTagPointsLastUpdated = 0;
}

void Entity::_notifyCurrentCamera(Camera* cam)
{
    if (entityHelper)
        entityHelper->_notifyCurrentCamera();
    MovableObject::_notifyCurrentCamera(cam);
    if (!beyondFarDistance && parentNode)
    {
        const Real depth = parentNode->getSquaredViewDepth(cam);
        const Real meshValue = meshLodFactorInv * depth * cam->_getLodBiasInverse();
        uint16_t index = mesh ? mesh->getLodIndexSquaredDepth(meshValue) : 0;
        index = std::max(index, maxMeshLodIndex);
        index = std::min(index, minMeshLodIndex);
        meshLodIndex = index;

        const Real materialValue = materialLodFactorInv * depth * cam->_getLodBiasInverse();
        for (SubEntity* sub : subEntityList)
        {
            uint16_t level = 0;
            if (const MaterialPtr& material = sub->getMaterial())
            {
                const std::vector<Real>& distances = material->getLodDistances();
                size_t i = 0;
                while (i < distances.size() && !(distances[i] > materialValue))
                    ++i;
                level = i == 0 ? 0 : uint16_t(i - 1);
            }
            level = std::max(level, maxMaterialLodIndex);
            level = std::min(level, minMaterialLodIndex);
            sub->_setMaterialLodIndex(level);
            sub->_clearCachedCamera();
        }
    }
    if (childObjectList)
        for (auto& entry : *childObjectList)
            entry.second->_notifyCurrentCamera(cam);
    if (displaySkeleton && displaySkeleton->isVisible())
    {
        if (displaySkeleton->getParentNode() != parentNode)
        {
            if (displaySkeleton->getParentNode())
                displaySkeleton->_notifyAttached(nullptr, false);
            displaySkeleton->_notifyAttached(parentNode, parentIsTagPoint);
        }
        displaySkeleton->_notifyCurrentCamera(cam);
    }
}

const AxisAlignedBox& Entity::getBoundingBox() const
{
    fullBoundingBox = mesh ? mesh->getBounds() : AxisAlignedBox();
    if (childObjectList && !childObjectList->empty())
        fullBoundingBox.merge(getChildObjectsBoundingBox());
    return fullBoundingBox;
}

AxisAlignedBox Entity::getChildObjectsBoundingBox() const
{
    AxisAlignedBox box;
    if (!childObjectList)
        return box;
    for (auto& entry : *childObjectList)
    {
        MovableObject* object = entry.second;
        AxisAlignedBox child = object->getBoundingBox();
        if (object->isParentTagPoint())
            child.transformAffine(static_cast<TagPoint*>(object->getParentNode())->_getFullLocalTransform());
        box.merge(child);
    }
    return box;
}

const AxisAlignedBox& Entity::getWorldBoundingBox(bool derive) const
{
    if (derive && childObjectList)
        for (auto& entry : *childObjectList)
            entry.second->getWorldBoundingBox(true);
    return MovableObject::getWorldBoundingBox(derive);
}

const Sphere& Entity::getWorldBoundingSphere(bool derive) const
{
    if (derive)
    {
        if (childObjectList)
            for (auto& entry : *childObjectList)
                entry.second->getWorldBoundingSphere(true);
        worldBoundingSphere.setRadius(getBoundingRadius());
        worldBoundingSphere.setCenter(parentNode ? parentNode->_getDerivedPosition() : Vector3::ZERO);
    }
    return worldBoundingSphere;
}

Real Entity::getBoundingRadius() const
{
    Real radius = mesh ? mesh->getBoundingSphereRadius() : 0;
    if (parentNode)
    {
        const Vector3& s = parentNode->_getDerivedScale();
        radius *= std::max(s.x, std::max(s.y, s.z));
    }
    return radius;
}

void Entity::_updateRenderQueue(RenderQueue* queue)
{
    if (!initialised)
        return;
    if (meshLodIndex > 0 && mesh->isLodManual())
    {
        if (Entity* lod = getCurrentLodEntity(); lod != this)
        {
            lod->_updateRenderQueue(queue);
            return;
        }
    }
    if (vertexProcessingDirty)
    {
        reevaluateVertexProcessing();
        vertexProcessingDirty = false;
    }
    if (skeletonInstance || mesh->hasVertexAnimation())
        updateAnimation();
    ColourIDQueuedRenderableVisitor& picking = ColourIDQueuedRenderableVisitor::getSingleton();
    const uint8_t group = renderQueueIDSet ? renderQueueID : queue->getDefaultQueueGroup();
    for (SubEntity* sub : subEntityList)
    {
        if (!sub->isVisible())
            continue;
        if (picking.isActive())
        {
            const uintptr_t key = sub->getRenderNumber() ? uintptr_t(sub->getRenderNumber())
                                                         : reinterpret_cast<uintptr_t>(getPickingOwner());
            queue->setCurrentColourID(picking.getColourID(key));
        }
        queue->addRenderable(sub, group, queue->getDefaultRenderablePriority());
    }
    if (displaySkeleton && displaySkeleton->isVisible())
        displaySkeleton->_updateRenderQueue(queue);
    if (childObjectList)
        for (auto& entry : *childObjectList)
            if (entry.second->isVisible())
                entry.second->_updateRenderQueue(queue);
}

void Entity::setRenderQueueGroup(uint8_t queueID)
{
    MovableObject::setRenderQueueGroup(queueID);
    if (mesh && mesh->isLodManual())
        for (Entity* lod : lodEntityList)
            lod->setRenderQueueGroup(queueID);
}

ResourcePtr Entity::getBaseResource() const
{
    return ResourcePtr(mesh);
}

EdgeData* Entity::getEdgeList()
{
    if (!mesh->isEdgeListBuilt() && mesh->getAutoBuildEdgeLists())
        mesh->buildEdgeList();
    return mesh->getEdgeList(meshLodIndex);
}

bool Entity::hasEdgeList()
{
    return getEdgeList() != nullptr;
}

Entity* Entity::clone(const TVelaName& newName) const
{
    if (!manager)
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Cannot clone an Entity that wasn't created through a SceneManager." + nameTag(), "Entity::clone", kFile,
            368);
    Entity* copy = manager->createEntity(newName, mesh->getName());
    if (initialised)
    {
        for (size_t i = 0; i < subEntityList.size() && i < copy->subEntityList.size(); ++i)
            copy->subEntityList[i]->setMaterialName(subEntityList[i]->getMaterialName());
        if (animationState && copy->animationState)
        {
            delete copy->animationState;
            copy->animationState = new AnimationStateSet(*animationState);
        }
    }
    return copy;
}

void Entity::releaseBatchSubEntities()
{
    // The batch's sub-meshes point at the result's geometry: it is the result's to free.
    for (SubEntity* sub : subEntityList)
    {
        SubMesh* subMesh = sub->getSubMesh();
        subMesh->vertexData = nullptr;
        subMesh->indexData = nullptr;
        delete sub;
        delete subMesh;
    }
    subEntityList.clear();
    batchOptimiseResult.setNull();
}

void Entity::setBatchOptimiseResult(const BatchOptimiseResultPtr& result)
{
    if (batchOptimiseResult)
    {
        releaseBatchSubEntities();
    }
    if (!result)
    {
        restoreMeshSubEntities();
        return;
    }
    if (LogManager* logs = LogManager::getSingletonPtr())
        logs->logMessage(LML_INFO, "Entity[" + getName().toString() + "]Mesh[" + mesh->getName().toString() +
                                       "]setBatchOptimiseResult");
    batchOptimiseResult = result;
    releaseSubEntities();
    for (const GeometryResult& geometry : result->getGeometryResults())
    {
        auto* subMesh = new SubMesh();
        subMesh->parent = mesh.get();
        subMesh->useSharedVertices = geometry.vertexData == mesh->sharedVertexData;
        subMesh->indexData = geometry.indexData;
        subMesh->operationType = RenderOperation::OperationType(geometry.operationType);
        subMesh->setMaterialName(geometry.material ? geometry.material->getName() : TVelaName());
        subMesh->_setMaterialInitialised(true);
        if (!subMesh->useSharedVertices)
        {
            subMesh->vertexData = geometry.vertexData;
            if (geometry.boneAssignments)
                subMesh->boneAssignments.copyFrom(*geometry.boneAssignments);
        }
        auto* sub = new SubEntity(this, subMesh);
        if (geometry.material)
            sub->setName(geometry.material->getName());
        sub->setMaterial(geometry.material);
        sub->setRenderNumber(geometry.renderNumber);
        subEntityList.push_back(sub);
        sub->prepareTempBlendBuffers();
    }
}

void Entity::restoreMeshSubEntities()
{
    if (batchOptimiseResult)
    {
        if (entityHelper)
            entityHelper->_dropPassState();
        releaseBatchSubEntities();
    }
    if (subEntityList.empty() && mesh && mesh->isLoaded())
    {
        buildSubEntityList(mesh, subEntityList);
        for (SubEntity* sub : subEntityList)
            sub->prepareTempBlendBuffers();
    }
}

void Entity::destroyAndReleaseMesh(Entity* entity)
{
    const TVelaName meshName = entity->mesh ? entity->mesh->getName() : TVelaName();
    delete entity;
    if (!meshName.isEmpty())
        if (MeshManager* meshes = MeshManager::getSingletonPtr())
            meshes->unloadUnreferenced(meshName, true);
}

bool Entity::save(Stream& stream)
{
    if (!MovableObject::save(stream))
        return false;
    stream.getSerialiser().writeName(mesh ? mesh->getName() : TVelaName());
    return true;
}

bool Entity::load(Stream& stream, Linker* linker)
{
    if (!MovableObject::load(stream, linker))
        return false;
    const TVelaName meshName = stream.getSerialiser().readName();
    _deinitialise();
    if (listeningToMesh && mesh)
        mesh->removeListener(this);
    listeningToMesh = false;
    mesh.setNull();
    try
    {
        if (MeshManager* meshes = MeshManager::getSingletonPtr())
            mesh = meshes->loadMesh(meshName);
    }
    catch (const Exception&)
    {
        mesh.setNull();
    }
    if (!mesh)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Mesh required when constructing an Entity. EntityName:[" + getName().toString() + "]", "Entity::load",
            kFile, 2338);
    if (stream.isLoadingFlagged())
        if (MaterialManager* materials = MaterialManager::getSingletonPtr())
            for (SubMesh* subMesh : mesh->getSubMeshes())
                if (MaterialPtr material = materials->getMaterial(subMesh->getMaterialName()))
                    material->load(false);
    _initialise();
    return true;
}

bool Entity::addToStream(Stream& stream, uint8_t flag)
{
    if (!VelaObject::addToStream(stream, flag))
        return false;
    std::vector<Stream::ObjectBag>& objects = stream.getObjectList();
    for (Stream::ObjectBag& entry : objects)
    {
        auto* loader = classCast<ResourceLoaderObject>(entry.object);
        if (loader && loader->getResource().get() == mesh.get())
        {
            entry.flag = 0;
            return true;
        }
    }
    // The stream does not own what it lists: it is handed the loader, made only to be saved.
    auto* loader = new ResourceLoaderObject(ResourcePtr(mesh));
    stream.addSavedObject(loader, 1, 0);
    stream.adoptSavedObject(loader);
    return true;
}

const TVelaName EntityFactory::FACTORY_TYPE_NAME("Entity");

VelaObject* EntityFactory::createObject(const TVelaName& objectName)
{
    return new Entity(objectName, MeshPtr());
}

VelaObject* EntityFactory::createInstance(Stream& stream)
{
    auto* entity = new Entity(TVelaName(), MeshPtr());
    auto* linker = new Linker(entity);
    bool loaded = false;
    try
    {
        loaded = entity->load(stream, linker);
    }
    catch (...)
    {
        stream.removeLoadedObject(linker);
        delete linker;
        delete entity;
        throw;
    }
    if (!loaded)
    {
        stream.removeLoadedObject(linker);
        delete linker;
        delete entity;
        return nullptr;
    }
    auto* sceneManager = static_cast<SceneManager*>(stream.findNamedPointer(TVelaName("SceneManager")));
    entity->_notifyManager(sceneManager);
    if (sceneManager && !stream.isLoadingFlagged())
    {
        while (sceneManager->hasEntity(entity->getName()))
            entity->setName(MovableObject::makeUniqueName(TVelaName("Entity")));
        sceneManager->injectMovableObject(entity);
    }
    entity->_notifyCreator(this);
    return entity;
}

void EntityFactory::destroyInstance(VelaObject* object)
{
    delete object;
}

const TVelaName& EntityFactory::getType() const
{
    return FACTORY_TYPE_NAME;
}

const TVelaName& EntityFactory::getRequiredResourceType() const
{
    static const TVelaName type("Mesh");
    return type;
}

MovableObject* EntityFactory::createInstanceImpl(const TVelaName& objectName, const NameValuePairList* params)
{
    if (!params)
        return new Entity(objectName, MeshPtr());
    MeshPtr mesh;
    auto it = params->find("mesh");
    if (it != params->end())
        if (MeshManager* meshes = MeshManager::getSingletonPtr())
            mesh = meshes->loadMesh(TVelaName(it->second));
    if (!mesh)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "'mesh' parameter required when constructing an Entity. EntityName:[" + objectName.toString() + "]",
            "EntityFactory::createInstance", kFile, 2559);
    return new Entity(objectName, mesh, false);
}

struct EntityFields : Entity
{
    // Re-binds a loaded skeleton display object.
    struct DisplaySkeletonNotifier : IPropertyNotifier
    {
        void notify(VelaObject* object, Property*) override
        {
            auto* entity = static_cast<EntityFields*>(object);
            if (entity->displaySkeleton && entity->skeletonInstance)
            {
                entity->displaySkeleton->_notifyManager(entity->manager);
                entity->displaySkeleton->reset();
                entity->displaySkeleton->setSkeletonInstance(entity->skeletonInstance);
                entity->displaySkeleton->build();
            }
        }
    };
    // Points a loaded helper back at its entity.
    struct HelperNotifier : IPropertyNotifier
    {
        void notify(VelaObject* object, Property*) override
        {
            auto* entity = static_cast<EntityFields*>(object);
            if (entity->entityHelper)
                entity->entityHelper->_setEntity(entity);
        }
    };

    static void registerAll()
    {
        const TVelaName cls("Entity");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(new ObjectContainerProperty<SubEntityList>(VELA_FIELD_OFFSET(EntityFields, subEntityList), 1,
                                                                    TVelaName("SubEntityList"), cls,
                                                                    &SubEntity::sClassInfo));
        set->addProperty(new BoolProperty(VELA_FIELD_OFFSET(EntityFields, hardwareAnimation), 1,
                                          TVelaName("HardwareAnimation"), cls));
        set->addProperty(new BoolProperty(VELA_FIELD_OFFSET(EntityFields, vertexProgramInUse), 1,
                                          TVelaName("VertexProgramInUse"), cls));
        set->addProperty(
            new ShortProperty(VELA_FIELD_OFFSET(EntityFields, meshLodIndex), 1, TVelaName("MeshLodIndex"), cls));
        set->addProperty(new ObjectContainerProperty<LODEntityList>(
            VELA_FIELD_OFFSET(EntityFields, lodEntityList), 1, TVelaName("LodEntityList"), cls, &Entity::sClassInfo));
        set->addProperty(
            new BoolProperty(VELA_FIELD_OFFSET(EntityFields, normaliseNormals), 0, TVelaName("NormaliseNormals"), cls));
        set->addProperty(new ObjectProperty(VELA_FIELD_OFFSET(EntityFields, skeletonInstance), 0,
                                            TVelaName("SkeletonInstance"), cls));
        set->addProperty(new ObjectProperty(VELA_FIELD_OFFSET(EntityFields, displaySkeleton), 32,
                                            TVelaName("DisplaySkeletonSetting"), cls, new DisplaySkeletonNotifier,
                                            &SkeletonMO::sClassInfo));
        set->addProperty(new ObjectProperty(VELA_FIELD_OFFSET(EntityFields, entityHelper), 32,
                                            TVelaName("EntityHelper"), cls, new HelperNotifier,
                                            &EntityHelper::sClassInfo));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Entity::registerProperties()
{
    EntityFields::registerAll();
}

void Entity::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Entity"));
}

} // namespace Vela
