// The movable object that shows an entity's skeleton for debugging: it follows a skeleton instance. Only the
// binding that entities use is here; the drawing of the bones belongs to the animation tools.
#pragma once

#include "vela/MovableObject.h"

namespace Vela
{

class SkeletonInstance;

class SkeletonMO : public MovableObject
{
    VELA_DECLARE_CLASS()

public:
    SkeletonMO() = default;
    explicit SkeletonMO(const TVelaName& name) : MovableObject(name) {}

    void reset() { skeletonInstance = nullptr; }
    void setSkeletonInstance(SkeletonInstance* instance) { skeletonInstance = instance; }
    SkeletonInstance* getSkeletonInstance() const { return skeletonInstance; }
    void build() {}

    const TVelaName& getMovableType() const override;
    const AxisAlignedBox& getBoundingBox() const override { return box; }
    Real getBoundingRadius() const override { return 0; }
    void _updateRenderQueue(RenderQueue*) override {}

private:
    SkeletonInstance* skeletonInstance = nullptr;
    AxisAlignedBox box;
};

} // namespace Vela
