#include "weft/Imagery.h"

#include "LookColours.h"
#include "weft/Exceptions.h"
#include "weft/FontManager.h"
#include "weft/PropertyHelper.h"
#include "weft/Window.h"
#include "weft/XMLSerializer.h"

#include <algorithm>

namespace Weft
{

VELA_IMPLEMENT_CLASS(ImagerySection, "ImagerySection", Vela::VelaObject);

namespace
{
const char* const kSource = "weft/src/weave/WeftFalImagerySection";

bool isOpaqueWhite(const colour& c)
{
    return c.getRed() == 1.0f && c.getGreen() == 1.0f && c.getBlue() == 1.0f && c.getAlpha() == 1.0f;
}
} // namespace

ImagerySection::ImagerySection(const String& name) : d_name(name), d_masterColours(colour(1, 1, 1, 1)) {}

const TextComponent& ImagerySection::getTextComponent(unsigned int index) const
{
    if (index >= d_texts.size())
        throw InvalidRequestException("ImagerySection::getTextComponent: index out of range.", kSource, 322);
    return d_texts[index];
}

void ImagerySection::getEffectiveMasterColours(const Window& wnd, ColourRect& out) const
{
    out = coloursFromProperty(wnd, d_colourPropertyName, d_colourProperyIsRect, d_masterColours);
}

// Components get no colours at all when the section's final colours are plain opaque white, so they draw in
// exactly their own.
template <class Draw>
void ImagerySection::renderAll(const Window& srcWindow, const ColourRect* modColours, bool packedWhiteTest,
                               Draw draw) const
{
    ColourRect finalColours;
    getEffectiveMasterColours(srcWindow, finalColours);
    if (modColours)
        finalColours *= *modColours;
    const bool white =
        finalColours.isMonochromatic() &&
        (packedWhiteTest ? finalColours.d_top_left.getARGB() == 0xFFFFFFFF : isOpaqueWhite(finalColours.d_top_left));
    const ColourRect* colours = white ? nullptr : &finalColours;
    for (const FrameComponent& frame : d_frames)
        draw(frame, colours);
    for (const ImageryComponent& image : d_images)
        draw(image, colours);
    for (const TextComponent& text : d_texts)
        draw(text, colours);
}

void ImagerySection::render(Window& srcWindow, const ColourRect* modColours, const Rect* clipper,
                            bool clipToDisplay) const
{
    renderAll(srcWindow, modColours, false,
              [&](const WeaveComponentBase& component, const ColourRect* colours)
              { component.render(srcWindow, colours, clipper, clipToDisplay); });
}

void ImagerySection::render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours, const Rect* clipper,
                            bool clipToDisplay) const
{
    renderAll(srcWindow, modColours, true,
              [&](const WeaveComponentBase& component, const ColourRect* colours)
              { component.render(srcWindow, baseRect, colours, clipper, clipToDisplay); });
}

template <class Measure>
Rect ImagerySection::boundingRect(Measure measure) const
{
    Rect bounds(0, 0, 0, 0);
    const auto widen = [&bounds, &measure](const WeaveComponentBase& component)
    {
        const Rect area = measure(component.getComponentArea());
        bounds.d_left = std::min(bounds.d_left, area.d_left);
        bounds.d_top = std::min(bounds.d_top, area.d_top);
        bounds.d_right = std::max(bounds.d_right, area.d_right);
        bounds.d_bottom = std::max(bounds.d_bottom, area.d_bottom);
    };
    for (const FrameComponent& frame : d_frames)
        widen(frame);
    for (const ImageryComponent& image : d_images)
        widen(image);
    for (const TextComponent& text : d_texts)
        widen(text);
    return bounds;
}

Rect ImagerySection::getBoundingRect(const Window& wnd) const
{
    return boundingRect([&wnd](const ComponentArea& area) { return area.getPixelRect(wnd); });
}

Rect ImagerySection::getBoundingRect(const Window& wnd, const Rect& baseRect) const
{
    return boundingRect([&wnd, &baseRect](const ComponentArea& area) { return area.getPixelRect(wnd, baseRect); });
}

void ImagerySection::writeXML(XMLSerializer& xml) const
{
    xml.openTag("ImagerySection").attribute("name", d_name);
    writeLookColoursXML(xml, d_colourPropertyName, d_colourProperyIsRect, d_masterColours);
    for (const FrameComponent& frame : d_frames)
        frame.writeXMLToStream(xml);
    for (const ImageryComponent& image : d_images)
        image.writeXMLToStream(xml);
    for (const TextComponent& text : d_texts)
        text.writeXMLToStream(xml);
    xml.closeTag();
}

void ImagerySection::validateComponents() const
{
    for (const FrameComponent& frame : d_frames)
        frame.getComponentArea().validateDimensions();
    for (const ImageryComponent& image : d_images)
        image.getComponentArea().validateDimensions();
    for (const TextComponent& text : d_texts)
        text.getComponentArea().validateDimensions();
    for (const TextComponent& text : d_texts)
        if (text.getFontPropertySource().empty())
            FontManager::getSingleton().get(text.getFont());
}

} // namespace Weft
