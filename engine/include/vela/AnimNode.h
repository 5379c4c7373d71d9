// A node of an animation blend tree: it blends its result into a bone pose with a weight (its own weight
// multiplies it). Concrete nodes belong to the animation tree library; skeleton instances only apply the root.
#pragma once

#include "vela/Animation.h"
#include "vela/VelaObject.h"

#include <vector>

namespace Vela
{

class AnimEntity;
class SkeletonInstance;

class AnimNode : public VelaObject
{
public:
    AnimNode() = default;
    explicit AnimNode(const TVelaName& name) : VelaObject(name) {}

    virtual void apply(std::vector<BoneAtom>& atoms, Real weight) = 0;
    Real getWeight() const { return weight; }
    void setWeight(Real w) { weight = w; }
    AnimNode* getParent() const { return parent; }
    void setParent(AnimNode* p) { parent = p; }
    bool isChanged() const { return changed; }
    // Setting reaches the parents; clearing stays here.
    void setChanged(bool on)
    {
        changed = on;
        if (on && parent)
            parent->setChanged(true);
    }
    // The tree the node belongs to.
    void _notifyTree(AnimEntity* tree) { owner = tree; }
    AnimEntity* getTree() const { return owner; }

protected:
    AnimEntity* owner = nullptr;
    AnimNode* parent = nullptr;
    Real weight = 1.0f;
    bool changed = false;
};

// An animation tree bound to an entity's skeleton instance.
class AnimEntity : public VelaObject
{
public:
    explicit AnimEntity(const TVelaName& name, AnimNode* root = nullptr) : VelaObject(name), rootNode(root) {}

    AnimNode* getRootNode() const { return rootNode; }
    void setSkeletonInstance(SkeletonInstance* instance) { skeletonInstance = instance; }
    SkeletonInstance* getSkeletonInstance() const { return skeletonInstance; }

private:
    AnimNode* rootNode;
    SkeletonInstance* skeletonInstance = nullptr;
};

} // namespace Vela
