// The GUI's font: measures text, finds the character under a pixel position and draws text as one image per
// glyph. Glyphs are kept by code unit and produced a page of 256 code points at a time, the first time a code
// point of the page is asked for. The concrete font type produces the glyphs.
#pragma once

#include "weft/Colour.h"
#include "weft/PropertyReceiver.h"
#include "weft/Vector.h"

#include <cstdint>

namespace Weft
{

class GeometryBuffer;
class Image;
class XMLSerializer;

class FontGlyph
{
public:
    FontGlyph() = default;
    FontGlyph(float advance, const Image* image = nullptr) : d_image(image), d_advance(advance) {}
    virtual ~FontGlyph() = default;

    const Image* getImage() const { return d_image; }
    void setImage(const Image* image) { d_image = image; }
    virtual Size getSize(float xScale, float yScale) const;
    virtual float getWidth(float xScale) const;
    virtual float getHeight(float yScale) const;
    // The scaled image width plus its scaled x offset.
    virtual float getRenderedAdvance(float xScale) const;
    virtual float getAdvance(float xScale = 1.0f) const { return d_advance * xScale; }
    void setAdvance(float advance) { d_advance = advance; }

private:
    const Image* d_image = nullptr;
    float d_advance = 0.0f;
};

class Font : public PropertyInterface
{
public:
    static const String& PropertyClassName();

    Font(const String& name, const String& typeName, const String& filename, const String& resourceGroup,
         bool autoScaled, float nativeHorzRes, float nativeVertRes);
    ~Font() override;

    const String& getName() const { return d_name; }
    const String& getTypeName() const { return d_type; }
    const String& getFileName() const { return d_filename; }
    const String& getResourceGroup() const { return d_resourceGroup; }
    void setMaxCodepoint(utf16 codePoint);
    utf16 getMaxCodepoint() const { return d_maxCodepoint; }
    virtual const FontGlyph* getGlyphData(utf32 codePoint) const;
    virtual bool isCodepointAvailable(utf32 codePoint) const;
    float getTextExtent(const String& text, float xScale = 1.0f) const;
    size_t getCharAtPixel(const String& text, float pixel, float xScale = 1.0f) const
    {
        return getCharAtPixel(text, 0, pixel, xScale);
    }
    size_t getCharAtPixel(const String& text, size_t start, float pixel, float xScale = 1.0f) const;
    virtual void drawText(GeometryBuffer& buffer, const String& text, const Vector2& position, const Rect* clip,
                          const ColourRect& colours, float spaceExtra = 0.0f, float xScale = 1.0f,
                          float yScale = 1.0f) const;
    float getLineSpacing(float yScale = 1.0f) const { return d_height * yScale; }
    float getFontHeight(float yScale = 1.0f) const { return (d_ascender - d_descender) * yScale; }
    float getBaseline(float yScale = 1.0f) const { return d_ascender * yScale; }
    void setNativeResolution(const Size& size);
    Size getNativeResolution() const { return Size(d_nativeHorzRes, d_nativeVertRes); }
    virtual void notifyDisplaySizeChanged(const Size& size);
    void setAutoScaled(bool autoScaled);
    bool isAutoScaled() const { return d_autoScale; }
    float getHorzScaling() const { return d_horzScaling; }
    float getVertScaling() const { return d_vertScaling; }
    void writeXMLToStream(XMLSerializer& xml) const;

    static void setDefaultResourceGroup(const String& group) { defaultResourceGroup() = group; }
    static const String& getDefaultResourceGroup() { return defaultResourceGroup(); }

protected:
    static String& defaultResourceGroup();
    // Fills the glyphs of a code point range; nothing in the base.
    virtual void rasterise(utf32 startCodepoint, utf32 endCodepoint) const
    {
        (void)startCodepoint;
        (void)endCodepoint;
    }
    // Rebuilds the glyphs and metrics for the current size and scaling.
    virtual void updateFont() = 0;
    virtual void writeXMLToStream_impl(XMLSerializer& xml) const = 0;
    void addFontProperties();

    String d_name;
    String d_type;
    String d_filename;
    String d_resourceGroup;
    float d_ascender = 0.0f;
    float d_descender = 0.0f;
    float d_height = 0.0f;
    bool d_autoScale;
    float d_nativeHorzRes;
    float d_nativeVertRes;
    float d_horzScaling = 1.0f;
    float d_vertScaling = 1.0f;
    utf16 d_maxCodepoint = 0;
    mutable uint32_t* d_glyphPageLoaded = nullptr;
    GuiMap<utf16, FontGlyph> d_cp_map;
};

class XMLAttributes;

// Makes fonts of one type from the attributes of a font file.
class FontFactory : public GuiAllocatedObject
{
public:
    explicit FontFactory(const String& type) : d_type(type) {}
    virtual ~FontFactory() = default;
    virtual Font* create(const XMLAttributes& attributes) = 0;
    const String& getName() const { return d_type; }

private:
    String d_type;
};

} // namespace Weft
