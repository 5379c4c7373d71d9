// The axes a node shows when the scene displays its nodes: drawn at the node's place, scaled to its bounds.
#pragma once

#include "vela/Node.h"
#include "vela/RenderOperation.h"
#include "vela/Renderable.h"

namespace Vela
{

// Three lines along the node's axes, drawn with the node's transform scaled by the scaling.
class Node::DebugRenderable : public Renderable,
                              public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>>
{
public:
    explicit DebugRenderable(Node* owner);
    ~DebugRenderable() override;
    DebugRenderable(const DebugRenderable&) = delete;
    DebugRenderable& operator=(const DebugRenderable&) = delete;

    void setScaling(Real s) { scaling = s; }
    Real getScaling() const { return scaling; }
    Node* getNode() const { return node; }

    const MaterialPtr& getMaterial() const override;
    void getRenderOperation(RenderOperation& op) override { op = renderOp; }
    void getWorldTransforms(Matrix4* xform) const override;
    Real getSquaredViewDepth(const Camera* cam) const override { return node->getSquaredViewDepth(cam); }
    const LightList& getLights() const override;

private:
    Node* node;
    Real scaling = 1.0f;
    MaterialPtr material;
    RenderOperation renderOp;
};

} // namespace Vela
