// A rendering surface over a texture target: what it collects is drawn into the texture, and the texture is
// drawn as one quad into its owner surface's queue 3.
#pragma once

#include "weft/RenderingSurface.h"
#include "weft/Vector.h"

namespace Weft
{

class RenderEffect;
class Renderer;

class RenderingWindow : public RenderingSurface
{
public:
    RenderingWindow(TextureTarget& target, RenderingSurface& owner);
    ~RenderingWindow() override;

    void setClippingRegion(const Rect& region);
    void setPosition(const Vector2& position);
    // Rounded to whole pixels; the geometry is rebuilt at the next draw.
    void setSize(const Size& size);
    void setRotation(const Vector3& rotation);
    void setPivot(const Vector3& pivot);
    const Vector2& getPosition() const { return d_position; }
    const Size& getSize() const { return d_size; }
    const Vector3& getRotation() const { return d_rotation; }
    const Vector3& getPivot() const { return d_pivot; }
    const TextureTarget& getTextureTarget() const { return d_textarget; }
    TextureTarget& getTextureTarget() { return d_textarget; }
    void setRenderEffect(RenderEffect* effect);
    RenderEffect* getRenderEffect();
    RenderingSurface& getOwner() { return *d_owner; }
    const RenderingSurface& getOwner() const { return *d_owner; }
    GeometryBuffer& getGeometryBuffer() { return *d_geometry; }
    void unprojectPoint(const Vector2& pointIn, Vector2& pointOut) const;
    // The cached quad must be rebuilt.
    void invalidateGeometry() { d_geometryValid = false; }
    bool isGeometryValid() const { return d_geometryValid; }

    void draw() override;
    void invalidate() override;
    bool isRenderingWindow() const override { return true; }
    // Updates the quad's texture coordinates and vertices.
    void realiseGeometry_impl();

private:
    friend class RenderingSurface;
    void setOwner(RenderingSurface& owner) { d_owner = &owner; }

    Renderer& d_renderer;
    TextureTarget& d_textarget;
    RenderingSurface* d_owner;
    GeometryBuffer* d_geometry;
    bool d_geometryValid = false;
    Vector2 d_position{0.0f, 0.0f};
    Size d_size{0.0f, 0.0f};
    Vector3 d_rotation{0.0f, 0.0f, 0.0f};
    Vector3 d_pivot{0.0f, 0.0f, 0.0f};
};

} // namespace Weft
