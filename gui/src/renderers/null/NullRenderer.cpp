#include "weft/renderers/NullRenderer.h"

#include "weft/Exceptions.h"
#include "weft/RenderQueue.h"
#include "weft/ResourceProvider.h"
#include "weft/System.h"

#include <algorithm>
#include <cstring>

namespace Weft
{

namespace
{
uint32_t be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[1] << 8 | p[0]);
}

// The largest side a texture may claim; a header asking for more is not believed.
constexpr uint32_t kMaxSide = 1 << 16;
} // namespace

bool NullRenderer::readImageSize(const uint8_t* data, size_t size, Size& out)
{
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint32_t w = 0;
    uint32_t h = 0;
    if (size >= 24 && std::memcmp(data, png, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0)
    {
        w = be32(data + 16);
        h = be32(data + 20);
    }
    else if (size >= 20 && std::memcmp(data, "DDS ", 4) == 0)
    {
        h = le32(data + 12);
        w = le32(data + 16);
    }
    else if (size >= 26 && data[0] == 'B' && data[1] == 'M')
    {
        w = le32(data + 18);
        const int32_t sh = int32_t(le32(data + 22));
        h = sh < 0 ? uint32_t(-int64_t(sh)) : uint32_t(sh);
    }
    else if (size >= 18 && (data[2] == 2 || data[2] == 3 || data[2] == 10 || data[2] == 11) && data[1] <= 1)
    {
        w = le16(data + 12);
        h = le16(data + 14);
    }
    else
        return false;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return false;
    out = Size(float(w), float(h));
    return true;
}

bool NullTexture::blitFromTexture(const Texture& source, const Rect& area)
{
    const Size s = source.getSize();
    return area.d_left >= 0 && area.d_top >= 0 && area.d_left + s.d_width <= d_size.d_width &&
           area.d_top + s.d_height <= d_size.d_height;
}

// ---- geometry ----

void NullGeometryBuffer::appendGeometry(const Vertex* vertices, uint32_t count)
{
    d_vertices.insert(d_vertices.end(), vertices, vertices + count);
    d_textures.insert(d_textures.end(), count, d_activeTexture);
}

void NullGeometryBuffer::draw() const
{
    d_owner.record(*this, d_vertices, d_textures);
}

void NullRenderer::record(const NullGeometryBuffer& buffer, const std::vector<Vertex>& vertices,
                          const std::vector<const Texture*>& textures)
{
    const Vector3& t = buffer.getTranslation();
    for (size_t i = 0; i + 6 <= vertices.size(); i += 6)
    {
        const Vertex* q = &vertices[i];
        float left = q[0].position.d_x, right = q[0].position.d_x;
        float top = q[0].position.d_y, bottom = q[0].position.d_y;
        float u0 = q[0].tex_coords.d_x, u1 = q[0].tex_coords.d_x;
        float v0 = q[0].tex_coords.d_y, v1 = q[0].tex_coords.d_y;
        for (int k = 1; k < 6; ++k)
        {
            left = std::min(left, q[k].position.d_x);
            right = std::max(right, q[k].position.d_x);
            top = std::min(top, q[k].position.d_y);
            bottom = std::max(bottom, q[k].position.d_y);
            u0 = std::min(u0, q[k].tex_coords.d_x);
            u1 = std::max(u1, q[k].tex_coords.d_x);
            v0 = std::min(v0, q[k].tex_coords.d_y);
            v1 = std::max(v1, q[k].tex_coords.d_y);
        }
        NullQuad quad;
        quad.texture = textures[i];
        quad.rect = Rect(left + t.d_x, top + t.d_y, right + t.d_x, bottom + t.d_y);
        quad.uv = Rect(u0, v0, u1, v1);
        quad.clip = buffer.getClippingRegion();
        // Vertices 0, 3, 1 and 5 are the top-left, top-right, bottom-left and bottom-right corners.
        quad.colours = ColourRect(q[0].colour_val, q[3].colour_val, q[1].colour_val, q[5].colour_val);
        quad.queue = d_currentQueue;
        quad.target = d_currentTarget;
        d_quads.push_back(quad);
    }
}

// ---- targets ----

void NullRenderTarget::draw(const GeometryBuffer& buffer)
{
    buffer.draw();
}

void NullRenderTarget::draw(const RenderQueue& queue)
{
    d_owner.d_currentQueue = queue.getID();
    queue.draw();
}

void NullRenderTarget::activate()
{
    d_owner.d_currentTarget = nullptr;
}

void NullRenderTarget::deactivate() {}

void NullRenderTarget::unprojectPoint(const GeometryBuffer&, const Vector2& pointIn, Vector2& pointOut) const
{
    pointOut = pointIn;
}

NullTextureTarget::NullTextureTarget(NullRenderer& owner)
    : d_owner(owner), d_texture(new NullTexture(Size(0, 0), Size(0, 0), String("texture target")))
{
}

void NullTextureTarget::draw(const GeometryBuffer& buffer)
{
    buffer.draw();
}

void NullTextureTarget::draw(const RenderQueue& queue)
{
    d_owner.d_currentQueue = queue.getID();
    queue.draw();
}

void NullTextureTarget::activate()
{
    d_owner.d_currentTarget = d_texture.get();
}

void NullTextureTarget::deactivate()
{
    d_owner.d_currentTarget = nullptr;
}

void NullTextureTarget::unprojectPoint(const GeometryBuffer&, const Vector2& pointIn, Vector2& pointOut) const
{
    pointOut = pointIn;
}

void NullTextureTarget::declareRenderSize(const Size& size)
{
    d_area = Rect(Vector2(0, 0), size);
    d_texture.reset(new NullTexture(size, size, String("texture target")));
}

// ---- the renderer ----

NullRenderer::NullRenderer(const Size& displaySize)
    : d_displaySize(displaySize), d_identifier("Weft::NullRenderer - headless renderer recording its quads"),
      d_rootTarget(new NullRenderTarget(*this)), d_root(new RenderingRoot(*d_rootTarget))
{
    d_rootTarget->setArea(Rect(Vector2(0, 0), displaySize));
}

NullRenderer::~NullRenderer() = default;

GeometryBuffer& NullRenderer::createGeometryBuffer()
{
    d_buffers.emplace_back(new NullGeometryBuffer(*this));
    return *d_buffers.back();
}

void NullRenderer::destroyGeometryBuffer(const GeometryBuffer& buffer)
{
    auto it = std::find_if(d_buffers.begin(), d_buffers.end(), [&](const auto& p) { return p.get() == &buffer; });
    if (it != d_buffers.end())
    {
        std::swap(*it, d_buffers.back());
        d_buffers.pop_back();
    }
}

void NullRenderer::destroyAllGeometryBuffers()
{
    d_buffers.clear();
}

TextureTarget* NullRenderer::createTextureTarget()
{
    if (!d_textureTargetsSupported)
        return nullptr;
    d_targets.emplace_back(new NullTextureTarget(*this));
    return d_targets.back().get();
}

void NullRenderer::destroyTextureTarget(TextureTarget* target)
{
    auto it = std::find_if(d_targets.begin(), d_targets.end(), [&](const auto& p) { return p.get() == target; });
    if (it != d_targets.end())
        d_targets.erase(it);
}

void NullRenderer::destroyAllTextureTargets()
{
    d_targets.clear();
}

Texture& NullRenderer::createTexture(const Size& size)
{
    d_textures.emplace_back(new NullTexture(size, size, String()));
    return *d_textures.back();
}

Texture* NullRenderer::createTexture(const String& filename, const String& resourceGroup, const Size&)
{
    System* system = System::getSingletonPtr();
    if (!system || !system->getResourceProvider())
        return nullptr;
    RawDataContainer data;
    try
    {
        system->getResourceProvider()->loadRawDataContainer(filename, data, resourceGroup);
    }
    catch (const Exception&)
    {
        return nullptr;
    }
    Size size(0, 0);
    if (!readImageSize(data.getDataPtr(), data.getSize(), size))
        return nullptr;
    d_textures.emplace_back(new NullTexture(size, size, filename));
    return d_textures.back().get();
}

void NullRenderer::destroyTexture(Texture& texture)
{
    auto it = std::find_if(d_textures.begin(), d_textures.end(), [&](const auto& p) { return p.get() == &texture; });
    if (it != d_textures.end())
        d_textures.erase(it);
}

void NullRenderer::destroyAllTextures()
{
    d_textures.clear();
}

void NullRenderer::beginRendering()
{
    d_quads.clear();
}

void NullRenderer::endRendering()
{
    ++d_frames;
}

void NullRenderer::setDisplaySize(const Size& size)
{
    d_displaySize = size;
}

} // namespace Weft
