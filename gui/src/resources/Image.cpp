#include "weft/Image.h"

#include "weft/Exceptions.h"
#include "weft/Imageset.h"
#include "weft/Renderer.h"
#include "weft/XMLSerializer.h"

#include <cmath>
#include <cstdio>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftImage";

String decimal(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return String(text);
}

// A float truncated to an unsigned or signed 32-bit integer, as the XML writer stores positions and offsets.
long long asUnsigned(float value)
{
    return std::isfinite(value) && value > 0 && value < 4294967296.0f ? (long long)(uint32_t(value)) : 0;
}

// Tiles across a length, or -1 when the count is not a sane number (a destination far larger than any screen).
constexpr long long kMaxTiles = 1 << 20;

long long tileCount(float length, float tile)
{
    const double count = std::fabs(std::trunc((double(length) + tile - 1) / tile));
    return count <= double(kMaxTiles) ? (long long)count : -1;
}

long long asSigned(float value)
{
    return std::isfinite(value) && value > -2147483648.0f && value < 2147483648.0f ? (long long)(int32_t(value)) : 0;
}
} // namespace

Image::Image(const Imageset* owner, const String& name, const Rect& area, const Vector2& renderOffset,
             float horzScaling, float vertScaling)
    : d_owner(owner), d_area(area), d_offset(renderOffset), d_name(name)
{
    if (!owner)
        WEFT_THROW(NullObjectException, "Image::Image - Imageset pointer passed to Image constructor must be valid.");
    setHorzScaling(horzScaling);
    setVertScaling(vertScaling);
}

const String& Image::getImagesetName() const
{
    return d_owner->getName();
}

void Image::setHorzScaling(float factor)
{
    d_scaledWidth = PixelAligned(d_area.getWidth() * factor);
    d_scaledOffset.d_x = PixelAligned(d_offset.d_x * factor);
}

void Image::setVertScaling(float factor)
{
    d_scaledHeight = PixelAligned(d_area.getHeight() * factor);
    d_scaledOffset.d_y = PixelAligned(d_offset.d_y * factor);
}

void Image::draw(GeometryBuffer& buffer, const Vector2& position, const Size& size, const Rect* clip,
                 const ColourRect& colours, QuadSplitMode quadSplitMode) const
{
    const Rect dest(position.d_x + d_scaledOffset.d_x, position.d_y + d_scaledOffset.d_y,
                    position.d_x + size.d_width + d_scaledOffset.d_x,
                    position.d_y + size.d_height + d_scaledOffset.d_y);
    emitQuad(buffer, dest, clip, colours, quadSplitMode);
}

void Image::emitQuad(GeometryBuffer& buffer, const Rect& dest, const Rect* clip, const ColourRect& colours,
                     QuadSplitMode quadSplitMode) const
{
    Rect final = clip ? dest.getIntersection(*clip) : dest;
    if (final.getWidth() == 0 || final.getHeight() == 0)
        return;
    Texture* texture = d_owner->getTexture();
    if (!texture)
        return;
    const Vector2 texel = texture->getTexelScaling();
    const float tx = d_area.getWidth() / dest.getWidth();
    const float ty = d_area.getHeight() / dest.getHeight();
    Rect tex((d_area.d_left + (final.d_left - dest.d_left) * tx) * texel.d_x,
             (d_area.d_top + (final.d_top - dest.d_top) * ty) * texel.d_y,
             (d_area.d_right + (final.d_right - dest.d_right) * tx) * texel.d_x,
             (d_area.d_bottom + (final.d_bottom - dest.d_bottom) * ty) * texel.d_y);
    final.d_left = PixelAligned(final.d_left);
    final.d_right = PixelAligned(final.d_right);
    final.d_top = PixelAligned(final.d_top);
    final.d_bottom = PixelAligned(final.d_bottom);

    const bool tlbr = quadSplitMode == TopLeftToBottomRight;
    Vertex v[6];
    v[0] = {Vector3(final.d_left, final.d_top, 0), Vector2(tex.d_left, tex.d_top), colours.d_top_left};
    v[1] = {Vector3(final.d_left, final.d_bottom, 0), Vector2(tex.d_left, tex.d_bottom), colours.d_bottom_left};
    v[2] =
        tlbr ? Vertex{Vector3(final.d_right, final.d_bottom, 0), Vector2(tex.d_right, tex.d_bottom),
                      colours.d_bottom_right}
             : Vertex{Vector3(final.d_right, final.d_top, 0), Vector2(tex.d_right, tex.d_top), colours.d_bottom_right};
    v[3] = {Vector3(final.d_right, final.d_top, 0), Vector2(tex.d_right, tex.d_top), colours.d_top_right};
    v[4] =
        tlbr ? Vertex{Vector3(final.d_left, final.d_top, 0), Vector2(tex.d_left, tex.d_top), colours.d_top_left}
             : Vertex{Vector3(final.d_left, final.d_bottom, 0), Vector2(tex.d_left, tex.d_bottom), colours.d_top_left};
    v[5] = {Vector3(final.d_right, final.d_bottom, 0), Vector2(tex.d_right, tex.d_bottom), colours.d_bottom_right};
    buffer.setActiveTexture(texture);
    buffer.appendGeometry(v, 6);
}

void Image::draw(GeometryBuffer& buffer, const Rect& destination, const Rect* clip, const ColourRect& colours,
                 HorizontalFormatting horzFormatting, VerticalFormatting vertFormatting) const
{
    if (unsigned(horzFormatting) > HF_TILED)
        WEFT_THROW(InvalidRequestException, "Image::draw - An unknown HorizontalFormatting value was specified.");
    if (unsigned(vertFormatting) > VF_TILED)
        WEFT_THROW(InvalidRequestException, "Image::draw - An unknown VerticalFormatting value was specified.");
    if (horzFormatting == HF_STRETCHED && vertFormatting == VF_STRETCHED)
    {
        const Rect dest(destination.d_left + d_scaledOffset.d_x, destination.d_top + d_scaledOffset.d_y,
                        destination.d_right + d_scaledOffset.d_x, destination.d_bottom + d_scaledOffset.d_y);
        emitQuad(buffer, dest, clip, colours, TopLeftToBottomRight);
        return;
    }
    float w = d_scaledWidth;
    float h = d_scaledHeight;
    // A zero-size image has nothing to tile or place.
    if (w == 0 || h == 0)
        return;
    float x = destination.d_left;
    float y = destination.d_top;
    long long columns = 1;
    long long rows = 1;
    const float destWidth = destination.getWidth();
    const float destHeight = destination.getHeight();
    switch (horzFormatting)
    {
    case HF_CENTRE_ALIGNED:
        x = destination.d_left + PixelAligned((destWidth - w) * 0.5f);
        break;
    case HF_RIGHT_ALIGNED:
        x = destination.d_right - w;
        break;
    case HF_STRETCHED:
        w = destWidth;
        break;
    case HF_TILED:
        columns = tileCount(destWidth, w);
        break;
    default:
        break;
    }
    switch (vertFormatting)
    {
    case VF_CENTRE_ALIGNED:
        y = destination.d_top + PixelAligned((destHeight - h) * 0.5f);
        break;
    case VF_BOTTOM_ALIGNED:
        y = destination.d_bottom - h;
        break;
    case VF_STRETCHED:
        h = destHeight;
        break;
    case VF_TILED:
        rows = tileCount(destHeight, h);
        break;
    default:
        break;
    }
    if (columns < 0 || rows < 0 || columns * rows > kMaxTiles)
        return;
    const Rect edgeClip = clip ? clip->getIntersection(destination) : destination;
    float rowY = y;
    for (long long row = 0; row < rows; ++row, rowY += h)
    {
        float colX = x;
        for (long long col = 0; col < columns; ++col, colX += w)
        {
            const bool lastTile =
                (vertFormatting == VF_TILED && row == rows - 1) || (horzFormatting == HF_TILED && col == columns - 1);
            const Rect* tileClip = lastTile ? &edgeClip : clip;
            const Rect dest(colX + d_scaledOffset.d_x, rowY + d_scaledOffset.d_y, colX + w + d_scaledOffset.d_x,
                            rowY + h + d_scaledOffset.d_y);
            emitQuad(buffer, dest, tileClip, colours, TopLeftToBottomRight);
        }
    }
}

void Image::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("Image")
        .attribute("Name", d_name)
        .attribute("XPos", decimal(asUnsigned(d_area.d_left)))
        .attribute("YPos", decimal(asUnsigned(d_area.d_top)))
        .attribute("Width", decimal(asUnsigned(d_area.getWidth())))
        .attribute("Height", decimal(asUnsigned(d_area.getHeight())));
    if (d_offset.d_x != 0)
        xml.attribute("XOffset", decimal(asSigned(d_offset.d_x)));
    if (d_offset.d_y != 0)
        xml.attribute("YOffset", decimal(asSigned(d_offset.d_y)));
    xml.closeTag();
}

} // namespace Weft
