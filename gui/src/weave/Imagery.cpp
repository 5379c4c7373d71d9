#include "weft/Imagery.h"

#include "weft/Window.h"

#include <algorithm>

namespace Weft
{

VELA_IMPLEMENT_CLASS(WeaveComponentBase, "WeaveComponentBase", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(FrameComponent, "FrameComponent", WeaveComponentBase);
VELA_IMPLEMENT_CLASS(ImageryComponent, "ImageryComponent", WeaveComponentBase);
VELA_IMPLEMENT_CLASS(TextComponent, "TextComponent", WeaveComponentBase);
VELA_IMPLEMENT_CLASS(ImagerySection, "ImagerySection", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(SectionSpecification, "SectionSpecification", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(LayerSpecification, "LayerSpecification", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(StateImagery, "StateImagery", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(NamedArea, "NamedArea", Vela::VelaObject);

namespace
{
const ColourRect kOpaqueWhite(colour(1, 1, 1, 1));
}

WeaveComponentBase::WeaveComponentBase() : d_colours(kOpaqueWhite) {}

FrameComponent::FrameComponent() = default;

TextComponent::TextComponent()
    : d_formattedRenderedString(new LeftAlignedRenderedString(d_renderedString))
{
}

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

ImagerySection::ImagerySection(const String& name) : d_name(name), d_masterColours(kOpaqueWhite) {}

SectionSpecification::SectionSpecification(const String& owner, const String& sectionName,
                                           const String& controlProperty, const String& controlValue,
                                           const String& controlWidget)
    : d_owner(owner), d_sectionName(sectionName), d_coloursOverride(kOpaqueWhite),
      d_renderControlProperty(controlProperty), d_renderControlValue(controlValue),
      d_renderControlWidget(controlWidget)
{
}

void StateImagery::addLayer(const LayerSpecification& layer)
{
    d_layers.push_back(layer);
    d_layersNeedSorting = true;
}

const GuiVector<LayerSpecification>& StateImagery::sortedLayers() const
{
    if (d_layersNeedSorting)
    {
        std::stable_sort(d_layers.begin(), d_layers.end(),
                         [](const LayerSpecification& a, const LayerSpecification& b)
                         { return a.getLayerPriority() < b.getLayerPriority(); });
        d_layersNeedSorting = false;
    }
    return d_layers;
}

} // namespace Weft
