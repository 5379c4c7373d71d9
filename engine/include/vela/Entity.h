// A movable object showing one mesh: a sub-entity per sub-mesh, the animation state set built from the mesh,
// a skeleton instance when the mesh has a skeleton, child entities for the mesh's manual levels of detail,
// objects attached to bones, shadow volume renderables and, on demand, an entity helper. Once per frame it
// poses its skeleton, blends vertices in software when needed and applies morph and pose animation.
#pragma once

#include "vela/AnimationState.h"
#include "vela/Mesh.h"
#include "vela/MovableObject.h"
#include "vela/ShadowCaster.h"
#include "vela/TempBlendedBufferInfo.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class BatchOptimiseResult;
class EntityHelper;
class SkeletonInstance;
class SkeletonMO;
class SubEntity;
class TagPoint;

using BatchOptimiseResultPtr = SharedPtr<BatchOptimiseResult>;

class Entity : public MovableObject, public Resource::Listener
{
    VELA_DECLARE_CLASS()

public:
    class EntityListener
    {
    public:
        virtual ~EntityListener() = default;
        virtual void entityInitialised(Entity*) {}
        virtual void entityDeinitialised(Entity*) {}
        virtual void objectAttached(Entity*, MovableObject*, TagPoint*) {}
        virtual void objectDetached(Entity*, MovableObject*) {}
    };

    // What a renderable draws from.
    enum VertexDataBindChoice
    {
        BIND_ORIGINAL = 0,
        BIND_SOFTWARE_SKELETAL = 1,
        BIND_SOFTWARE_MORPH = 2,
        BIND_HARDWARE_MORPH = 3
    };

    using SubEntityList = std::vector<SubEntity*>;
    using LODEntityList = std::vector<Entity*>;
    using ChildObjectList = std::map<TVelaName, MovableObject*>;
    using ChildObjectListPtr = SharedPtr<ChildObjectList>;
    using ChildObjectListIterator = MapIterator<ChildObjectList>;
    using EntitySet = std::set<Entity*>;

    // The entity of a shadow volume: one per edge group, over the positions the entity draws.
    class EntityShadowRenderable : public ShadowRenderable
    {
    public:
        EntityShadowRenderable(Entity* parent, HardwareIndexBufferSharedPtr* indexBuffer, const VertexData* vertexData,
                               bool createSeparateLightCap, SubEntity* subEntity, bool isLightCap = false);
        ~EntityShadowRenderable() override;

        void getWorldTransforms(Matrix4* xform) const override;
        const HardwareVertexBufferSharedPtr& getPositionBuffer() const { return positionBuffer; }
        const HardwareVertexBufferSharedPtr& getWBuffer() const { return wBuffer; }
        void rebindPositionBuffer(const VertexData* vertexData, bool force);
        bool isVisible() const override;

    private:
        Entity* parent;
        HardwareVertexBufferSharedPtr positionBuffer;
        HardwareVertexBufferSharedPtr wBuffer;
        const VertexData* currentVertexData;
        uint16_t originalPosBufferBinding;
        SubEntity* subEntity;
    };

    static constexpr uint32_t TYPE_FLAGS = 0x40000000;

    Entity();
    Entity(const TVelaName& name, const MeshPtr& mesh, bool isLodChild = false);
    ~Entity() override;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;

    void _initialise();
    void _deinitialise();
    bool isInitialised() const { return initialised; }
    void backgroundLoadingComplete(Resource* resource) override;
    void addEntityListener(EntityListener* l);
    void removeEntityListener(EntityListener* l);

    const MeshPtr& getMesh() const { return mesh; }
    // InvalidParametersException beyond the count.
    SubEntity* getSubEntity(uint16_t index) const;
    SubEntity* getSubEntity(const TVelaName& name) const;
    uint16_t getNumSubEntities() const { return uint16_t(subEntityList.size()); }
    void setMaterialName(const TVelaName& name);
    void setMaterial(const MaterialPtr& material);
    void setPolygonModeOverrideable(bool overrideable);
    SubEntity* findSubEntityForVertexData(const VertexData* original) const;

    void setMeshLodBias(Real factor, uint16_t maxDetailIndex = 0, uint16_t minDetailIndex = 99);
    void setMaterialLodBias(Real factor, uint16_t maxDetailIndex = 0, uint16_t minDetailIndex = 99);
    uint16_t getNumManualLodLevels() const { return uint16_t(lodEntityList.size()); }
    Entity* getManualLodLevel(uint16_t index) const { return lodEntityList[index]; }
    Entity* getCurrentLodEntity();
    uint16_t _getMeshLodIndex() const { return meshLodIndex; }
    bool isLodChild() const { return lodChild; }

    AnimationState* getAnimationState(const TVelaName& name) const;
    AnimationStateSet* getAllAnimationStates() const { return animationState; }
    void refreshAvailableAnimationState();
    void addSoftwareAnimationRequest(bool normalsAlso);
    void removeSoftwareAnimationRequest(bool normalsAlso);
    int32_t getSoftwareAnimationRequests() const { return softwareAnimationRequests; }
    int32_t getSoftwareAnimationNormalsRequests() const { return softwareAnimationNormalsRequests; }
    void shareSkeletonWith(Entity* entity);
    void stopSharingSkeletonInstance();
    bool sharesSkeletonInstance() const { return sharedSkeletonEntities != nullptr; }
    const EntitySet* getSkeletonInstanceSharingSet() const { return sharedSkeletonEntities; }
    void setSkeletonPoseFrozen(bool frozen) { skeletonPoseFrozen = frozen; }
    bool getSkeletonPoseFrozen() const { return skeletonPoseFrozen; }
    void setDisplaySkeleton(bool display);
    bool getDisplaySkeleton() const { return displaySkeleton != nullptr; }
    SkeletonMO* getDisplaySkeletonObject() const { return displaySkeleton; }
    SkeletonInstance* getSkeleton() const { return skeletonInstance; }
    bool hasSkeleton() const { return skeletonInstance != nullptr; }
    const Matrix4* _getBoneMatrices() const { return boneMatrices; }
    uint16_t _getNumBoneMatrices() const { return numBoneMatrices; }
    bool isHardwareAnimationEnabled() const { return hardwareAnimation; }
    bool _isVertexProgramInUse() const { return vertexProgramInUse; }
    bool _isSkeletonAnimated() const;
    bool _isAnimated() const;
    void _markVertexProcessingDirty() { vertexProcessingDirty = true; }
    bool _isVertexProcessingDirty() const { return vertexProcessingDirty; }

    TempBlendedBufferInfo* _getSkelAnimTempBufferInfo() { return &tempSkelAnimInfo; }
    TempBlendedBufferInfo* _getVertexAnimTempBufferInfo() { return &tempVertexAnimInfo; }
    VertexData* _getSkelAnimVertexData() const { return skelAnimVertexData; }
    VertexData* _getSoftwareVertexAnimVertexData() const { return softwareVertexAnimVertexData; }
    VertexData* _getHardwareVertexAnimVertexData() const { return hardwareVertexAnimVertexData; }
    void markVertexAnimationApplied() { vertexAnimationAppliedThisFrame = true; }
    bool _getVertexAnimationAppliedThisFrame() const { return vertexAnimationAppliedThisFrame; }
    uint16_t _getHardwarePoseCount() const { return hardwarePoseCount; }
    VertexDataBindChoice chooseVertexDataForBinding(bool hasVertexAnimation) const;
    VertexData* getVertexDataForBinding();
    // ItemIdentityException for vertex data that is neither the mesh's shared data nor a sub-mesh's.
    const VertexData* findBlendedVertexData(const VertexData* original);
    void updateAnimation();
    void reevaluateVertexProcessing();
    void prepareTempBlendBuffers();
    static VertexData* cloneVertexDataRemoveBlendInfo(const VertexData* source);

    TagPoint* attachObjectToBone(const TVelaName& boneName, MovableObject* object,
                                 const Quaternion& offsetOrientation = Quaternion::IDENTITY,
                                 const Vector3& offsetPosition = Vector3::ZERO);
    MovableObject* detachObjectFromBone(const TVelaName& objectName);
    void detachObjectFromBone(MovableObject* object);
    void detachAllObjectsFromBone();
    ChildObjectListIterator getAttachedObjectIterator();
    const ChildObjectListPtr& _getAttachedObjects() const { return childObjectList; }

    const TVelaName& getMovableType() const override;
    void setFadeAlpha(Real alpha) override;
    void _notifyAttached(Node* parent, bool isTagPoint = false) override;
    void _notifyMoved() override;
    void _notifyCurrentCamera(Camera* cam) override;
    const AxisAlignedBox& getBoundingBox() const override;
    AxisAlignedBox getChildObjectsBoundingBox() const;
    Real getBoundingRadius() const override;
    const Sphere& getWorldBoundingSphere(bool derive = false) const override;
    const AxisAlignedBox& getWorldBoundingBox(bool derive = false) const override;
    void _updateRenderQueue(RenderQueue* queue) override;
    void setRenderQueueGroup(uint8_t queueID) override;
    uint32_t getTypeFlags() const override { return TYPE_FLAGS; }
    ResourcePtr getBaseResource() const override;
    EdgeData* getEdgeList() override;
    bool hasEdgeList() override;
    ShadowRenderableListIterator getShadowVolumeRenderableIterator(int shadowTechnique, const Light* light,
                                                                   HardwareIndexBufferSharedPtr* indexBuffer,
                                                                   bool extrudeVertices, Real extrusionDist,
                                                                   unsigned long flags = 0) override;

    void setViewDepthFromSceneNode(bool on) { viewDepthFromSceneNode = on; }
    bool getViewDepthFromSceneNode() const { return viewDepthFromSceneNode; }
    void setNormaliseNormals(bool on) { normaliseNormals = on; }
    bool getNormaliseNormals() const { return normaliseNormals; }

    // Made on first use and owned by the entity.
    EntityHelper* getEntityHelper();
    bool hasEntityHelper() const { return entityHelper != nullptr; }

    // ItemIdentityException without a scene manager.
    Entity* clone(const TVelaName& newName) const;
    using VelaObject::clone;
    void setBatchOptimiseResult(const BatchOptimiseResultPtr& result);
    const BatchOptimiseResultPtr& getBatchOptimiseResult() const { return batchOptimiseResult; }
    void restoreMeshSubEntities();

    // Deletes the entity, then lets the mesh manager drop its mesh when nothing else uses it.
    static void destroyAndReleaseMesh(Entity* entity);

    static void registerProperties();
    static void unregisterProperties();

protected:
    friend class SubEntity;

    void buildSubEntityList(const MeshPtr& mesh, SubEntityList& list);
    void releaseSubEntities();
    void releaseBatchSubEntities();
    // Frees every attached object's tag point and detaches it; the map is left empty.
    void releaseAttachedObjects();
    void cacheBoneMatrices();
    void applyVertexAnimation(bool hardwareAnimation, bool stencilShadows);
    void initHardwareAnimationElements(VertexData* vertexData, uint16_t numberOfElements);
    void restoreBuffersForUnusedAnimation(bool hardwareAnimation);
    static void bindMissingHardwarePoseBuffers(const VertexData* srcData, VertexData* destData);
    bool tempSkelAnimBuffersBound(bool requestNormals) const;
    bool tempVertexAnimBuffersBound() const;
    void checkoutVertexAnimTempBuffers(bool hardwareAnimation);
    void softwareSkinning(bool suppressUpload, bool blendNormals);
    void shareSkeletonWithImpl(Entity* entity, bool strict);
    void newOwnSkeletonState();
    void deleteOwnSkeletonState();
    [[noreturn]] void raise(int code, const String& description, const char* source, int line) const;
    String nameTag() const;

    MeshPtr mesh;
    SubEntityList subEntityList;
    BatchOptimiseResultPtr batchOptimiseResult;
    AnimationStateSet* animationState = nullptr;
    TempBlendedBufferInfo tempSkelAnimInfo;
    VertexData* skelAnimVertexData = nullptr;
    TempBlendedBufferInfo tempVertexAnimInfo;
    VertexData* softwareVertexAnimVertexData = nullptr;
    VertexData* hardwareVertexAnimVertexData = nullptr;
    bool vertexAnimationAppliedThisFrame = false;
    bool preparedForShadowVolumes = false;
    Matrix4* boneMatrices = nullptr;
    uint16_t numBoneMatrices = 0;
    unsigned long frameAnimationLastUpdated = 0xFFFFFFFF;
    unsigned long frameTagPointsLastUpdated = 0xFFFFFFFF;
    unsigned long* frameBonesLastUpdated = nullptr;
    EntitySet* sharedSkeletonEntities = nullptr;
    SkeletonMO* displaySkeleton = nullptr;
    bool hardwareAnimation = false;
    uint16_t hardwarePoseCount = 0;
    bool vertexProgramInUse = false;
    int32_t softwareAnimationRequests = 0;
    int32_t softwareAnimationNormalsRequests = 0;
    uint16_t meshLodIndex = 0;
    Real meshLodFactorInv = 1.0f;
    uint16_t minMeshLodIndex = 99;
    uint16_t maxMeshLodIndex = 0;
    Real materialLodFactorInv = 1.0f;
    uint16_t minMaterialLodIndex = 99;
    uint16_t maxMaterialLodIndex = 0;
    bool lodChild = false;
    LODEntityList lodEntityList;
    SkeletonInstance* skeletonInstance = nullptr;
    bool initialised = false;
    bool skeletonPoseFrozen = false;
    EntityHelper* entityHelper = nullptr;
    std::set<EntityListener*> listeners;
    bool viewDepthFromSceneNode = false;
    bool vertexProcessingDirty = true;
    ChildObjectListPtr childObjectList;
    mutable AxisAlignedBox fullBoundingBox;
    bool normaliseNormals = false;
    ShadowRenderableList shadowRenderables;
    bool listeningToMesh = false;
};

class EntityFactory : public MovableObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& objectName) override;
    VelaObject* createInstance(Stream& stream) override;
    using MovableObjectFactory::createInstance;
    void destroyInstance(VelaObject* object) override;
    const TVelaName& getType() const override;
    // The resource type the objects need.
    const TVelaName& getRequiredResourceType() const;

    static const TVelaName FACTORY_TYPE_NAME;

protected:
    MovableObject* createInstanceImpl(const TVelaName& name, const NameValuePairList* params) override;
};

} // namespace Vela
