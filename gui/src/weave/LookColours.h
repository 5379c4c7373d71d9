// The colours of a look part (an image or frame, a section, a section's override): its own, or those a property
// of the window gives, as a colour rectangle or as one colour for all four corners.
#pragma once

#include "weft/Colour.h"
#include "weft/PropertyHelper.h"
#include "weft/Window.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

inline ColourRect coloursFromProperty(const Window& wnd, const String& propertyName, bool propertyIsRect,
                                      const ColourRect& own)
{
    if (propertyName.empty())
        return own;
    if (propertyIsRect)
        return PropertyHelper::stringToColourRect(wnd.getProperty(propertyName));
    return ColourRect(PropertyHelper::stringToColour(wnd.getProperty(propertyName)));
}

// The element naming the property, else a "Colours" element unless the part's own colours are plain opaque white;
// true when an element was written.
inline bool writeLookColoursXML(XMLSerializer& xml, const String& propertyName, bool propertyIsRect,
                                const ColourRect& own)
{
    if (!propertyName.empty())
    {
        xml.openTag(propertyIsRect ? "ColourRectProperty" : "ColourProperty")
            .attribute("name", propertyName)
            .closeTag();
        return true;
    }
    if (own.isMonochromatic() && own.d_top_left == colour(1, 1, 1, 1))
        return false;
    xml.openTag("Colours")
        .attribute("topLeft", PropertyHelper::colourToString(own.d_top_left))
        .attribute("topRight", PropertyHelper::colourToString(own.d_top_right))
        .attribute("bottomLeft", PropertyHelper::colourToString(own.d_bottom_left))
        .attribute("bottomRight", PropertyHelper::colourToString(own.d_bottom_right))
        .closeTag();
    return true;
}

} // namespace Weft
