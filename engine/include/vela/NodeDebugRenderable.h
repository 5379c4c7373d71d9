// The axes a node shows when the scene displays its nodes: drawn at the node's place, scaled to its bounds.
#pragma once

#include "vela/Node.h"

namespace Vela
{

class Node::DebugRenderable : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>>
{
public:
    explicit DebugRenderable(Node* owner) : node(owner) {}
    virtual ~DebugRenderable() = default;

    void setScaling(Real s) { scaling = s; }
    Real getScaling() const { return scaling; }
    Node* getNode() const { return node; }

private:
    Node* node;
    Real scaling = 1.0f;
};

} // namespace Vela
