#include "weft/Imagery.h"

#include "LookColours.h"
#include "weft/Exceptions.h"
#include "weft/PropertyHelper.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"
#include "weft/XMLSerializer.h"

#include <algorithm>

namespace Weft
{

VELA_IMPLEMENT_CLASS(SectionSpecification, "SectionSpecification", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(LayerSpecification, "LayerSpecification", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(StateImagery, "StateImagery", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(NamedArea, "NamedArea", Vela::VelaObject);

// ---- sections ----

SectionSpecification::SectionSpecification(const String& owner, const String& sectionName,
                                           const String& controlProperty, const String& controlValue,
                                           const String& controlWidget)
    : d_owner(owner), d_sectionName(sectionName), d_coloursOverride(colour(0, 0, 0, 1)),
      d_renderControlProperty(controlProperty), d_renderControlValue(controlValue), d_renderControlWidget(controlWidget)
{
}

SectionSpecification::SectionSpecification(const String& owner, const String& sectionName,
                                           const String& controlProperty, const String& controlValue,
                                           const String& controlWidget, const ColourRect& colours)
    : d_owner(owner), d_sectionName(sectionName), d_coloursOverride(colours), d_usingColourOverride(true),
      d_renderControlProperty(controlProperty), d_renderControlValue(controlValue), d_renderControlWidget(controlWidget)
{
}

bool SectionSpecification::shouldBeDrawn(const Window& wnd) const
{
    if (d_renderControlProperty.empty())
        return true;
    const Window* source = &wnd;
    if (d_renderControlWidget == "__parent__")
        source = wnd.getParent();
    else if (!d_renderControlWidget.empty())
    {
        WindowManager* windows = WindowManager::getSingletonPtr();
        source = windows ? windows->getWindow(wnd.getName() + d_renderControlWidget) : nullptr;
    }
    if (!source)
        return false;
    const String value = source->getProperty(d_renderControlProperty);
    return d_renderControlValue.empty() ? PropertyHelper::stringToBool(value) : value == d_renderControlValue;
}

void SectionSpecification::initColourRectForOverride(const Window& wnd, ColourRect& out) const
{
    out = d_usingColourOverride
              ? coloursFromProperty(wnd, d_colourPropertyName, d_colourProperyIsRect, d_coloursOverride)
              : ColourRect(colour(1, 1, 1, 1));
}

// A missing look or section, or any failure while the section draws, ends this section quietly.
template <class Draw>
void SectionSpecification::renderSection(Window& srcWindow, const ColourRect* modColours, Draw draw) const
{
    if (!shouldBeDrawn(srcWindow))
        return;
    try
    {
        const ImagerySection& section =
            WidgetLookManager::getSingleton().getWidgetLook(d_owner).getImagerySection(d_sectionName);
        ColourRect colours;
        initColourRectForOverride(srcWindow, colours);
        colours.modulateAlpha(srcWindow.getEffectiveAlpha());
        if (modColours)
            colours *= *modColours;
        draw(section, colours);
    }
    catch (const Exception&)
    {
    }
}

void SectionSpecification::render(Window& srcWindow, const ColourRect* modColours, const Rect* clipper,
                                  bool clipToDisplay) const
{
    renderSection(srcWindow, modColours,
                  [&](const ImagerySection& section, const ColourRect& colours)
                  { section.render(srcWindow, &colours, clipper, clipToDisplay); });
}

void SectionSpecification::render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours,
                                  const Rect* clipper, bool clipToDisplay) const
{
    renderSection(srcWindow, modColours,
                  [&](const ImagerySection& section, const ColourRect& colours)
                  { section.render(srcWindow, baseRect, &colours, clipper, clipToDisplay); });
}

void SectionSpecification::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("Section");
    if (!d_owner.empty())
        xml.attribute("look", d_owner);
    xml.attribute("section", d_sectionName);
    if (!d_renderControlProperty.empty())
        xml.attribute("controlProperty", d_renderControlProperty);
    if (!d_renderControlValue.empty())
        xml.attribute("controlValue", d_renderControlValue);
    if (!d_renderControlWidget.empty())
        xml.attribute("controlWidget", d_renderControlWidget);
    if (d_usingColourOverride)
        writeLookColoursXML(xml, d_colourPropertyName, d_colourProperyIsRect, d_coloursOverride);
    xml.closeTag();
}

// ---- layers ----

void LayerSpecification::render(Window& srcWindow, const ColourRect* modColours, const Rect* clipper,
                                bool clipToDisplay) const
{
    for (const SectionSpecification& section : d_sections)
        section.render(srcWindow, modColours, clipper, clipToDisplay);
}

void LayerSpecification::render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours,
                                const Rect* clipper, bool clipToDisplay) const
{
    for (const SectionSpecification& section : d_sections)
        section.render(srcWindow, baseRect, modColours, clipper, clipToDisplay);
}

void LayerSpecification::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("Layer");
    if (d_layerPriority != 0)
        xml.attribute("priority", PropertyHelper::uintToString(d_layerPriority));
    for (const SectionSpecification& section : d_sections)
        section.writeXMLToStream(xml);
    xml.closeTag();
}

void LayerSpecification::validate() const
{
    for (const SectionSpecification& section : d_sections)
        WidgetLookManager::getSingleton()
            .getWidgetLook(section.getOwnerWidgetLookFeel())
            .getImagerySection(section.getSectionName());
}

// ---- states ----

void StateImagery::addLayer(const LayerSpecification& layer)
{
    d_layers.push_back(layer);
    d_layersNeedSorting = true;
}

const GuiVector<LayerSpecification>& StateImagery::sortedLayers() const
{
    if (d_layersNeedSorting)
    {
        std::stable_sort(d_layers.begin(), d_layers.end());
        d_layersNeedSorting = false;
    }
    return d_layers;
}

void StateImagery::render(Window& srcWindow, const ColourRect* modColours, const Rect* clipper) const
{
    for (const LayerSpecification& layer : sortedLayers())
        layer.render(srcWindow, modColours, clipper, d_clipToDisplay);
}

void StateImagery::render(Window& srcWindow, const Rect& baseRect, const ColourRect* modColours,
                          const Rect* clipper) const
{
    for (const LayerSpecification& layer : sortedLayers())
        layer.render(srcWindow, baseRect, modColours, clipper, d_clipToDisplay);
}

void StateImagery::writeXML(XMLSerializer& xml) const
{
    xml.openTag("StateImagery").attribute("name", d_stateName);
    if (d_clipToDisplay)
        xml.attribute("clipped", "false");
    for (const LayerSpecification& layer : d_layers)
        layer.writeXMLToStream(xml);
    xml.closeTag();
}

void StateImagery::validateSections() const
{
    for (const LayerSpecification& layer : d_layers)
        layer.validate();
}

// ---- named areas ----

void NamedArea::writeXML(XMLSerializer& xml) const
{
    xml.openTag("NamedArea").attribute("name", d_name);
    d_area.writeXML(xml);
    xml.closeTag();
}

} // namespace Weft
