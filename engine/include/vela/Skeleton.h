// The shared bone hierarchy of animated models, loaded as a resource: bones by handle and by name, skeletal
// animations by name, and other skeletons whose animations it may borrow. Entities pose their own copy of the
// pose through a skeleton instance, using these bones as scratch space.
#pragma once

#include "vela/Animation.h"
#include "vela/AnimationState.h"
#include "vela/ListIterator.h"
#include "vela/Matrix4.h"
#include "vela/Resource.h"
#include "vela/SharedPtr.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class Bone;
class Skeleton;

using SkeletonPtr = SharedPtr<Skeleton>;

// A skeleton whose animations another skeleton borrows, with the scale they are applied with.
struct LinkedSkeletonAnimationSource
{
    LinkedSkeletonAnimationSource(const TVelaName& name, Real scale) : skeletonName(name), scale(scale) {}
    LinkedSkeletonAnimationSource(const TVelaName& name, Real scale, const SkeletonPtr& skeleton)
        : skeletonName(name), skeleton(skeleton), scale(scale)
    {
    }

    TVelaName skeletonName;
    SkeletonPtr skeleton;
    Real scale;
};

class Skeleton : public Resource
{
    VELA_DECLARE_CLASS()

public:
    enum SkeletonAnimationBlendMode : int32_t
    {
        ANIMBLEND_AVERAGE = 0,
        ANIMBLEND_CUMULATIVE = 1
    };

    static constexpr uint16_t MAX_NUM_BONES = 256;

    using BoneList = std::vector<Bone*>;
    using BoneIterator = VectorIterator<BoneList>;
    using AnimationList = std::map<TVelaName, Animation*>;
    using LinkedSkeletonAnimSourceList = std::vector<LinkedSkeletonAnimationSource>;
    using LinkedSkeletonAnimSourceIterator = VectorIterator<const LinkedSkeletonAnimSourceList>;
    using BoneHandleMap = std::vector<uint16_t>;

    Skeleton();
    Skeleton(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual = false,
             ManualResourceLoader* loader = nullptr);
    ~Skeleton() override;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;
    bool linkReferences(Stream& stream, Linker* linker) override;
    using Resource::load;

    // Failures: InvalidParametersException for a handle of 256 or more, ItemIdentityException for a taken
    // handle or name.
    virtual Bone* createBone(const TVelaName& name, uint16_t handle);
    virtual Bone* createBone(const TVelaName& name);
    virtual Bone* createBone(uint16_t handle);
    virtual Bone* createBone();
    // The list size, empty slots included.
    virtual uint16_t getNumBones() const { return uint16_t(boneList.size()); }
    virtual Bone* getRootBone();
    virtual BoneIterator getRootBoneIterator();
    virtual BoneIterator getBoneIterator() { return BoneIterator(boneList); }
    // ItemIdentityException for an unknown name.
    virtual Bone* getBone(const TVelaName& name) const;
    // Unchecked: the handle must lie below getNumBones.
    virtual Bone* getBone(uint16_t handle) const { return boneList[handle]; }
    virtual bool hasBone(const TVelaName& name) const { return boneListByName.count(name) != 0; }
    virtual void setBindingPose();
    virtual void reset(bool resetManualBones = false);

    virtual Animation* createAnimation(const TVelaName& name, Real length);
    virtual Animation* getAnimation(uint16_t index) const;
    // ItemIdentityException when neither this skeleton nor a linked one has it.
    virtual Animation* getAnimation(const TVelaName& name,
                                    const LinkedSkeletonAnimationSource** linker = nullptr) const;
    virtual Animation* _getAnimationImpl(const TVelaName& name,
                                         const LinkedSkeletonAnimationSource** linker = nullptr) const;
    virtual bool hasAnimation(const TVelaName& name) const { return _getAnimationImpl(name) != nullptr; }
    virtual void removeAnimation(const TVelaName& name);
    virtual void _initAnimationState(AnimationStateSet* animSet);
    virtual void _refreshAnimationState(AnimationStateSet* animSet);
    // Room for getNumBones matrices.
    virtual void _getBoneMatrices(Matrix4* matrices);
    virtual uint16_t getNumAnimations() const { return uint16_t(animationsList.size()); }
    virtual int32_t getBlendMode() const { return blendMode; }
    virtual void setBlendMode(int32_t state) { blendMode = state; }
    virtual void _updateTransforms();
    virtual void optimiseAllAnimations(bool preservingIdentityNodeTracks = false);
    virtual void addLinkedSkeletonAnimationSource(const TVelaName& skeletonName, Real scale = 1.0f);
    virtual void removeAllLinkedSkeletonAnimationSources() { linkedSkeletonAnimSourceList.clear(); }
    virtual LinkedSkeletonAnimSourceIterator getLinkedSkeletonAnimationSourceIterator() const
    {
        return LinkedSkeletonAnimSourceIterator(linkedSkeletonAnimSourceList);
    }
    virtual void _notifyManualBonesDirty() { manualBonesDirty = true; }
    virtual void _notifyManualBoneStateChange(Bone* bone);
    virtual bool getManualBonesDirty() const { return manualBonesDirty; }
    virtual bool hasManualBones() const { return !manualBones.empty(); }
    virtual void _mergeSkeletonAnimations(const Skeleton* source, const BoneHandleMap& boneHandleMap,
                                          const std::vector<TVelaName>& animations = std::vector<TVelaName>());
    virtual void _buildMapBoneByHandle(const Skeleton* source, BoneHandleMap& boneHandleMap) const;
    virtual void _buildMapBoneByName(const Skeleton* source, BoneHandleMap& boneHandleMap) const;

    // Pose transfer with a skeleton instance; nothing when the list's size differs from the bone count.
    void _getInitialStates(std::vector<BoneAtom>& atoms) const;
    void _getLocalTransforms(std::vector<BoneAtom>& atoms) const;
    void _getDerivedTransforms(std::vector<BoneAtom>& atoms) const;
    void _setLocalTransforms(const std::vector<BoneAtom>& atoms);

    // A text dump of the bones and animations.
    void _dumpContents(const String& fileName);

    static void registerProperties();
    static void unregisterProperties();

protected:
    void loadImpl() override;
    void unloadImpl() override;
    uint32_t calculateSize() const override { return 0; }

    void deriveRootBone();
    // Throws unless the handle is free and below the limit.
    void checkHandle(uint16_t handle) const;
    Bone* storeBone(Bone* bone);
    String tag() const { return " in skeleton " + getName().toString(); }

    int32_t blendMode = ANIMBLEND_AVERAGE;
    BoneList boneList;
    std::map<TVelaName, Bone*> boneListByName;
    BoneList rootBones;
    uint16_t nextAutoHandle = 0;
    std::set<Bone*> manualBones;
    bool manualBonesDirty = false;
    AnimationList animationsList;
    LinkedSkeletonAnimSourceList linkedSkeletonAnimSourceList;
};

} // namespace Vela
