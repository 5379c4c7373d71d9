#include "weft/Font.h"

#include "weft/Image.h"
#include "weft/Logger.h"
#include "weft/Property.h"
#include "weft/PropertyHelper.h"
#include "weft/Renderer.h"
#include "weft/System.h"
#include "weft/XMLSerializer.h"

#include "vela/FMalloc.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace Weft
{

namespace
{
Size displaySize()
{
    System* system = System::getSingletonPtr();
    return system ? system->getRenderer()->getDisplaySize() : Size(640, 480);
}

String decimal(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return String(text);
}

namespace FontProperties
{

class NativeRes : public Property
{
public:
    NativeRes()
        : Property("NativeRes", "Native screen resolution for this font. Value uses the 'w:# h:#' format.", "", true)
    {
    }
    String get(const PropertyReceiver* receiver) const override
    {
        return PropertyHelper::sizeToString(static_cast<const Font*>(receiver)->getNativeResolution());
    }
    void set(PropertyReceiver* receiver, const String& value) override
    {
        Size size(0, 0);
        std::sscanf(value.toUtf8().c_str(), " w:%g h:%g", &size.d_width, &size.d_height);
        static_cast<Font*>(receiver)->setNativeResolution(size);
    }
};

class Name : public Property
{
public:
    Name() : Property("Name", "This is font name.  Value is a string.", "", true) {}
    String get(const PropertyReceiver* receiver) const override
    {
        return static_cast<const Font*>(receiver)->getName();
    }
    void set(PropertyReceiver* receiver, const String&) override
    {
        Logger::log("FontProperties::Name::set: Attempt to set read-only propery 'Name' on Font '" +
                        static_cast<Font*>(receiver)->getName() + "'- ignoring.",
                    Errors);
    }
};

class AutoScaled : public Property
{
public:
    AutoScaled()
        : Property("AutoScaled",
                   "This is a flag indicating whether to autoscale font depending on resolution.  Value is either "
                   "true or false.",
                   "", true)
    {
    }
    String get(const PropertyReceiver* receiver) const override
    {
        return PropertyHelper::boolToString(static_cast<const Font*>(receiver)->isAutoScaled());
    }
    void set(PropertyReceiver* receiver, const String& value) override
    {
        static_cast<Font*>(receiver)->setAutoScaled(PropertyHelper::stringToBool(value));
    }
};

struct All
{
    NativeRes nativeRes;
    Name name;
    AutoScaled autoScaled;
};

All& all()
{
    static All properties;
    return properties;
}

} // namespace FontProperties
} // namespace

const String& Font::PropertyClassName()
{
    static const String value("WeftFont");
    return value;
}

String& Font::defaultResourceGroup()
{
    static String group;
    return group;
}

Size FontGlyph::getSize(float xScale, float yScale) const
{
    return Size(getWidth(xScale), getHeight(yScale));
}

float FontGlyph::getWidth(float xScale) const
{
    return d_image ? d_image->getWidth() * xScale : 0.0f;
}

float FontGlyph::getHeight(float yScale) const
{
    return d_image ? d_image->getHeight() * yScale : 0.0f;
}

float FontGlyph::getRenderedAdvance(float xScale) const
{
    return d_image ? (d_image->getWidth() + d_image->getOffsetX()) * xScale : 0.0f;
}

Font::Font(const String& name, const String& typeName, const String& filename, const String& resourceGroup,
           bool autoScaled, float nativeHorzRes, float nativeVertRes)
    : d_name(name), d_type(typeName), d_filename(filename), d_resourceGroup(resourceGroup), d_autoScale(autoScaled),
      d_nativeHorzRes(nativeHorzRes), d_nativeVertRes(nativeVertRes)
{
    addFontProperties();
    const Size display = displaySize();
    d_horzScaling = display.d_width / d_nativeHorzRes;
    d_vertScaling = display.d_height / d_nativeVertRes;
}

Font::~Font()
{
    if (d_glyphPageLoaded)
        Vela::getMalloc()->free(d_glyphPageLoaded);
}

void Font::addFontProperties()
{
    if (PropertySet* set = enterPropertyClass(PropertyClassName()))
    {
        FontProperties::All& properties = FontProperties::all();
        set->addProperty(&properties.nativeRes, true);
        set->addProperty(&properties.name, true);
        set->addProperty(&properties.autoScaled, true);
    }
}

void Font::setMaxCodepoint(utf16 codePoint)
{
    d_maxCodepoint = codePoint;
    if (d_glyphPageLoaded)
        Vela::getMalloc()->free(d_glyphPageLoaded);
    const size_t words = size_t(codePoint) / 8192 + 1;
    d_glyphPageLoaded = static_cast<uint32_t*>(Vela::getMalloc()->malloc(words * sizeof(uint32_t)));
    if (!d_glyphPageLoaded)
        throw std::bad_alloc();
    std::memset(d_glyphPageLoaded, 0, words * sizeof(uint32_t));
}

const FontGlyph* Font::getGlyphData(utf32 codePoint) const
{
    if (codePoint > d_maxCodepoint)
        return nullptr;
    if (d_glyphPageLoaded)
    {
        const uint32_t page = codePoint / 256;
        const uint32_t mask = 1u << (page & 31);
        uint32_t& word = d_glyphPageLoaded[page / 32];
        if (!(word & mask))
        {
            word |= mask;
            rasterise(codePoint & ~0xFFu, codePoint | 0xFFu);
        }
    }
    auto it = d_cp_map.find(utf16(codePoint));
    return it == d_cp_map.end() ? nullptr : &it->second;
}

bool Font::isCodepointAvailable(utf32 codePoint) const
{
    return d_cp_map.find(utf16(codePoint)) != d_cp_map.end();
}

float Font::getTextExtent(const String& text, float xScale) const
{
    float current = 0;
    float advance = 0;
    for (String::size_type i = 0; i < text.length(); ++i)
    {
        if (const FontGlyph* glyph = getGlyphData(text[i]))
        {
            const float width = glyph->getRenderedAdvance(xScale);
            if (advance + width > current)
                current = advance + width;
            advance += glyph->getAdvance(xScale);
        }
    }
    return advance > current ? advance : current;
}

size_t Font::getCharAtPixel(const String& text, size_t start, float pixel, float xScale) const
{
    if (pixel <= 0 || start >= text.length())
        return start;
    float sum = 0;
    for (size_t i = start; i < text.length(); ++i)
    {
        if (const FontGlyph* glyph = getGlyphData(text[String::size_type(i)]))
        {
            sum += glyph->getAdvance(xScale);
            if (pixel < sum)
                return i;
        }
    }
    return text.length();
}

void Font::drawText(GeometryBuffer& buffer, const String& text, const Vector2& position, const Rect* clip,
                    const ColourRect& colours, float spaceExtra, float xScale, float yScale) const
{
    const float baseY = position.d_y + getBaseline(yScale);
    Vector2 pen(position);
    for (String::size_type i = 0; i < text.length(); ++i)
    {
        const FontGlyph* glyph = getGlyphData(text[i]);
        if (!glyph)
            continue;
        if (const Image* image = glyph->getImage())
        {
            pen.d_y = baseY - (image->getOffsetY() - image->getOffsetY() * yScale);
            image->draw(buffer, pen, glyph->getSize(xScale, yScale), clip, colours, TopLeftToBottomRight);
        }
        pen.d_x += glyph->getAdvance(xScale);
        if (text[i] == ' ')
            pen.d_x += spaceExtra;
    }
}

void Font::setNativeResolution(const Size& size)
{
    d_nativeHorzRes = size.d_width;
    d_nativeVertRes = size.d_height;
    notifyDisplaySizeChanged(displaySize());
}

void Font::notifyDisplaySizeChanged(const Size& size)
{
    d_horzScaling = size.d_width / d_nativeHorzRes;
    d_vertScaling = size.d_height / d_nativeVertRes;
    if (d_autoScale)
        updateFont();
}

void Font::setAutoScaled(bool autoScaled)
{
    if (autoScaled == d_autoScale)
        return;
    d_autoScale = autoScaled;
    updateFont();
}

void Font::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("Font").attribute("Name", d_name).attribute("Filename", d_filename);
    if (!d_resourceGroup.empty())
        xml.attribute("ResourceGroup", d_resourceGroup);
    if (d_nativeHorzRes != 640)
        xml.attribute("NativeHorzRes", decimal(uint32_t(d_nativeHorzRes)));
    if (d_nativeVertRes != 480)
        xml.attribute("NativeVertRes", decimal(uint32_t(d_nativeVertRes)));
    if (d_autoScale)
        xml.attribute("AutoScaled", "True");
    writeXMLToStream_impl(xml);
    xml.closeTag();
}

} // namespace Weft
