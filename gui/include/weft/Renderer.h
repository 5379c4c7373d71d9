// What the GUI draws through: the renderer makes geometry buffers, textures and texture targets; geometry
// buffers collect textured, coloured triangles; render targets draw render queues. The engine renderer and the
// headless renderer implement these.
#pragma once

#include "weft/Base.h"
#include "weft/Colour.h"
#include "weft/EventArgs.h"
#include "weft/String.h"
#include "weft/Vector.h"

#include <cstdint>

namespace Weft
{

class RenderEffect;
class RenderQueue;
class RenderingRoot;
class RenderingWindow;

struct Vertex
{
    Vector3 position;
    Vector2 tex_coords;
    colour colour_val;
};

enum BlendMode : int32_t
{
    BM_INVALID = 0,
    BM_NORMAL = 1,
    BM_RTT_PREMULTIPLIED = 2
};

class Texture : public GuiAllocatedObject
{
public:
    virtual ~Texture() = default;
    virtual Size getSize() const = 0;
    // The size of the image the texture was loaded from (may differ from the texture size).
    virtual Size getOriginalDataSize() const = 0;
    // Multipliers from pixels to texture coordinates.
    virtual Vector2 getTexelScaling() const = 0;
    // Copies another texture into a rectangle of this one; false when it cannot.
    virtual bool blitFromTexture(const Texture& source, const Rect& area) = 0;
};

class GeometryBuffer : public GuiAllocatedObject
{
public:
    virtual ~GeometryBuffer() = default;
    virtual void draw() const = 0;
    virtual void setTranslation(const Vector3& translation) = 0;
    virtual void setRotation(const Vector3& rotation) = 0;
    virtual void setPivot(const Vector3& pivot) = 0;
    virtual void setClippingRegion(const Rect& region) = 0;
    virtual void appendGeometry(const Vertex* vertices, uint32_t count) = 0;
    virtual void setActiveTexture(Texture* texture) = 0;
    virtual void reset() = 0;
    virtual uint32_t getVertexCount() const = 0;
    virtual void setRenderEffect(RenderEffect* effect) = 0;
    virtual RenderEffect* getRenderEffect() = 0;
    virtual void setBlendMode(BlendMode mode) = 0;
};

class RenderTarget : public GuiAllocatedObject
{
public:
    virtual ~RenderTarget() = default;
    virtual void draw(const GeometryBuffer& buffer) = 0;
    virtual void draw(const RenderQueue& queue) = 0;
    virtual void setArea(const Rect& area) = 0;
    virtual const Rect& getArea() const = 0;
    // True when the target keeps its image between frames.
    virtual bool isImageryCache() const = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void unprojectPoint(const GeometryBuffer& buffer, const Vector2& pointIn, Vector2& pointOut) const = 0;
};

class TextureTarget : public RenderTarget
{
public:
    virtual void clear() = 0;
    virtual Texture& getTexture() const = 0;
    virtual void declareRenderSize(const Size& size) = 0;
    virtual bool isRenderingInverted() const = 0;
};

class Renderer
{
public:
    virtual ~Renderer() = default;
    virtual RenderingRoot& getDefaultRenderingRoot() = 0;
    virtual GeometryBuffer& createGeometryBuffer() = 0;
    virtual void destroyGeometryBuffer(const GeometryBuffer& buffer) = 0;
    virtual void destroyAllGeometryBuffers() = 0;
    // Null when the renderer cannot make one.
    virtual TextureTarget* createTextureTarget() = 0;
    virtual void destroyTextureTarget(TextureTarget* target) = 0;
    virtual void destroyAllTextureTargets() = 0;
    // An empty texture of the size.
    virtual Texture& createTexture(const Size& size) = 0;
    // A texture loaded from an image file through the resource provider; null when it cannot be loaded.
    virtual Texture* createTexture(const String& filename, const String& resourceGroup, const Size& size) = 0;
    virtual void destroyTexture(Texture& texture) = 0;
    virtual void destroyAllTextures() = 0;
    virtual void beginRendering() = 0;
    virtual void endRendering() = 0;
    virtual void setDisplaySize(const Size& size) = 0;
    virtual const Size& getDisplaySize() const = 0;
    virtual const String& getIdentifierString() const = 0;
};

} // namespace Weft
