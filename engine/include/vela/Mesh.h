// A model's geometry as a resource: sub-meshes, the vertex data they may share, bounds, the skeleton, the bone
// assignments of the shared vertices, vertex animations and poses, levels of detail with their edge lists, and
// tangent generation. Loading reads the mesh file; a missing file or a skinned mesh whose assignments cannot be
// compiled is replaced by "NodeTrack.mesh".
#pragma once

#include "vela/Animation.h"
#include "vela/AnimationState.h"
#include "vela/AxisAlignedBox.h"
#include "vela/DataStream.h"
#include "vela/EdgeData.h"
#include "vela/Resource.h"
#include "vela/SubMesh.h"
#include "vela/VertexBoneAssignments.h"

#include <map>
#include <set>
#include <vector>

namespace Vela
{

class Mesh;
class Skeleton;

using MeshPtr = SharedPtr<Mesh>;
using SkeletonPtr = SharedPtr<Skeleton>;

struct MeshLodUsage
{
    Real fromDepthSquared = 0;
    TVelaName manualName;
    MeshPtr manualMesh;
    EdgeData* edgeData = nullptr;
};

class Mesh : public Resource
{
    VELA_DECLARE_CLASS()

public:
    using SubMeshList = std::vector<SubMesh*>;
    using SubMeshNameMap = std::map<TVelaName, uint16_t>;
    using AnimationList = std::map<TVelaName, Animation*>;
    using PoseList = std::vector<Pose*>;
    using LodUsageList = std::vector<MeshLodUsage>;
    using LodDistanceList = std::vector<Real>;

    Mesh();
    Mesh(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual = false,
         ManualResourceLoader* loader = nullptr);
    ~Mesh() override;

    // A mesh is never rebuilt from an object stream: load answers false; save writes a reference by name.
    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    using Resource::load;

    SubMesh* createSubMesh();
    SubMesh* createSubMesh(const TVelaName& name);
    // A name beginning with "col" (any case) keeps the sub-mesh's indices readable.
    void nameSubMesh(const TVelaName& name, uint16_t index);
    uint16_t getNumSubMeshes() const { return uint16_t(subMeshList.size()); }
    SubMesh* getSubMesh(uint16_t index) const;
    SubMesh* getSubMesh(const TVelaName& name) const;
    uint16_t _getSubMeshIndex(const TVelaName& name) const;
    const SubMeshList& getSubMeshes() const { return subMeshList; }
    const SubMeshNameMap& getSubMeshNameMap() const { return subMeshNameMap; }
    void _setSubMeshLodFaceList(uint16_t subIdx, uint16_t level, IndexData* facedata);
    VertexData* getVertexDataByTrackHandle(uint16_t handle) const;

    void _setBounds(const AxisAlignedBox& bounds, bool pad = true);
    void _setBoundingSphereRadius(Real radius) { boundRadius = radius; }
    Real getBoundingSphereRadius() const { return boundRadius; }
    const AxisAlignedBox& getBounds() const { return aabb; }

    void setSkeletonName(const TVelaName& skelName);
    const TVelaName& getSkeletonName() const { return skeletonName; }
    bool hasSkeleton() const { return bool(skeleton); }
    const SkeletonPtr& getSkeleton() const { return skeleton; }
    void _notifySkeleton(const SkeletonPtr& pSkel);
    void addBoneAssignment(const VertexBoneAssignment& vertBoneAssign);
    void clearBoneAssignments() { sharedBoneAssignments.clearBoneAssignments(); }
    unsigned short getNumBlendWeightsPerVertex() const { return sharedBoneAssignments.getNumBlendWeightsPerVertex(); }
    void _compileBoneAssignments();
    void _initAnimationState(AnimationStateSet* animSet);
    void _refreshAnimationState(AnimationStateSet* animSet);

    virtual int getSharedVertexDataAnimationType() const;
    virtual Animation* createAnimation(const TVelaName& name, Real length);
    virtual Animation* getAnimation(uint16_t index) const;
    virtual Animation* getAnimation(const TVelaName& name) const;
    virtual Animation* _getAnimationImpl(const TVelaName& name) const;
    virtual bool hasAnimation(const TVelaName& name) const { return _getAnimationImpl(name) != nullptr; }
    virtual void removeAnimation(const TVelaName& name);
    virtual uint16_t getNumAnimations() const { return uint16_t(animationsList.size()); }
    virtual void removeAllAnimations();
    bool hasVertexAnimation() const { return !animationsList.empty(); }
    bool _getAnimationTypesDirty() const { return animationTypesDirty; }
    void _determineAnimationTypes() const;
    const AnimationList& getAnimations() const { return animationsList; }

    Pose* createPose(uint16_t target, const TVelaName& name);
    Pose* getPose(uint16_t index) const;
    Pose* getPose(const TVelaName& name) const;
    void removePose(uint16_t index);
    void removePose(const TVelaName& name);
    void removeAllPoses();
    const PoseList& getPoseList() const { return poseList; }

    static void softwareVertexBlend(const VertexData* sourceVertexData, const VertexData* targetVertexData,
                                    const Matrix4* const* blendMatrices, bool blendNormals);
    static void softwareVertexMorph(Real t, const HardwareVertexBufferSharedPtr& b1,
                                    const HardwareVertexBufferSharedPtr& b2, VertexData* targetVertexData);
    static void softwareVertexPoseBlend(Real weight, const std::map<uint32_t, Vector3>& vertexOffsetMap,
                                        VertexData* targetVertexData);
    static void prepareMatricesForVertexBlend(const Matrix4** blendMatrices, const Matrix4* boneMatrices,
                                              const VertexBoneAssignments::IndexMap& indexMap);

    // Levels of detail and edge lists.
    uint16_t getNumLodLevels() const { return numLods; }
    bool isLodManual() const { return isLodManualFlag; }
    const MeshLodUsage& getLodLevel(uint16_t index) const;
    uint16_t getLodIndex(Real depth) const { return getLodIndexSquaredDepth(depth * depth); }
    uint16_t getLodIndexSquaredDepth(Real squaredDepth) const;
    void createManualLodLevel(Real fromDepth, const TVelaName& meshName);
    void updateManualLodLevel(uint16_t index, const TVelaName& meshName);
    void _setLodInfo(uint16_t numLevels, bool isManual);
    void _setLodUsage(uint16_t level, const MeshLodUsage& usage);
    void generateLodLevels(const LodDistanceList& lodDistances, int reductionMethod, Real reductionValue);
    void removeLodLevels();
    void buildEdgeList();
    void freeEdgeList();
    EdgeData* getEdgeList(uint16_t lodIndex = 0);
    EdgeData* getEdgeList(uint16_t lodIndex = 0) const;
    bool isEdgeListBuilt() const { return edgeListsBuilt; }
    void _setEdgeListsBuilt(bool on) { edgeListsBuilt = on; }
    void setAutoBuildEdgeLists(bool autobuild) { autoBuildEdgeLists = autobuild; }
    bool getAutoBuildEdgeLists() const { return autoBuildEdgeLists; }
    void prepareForShadowVolume();
    bool isPreparedForShadowVolumes() const { return preparedForShadowVolumes; }
    LodUsageList& _getLodUsageList() { return meshLodUsageList; }

    // Tangents.
    bool suggestTangentVectorBuildParams(VertexElementSemantic targetSemantic, unsigned short& outSourceCoordSet,
                                         unsigned short& outIndex);
    void buildTangentVectors(VertexElementSemantic targetSemantic = VES_TANGENT, unsigned short sourceTexCoordSet = 0,
                             unsigned short index = 0);

    void setVertexBufferPolicy(HardwareBuffer::Usage usage, bool shadowBuffer = false);
    void setIndexBufferPolicy(HardwareBuffer::Usage usage, bool shadowBuffer = false);
    HardwareBuffer::Usage getVertexBufferUsage() const { return vertexBufferUsage; }
    HardwareBuffer::Usage getIndexBufferUsage() const { return indexBufferUsage; }
    bool isVertexBufferShadowed() const { return vertexBufferShadowBuffer; }
    bool isIndexBufferShadowed() const { return indexBufferShadowBuffer; }

    MeshPtr clone(const TVelaName& newName) const;
    using VelaObject::clone;
    void updateMaterialForAllSubMeshes();
    const TVelaName& getOrigin() const { return origin; }
    void _setOrigin(const TVelaName& o) { origin = o; }
    // Material and skeleton names this mesh needs, then its own name.
    void collectDependencies(std::set<TVelaName>& names) const;

    VertexData* sharedVertexData = nullptr;
    VertexBoneAssignments sharedBoneAssignments;

    static void registerProperties();
    static void unregisterProperties();

protected:
    void loadImpl() override;
    void unloadImpl() override;
    void postLoadImpl() override;
    uint32_t calculateSize() const override;

protected:
    friend class MeshSerializerImpl;

    void organiseTangentsBuffer(VertexData* vertexData, VertexElementSemantic targetSemantic, unsigned short index,
                                unsigned short sourceTexCoordSet);
    void importFrom(DataStreamPtr& stream);

    SubMeshList subMeshList;
    SubMeshNameMap subMeshNameMap;
    AxisAlignedBox aabb;
    Real boundRadius = 0;
    TVelaName skeletonName;
    SkeletonPtr skeleton;
    bool isLodManualFlag = false;
    uint16_t numLods = 1;
    mutable LodUsageList meshLodUsageList;
    HardwareBuffer::Usage vertexBufferUsage = HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    HardwareBuffer::Usage indexBufferUsage = HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    bool vertexBufferShadowBuffer = true;
    bool indexBufferShadowBuffer = true;
    bool preparedForShadowVolumes = false;
    bool edgeListsBuilt = false;
    bool autoBuildEdgeLists = true;
    AnimationList animationsList;
    mutable int sharedVertexDataAnimationType = 0;
    mutable bool animationTypesDirty = true;
    PoseList poseList;
    TVelaName origin;
    // Set while this mesh loads its manual levels, so that a level naming this mesh again is not followed.
    mutable bool loadingLodLevels = false;
};

} // namespace Vela
