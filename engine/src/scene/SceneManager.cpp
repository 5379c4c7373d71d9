// The scene manager's objects: cameras, scene nodes, movable objects by type, static and instanced geometry,
// animations and queries, clearing the scene and the order of destruction.
#include "vela/SceneManager.h"

#include "vela/Camera.h"
#include "vela/Entity.h"
#include "vela/Exception.h"
#include "vela/Mesh.h"
#include "vela/MovableObject.h"
#include "vela/RenderSystem.h"
#include "vela/ResourceManager.h"
#include "vela/Root.h"
#include "vela/SceneNode.h"
#include "vela/StringConverter.h"
#include "vela/Viewport.h"

#include <cstdio>
#include <limits>

namespace Vela
{

VELA_IMPLEMENT_CLASS(SceneManager, "SceneManager", VelaObject);

namespace
{
constexpr const char* kFile = "VelaSceneManager";

[[noreturn]] void notFound(const String& text, const char* source)
{
    throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(text, source, kFile, __LINE__);
}

[[noreturn]] void duplicate(const String& text, const char* source)
{
    throw ExceptionFactory::create<Exception::ERR_DUPLICATE_ITEM>(text, source, kFile, __LINE__);
}

const TVelaName& typeName(const char* text)
{
    // The few type names used here, interned once each.
    static std::map<const char*, TVelaName> names;
    auto it = names.find(text);
    if (it == names.end())
        it = names.emplace(text, TVelaName(text)).first;
    return it->second;
}

MovableObjectFactory* factoryOf(const TVelaName& type)
{
    return Root::getSingleton().getMovableObjectFactory(type);
}
} // namespace

void VisibleObjectsBoundsInfo::reset()
{
    aabb.setMinimum(Vector3(-0.5f, -0.5f, -0.5f));
    aabb.setMaximum(Vector3(0.5f, 0.5f, 0.5f));
    aabb.setNull();
    minDistance = std::numeric_limits<Real>::infinity();
    maxDistance = 0;
}

void VisibleObjectsBoundsInfo::merge(const AxisAlignedBox& boxBounds, const Sphere& sphereBounds, const Camera* cam)
{
    aabb.merge(boxBounds);
    const Real d = (sphereBounds.getCenter() - cam->getDerivedPosition()).length();
    minDistance = std::min(minDistance, std::max(Real(0), d - sphereBounds.getRadius()));
    maxDistance = std::max(maxDistance, d + sphereBounds.getRadius());
}

SceneManager::SceneManager(const TVelaName& instanceName) : VelaObject(instanceName)
{
    activeRenderableVisitor = &defaultRenderableVisitor;
    if (Root* root = Root::getSingletonPtr())
        destRenderSystem = root->getRenderSystem();
}

SceneManager::~SceneManager()
{
    clearScene();
    destroyAllCameras();
    {
        plat::CriticalSectionGuard guard(movableObjectCollectionMapLock);
        for (auto& entry : movableObjectCollectionMap)
            delete entry.second;
        movableObjectCollectionMap.clear();
    }
    delete sceneRoot;
    sceneRoot = nullptr;
    delete renderQueue;
    renderQueue = nullptr;
}

const TVelaName& DefaultSceneManager::getTypeName() const
{
    static const TVelaName type("DefaultSceneManager");
    return type;
}

// Cameras.

Camera* SceneManager::createCamera(const TVelaName& cameraName)
{
    if (cameras.count(cameraName))
        duplicate("A camera with the name " + cameraName.toString() + " already exists", "SceneManager::createCamera");
    auto* cam = new Camera(cameraName, this);
    cameras[cameraName] = cam;
    camVisibleObjectsMap[cam] = VisibleObjectsBoundsInfo();
    std::printf("SceneManager::createCamera %s (%zu cameras)\n", cameraName.toString().c_str(), cameras.size());
    return cam;
}

Camera* SceneManager::getCamera(const TVelaName& cameraName) const
{
    auto it = cameras.find(cameraName);
    if (it == cameras.end())
        notFound("Cannot find Camera with name " + cameraName.toString(), "SceneManager::getCamera");
    return it->second;
}

bool SceneManager::hasCamera(const TVelaName& cameraName) const
{
    return cameras.count(cameraName) != 0;
}

void SceneManager::destroyCamera(const TVelaName& cameraName)
{
    auto it = cameras.find(cameraName);
    if (it == cameras.end())
        return;
    Camera* cam = it->second;
    // The camera leaves every per-camera record with it.
    camVisibleObjectsMap.erase(cam);
    shadowCamLightMapping.erase(cam);
    if (destRenderSystem)
        destRenderSystem->_notifyCameraRemoved(cam);
    cameras.erase(it);
    delete cam;
}

void SceneManager::destroyCamera(Camera* cam)
{
    camVisibleObjectsMap.erase(cam);
    shadowCamLightMapping.erase(cam);
    for (auto it = cameras.begin(); it != cameras.end(); ++it)
        if (it->second == cam)
        {
            cameras.erase(it);
            if (destRenderSystem)
                destRenderSystem->_notifyCameraRemoved(cam);
            delete cam;
            return;
        }
}

void SceneManager::destroyAllCameras()
{
    for (auto& entry : cameras)
    {
        if (destRenderSystem)
            destRenderSystem->_notifyCameraRemoved(entry.second);
        delete entry.second;
    }
    cameras.clear();
    camVisibleObjectsMap.clear();
    shadowCamLightMapping.clear();
}

// Lights.

Light* SceneManager::createLight(const TVelaName& lightName)
{
    return static_cast<Light*>(createMovableObject(lightName, typeName("Light")));
}

Light* SceneManager::getLight(const TVelaName& lightName)
{
    return static_cast<Light*>(getMovableObject(lightName, typeName("Light")));
}

bool SceneManager::hasLight(const TVelaName& lightName)
{
    return hasMovableObject(lightName, typeName("Light"));
}

void SceneManager::destroyLight(Light* light)
{
    destroyMovableObject(light);
}

void SceneManager::destroyLight(const TVelaName& lightName)
{
    destroyMovableObject(lightName, typeName("Light"));
}

void SceneManager::destroyAllLights()
{
    destroyAllMovableObjectsByType(typeName("Light"));
}

// Scene nodes.

SceneNode* SceneManager::createSceneNodeImpl(const TVelaName& nodeName)
{
    return new SceneNode(this, nodeName);
}

SceneNode* SceneManager::createSceneNodeImpl()
{
    return new SceneNode(this);
}

SceneNode* SceneManager::getRootSceneNode()
{
    if (!sceneRoot)
    {
        sceneRoot = createSceneNodeImpl(TVelaName("Vela/SceneRoot"));
        sceneRoot->_notifyRootNode();
    }
    return sceneRoot;
}

SceneNode* SceneManager::createSceneNode(const TVelaName& nodeName)
{
    if (sceneNodes.count(nodeName))
        duplicate("A scene node with the name " + nodeName.toString() + " already exists",
                  "SceneManager::createSceneNode");
    SceneNode* node = createSceneNodeImpl(nodeName);
    sceneNodes[nodeName] = node;
    return node;
}

SceneNode* SceneManager::createSceneNode()
{
    SceneNode* node = createSceneNodeImpl();
    sceneNodes[node->getName()] = node;
    return node;
}

SceneNode* SceneManager::getSceneNode(const TVelaName& nodeName) const
{
    auto it = sceneNodes.find(nodeName);
    if (it == sceneNodes.end())
        notFound("SceneNode '" + nodeName.toString() + "' not found.", "SceneManager::getSceneNode");
    return it->second;
}

void SceneManager::destroySceneNode(const TVelaName& nodeName)
{
    auto it = sceneNodes.find(nodeName);
    if (it == sceneNodes.end())
        notFound("SceneNode '" + nodeName.toString() + "' not found.", "SceneManager::destroySceneNode");
    SceneNode* node = it->second;
    for (auto track = autoTrackingSceneNodes.begin(); track != autoTrackingSceneNodes.end();)
    {
        SceneNode* tracker = *track;
        if (tracker == node)
        {
            track = autoTrackingSceneNodes.erase(track);
            continue;
        }
        if (tracker->getAutoTrackTarget() == node)
        {
            // Switched off without the node's own notification, which would change this set while it is walked.
            tracker->setAutoTracking(true, nullptr, Vector3::NEGATIVE_UNIT_Z, Vector3::ZERO);
            track = autoTrackingSceneNodes.erase(track);
            continue;
        }
        ++track;
    }
    // A destroyed node stops the cameras that track it.
    for (auto& entry : cameras)
        if (entry.second->getAutoTrackTarget() == node)
            entry.second->setAutoTracking(false);
    if (Node* parent = node->getParent())
        parent->removeChild(node);
    sceneNodes.erase(it);
    delete node;
}

void SceneManager::destroySceneNodeRecursive(SceneNode* node)
{
    std::vector<SceneNode*> childNodes;
    for (uint16_t i = 0; i < node->numChildren(); ++i)
        if (auto* child = classCast<SceneNode>(node->getChild(i)))
            childNodes.push_back(child);
    for (SceneNode* child : childNodes)
        destroySceneNodeRecursive(child);
    std::vector<MovableObject*> attached;
    for (auto& entry : node->getAttachedObjects())
        attached.push_back(entry.second);
    for (MovableObject* mo : attached)
    {
        ResourcePtr resource = mo->getBaseResource();
        destroyMovableObject(mo);
        if (resource && resource->getCreator())
        {
            const TVelaName resourceName = resource->getName();
            ResourceManager* creator = resource->getCreator();
            resource.setNull();
            creator->unloadUnreferenced(resourceName, true);
        }
    }
    destroySceneNode(node->getName());
}

void SceneManager::_notifyAutotrackingSceneNode(SceneNode* node, bool autoTrack)
{
    if (autoTrack)
        autoTrackingSceneNodes.insert(node);
    else
        autoTrackingSceneNodes.erase(node);
}

// Entities.

Entity* SceneManager::createEntity(const TVelaName& entityName, const TVelaName& meshName)
{
    NameValuePairList params;
    params["mesh"] = meshName.toString();
    return static_cast<Entity*>(createMovableObject(entityName, typeName("Entity"), &params));
}

Entity* SceneManager::createEntity(const TVelaName& entityName, int prefabType)
{
    switch (prefabType)
    {
    case 0:
        return createEntity(entityName, TVelaName("Prefab_Plane"));
    case 1:
        return createEntity(entityName, TVelaName("Prefab_Cube"));
    case 2:
        return createEntity(entityName, TVelaName("Prefab_Sphere"));
    default:
        notFound("Unknown prefab type for entity " + entityName.toString(), "SceneManager::createEntity");
    }
}

Entity* SceneManager::getEntity(const TVelaName& entityName)
{
    return static_cast<Entity*>(getMovableObject(entityName, typeName("Entity")));
}

bool SceneManager::hasEntity(const TVelaName& entityName)
{
    return hasMovableObject(entityName, typeName("Entity"));
}

void SceneManager::destroyEntity(Entity* ent)
{
    destroyMovableObject(ent);
}

void SceneManager::destroyEntity(const TVelaName& entityName)
{
    destroyMovableObject(entityName, typeName("Entity"));
}

void SceneManager::destroyAllEntities()
{
    destroyAllMovableObjectsByType(typeName("Entity"));
}

void SceneManager::clearScene()
{
    destroyAllStaticGeometry();
    destroyAllMovableObjects();
    if (sceneRoot)
    {
        sceneRoot->removeAllChildren();
        sceneRoot->detachAllObjects();
    }
    for (auto& entry : sceneNodes)
    {
        // Parents and children go together: nothing may unlink from a node already deleted.
        SceneNode* node = entry.second;
        if (Node* parent = node->getParent())
            parent->removeChild(node);
    }
    for (auto& entry : sceneNodes)
    {
        entry.second->removeAllChildren();
        delete entry.second;
    }
    sceneNodes.clear();
    autoTrackingSceneNodes.clear();
    destroyAllAnimations();
    if (renderQueue)
        renderQueue->clear(true);
    delete sceneRoot;
    sceneRoot = nullptr;
}

// Animations.

Animation* SceneManager::createAnimation(const TVelaName& animName, Real length)
{
    plat::CriticalSectionGuard guard(animationsListLock);
    if (animationsList.count(animName))
        duplicate("An animation with the name " + animName.toString() + " already exists",
                  "SceneManager::createAnimation");
    auto* anim = new Animation(animName, length);
    animationsList[animName] = anim;
    return anim;
}

Animation* SceneManager::getAnimation(const TVelaName& animName) const
{
    plat::CriticalSectionGuard guard(const_cast<plat::CriticalSection&>(animationsListLock));
    auto it = animationsList.find(animName);
    if (it == animationsList.end())
        notFound("Cannot find animation with name " + animName.toString(), "SceneManager::getAnimation");
    return it->second;
}

bool SceneManager::hasAnimation(const TVelaName& animName) const
{
    plat::CriticalSectionGuard guard(const_cast<plat::CriticalSection&>(animationsListLock));
    return animationsList.count(animName) != 0;
}

void SceneManager::destroyAnimation(const TVelaName& animName)
{
    plat::CriticalSectionGuard guard(animationsListLock);
    animationStates.removeAnimationState(animName);
    auto it = animationsList.find(animName);
    if (it == animationsList.end())
        return;
    delete it->second;
    animationsList.erase(it);
}

void SceneManager::destroyAllAnimations()
{
    plat::CriticalSectionGuard guard(animationsListLock);
    destroyAllAnimationStates();
    for (auto& entry : animationsList)
        delete entry.second;
    animationsList.clear();
}

AnimationState* SceneManager::createAnimationState(const TVelaName& animName)
{
    Animation* anim = getAnimation(animName);
    return animationStates.createAnimationState(animName, 0, anim->getLength());
}

AnimationState* SceneManager::getAnimationState(const TVelaName& animName) const
{
    return animationStates.getAnimationState(animName);
}

bool SceneManager::hasAnimationState(const TVelaName& animName) const
{
    return animationStates.hasAnimationState(animName);
}

void SceneManager::destroyAnimationState(const TVelaName& animName)
{
    animationStates.removeAnimationState(animName);
}

void SceneManager::destroyAllAnimationStates()
{
    animationStates.removeAllAnimationStates();
}

// Queries.

DefaultAxisAlignedBoxSceneQuery* SceneManager::createAABBQuery(const AxisAlignedBox& box, uint32_t mask)
{
    auto* q = new DefaultAxisAlignedBoxSceneQuery(this);
    q->setBox(box);
    q->setQueryMask(mask);
    return q;
}

DefaultSphereSceneQuery* SceneManager::createSphereQuery(const Sphere& sphere, uint32_t mask)
{
    auto* q = new DefaultSphereSceneQuery(this);
    q->setSphere(sphere);
    q->setQueryMask(mask);
    return q;
}

DefaultPlaneBoundedVolumeListSceneQuery* SceneManager::createPlaneBoundedVolumeQuery(const PlaneBoundedVolumeList& v,
                                                                                     uint32_t mask)
{
    auto* q = new DefaultPlaneBoundedVolumeListSceneQuery(this);
    q->setVolumes(v);
    q->setQueryMask(mask);
    return q;
}

DefaultRaySceneQuery* SceneManager::createRayQuery(const Ray& ray, uint32_t mask)
{
    auto* q = new DefaultRaySceneQuery(this);
    q->setRay(ray);
    q->setQueryMask(mask);
    return q;
}

DefaultIntersectionSceneQuery* SceneManager::createIntersectionQuery(uint32_t mask)
{
    auto* q = new DefaultIntersectionSceneQuery(this);
    q->setQueryMask(mask);
    return q;
}

// Static and instanced geometry.

StaticGeometry* SceneManager::createStaticGeometry(const TVelaName& geomName)
{
    if (staticGeometryList.count(geomName))
        duplicate("StaticGeometry with name '" + geomName.toString() + "' already exists!",
                  "SceneManager::createStaticGeometry");
    auto* geom = new StaticGeometry(this, geomName);
    staticGeometryList[geomName] = geom;
    return geom;
}

StaticGeometry* SceneManager::getStaticGeometry(const TVelaName& geomName) const
{
    auto it = staticGeometryList.find(geomName);
    if (it == staticGeometryList.end())
        notFound("StaticGeometry with name '" + geomName.toString() + "' not found", "SceneManager::getStaticGeometry");
    return it->second;
}

void SceneManager::destroyStaticGeometry(StaticGeometry* geom)
{
    destroyStaticGeometry(geom->getName());
}

void SceneManager::destroyStaticGeometry(const TVelaName& geomName)
{
    auto it = staticGeometryList.find(geomName);
    if (it == staticGeometryList.end())
        return;
    delete it->second;
    staticGeometryList.erase(it);
}

void SceneManager::destroyAllStaticGeometry()
{
    for (auto& entry : staticGeometryList)
        delete entry.second;
    staticGeometryList.clear();
}

InstancedGeometry* SceneManager::createInstancedGeometry(const TVelaName& geomName)
{
    if (instancedGeometryList.count(geomName))
        duplicate("InstancedGeometry with name '" + geomName.toString() + "' already exists!",
                  "SceneManager::createInstancedGeometry");
    auto* geom = new InstancedGeometry(this, geomName);
    instancedGeometryList[geomName] = geom;
    return geom;
}

InstancedGeometry* SceneManager::getInstancedGeometry(const TVelaName& geomName) const
{
    auto it = instancedGeometryList.find(geomName);
    if (it == instancedGeometryList.end())
        notFound("InstancedGeometry with name '" + geomName.toString() + "' not found",
                 "SceneManager::getInstancedGeometry");
    return it->second;
}

void SceneManager::destroyInstancedGeometry(InstancedGeometry* geom)
{
    destroyInstancedGeometry(geom->getName());
}

void SceneManager::destroyInstancedGeometry(const TVelaName& geomName)
{
    auto it = instancedGeometryList.find(geomName);
    if (it == instancedGeometryList.end())
        return;
    delete it->second;
    instancedGeometryList.erase(it);
}

void SceneManager::destroyAllInstancedGeometry()
{
    for (auto& entry : instancedGeometryList)
        delete entry.second;
    instancedGeometryList.clear();
}

// Movable objects.

SceneManager::MovableObjectCollection* SceneManager::getMovableObjectCollectionImpl(const TVelaName& type)
{
    plat::CriticalSectionGuard guard(movableObjectCollectionMapLock);
    auto it = movableObjectCollectionMap.find(type);
    if (it == movableObjectCollectionMap.end())
        it = movableObjectCollectionMap.emplace(type, new MovableObjectCollection()).first;
    return it->second;
}

SceneManager::MovableObjectCollection* SceneManager::getMovableObjectCollection(const TVelaName& type)
{
    plat::CriticalSectionGuard guard(movableObjectCollectionMapLock);
    auto it = movableObjectCollectionMap.find(type);
    if (it == movableObjectCollectionMap.end())
        notFound("Object collection named '" + type.toString() + "' does not exist.",
                 "SceneManager::getMovableObjectCollection");
    return it->second;
}

MovableObject* SceneManager::createMovableObject(const TVelaName& objectName, const TVelaName& type,
                                                 const NameValuePairList* params)
{
    MovableObjectFactory* factory = factoryOf(type);
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(type);
    plat::CriticalSectionGuard guard(collection->lock);
    if (collection->map.count(objectName))
        duplicate("An object of type '" + type.toString() + "' with name '" + objectName.toString() +
                      "' already exists.",
                  "SceneManager::createMovableObject");
    MovableObject* object = factory->createInstance(objectName, this, params);
    collection->map[objectName] = object;
    return object;
}

void SceneManager::destroyMovableObject(const TVelaName& objectName, const TVelaName& type)
{
    MovableObjectFactory* factory = factoryOf(type);
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(type);
    plat::CriticalSectionGuard guard(collection->lock);
    auto it = collection->map.find(objectName);
    if (it == collection->map.end())
        return;
    MovableObject* object = it->second;
    collection->map.erase(it);
    factory->destroyInstance(object);
}

void SceneManager::destroyMovableObject(MovableObject* m)
{
    destroyMovableObject(m->getName(), m->getMovableType());
}

void SceneManager::destroyAllMovableObjectsByType(const TVelaName& type)
{
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(type);
    MovableObjectFactory* factory = factoryOf(type);
    plat::CriticalSectionGuard guard(collection->lock);
    MovableObjectMap objects;
    objects.swap(collection->map);
    for (auto& entry : objects)
        if (entry.second->_getManager() == this)
            factory->destroyInstance(entry.second);
}

void SceneManager::destroyAllMovableObjects()
{
    plat::CriticalSectionGuard guard(movableObjectCollectionMapLock);
    Root* root = Root::getSingletonPtr();
    for (auto& entry : movableObjectCollectionMap)
    {
        MovableObjectCollection* collection = entry.second;
        plat::CriticalSectionGuard collectionGuard(collection->lock);
        MovableObjectMap objects;
        objects.swap(collection->map);
        if (!root || !root->hasMovableObjectFactory(entry.first))
            continue;
        MovableObjectFactory* factory = root->getMovableObjectFactory(entry.first);
        for (auto& object : objects)
            if (object.second->_getManager() == this)
                factory->destroyInstance(object.second);
    }
}

void SceneManager::fadeOutMovableObject(const TVelaName& objectName, const TVelaName& type, Real)
{
    // Fading is not built here: the object goes at once, as at the end of its fade.
    MovableObjectFactory* factory = factoryOf(type);
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(type);
    plat::CriticalSectionGuard guard(collection->lock);
    auto it = collection->map.find(objectName);
    if (it == collection->map.end())
        return;
    MovableObject* object = it->second;
    collection->map.erase(it);
    factory->destroyInstance(object);
}

void SceneManager::fadeOutMovableObject(MovableObject* m, Real time)
{
    fadeOutMovableObject(m->getName(), m->getMovableType(), time);
}

MovableObject* SceneManager::getMovableObject(const TVelaName& objectName, const TVelaName& type)
{
    MovableObjectCollection* collection = getMovableObjectCollection(type);
    plat::CriticalSectionGuard guard(collection->lock);
    auto it = collection->map.find(objectName);
    if (it == collection->map.end())
        notFound("Object named '" + objectName.toString() + "' does not exist.", "SceneManager::getMovableObject");
    return it->second;
}

bool SceneManager::hasMovableObject(const TVelaName& objectName, const TVelaName& type)
{
    plat::CriticalSectionGuard guard(movableObjectCollectionMapLock);
    auto it = movableObjectCollectionMap.find(type);
    if (it == movableObjectCollectionMap.end())
        return false;
    plat::CriticalSectionGuard collectionGuard(it->second->lock);
    return it->second->map.count(objectName) != 0;
}

SceneManager::MovableObjectIterator SceneManager::getMovableObjectIterator(const TVelaName& type)
{
    return MovableObjectIterator(getMovableObjectCollectionImpl(type)->map);
}

size_t SceneManager::getMovableObjectCount(const TVelaName& type)
{
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(type);
    plat::CriticalSectionGuard guard(collection->lock);
    return collection->map.size();
}

void SceneManager::injectMovableObject(MovableObject* m)
{
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(m->getMovableType());
    plat::CriticalSectionGuard guard(collection->lock);
    collection->map[m->getName()] = m;
}

void SceneManager::extractMovableObject(const TVelaName& objectName, const TVelaName& type)
{
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(type);
    plat::CriticalSectionGuard guard(collection->lock);
    collection->map.erase(objectName);
}

void SceneManager::extractMovableObject(MovableObject* m)
{
    extractMovableObject(m->getName(), m->getMovableType());
}

void SceneManager::extractAllMovableObjectsByType(const TVelaName& type)
{
    MovableObjectCollection* collection = getMovableObjectCollectionImpl(type);
    plat::CriticalSectionGuard guard(collection->lock);
    collection->map.clear();
}

uint32_t SceneManager::getCombinedVisibilityMask() const
{
    return currentViewport ? currentViewport->getVisibilityMask() & visibilityMask : visibilityMask;
}

void SceneManager::setFog(int mode, const ColourValue& colour, Real density, Real start, Real end)
{
    fogMode = mode;
    fogColour = colour;
    fogDensity = density;
    fogStart = start;
    fogEnd = end;
}

void SceneManager::removeRenderQueueListener(RenderQueueListener* l)
{
    for (auto it = renderQueueListeners.begin(); it != renderQueueListeners.end(); ++it)
        if (*it == l)
        {
            renderQueueListeners.erase(it);
            return;
        }
}

void SceneManager::removeShadowListener(ShadowListener* l)
{
    for (auto it = shadowListeners.begin(); it != shadowListeners.end(); ++it)
        if (*it == l)
        {
            shadowListeners.erase(it);
            return;
        }
}

const VisibleObjectsBoundsInfo& SceneManager::getVisibleObjectsBoundsInfo(const Camera* cam) const
{
    static const VisibleObjectsBoundsInfo empty;
    auto it = camVisibleObjectsMap.find(cam);
    return it == camVisibleObjectsMap.end() ? empty : it->second;
}

} // namespace Vela
