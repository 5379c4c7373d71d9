#include "weft/Imagery.h"

#include "LookColours.h"
#include "weft/Exceptions.h"
#include "weft/Font.h"
#include "weft/FontManager.h"
#include "weft/Image.h"
#include "weft/Imageset.h"
#include "weft/ImagesetManager.h"
#include "weft/PropertyHelper.h"
#include "weft/WeaveEnumNames.h"
#include "weft/Window.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

VELA_IMPLEMENT_CLASS(WeaveComponentBase, "WeaveComponentBase", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(FrameComponent, "FrameComponent", WeaveComponentBase);
VELA_IMPLEMENT_CLASS(ImageryComponent, "ImageryComponent", WeaveComponentBase);
VELA_IMPLEMENT_CLASS(TextComponent, "TextComponent", WeaveComponentBase);

namespace
{
const ColourRect kOpaqueWhite(colour(1, 1, 1, 1));

// The names of an existing image, else none.
ImageNames existingImage(const String& imageset, const String& image)
{
    return resolveImage(ImageNames(imageset, image)) ? ImageNames(imageset, image) : ImageNames();
}

void writeImageXML(XMLSerializer& xml, const ImageNames& image)
{
    xml.attribute("imageset", image.first).attribute("image", image.second);
}
} // namespace

const Image* resolveImage(const ImageNames& names)
{
    if (names.first.empty())
        return nullptr;
    ImagesetManager* sets = ImagesetManager::getSingletonPtr();
    if (!sets || !sets->isDefined(names.first))
        return nullptr;
    const Imageset& set = sets->get(names.first);
    return set.isImageDefined(names.second) ? &set.getImage(names.second) : nullptr;
}

ImageNames imageNamesOf(const Image* image)
{
    return image ? ImageNames(image->getImagesetName(), image->getName()) : ImageNames();
}

// ---- the base ----

WeaveComponentBase::WeaveComponentBase() : d_colours(kOpaqueWhite) {}

void WeaveComponentBase::render(Window& srcWindow, const ColourRect* modColours, const Rect* clipper,
                                bool clipToDisplay) const
{
    renderInto(srcWindow, d_area.getPixelRect(srcWindow), modColours, clipper, clipToDisplay);
}

void WeaveComponentBase::render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours,
                                const Rect* clipper, bool clipToDisplay) const
{
    renderInto(srcWindow, d_area.getPixelRect(srcWindow, baseRect), modColours, clipper, clipToDisplay);
}

void WeaveComponentBase::renderInto(Window& srcWindow, Rect destRect, const ColourRect* modColours, const Rect* clipper,
                                    bool clipToDisplay) const
{
    const Rect finalClipper = clipper ? destRect.getIntersection(*clipper) : destRect;
    render_impl(srcWindow, destRect, modColours, &finalClipper, clipToDisplay);
}

void WeaveComponentBase::initColoursRect(const Window& wnd, const ColourRect* modColours, ColourRect& out) const
{
    out = coloursFromProperty(wnd, d_colourPropertyName, d_colourProperyIsRect, d_colours);
    if (modColours)
        out *= *modColours;
}

VerticalFormatting WeaveComponentBase::vertFormatting(const Window& wnd, VerticalFormatting fixed) const
{
    return d_vertFormatPropertyName.empty()
               ? fixed
               : WeaveEnumNames::parseVertFormat(wnd.getProperty(d_vertFormatPropertyName));
}

HorizontalFormatting WeaveComponentBase::horzFormatting(const Window& wnd, HorizontalFormatting fixed) const
{
    return d_horzFormatPropertyName.empty()
               ? fixed
               : WeaveEnumNames::parseHorzFormat(wnd.getProperty(d_horzFormatPropertyName));
}

bool WeaveComponentBase::writeColoursXML(XMLSerializer& xml) const
{
    return writeLookColoursXML(xml, d_colourPropertyName, d_colourProperyIsRect, d_colours);
}

bool WeaveComponentBase::writeVertFormatXML(XMLSerializer& xml) const
{
    if (d_vertFormatPropertyName.empty())
        return false;
    xml.openTag("VertFormatProperty").attribute("name", d_vertFormatPropertyName).closeTag();
    return true;
}

bool WeaveComponentBase::writeHorzFormatXML(XMLSerializer& xml) const
{
    if (d_horzFormatPropertyName.empty())
        return false;
    xml.openTag("HorzFormatProperty").attribute("name", d_horzFormatPropertyName).closeTag();
    return true;
}

// ---- images ----

void ImageryComponent::setImage(const String& imageset, const String& image)
{
    d_image = existingImage(imageset, image);
}

void ImageryComponent::render_impl(Window& srcWindow, const Rect& destRect, const ColourRect* modColours,
                                   const Rect* clipper, bool) const
{
    const Image* image = d_imagePropertyName.empty()
                             ? resolveImage(d_image)
                             : PropertyHelper::stringToImage(srcWindow.getProperty(d_imagePropertyName));
    if (!image)
        return;
    const HorizontalFormatting horz = horzFormatting(srcWindow, d_horzFormatting);
    const VerticalFormatting vert = vertFormatting(srcWindow, d_vertFormatting);
    ColourRect colours;
    initColoursRect(srcWindow, modColours, colours);
    image->draw(srcWindow.getGeometryBuffer(), destRect, clipper, colours, horz, vert);
}

void ImageryComponent::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("ImageryComponent");
    d_area.writeXML(xml);
    if (!d_imagePropertyName.empty())
        xml.openTag("ImageProperty").attribute("name", d_imagePropertyName).closeTag();
    else if (!d_image.first.empty())
    {
        xml.openTag("Image");
        writeImageXML(xml, d_image);
        xml.closeTag();
    }
    writeColoursXML(xml);
    if (!writeVertFormatXML(xml))
        xml.openTag("VertFormat").attribute("type", WeaveEnumNames::vertFormatName(d_vertFormatting)).closeTag();
    if (!writeHorzFormatXML(xml))
        xml.openTag("HorzFormat").attribute("type", WeaveEnumNames::horzFormatName(d_horzFormatting)).closeTag();
    xml.closeTag();
}

// ---- frames ----

FrameComponent::FrameComponent() = default;

void FrameComponent::setImage(FrameImageComponent part, const String& imageset, const String& image)
{
    d_frameImages[part] = existingImage(imageset, image);
}

void FrameComponent::render_impl(Window& srcWindow, const Rect& destRect, const ColourRect* modColours,
                                 const Rect* clipper, bool) const
{
    const String& property = d_frameImagePropertyNames[FIC_BACKGROUND];
    const Image* background = property.empty() ? resolveImage(d_frameImages[FIC_BACKGROUND])
                                               : PropertyHelper::stringToImage(srcWindow.getProperty(property));
    if (!background)
        return;
    ColourRect colours;
    initColoursRect(srcWindow, modColours, colours);
    background->draw(srcWindow.getGeometryBuffer(), destRect, clipper, colours,
                     horzFormatting(srcWindow, d_horzFormatting), vertFormatting(srcWindow, d_vertFormatting));
}

void FrameComponent::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("FrameComponent");
    d_area.writeXML(xml);
    for (int part = FIC_BACKGROUND; part < FIC_FRAME_IMAGE_COUNT; ++part)
    {
        const String type = WeaveEnumNames::frameImageComponentName(FrameImageComponent(part));
        if (!d_frameImagePropertyNames[part].empty())
            xml.openTag("ImageProperty")
                .attribute("type", type)
                .attribute("name", d_frameImagePropertyNames[part])
                .closeTag();
        else if (!d_frameImages[part].first.empty())
        {
            xml.openTag("Image");
            writeImageXML(xml, d_frameImages[part]);
            xml.attribute("type", type).closeTag();
        }
    }
    writeColoursXML(xml);
    if (!writeVertFormatXML(xml))
        xml.openTag("VertFormat").attribute("type", WeaveEnumNames::vertFormatName(d_vertFormatting)).closeTag();
    if (!writeHorzFormatXML(xml))
        xml.openTag("HorzFormat").attribute("type", WeaveEnumNames::horzFormatName(d_horzFormatting)).closeTag();
    const auto edge = [&xml](const char* element, const String& property, const String& word)
    {
        if (property.empty())
            xml.openTag(element).attribute("type", word).closeTag();
        else
            xml.openTag(String(element) + "Property").attribute("name", property).closeTag();
    };
    edge("TopFormat", d_topEdgeFormatPropertyName, WeaveEnumNames::horzFormatName(d_topEdgeFormatting));
    edge("BottomFormat", d_bottomEdgeFormatPropertyName, WeaveEnumNames::horzFormatName(d_bottomEdgeFormatting));
    edge("LeftFormat", d_leftEdgeFormatPropertyName, WeaveEnumNames::vertFormatName(d_leftEdgeFormatting));
    edge("RightFormat", d_rightEdgeFormatPropertyName, WeaveEnumNames::vertFormatName(d_rightEdgeFormatting));
    xml.closeTag();
}

// ---- texts ----

TextComponent::TextComponent() : d_formattedRenderedString(new LeftAlignedRenderedString(d_renderedString)) {}

TextComponent::TextComponent(const TextComponent& other)
    : WeaveComponentBase(other), d_textLogical(other.d_textLogical), d_renderedString(other.d_renderedString),
      d_formattedRenderedString(other.d_formattedRenderedString), d_lastHorzFormatting(other.d_lastHorzFormatting),
      d_font(other.d_font), d_vertFormatting(other.d_vertFormatting), d_horzFormatting(other.d_horzFormatting),
      d_textPropertyName(other.d_textPropertyName), d_fontPropertyName(other.d_fontPropertyName)
{
}

TextComponent& TextComponent::operator=(const TextComponent& other)
{
    if (this == &other)
        return *this;
    WeaveComponentBase::operator=(other);
    d_textLogical = other.d_textLogical;
    delete d_bidiVisualMapping;
    d_bidiVisualMapping = nullptr;
    d_bidiDataValid = false;
    d_renderedString = other.d_renderedString;
    d_formattedRenderedString = other.d_formattedRenderedString;
    d_lastHorzFormatting = other.d_lastHorzFormatting;
    d_font = other.d_font;
    d_vertFormatting = other.d_vertFormatting;
    d_horzFormatting = other.d_horzFormatting;
    d_textPropertyName = other.d_textPropertyName;
    d_fontPropertyName = other.d_fontPropertyName;
    return *this;
}

TextComponent::~TextComponent()
{
    delete d_bidiVisualMapping;
}

void TextComponent::setText(const String& text)
{
    d_textLogical = text;
    d_bidiDataValid = false;
}

void TextComponent::render_impl(Window& srcWindow, const Rect& destRect, const ColourRect* modColours,
                                const Rect* clipper, bool) const
{
    const Font* font = nullptr;
    try
    {
        FontManager* fonts = FontManager::getSingletonPtr();
        if (!d_fontPropertyName.empty())
            font = fonts ? &fonts->get(srcWindow.getProperty(d_fontPropertyName)) : nullptr;
        else if (!d_font.empty())
            font = fonts ? &fonts->get(d_font) : nullptr;
        else
            font = srcWindow.getFont(true);
    }
    catch (const UnknownObjectException&)
    {
        return;
    }
    if (!font)
        return;
    const String text = !d_textPropertyName.empty() ? srcWindow.getProperty(d_textPropertyName)
                        : !d_textLogical.empty()    ? d_textLogical
                                                    : srcWindow.getTextVisual();
    const VerticalTextFormatting vert =
        d_vertFormatPropertyName.empty()
            ? d_vertFormatting
            : WeaveEnumNames::parseVertTextFormat(srcWindow.getProperty(d_vertFormatPropertyName));
    const HorizontalTextFormatting horz =
        d_horzFormatPropertyName.empty()
            ? d_horzFormatting
            : WeaveEnumNames::parseHorzTextFormat(srcWindow.getProperty(d_horzFormatPropertyName));
    Vector2 position(destRect.d_left, destRect.d_top);
    const float height = font->getLineSpacing();
    if (vert == VTF_CENTRE_ALIGNED)
        position.d_y += (destRect.getHeight() - height) * 0.5f;
    else if (vert == VTF_BOTTOM_ALIGNED)
        position.d_y = destRect.d_bottom - height;
    const float width = font->getTextExtent(text);
    if (horz == HTF_CENTRE_ALIGNED || horz == HTF_WORDWRAP_CENTRE_ALIGNED)
        position.d_x += PixelAligned((destRect.getWidth() - width) * 0.5f);
    else if (horz == HTF_RIGHT_ALIGNED || horz == HTF_WORDWRAP_RIGHT_ALIGNED)
        position.d_x = destRect.d_right - width;
    ColourRect colours;
    initColoursRect(srcWindow, modColours, colours);
    font->drawText(srcWindow.getGeometryBuffer(), text, position, clipper, colours);
}

void TextComponent::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("TextComponent");
    d_area.writeXML(xml);
    if (!d_font.empty() || !d_textLogical.empty())
    {
        xml.openTag("Text");
        if (!d_font.empty())
            xml.attribute("font", d_font);
        if (!d_textLogical.empty())
            xml.attribute("string", d_textLogical);
        xml.closeTag();
    }
    if (!d_textPropertyName.empty())
        xml.openTag("TextProperty").attribute("name", d_textPropertyName).closeTag();
    if (!d_fontPropertyName.empty())
        xml.openTag("FontProperty").attribute("name", d_fontPropertyName).closeTag();
    writeColoursXML(xml);
    if (!writeVertFormatXML(xml))
        xml.openTag("VertFormat").attribute("type", WeaveEnumNames::vertTextFormatName(d_vertFormatting)).closeTag();
    if (!writeHorzFormatXML(xml))
        xml.openTag("HorzFormat").attribute("type", WeaveEnumNames::horzTextFormatName(d_horzFormatting)).closeTag();
    xml.closeTag();
}

} // namespace Weft
