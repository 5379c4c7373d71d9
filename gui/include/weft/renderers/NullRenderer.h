// The headless renderer: nothing reaches a screen, but each frame's quads are recorded (texture, rectangle after
// translation, texture rectangle, clip rectangle, corner colours, render queue) so that what the GUI would draw
// can be examined. File textures are read through the GUI's resource provider and sized from the image header.
#pragma once

#include "weft/Renderer.h"
#include "weft/RenderingSurface.h"

#include <memory>
#include <vector>

namespace Weft
{

class NullRenderer;

class NullTexture : public Texture
{
public:
    NullTexture(const Size& size, const Size& dataSize, const String& name)
        : d_size(size), d_dataSize(dataSize), d_name(name)
    {
    }
    Size getSize() const override { return d_size; }
    Size getOriginalDataSize() const override { return d_dataSize; }
    Vector2 getTexelScaling() const override
    {
        return Vector2(d_size.d_width > 0 ? 1.0f / d_size.d_width : 0.0f,
                       d_size.d_height > 0 ? 1.0f / d_size.d_height : 0.0f);
    }
    // Succeeds when the source fits inside this texture at the rectangle.
    bool blitFromTexture(const Texture& source, const Rect& area) override;
    const String& getName() const { return d_name; }

private:
    Size d_size;
    Size d_dataSize;
    String d_name;
};

// One textured quad as the frame drew it.
struct NullQuad
{
    const Texture* texture;
    Rect rect;
    Rect uv;
    Rect clip;
    ColourRect colours;
    RenderQueueID queue;
    // Drawn into a texture target instead of the screen.
    const Texture* target;
};

class NullGeometryBuffer : public GeometryBuffer
{
public:
    explicit NullGeometryBuffer(NullRenderer& owner) : d_owner(owner) {}
    void draw() const override;
    void setTranslation(const Vector3& translation) override { d_translation = translation; }
    void setRotation(const Vector3& rotation) override { d_rotation = rotation; }
    void setPivot(const Vector3& pivot) override { d_pivot = pivot; }
    void setClippingRegion(const Rect& region) override { d_clip = region; }
    void appendGeometry(const Vertex* vertices, uint32_t count) override;
    void setActiveTexture(Texture* texture) override { d_activeTexture = texture; }
    void reset() override
    {
        d_vertices.clear();
        d_textures.clear();
        d_activeTexture = nullptr;
    }
    uint32_t getVertexCount() const override { return uint32_t(d_vertices.size()); }
    void setRenderEffect(RenderEffect* effect) override { d_effect = effect; }
    RenderEffect* getRenderEffect() override { return d_effect; }
    void setBlendMode(BlendMode mode) override { d_blendMode = mode; }

    const Vector3& getTranslation() const { return d_translation; }
    const Vector3& getRotation() const { return d_rotation; }
    const Rect& getClippingRegion() const { return d_clip; }
    const std::vector<Vertex>& getVertices() const { return d_vertices; }

private:
    NullRenderer& d_owner;
    Vector3 d_translation{0, 0, 0};
    Vector3 d_rotation{0, 0, 0};
    Vector3 d_pivot{0, 0, 0};
    Rect d_clip{0, 0, 0, 0};
    Texture* d_activeTexture = nullptr;
    RenderEffect* d_effect = nullptr;
    BlendMode d_blendMode = BM_NORMAL;
    std::vector<Vertex> d_vertices;
    // The texture of each vertex.
    std::vector<const Texture*> d_textures;
};

class NullRenderTarget : public RenderTarget
{
public:
    explicit NullRenderTarget(NullRenderer& owner) : d_owner(owner) {}
    void draw(const GeometryBuffer& buffer) override;
    void draw(const RenderQueue& queue) override;
    void setArea(const Rect& area) override { d_area = area; }
    const Rect& getArea() const override { return d_area; }
    bool isImageryCache() const override { return false; }
    void activate() override;
    void deactivate() override;
    void unprojectPoint(const GeometryBuffer& buffer, const Vector2& pointIn, Vector2& pointOut) const override;

protected:
    NullRenderer& d_owner;
    Rect d_area{0, 0, 0, 0};
};

// A texture target is an imagery cache: what was drawn into it stays until it is cleared.
class NullTextureTarget : public TextureTarget
{
public:
    explicit NullTextureTarget(NullRenderer& owner);
    void draw(const GeometryBuffer& buffer) override;
    void draw(const RenderQueue& queue) override;
    void setArea(const Rect& area) override { d_area = area; }
    const Rect& getArea() const override { return d_area; }
    bool isImageryCache() const override { return true; }
    void activate() override;
    void deactivate() override;
    void unprojectPoint(const GeometryBuffer& buffer, const Vector2& pointIn, Vector2& pointOut) const override;
    void clear() override { ++d_clears; }
    Texture& getTexture() const override { return *d_texture; }
    void declareRenderSize(const Size& size) override;
    bool isRenderingInverted() const override { return false; }
    int getClearCount() const { return d_clears; }

private:
    NullRenderer& d_owner;
    Rect d_area{0, 0, 0, 0};
    std::unique_ptr<NullTexture> d_texture;
    int d_clears = 0;
};

class NullRenderer : public Renderer
{
public:
    explicit NullRenderer(const Size& displaySize = Size(1024, 768));
    ~NullRenderer() override;

    RenderingRoot& getDefaultRenderingRoot() override { return *d_root; }
    GeometryBuffer& createGeometryBuffer() override;
    void destroyGeometryBuffer(const GeometryBuffer& buffer) override;
    void destroyAllGeometryBuffers() override;
    TextureTarget* createTextureTarget() override;
    void destroyTextureTarget(TextureTarget* target) override;
    void destroyAllTextureTargets() override;
    Texture& createTexture(const Size& size) override;
    Texture* createTexture(const String& filename, const String& resourceGroup, const Size& size) override;
    void destroyTexture(Texture& texture) override;
    void destroyAllTextures() override;
    void beginRendering() override;
    void endRendering() override;
    void setDisplaySize(const Size& size) override;
    const Size& getDisplaySize() const override { return d_displaySize; }
    const String& getIdentifierString() const override { return d_identifier; }

    // Test hooks: refuse texture targets (as a renderer without them would).
    void setTextureTargetsSupported(bool supported) { d_textureTargetsSupported = supported; }
    // The quads of the frame being drawn, or of the last one once it ended.
    const std::vector<NullQuad>& getFrameQuads() const { return d_quads; }
    size_t getFrameCount() const { return d_frames; }
    size_t getGeometryBufferCount() const { return d_buffers.size(); }
    size_t getTextureCount() const { return d_textures.size(); }

    // Reads the pixel size from a PNG, BMP, TGA or DDS header; false when the bytes are none of them.
    static bool readImageSize(const uint8_t* data, size_t size, Size& out);

private:
    friend class NullGeometryBuffer;
    friend class NullRenderTarget;
    friend class NullTextureTarget;

    void record(const NullGeometryBuffer& buffer, const std::vector<Vertex>& vertices,
                const std::vector<const Texture*>& textures);

    Size d_displaySize;
    String d_identifier;
    // Destroyed after the root, whose rendering windows hand their buffers back.
    std::vector<std::unique_ptr<NullGeometryBuffer>> d_buffers;
    std::vector<std::unique_ptr<NullTextureTarget>> d_targets;
    std::vector<std::unique_ptr<NullTexture>> d_textures;
    std::unique_ptr<NullRenderTarget> d_rootTarget;
    std::unique_ptr<RenderingRoot> d_root;
    std::vector<NullQuad> d_quads;
    size_t d_frames = 0;
    bool d_textureTargetsSupported = true;
    RenderQueueID d_currentQueue = RQ_BASE;
    const Texture* d_currentTarget = nullptr;
};

} // namespace Weft
