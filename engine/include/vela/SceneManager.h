// One scene: its root and named scene nodes, cameras, movable objects kept by type, static and instanced
// geometry and animations; and rendering a camera into a viewport: graph update, light search, visible-object
// search into the render queue, and the queue drawn group by group with each pass applied to the render system.
#pragma once

#include "vela/Animation.h"
#include "vela/AnimationState.h"
#include "vela/AutoParamDataSource.h"
#include "vela/AxisAlignedBox.h"
#include "vela/ColourValue.h"
#include "vela/Light.h"
#include "vela/ListIterator.h"
#include "vela/Matrix4.h"
#include "vela/RenderQueue.h"
#include "vela/SceneQuery.h"
#include "vela/VelaObject.h"

#include "plat/sync.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class Camera;
class Entity;
class Frustum;
class InstancedGeometry;
class MovableObject;
class RenderOperation;
class RenderQueueInvocationSequence;
class RenderSystem;
class SceneNode;
class StaticGeometry;
class Viewport;

// What a camera sees: the box of the visible objects and the least and greatest distance to them.
class VisibleObjectsBoundsInfo
{
public:
    VisibleObjectsBoundsInfo() { reset(); }
    void reset();
    void merge(const AxisAlignedBox& boxBounds, const Sphere& sphereBounds, const Camera* cam);

    AxisAlignedBox aabb;
    Real minDistance;
    Real maxDistance;
};

class RenderQueueListener
{
public:
    virtual ~RenderQueueListener() = default;
    virtual void renderQueueStarted(uint8_t queueGroupId, const TVelaName& invocation, bool& skipThisInvocation) = 0;
    virtual void renderQueueBeforeRendering(uint8_t, const TVelaName&) {}
    virtual void renderQueueEnded(uint8_t queueGroupId, const TVelaName& invocation, bool& repeatThisInvocation) = 0;
};

class ShadowListener
{
public:
    virtual ~ShadowListener() = default;
    // True when the listener sorted the list.
    virtual bool sortLightsAffectingFrustum(LightList&) { return false; }
};

class SceneManager : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    // Decides whether a movable object may be queued.
    class MovableObjectFilter
    {
    public:
        virtual ~MovableObjectFilter() = default;
        virtual void beginFrame() {}
        virtual bool accept(MovableObject* object) = 0;
    };

    struct LightInfo
    {
        Light* light;
        int type;
        Real range;
        Vector3 position;
        bool operator==(const LightInfo& o) const
        {
            return light == o.light && type == o.type && range == o.range && position == o.position;
        }
    };

    using MovableObjectMap = std::map<TVelaName, MovableObject*>;
    using MovableObjectIterator = MapIterator<MovableObjectMap>;
    struct MovableObjectCollection
    {
        MovableObjectMap map;
        plat::CriticalSection lock{4000};
    };
    using CameraList = std::map<TVelaName, Camera*>;
    using SceneNodeList = std::map<TVelaName, SceneNode*>;
    using StaticGeometryList = std::map<TVelaName, StaticGeometry*>;
    using StaticGeometryIterator = MapIterator<StaticGeometryList>;
    using InstancedGeometryList = std::map<TVelaName, InstancedGeometry*>;
    using AnimationList = std::map<TVelaName, Animation*>;

    // The visitor that draws the queued renderables.
    class SceneMgrQueuedRenderableVisitor : public QueuedRenderableVisitor
    {
    public:
        void visit(Renderable* r) override;
        bool visit(const Pass* p) override;
        void visit(RenderablePass* rp) override;

        SceneManager* targetSceneMgr = nullptr;
        const Pass* usedPass = nullptr;
        bool transparentShadowCastersMode = false;
        bool autoLights = true;
        const LightList* manualLightList = nullptr;
    };

    enum SpecialCaseRenderQueueMode
    {
        SCRQM_INCLUDE = 0,
        SCRQM_EXCLUDE = 1
    };
    enum IlluminationRenderStage
    {
        IRS_NONE = 0,
        IRS_RENDER_TO_TEXTURE = 1,
        IRS_RENDER_RECEIVER_PASS = 2
    };

    // The most world transforms one renderable may hand over.
    static constexpr size_t kMaxWorldTransforms = 256;

    explicit SceneManager(const TVelaName& instanceName);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    virtual const TVelaName& getTypeName() const = 0;

    // Cameras.
    virtual Camera* createCamera(const TVelaName& name);
    virtual Camera* getCamera(const TVelaName& name) const;
    virtual bool hasCamera(const TVelaName& name) const;
    virtual void destroyCamera(const TVelaName& name);
    virtual void destroyCamera(Camera* cam);
    virtual void destroyAllCameras();
    const CameraList& getCameras() const { return cameras; }

    // Lights.
    virtual Light* createLight(const TVelaName& name);
    virtual Light* getLight(const TVelaName& name);
    virtual bool hasLight(const TVelaName& name);
    virtual void destroyLight(Light* light);
    virtual void destroyLight(const TVelaName& name);
    virtual void destroyAllLights();
    virtual void _notifyLightsDirty() { ++lightsDirtyCounter; }
    uint32_t _getLightsDirtyCounter() const { return lightsDirtyCounter; }
    virtual const LightList& _getLightsAffectingFrustum() const { return lightsAffectingFrustum; }
    virtual void _populateLightList(const Vector3& position, Real radius, LightList& destList);

    // Scene nodes.
    virtual SceneNode* createSceneNode(const TVelaName& name);
    virtual SceneNode* createSceneNode();
    virtual void destroySceneNode(const TVelaName& name);
    virtual SceneNode* getRootSceneNode();
    virtual SceneNode* getSceneNode(const TVelaName& name) const;
    virtual size_t getSceneNodeCount() const { return sceneNodes.size(); }
    virtual bool hasSceneNode(const TVelaName& name) const { return sceneNodes.count(name) != 0; }
    void destroySceneNodeRecursive(SceneNode* node);
    virtual void _notifyAutotrackingSceneNode(SceneNode* node, bool autoTrack);
    const std::set<SceneNode*>& getAutoTrackingSceneNodes() const { return autoTrackingSceneNodes; }

    // Entities.
    virtual Entity* createEntity(const TVelaName& entityName, const TVelaName& meshName);
    virtual Entity* createEntity(const TVelaName& entityName, int prefabType);
    virtual Entity* getEntity(const TVelaName& name);
    virtual bool hasEntity(const TVelaName& name);
    virtual void destroyEntity(Entity* ent);
    virtual void destroyEntity(const TVelaName& name);
    virtual void destroyAllEntities();

    virtual void clearScene();

    virtual void _updateSceneGraph(Camera* cam);
    virtual void _findVisibleObjects(Camera* cam, VisibleObjectsBoundsInfo* visibleBounds, bool onlyShadowCasters);
    virtual void _applySceneAnimations() {}
    virtual void _renderVisibleObjects();
    virtual void _renderScene(Camera* camera, Viewport* vp, bool includeOverlays);
    virtual void _queueSkiesForRendering(Camera*) {}
    virtual void _setDestinationRenderSystem(RenderSystem* sys) { destRenderSystem = sys; }
    RenderSystem* getDestinationRenderSystem() const { return destRenderSystem; }

    // Fog.
    void setFog(int mode, const ColourValue& colour = ColourValue::White, Real density = 0.001f, Real start = 0,
                Real end = 1);
    virtual int getFogMode() const { return fogMode; }
    virtual const ColourValue& getFogColour() const { return fogColour; }
    virtual Real getFogStart() const { return fogStart; }
    virtual Real getFogEnd() const { return fogEnd; }
    virtual Real getFogDensity() const { return fogDensity; }
    void setAmbientLight(const ColourValue& colour) { ambientLight = colour; }
    const ColourValue& getAmbientLight() const { return ambientLight; }

    virtual void setDisplaySceneNodes(bool display) { displayNodes = display; }
    virtual bool getDisplaySceneNodes() const { return displayNodes; }

    // Animations of the scene (applied by the animation services, not here).
    virtual Animation* createAnimation(const TVelaName& name, Real length);
    virtual Animation* getAnimation(const TVelaName& name) const;
    virtual bool hasAnimation(const TVelaName& name) const;
    virtual void destroyAnimation(const TVelaName& name);
    virtual void destroyAllAnimations();
    virtual AnimationState* createAnimationState(const TVelaName& animName);
    virtual AnimationState* getAnimationState(const TVelaName& animName) const;
    virtual bool hasAnimationState(const TVelaName& name) const;
    virtual void destroyAnimationState(const TVelaName& name);
    virtual void destroyAllAnimationStates();

    // Rendering services.
    virtual void manualRender(RenderOperation* rend, Pass* pass, Viewport* vp, const Matrix4* worldMatrices,
                              size_t numWorldMatrices, const Matrix4& viewMatrix, const Matrix4& projMatrix,
                              bool doBeginEndFrame = false);
    virtual RenderQueue* getRenderQueue();
    virtual void addRenderQueueListener(RenderQueueListener* l) { renderQueueListeners.push_back(l); }
    virtual void removeRenderQueueListener(RenderQueueListener* l);
    virtual void addSpecialCaseRenderQueue(uint8_t qid) { specialCaseQueueList.insert(qid); }
    virtual void removeSpecialCaseRenderQueue(uint8_t qid) { specialCaseQueueList.erase(qid); }
    virtual void clearSpecialCaseRenderQueues() { specialCaseQueueList.clear(); }
    virtual void setSpecialCaseRenderQueueMode(SpecialCaseRenderQueueMode mode) { specialCaseQueueMode = mode; }
    virtual SpecialCaseRenderQueueMode getSpecialCaseRenderQueueMode() const { return specialCaseQueueMode; }
    virtual bool isRenderQueueToBeProcessed(uint8_t qid) const;
    virtual void setWorldGeometryRenderQueue(uint8_t qid) { worldGeometryRenderQueue = qid; }
    virtual uint8_t getWorldGeometryRenderQueue() const { return worldGeometryRenderQueue; }
    virtual void showBoundingBoxes(bool show) { showBoundingBoxesFlag = show; }
    virtual bool getShowBoundingBoxes() const { return showBoundingBoxesFlag; }

    // Queries.
    virtual DefaultAxisAlignedBoxSceneQuery* createAABBQuery(const AxisAlignedBox& box, uint32_t mask = 0xFFFFFFFF);
    virtual DefaultSphereSceneQuery* createSphereQuery(const Sphere& sphere, uint32_t mask = 0xFFFFFFFF);
    virtual DefaultPlaneBoundedVolumeListSceneQuery* createPlaneBoundedVolumeQuery(const PlaneBoundedVolumeList& v,
                                                                                   uint32_t mask = 0xFFFFFFFF);
    virtual DefaultRaySceneQuery* createRayQuery(const Ray& ray, uint32_t mask = 0xFFFFFFFF);
    virtual DefaultIntersectionSceneQuery* createIntersectionQuery(uint32_t mask = 0xFFFFFFFF);
    virtual void destroyQuery(SceneQuery* query) { delete query; }

    // Shadows: no technique is built here; the queries answer for "none".
    int getShadowTechnique() const { return shadowTechnique; }
    bool isShadowTechniqueInUse() const { return shadowTechnique != 0; }
    bool isShadowTechniqueStencilBased() const { return (shadowTechnique & 0x10) != 0; }
    bool isShadowTechniqueTextureBased() const { return (shadowTechnique & 0x20) != 0; }
    bool isShadowTechniqueAdditive() const { return (shadowTechnique & 0x01) != 0; }
    bool isShadowTechniqueModulative() const { return (shadowTechnique & 0x02) != 0; }
    bool isShadowTechniqueIntegrated() const { return (shadowTechnique & 0x04) != 0; }
    void addShadowListener(ShadowListener* l) { shadowListeners.push_back(l); }
    void removeShadowListener(ShadowListener* l);
    void setShadowTextureCount(size_t count) { shadowTextureCount = count; }
    size_t getShadowTextureCount() const { return shadowTextureCount; }
    IlluminationRenderStage _getCurrentRenderStage() const { return illuminationStage; }

    // Static and instanced geometry.
    virtual StaticGeometry* createStaticGeometry(const TVelaName& name);
    virtual StaticGeometry* getStaticGeometry(const TVelaName& name) const;
    virtual bool hasStaticGeometry(const TVelaName& name) const { return staticGeometryList.count(name) != 0; }
    virtual void destroyStaticGeometry(StaticGeometry* geom);
    virtual void destroyStaticGeometry(const TVelaName& name);
    virtual void destroyAllStaticGeometry();
    StaticGeometryIterator getStaticGeometryIterator() { return StaticGeometryIterator(staticGeometryList); }
    virtual InstancedGeometry* createInstancedGeometry(const TVelaName& name);
    virtual InstancedGeometry* getInstancedGeometry(const TVelaName& name) const;
    virtual void destroyInstancedGeometry(InstancedGeometry* geom);
    virtual void destroyInstancedGeometry(const TVelaName& name);
    virtual void destroyAllInstancedGeometry();

    // Movable objects by type.
    virtual MovableObject* createMovableObject(const TVelaName& name, const TVelaName& typeName,
                                               const NameValuePairList* params = nullptr);
    virtual void destroyMovableObject(MovableObject* m);
    virtual void destroyMovableObject(const TVelaName& name, const TVelaName& typeName);
    virtual void destroyAllMovableObjectsByType(const TVelaName& typeName);
    virtual void destroyAllMovableObjects();
    virtual void fadeOutMovableObject(MovableObject* m, Real time);
    virtual void fadeOutMovableObject(const TVelaName& name, const TVelaName& typeName, Real time);
    virtual MovableObject* getMovableObject(const TVelaName& name, const TVelaName& typeName);
    virtual bool hasMovableObject(const TVelaName& name, const TVelaName& typeName);
    virtual MovableObjectIterator getMovableObjectIterator(const TVelaName& typeName);
    virtual size_t getMovableObjectCount(const TVelaName& typeName);
    virtual void injectMovableObject(MovableObject* m);
    virtual void extractMovableObject(const TVelaName& name, const TVelaName& typeName);
    virtual void extractMovableObject(MovableObject* m);
    virtual void extractAllMovableObjectsByType(const TVelaName& typeName);
    // ItemIdentityException when the type has no collection.
    MovableObjectCollection* getMovableObjectCollection(const TVelaName& typeName);

    virtual void setVisibilityMask(uint32_t mask) { visibilityMask = mask; }
    virtual uint32_t getVisibilityMask() const { return visibilityMask; }
    uint32_t getCombinedVisibilityMask() const;
    virtual void setFindVisibleObjects(bool find) { findVisibleObjects = find; }
    virtual bool getFindVisibleObjects() const { return findVisibleObjects; }
    virtual void _injectRenderWithPass(Pass* pass, Renderable* rend, bool shadowDerivation = true);
    virtual void _suppressRenderStateChanges(bool suppress) { suppressRenderStateChanges = suppress; }
    virtual bool _areRenderStateChangesSuppressed() const { return suppressRenderStateChanges; }
    virtual const Pass* _setPass(const Pass* pass, bool evenIfSuppressed = false, bool shadowDerivation = true);
    virtual void _suppressShadows(bool suppress) { suppressShadows = suppress; }
    virtual bool _areShadowsSuppressed() const { return suppressShadows; }
    virtual void _renderQueueGroupObjects(RenderQueueGroup* group, uint8_t om);
    virtual void setOpaquePointer(void* p) { opaque = p; }
    virtual void* getOpaquePointer() const { return opaque; }

    MovableObjectFilter* getObjectFilter() const { return objectFilter; }
    void setObjectFilter(MovableObjectFilter* filter) { objectFilter = filter; }
    Viewport* getCurrentViewport() const { return currentViewport; }
    Camera* getCameraInProgress() const { return cameraInProgress; }
    const VisibleObjectsBoundsInfo& getVisibleObjectsBoundsInfo(const Camera* cam) const;
    AutoParamDataSource& getAutoParamDataSource() { return autoParamDataSource; }
    void setUpdateSceneGraphWhenRendering(bool on) { updateSceneGraphWhenRendering = on; }
    void setResortQueuedObjects(bool on) { resortQueuedObjectsWhenNotSearching = on; }
    void setRenderEnabled(bool on) { renderEnabled = on; }
    bool isUpdatingSceneGraph() const { return updatingSceneGraph; }
    unsigned long getLastFrameNumber() const { return lastFrameNumber; }

protected:
    virtual SceneNode* createSceneNodeImpl(const TVelaName& name);
    virtual SceneNode* createSceneNodeImpl();
    virtual void renderVisibleObjectsDefaultSequence();
    virtual void renderSingleObject(Renderable* rend, const Pass* pass, bool doLightIteration,
                                    const LightList* manualLightList = nullptr);
    virtual void initRenderQueue();
    virtual void setViewport(Viewport* vp);
    virtual void renderVisibleObjectsCustomSequence(RenderQueueInvocationSequence* s);
    virtual void prepareRenderQueue();
    virtual void findLightsAffectingFrustum(const Camera* camera);
    virtual void initShadowVolumeMaterials() {}
    virtual void prepareShadowTextures(Camera*, Viewport*) {}
    virtual void renderBasicQueueGroupObjects(RenderQueueGroup* group, uint8_t om);
    virtual void renderObjects(const QueuedRenderableCollection& objs, uint8_t om, bool doLightIteration,
                               const LightList* manualLightList = nullptr);
    virtual void renderTransparentShadowCasterObjects(const QueuedRenderableCollection& objs, uint8_t om,
                                                      bool doLightIteration,
                                                      const LightList* manualLightList = nullptr);
    virtual void updateRenderQueueSplitOptions();
    virtual void updateRenderQueueGroupSplitOptions(RenderQueueGroup* group, bool suppressShadows,
                                                    bool suppressRenderState);
    // The collection, made when missing.
    MovableObjectCollection* getMovableObjectCollectionImpl(const TVelaName& typeName);
    // Sends the started, before-rendering and ended events around one group; answers whether it was skipped.
    bool fireRenderQueueStarted(uint8_t id, const TVelaName& invocation);
    void fireRenderQueueBeforeRendering(uint8_t id, const TVelaName& invocation);
    bool fireRenderQueueEnded(uint8_t id, const TVelaName& invocation);
    // Whether a pass, or a renderable with the pass in use, may be drawn in the current stage.
    bool validatePassForRendering(const Pass* pass) const;
    bool validateRenderableForRendering(const Pass* pass, const Renderable* rend) const;
    // Hands the light list (when given) to the automatic constants and binds the pass's program parameters.
    void prepareProgramLights(const Pass* pass, const LightList* lights);
    void useRenderableViewProjMode(const Renderable* rend);
    void resetViewProjMode();

    RenderQueue* renderQueue = nullptr;
    ColourValue ambientLight{1, 1, 1, 1};
    RenderSystem* destRenderSystem = nullptr;
    CameraList cameras;
    StaticGeometryList staticGeometryList;
    InstancedGeometryList instancedGeometryList;
    SceneNodeList sceneNodes;
    Camera* cameraInProgress = nullptr;
    Viewport* currentViewport = nullptr;
    SceneNode* sceneRoot = nullptr;
    std::set<SceneNode*> autoTrackingSceneNodes;
    int fogMode = 0;
    ColourValue fogColour{1, 1, 1, 1};
    Real fogStart = 0, fogEnd = 0, fogDensity = 0;
    std::set<uint8_t> specialCaseQueueList;
    SpecialCaseRenderQueueMode specialCaseQueueMode = SCRQM_EXCLUDE;
    uint8_t worldGeometryRenderQueue = 25;
    unsigned long lastFrameNumber = 0;
    Matrix4 tempXform[kMaxWorldTransforms];
    bool resetIdentityView = false;
    bool resetIdentityProj = false;
    bool updateSceneGraphWhenRendering = true;
    bool resortQueuedObjectsWhenNotSearching = false;
    bool renderEnabled = true;
    bool updatingSceneGraph = false;
    std::map<const Camera*, VisibleObjectsBoundsInfo> camVisibleObjectsMap;
    std::map<const Camera*, Light*> shadowCamLightMapping;
    LightList lightsAffectingFrustum;
    std::vector<LightInfo> cachedLightInfos;
    std::vector<LightInfo> testLightInfos;
    uint32_t lightsDirtyCounter = 0;
    std::map<TVelaName, MovableObjectCollection*> movableObjectCollectionMap;
    plat::CriticalSection movableObjectCollectionMapLock{4000};
    bool displayNodes = false;
    AnimationList animationsList;
    plat::CriticalSection animationsListLock{4000};
    AnimationStateSet animationStates;
    std::vector<RenderQueueListener*> renderQueueListeners;
    std::vector<ShadowListener*> shadowListeners;
    bool showBoundingBoxesFlag = false;
    AutoParamDataSource autoParamDataSource;
    int shadowTechnique = 0;
    size_t shadowTextureCount = 1;
    IlluminationRenderStage illuminationStage = IRS_NONE;
    uint32_t visibilityMask = 0xFFFFFFFF;
    bool findVisibleObjects = true;
    bool suppressRenderStateChanges = false;
    bool suppressShadows = false;
    SceneMgrQueuedRenderableVisitor defaultRenderableVisitor;
    SceneMgrQueuedRenderableVisitor* activeRenderableVisitor;
    plat::CriticalSection sceneLock{4000};
    void* opaque = nullptr;
    MovableObjectFilter* objectFilter = nullptr;
};

// The scene manager with nothing but its type name.
class DefaultSceneManager : public SceneManager
{
public:
    explicit DefaultSceneManager(const TVelaName& name) : SceneManager(name) {}
    const TVelaName& getTypeName() const override;
};

// The geometry the scene manager makes by name; building it belongs to the batch geometry classes.
class StaticGeometry : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    StaticGeometry(SceneManager* owner, const TVelaName& name) : owner(owner), name(name) {}
    virtual ~StaticGeometry() = default;
    const TVelaName& getName() const { return name; }
    SceneManager* getSceneManager() const { return owner; }

private:
    SceneManager* owner;
    TVelaName name;
};

class InstancedGeometry : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    InstancedGeometry(SceneManager* owner, const TVelaName& name) : owner(owner), name(name) {}
    virtual ~InstancedGeometry() = default;
    const TVelaName& getName() const { return name; }
    SceneManager* getSceneManager() const { return owner; }

private:
    SceneManager* owner;
    TVelaName name;
};

} // namespace Vela
