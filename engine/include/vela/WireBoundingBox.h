// The twelve edges of a box as a line list: how a scene node shows its world bounds.
#pragma once

#include "vela/AxisAlignedBox.h"
#include "vela/RenderOperation.h"
#include "vela/Renderable.h"

namespace Vela
{

class WireBoundingBox : public Renderable, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_SCENE_CONTROL>>
{
public:
    WireBoundingBox();
    ~WireBoundingBox() override;
    WireBoundingBox(const WireBoundingBox&) = delete;
    WireBoundingBox& operator=(const WireBoundingBox&) = delete;

    // Writes the 24 line ends of the box (a null box: all at the origin) and keeps the box as its bounds.
    void setupBoundingBox(const AxisAlignedBox& box);
    const AxisAlignedBox& getBoundingBox() const { return box; }

    const MaterialPtr& getMaterial() const override;
    void getRenderOperation(RenderOperation& op) override { op = renderOp; }
    void getWorldTransforms(Matrix4* xform) const override { *xform = Matrix4::IDENTITY; }
    Real getSquaredViewDepth(const Camera* cam) const override;
    const LightList& getLights() const override;

private:
    MaterialPtr material;
    RenderOperation renderOp;
    AxisAlignedBox box;
};

} // namespace Vela
