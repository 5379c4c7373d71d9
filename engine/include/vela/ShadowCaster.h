// What a shadow-casting object answers to stencil shadows: its edge list, its bounds for light and dark caps,
// and the shadow volume renderables it builds for a light; with the shared extrusion helpers.
#pragma once

#include "vela/AxisAlignedBox.h"
#include "vela/HardwareBuffer.h"
#include "vela/ListIterator.h"
#include "vela/RenderOperation.h"
#include "vela/Renderable.h"
#include "vela/Vector4.h"

#include <vector>

namespace Vela
{

class EdgeData;
class Light;
class ShadowRenderable;

using ShadowRenderableList = std::vector<ShadowRenderable*>;
using ShadowRenderableListIterator = VectorIterator<ShadowRenderableList>;

enum ShadowRenderableFlags
{
    SRF_INCLUDE_LIGHT_CAP = 0x1,
    SRF_INCLUDE_DARK_CAP = 0x2,
    SRF_EXTRUDE_TO_INFINITY = 0x4
};

// A shadow volume renderable: a triangle list with indexes over its own vertex and index data, and an optional
// separate light cap it owns.
class ShadowRenderable : public Renderable, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    ShadowRenderable();
    // Deletes the render operation's vertex and index data and the light cap.
    ~ShadowRenderable() override;

    const MaterialPtr& getMaterial() const override { return material; }
    void setMaterial(const MaterialPtr& m) { material = m; }
    void getRenderOperation(RenderOperation& op) override { op = renderOp; }
    RenderOperation* getRenderOperationForUpdate() { return &renderOp; }
    Real getSquaredViewDepth(const Camera*) const override { return 0; }
    const LightList& getLights() const override;
    ShadowRenderable* getLightCapRenderable() const { return lightCap; }
    bool isLightCapSeparate() const { return lightCap != nullptr; }
    virtual void rebindIndexBuffer(const HardwareIndexBufferSharedPtr& indexBuffer);
    virtual bool isVisible() const { return true; }

protected:
    MaterialPtr material;
    RenderOperation renderOp;
    ShadowRenderable* lightCap = nullptr;
};

class ShadowCaster
{
public:
    virtual ~ShadowCaster() = default;
    virtual bool getCastShadows() const = 0;
    virtual EdgeData* getEdgeList() { return nullptr; }
    virtual bool hasEdgeList() { return false; }
    virtual const AxisAlignedBox& getWorldBoundingBox(bool derive = false) const = 0;
    virtual const AxisAlignedBox& getLightCapBounds() const = 0;
    virtual const AxisAlignedBox& getDarkCapBounds(const Light& light, Real extrusionDistance) const = 0;
    virtual ShadowRenderableListIterator getShadowVolumeRenderableIterator(int shadowTechnique, const Light* light,
                                                                           HardwareIndexBufferSharedPtr* indexBuffer,
                                                                           bool extrudeVertices, Real extrusionDist,
                                                                           unsigned long flags = 0) = 0;
    virtual Real getPointExtrusionDistance(const Light* light) const = 0;

    // The second half of a position buffer holding 2 x count vertices becomes the first half moved away from
    // the light (w 1) or along it (w 0) by the distance.
    static void extrudeVertices(const HardwareVertexBufferSharedPtr& vertexBuffer, size_t originalVertexCount,
                                const Vector4& lightPos, Real extrudeDist);
    // The box grown to hold its corners moved away from the light by the distance.
    static void extrudeBounds(AxisAlignedBox& box, const Vector4& lightPos, Real extrudeDist);

protected:
    // Light facing of an edge list for a light position in object space.
    void updateEdgeListLightFacing(EdgeData* edgeData, const Vector4& lightPos);
    // Writes, per edge group, the silhouette quads (and caps by the flags) into the index buffer and sets each
    // renderable's index range.
    void generateShadowVolume(EdgeData* edgeData, const HardwareIndexBufferSharedPtr& indexBuffer, const Light* light,
                              ShadowRenderableList& shadowRenderables, unsigned long flags);
};

} // namespace Vela
