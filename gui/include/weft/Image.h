// A named rectangle of an imageset's texture, drawn as textured quads; its size and offset scale with the
// imageset's factors.
#pragma once

#include "weft/Colour.h"
#include "weft/Enums.h"
#include "weft/String.h"
#include "weft/Vector.h"

namespace Weft
{

class GeometryBuffer;
class Imageset;
class XMLSerializer;

class Image
{
public:
    // NullObjectException for a null owner.
    Image(const Imageset* owner, const String& name, const Rect& area, const Vector2& renderOffset,
          float horzScaling = 1.0f, float vertScaling = 1.0f);

    Size getSize() const { return Size(d_scaledWidth, d_scaledHeight); }
    float getWidth() const { return d_scaledWidth; }
    float getHeight() const { return d_scaledHeight; }
    const Vector2& getOffsets() const { return d_scaledOffset; }
    float getOffsetX() const { return d_scaledOffset.d_x; }
    float getOffsetY() const { return d_scaledOffset.d_y; }
    const String& getName() const { return d_name; }
    const String& getImagesetName() const;
    const Imageset* getImageset() const { return d_owner; }
    const Rect& getSourceTextureArea() const { return d_area; }
    const Vector2& getRenderOffset() const { return d_offset; }

    // At the position, with the scaled offset added.
    void draw(GeometryBuffer& buffer, const Vector2& position, const Size& size, const Rect* clip,
              const ColourRect& colours, QuadSplitMode quadSplitMode = TopLeftToBottomRight) const;
    // Into the destination by the two formattings (aligned, centred, stretched or tiled).
    void draw(GeometryBuffer& buffer, const Rect& destination, const Rect* clip, const ColourRect& colours,
              HorizontalFormatting horzFormatting, VerticalFormatting vertFormatting) const;
    void writeXMLToStream(XMLSerializer& xml) const;

    void setHorzScaling(float factor);
    void setVertScaling(float factor);

private:
    // The quad over the destination (offset already applied), clipped.
    void emitQuad(GeometryBuffer& buffer, const Rect& destination, const Rect* clip, const ColourRect& colours,
                  QuadSplitMode quadSplitMode) const;

    const Imageset* d_owner;
    Rect d_area;
    Vector2 d_offset;
    float d_scaledWidth;
    float d_scaledHeight;
    Vector2 d_scaledOffset;
    String d_name;
};

} // namespace Weft
