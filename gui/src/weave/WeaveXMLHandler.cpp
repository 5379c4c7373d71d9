#include "weft/XMLLoaders.h"

#include "weft/AnimationXMLHandlers.h"
#include "weft/Exceptions.h"
#include "weft/Imagery.h"
#include "weft/Logger.h"
#include "weft/WeaveEnumNames.h"
#include "weft/WidgetLookFeel.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/weave/WeftWeave_xmlHandler";

// An enumeration word outside its vocabulary is reported; the caller takes the fallback.
void checkWord(bool known, const char* element, const String& word)
{
    if (!known)
        Logger::log("Weave::xmlHandler::elementStart - unknown value '" + word + "' in <" + String(element) +
                        ">; the default is used.",
                    Warnings);
}
} // namespace

Weave_xmlHandler::Weave_xmlHandler(WidgetLookManager& manager) : d_manager(manager)
{
    const std::pair<const char*, StartHandler> starts[] = {
        {"Weave", &Weave_xmlHandler::elementWeaveStart},
        {"WidgetLook", &Weave_xmlHandler::elementWidgetLookStart},
        {"Child", &Weave_xmlHandler::elementChildStart},
        {"ImagerySection", &Weave_xmlHandler::elementImagerySectionStart},
        {"StateImagery", &Weave_xmlHandler::elementStateImageryStart},
        {"Layer", &Weave_xmlHandler::elementLayerStart},
        {"Section", &Weave_xmlHandler::elementSectionStart},
        {"ImageryComponent", &Weave_xmlHandler::elementImageryComponentStart},
        {"TextComponent", &Weave_xmlHandler::elementTextComponentStart},
        {"FrameComponent", &Weave_xmlHandler::elementFrameComponentStart},
        {"Area", &Weave_xmlHandler::elementAreaStart},
        {"NamedArea", &Weave_xmlHandler::elementNamedAreaStart},
        {"Image", &Weave_xmlHandler::elementImageStart},
        {"ImageProperty", &Weave_xmlHandler::elementImagePropertyStart},
        {"Colours", &Weave_xmlHandler::elementColoursStart},
        {"Colour", &Weave_xmlHandler::elementColourStart},
        {"ColourProperty", &Weave_xmlHandler::elementColourPropertyStart},
        {"ColourRectProperty", &Weave_xmlHandler::elementColourRectPropertyStart},
        {"VertFormat", &Weave_xmlHandler::elementVertFormatStart},
        {"HorzFormat", &Weave_xmlHandler::elementHorzFormatStart},
        {"VertFormatProperty", &Weave_xmlHandler::elementVertFormatPropertyStart},
        {"HorzFormatProperty", &Weave_xmlHandler::elementHorzFormatPropertyStart},
        {"TopFormat", &Weave_xmlHandler::elementTopFormatStart},
        {"BottomFormat", &Weave_xmlHandler::elementBottomFormatStart},
        {"LeftFormat", &Weave_xmlHandler::elementLeftFormatStart},
        {"RightFormat", &Weave_xmlHandler::elementRightFormatStart},
        {"TopFormatProperty", &Weave_xmlHandler::elementTopFormatPropertyStart},
        {"BottomFormatProperty", &Weave_xmlHandler::elementBottomFormatPropertyStart},
        {"LeftFormatProperty", &Weave_xmlHandler::elementLeftFormatPropertyStart},
        {"RightFormatProperty", &Weave_xmlHandler::elementRightFormatPropertyStart},
        {"Text", &Weave_xmlHandler::elementTextStart},
        {"TextProperty", &Weave_xmlHandler::elementTextPropertyStart},
        {"FontProperty", &Weave_xmlHandler::elementFontPropertyStart},
        {"AreaProperty", &Weave_xmlHandler::elementAreaPropertyStart},
        {"VertAlignment", &Weave_xmlHandler::elementVertAlignmentStart},
        {"HorzAlignment", &Weave_xmlHandler::elementHorzAlignmentStart},
        {"Property", &Weave_xmlHandler::elementPropertyStart},
        {"PropertyDefinition", &Weave_xmlHandler::elementPropertyDefinitionStart},
        {"PropertyLinkDefinition", &Weave_xmlHandler::elementPropertyLinkDefinitionStart},
        {"PropertyLinkTarget", &Weave_xmlHandler::elementPropertyLinkTargetStart},
        {"AnimationDefinition", &Weave_xmlHandler::elementAnimationDefinitionStart}};
    for (const auto& start : starts)
        d_startHandlers.emplace(start.first, start.second);
    const std::pair<const char*, EndHandler> ends[] = {
        {"Weave", &Weave_xmlHandler::elementWeaveEnd},
        {"WidgetLook", &Weave_xmlHandler::elementWidgetLookEnd},
        {"Child", &Weave_xmlHandler::elementChildEnd},
        {"ImagerySection", &Weave_xmlHandler::elementImagerySectionEnd},
        {"StateImagery", &Weave_xmlHandler::elementStateImageryEnd},
        {"Layer", &Weave_xmlHandler::elementLayerEnd},
        {"Section", &Weave_xmlHandler::elementSectionEnd},
        {"ImageryComponent", &Weave_xmlHandler::elementImageryComponentEnd},
        {"TextComponent", &Weave_xmlHandler::elementTextComponentEnd},
        {"FrameComponent", &Weave_xmlHandler::elementFrameComponentEnd},
        {"Area", &Weave_xmlHandler::elementAreaEnd},
        {"NamedArea", &Weave_xmlHandler::elementNamedAreaEnd},
        {"PropertyLinkDefinition", &Weave_xmlHandler::elementPropertyLinkDefinitionEnd}};
    for (const auto& end : ends)
        d_endHandlers.emplace(end.first, end.second);
}

Weave_xmlHandler::~Weave_xmlHandler() = default;

void Weave_xmlHandler::elementStartLocal(const String& element, const XMLAttributes& attributes)
{
    auto it = d_startHandlers.find(element);
    if (it == d_startHandlers.end())
    {
        Logger::log("Weave::xmlHandler::elementStart - The unknown XML element '" + element +
                        "' was encountered while processing the look and feel file.",
                    Errors);
        return;
    }
    (this->*(it->second))(attributes);
}

void Weave_xmlHandler::elementEndLocal(const String& element)
{
    auto it = d_endHandlers.find(element);
    if (it != d_endHandlers.end())
        (this->*(it->second))();
}

void Weave_xmlHandler::require(bool condition, const char* element, const char* rule) const
{
    if (!condition)
        WEFT_THROW(InvalidRequestException, "Weave_xmlHandler::elementStart - <" + String(element) + "> " + rule + ".");
}

colour Weave_xmlHandler::readColour(const XMLAttributes& attributes, const char* name)
{
    const String value = attributes.getValueAsString(name);
    const std::string text = value.toUtf8();
    bool hex = text.size() == 8;
    for (char c : text)
        hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex)
        WEFT_THROW(InvalidRequestException, "XMLAttributes::getValueAsInteger - failed to convert attribute '" +
                                                String(name) + "' with value '" + value + "' to colour.");
    return colour(argb_t(std::strtoul(text.c_str(), nullptr, 16)));
}

void Weave_xmlHandler::applyColours(const ColourRect& colours)
{
    if (d_framecomponent)
        d_framecomponent->setColours(colours);
    else if (d_imagerycomponent)
        d_imagerycomponent->setColours(colours);
    else if (d_textcomponent)
        d_textcomponent->setColours(colours);
    else if (d_imagerysection)
        d_imagerysection->setMasterColours(colours);
    else if (d_section)
    {
        d_section->setOverrideColours(colours);
        d_section->setUsingOverrideColours(true);
    }
}

void Weave_xmlHandler::applyColourProperty(const String& name, bool isRect)
{
    WeaveComponentBase* component = d_framecomponent     ? static_cast<WeaveComponentBase*>(d_framecomponent.get())
                                    : d_imagerycomponent ? static_cast<WeaveComponentBase*>(d_imagerycomponent.get())
                                    : d_textcomponent    ? static_cast<WeaveComponentBase*>(d_textcomponent.get())
                                                         : nullptr;
    if (component)
    {
        component->setColoursPropertySource(name);
        component->setColoursPropertyIsColourRect(isRect);
    }
    else if (d_imagerysection)
    {
        d_imagerysection->setMasterColoursPropertySource(name);
        d_imagerysection->setMasterColoursPropertyIsColourRect(isRect);
    }
    else if (d_section)
    {
        d_section->setOverrideColoursPropertySource(name);
        d_section->setOverrideColoursPropertyIsColourRect(isRect);
        d_section->setUsingOverrideColours(true);
    }
}

VerticalFormatting Weave_xmlHandler::readVertFormat(const XMLAttributes& attributes) const
{
    const String word = attributes.getValueAsString("type");
    checkWord(WeaveEnumNames::isVertFormat(word), "VertFormat", word);
    return WeaveEnumNames::parseVertFormat(word);
}

HorizontalFormatting Weave_xmlHandler::readHorzFormat(const XMLAttributes& attributes) const
{
    const String word = attributes.getValueAsString("type");
    checkWord(WeaveEnumNames::isHorzFormat(word), "HorzFormat", word);
    return WeaveEnumNames::parseHorzFormat(word);
}

// ---- looks and their parts ----

void Weave_xmlHandler::elementWeaveStart(const XMLAttributes&)
{
    require(!d_rootSeen, "Weave", "must be the root element");
    d_rootSeen = true;
    Logger::log("===== Weave 'root' element: look and feel parsing begins =====");
}

void Weave_xmlHandler::elementWeaveEnd()
{
    Logger::log("===== Look and feel parsing completed =====");
}

void Weave_xmlHandler::elementWidgetLookStart(const XMLAttributes& attributes)
{
    require(d_rootSeen, "WidgetLook", "must be inside <Weave>");
    require(!d_widgetlook, "WidgetLook", "cannot be inside another <WidgetLook>");
    const String name = attributes.getValueAsString("name");
    d_widgetlook.reset(new WidgetLookFeel(name));
    Logger::log("---> Start of definition for widget look '" + name + "'.", Informative);
}

void Weave_xmlHandler::elementWidgetLookEnd()
{
    if (!d_widgetlook)
        return;
    Logger::log("---< End of definition for widget look '" + d_widgetlook->getName() + "'.", Informative);
    d_manager.addWidgetLook(*d_widgetlook);
    d_widgetlook.reset();
}

void Weave_xmlHandler::elementChildStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "Child", "must be inside <WidgetLook>");
    require(!d_childcomponent, "Child", "cannot be inside another <Child>");
    d_childcomponent.reset(new WidgetComponent(attributes.getValueAsString("type"), attributes.getValueAsString("look"),
                                               attributes.getValueAsString("nameSuffix"),
                                               attributes.getValueAsString("renderer")));
}

void Weave_xmlHandler::elementChildEnd()
{
    if (!d_childcomponent)
        return;
    d_widgetlook->addWidgetComponent(*d_childcomponent);
    d_childcomponent.reset();
}

void Weave_xmlHandler::elementImagerySectionStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "ImagerySection", "must be inside <WidgetLook>");
    require(!d_imagerysection, "ImagerySection", "cannot be inside another <ImagerySection>");
    d_imagerysection.reset(new ImagerySection(attributes.getValueAsString("name")));
}

void Weave_xmlHandler::elementImagerySectionEnd()
{
    if (!d_imagerysection)
        return;
    d_widgetlook->addImagerySection(*d_imagerysection);
    d_imagerysection.reset();
}

void Weave_xmlHandler::elementStateImageryStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "StateImagery", "must be inside <WidgetLook>");
    require(!d_stateimagery, "StateImagery", "cannot be inside another <StateImagery>");
    const bool clipped = attributes.getValueAsBool("clipped", true);
    d_stateimagery.reset(new StateImagery(attributes.getValueAsString("name")));
    d_stateimagery->setClippedToDisplay(!clipped);
}

void Weave_xmlHandler::elementStateImageryEnd()
{
    if (!d_stateimagery)
        return;
    d_widgetlook->addStateSpecification(*d_stateimagery);
    d_stateimagery.reset();
}

void Weave_xmlHandler::elementLayerStart(const XMLAttributes& attributes)
{
    require(d_stateimagery != nullptr, "Layer", "must be inside <StateImagery>");
    require(!d_layer, "Layer", "cannot be inside another <Layer>");
    d_layer.reset(new LayerSpecification(uint32_t(attributes.getValueAsInteger("priority", 0))));
}

void Weave_xmlHandler::elementLayerEnd()
{
    if (!d_layer)
        return;
    d_stateimagery->addLayer(*d_layer);
    d_layer.reset();
}

void Weave_xmlHandler::elementSectionStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr && d_layer != nullptr, "Section", "must be inside <Layer>");
    require(!d_section, "Section", "cannot be inside another <Section>");
    String owner = attributes.getValueAsString("look");
    if (owner.empty())
        owner = d_widgetlook->getName();
    d_section.reset(new SectionSpecification(
        owner, attributes.getValueAsString("section"), attributes.getValueAsString("controlProperty"),
        attributes.getValueAsString("controlValue"), attributes.getValueAsString("controlWidget")));
}

void Weave_xmlHandler::elementSectionEnd()
{
    if (!d_section)
        return;
    d_layer->addSectionSpecification(*d_section);
    d_section.reset();
}

void Weave_xmlHandler::elementImageryComponentStart(const XMLAttributes&)
{
    require(d_imagerysection != nullptr, "ImageryComponent", "must be inside <ImagerySection>");
    require(!d_imagerycomponent && !d_textcomponent && !d_framecomponent, "ImageryComponent",
            "cannot be inside another component");
    d_imagerycomponent.reset(new ImageryComponent());
}

void Weave_xmlHandler::elementImageryComponentEnd()
{
    if (!d_imagerycomponent)
        return;
    d_imagerysection->addImageryComponent(*d_imagerycomponent);
    d_imagerycomponent.reset();
}

void Weave_xmlHandler::elementTextComponentStart(const XMLAttributes&)
{
    require(d_imagerysection != nullptr, "TextComponent", "must be inside <ImagerySection>");
    require(!d_imagerycomponent && !d_textcomponent && !d_framecomponent, "TextComponent",
            "cannot be inside another component");
    d_textcomponent.reset(new TextComponent());
}

void Weave_xmlHandler::elementTextComponentEnd()
{
    if (!d_textcomponent)
        return;
    d_imagerysection->addTextComponent(*d_textcomponent);
    d_textcomponent.reset();
}

void Weave_xmlHandler::elementFrameComponentStart(const XMLAttributes&)
{
    require(d_imagerysection != nullptr, "FrameComponent", "must be inside <ImagerySection>");
    require(!d_imagerycomponent && !d_textcomponent && !d_framecomponent, "FrameComponent",
            "cannot be inside another component");
    d_framecomponent.reset(new FrameComponent());
}

void Weave_xmlHandler::elementFrameComponentEnd()
{
    if (!d_framecomponent)
        return;
    d_imagerysection->addFrameComponent(*d_framecomponent);
    d_framecomponent.reset();
}

void Weave_xmlHandler::elementAreaStart(const XMLAttributes&)
{
    require(d_childcomponent || d_framecomponent || d_imagerycomponent || d_textcomponent || d_namedArea, "Area",
            "must be inside <Child>, a component or <NamedArea>");
    require(!d_area, "Area", "cannot be inside another <Area>");
    d_area.reset(new ComponentArea());
}

void Weave_xmlHandler::elementAreaEnd()
{
    if (!d_area)
        return;
    // A complete area or none: every area is checked as it ends.
    d_area->validateDimensions();
    if (d_childcomponent)
        d_childcomponent->setComponentArea(*d_area);
    else if (d_framecomponent)
        d_framecomponent->setComponentArea(*d_area);
    else if (d_imagerycomponent)
        d_imagerycomponent->setComponentArea(*d_area);
    else if (d_textcomponent)
        d_textcomponent->setComponentArea(*d_area);
    else if (d_namedArea)
        d_namedArea->setArea(*d_area);
    d_area.reset();
}

void Weave_xmlHandler::elementNamedAreaStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "NamedArea", "must be inside <WidgetLook>");
    require(!d_namedArea, "NamedArea", "cannot be inside another <NamedArea>");
    d_namedArea.reset(new NamedArea(attributes.getValueAsString("name")));
}

void Weave_xmlHandler::elementNamedAreaEnd()
{
    if (!d_namedArea)
        return;
    d_widgetlook->addNamedArea(*d_namedArea);
    d_namedArea.reset();
}

// ---- images, colours and formats ----

void Weave_xmlHandler::elementImageStart(const XMLAttributes& attributes)
{
    const String imageset = attributes.getValueAsString("imageset");
    const String image = attributes.getValueAsString("image");
    if (d_imagerycomponent)
        d_imagerycomponent->setImage(imageset, image);
    else if (d_framecomponent)
    {
        const String type = attributes.getValueAsString("type");
        checkWord(type.empty() || WeaveEnumNames::isFrameImageComponent(type), "Image", type);
        d_framecomponent->setImage(WeaveEnumNames::parseFrameImageComponent(type), imageset, image);
    }
}

void Weave_xmlHandler::elementImagePropertyStart(const XMLAttributes& attributes)
{
    const String name = attributes.getValueAsString("name");
    if (d_imagerycomponent)
        d_imagerycomponent->setImagePropertySource(name);
    else if (d_framecomponent)
    {
        const String type = attributes.getValueAsString("type");
        checkWord(type.empty() || WeaveEnumNames::isFrameImageComponent(type), "ImageProperty", type);
        d_framecomponent->setImagePropertySource(WeaveEnumNames::parseFrameImageComponent(type), name);
    }
}

void Weave_xmlHandler::elementColoursStart(const XMLAttributes& attributes)
{
    applyColours(ColourRect(readColour(attributes, "topLeft"), readColour(attributes, "topRight"),
                            readColour(attributes, "bottomLeft"), readColour(attributes, "bottomRight")));
}

void Weave_xmlHandler::elementColourStart(const XMLAttributes& attributes)
{
    applyColours(ColourRect(readColour(attributes, "colour")));
}

void Weave_xmlHandler::elementColourPropertyStart(const XMLAttributes& attributes)
{
    applyColourProperty(attributes.getValueAsString("name"), false);
}

void Weave_xmlHandler::elementColourRectPropertyStart(const XMLAttributes& attributes)
{
    applyColourProperty(attributes.getValueAsString("name"), true);
}

void Weave_xmlHandler::elementVertFormatStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setBackgroundVerticalFormatting(readVertFormat(attributes));
    else if (d_imagerycomponent)
        d_imagerycomponent->setVerticalFormatting(readVertFormat(attributes));
    else if (d_textcomponent)
    {
        const String word = attributes.getValueAsString("type");
        checkWord(WeaveEnumNames::isVertTextFormat(word), "VertFormat", word);
        d_textcomponent->setVerticalFormatting(WeaveEnumNames::parseVertTextFormat(word));
    }
}

void Weave_xmlHandler::elementHorzFormatStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setBackgroundHorizontalFormatting(readHorzFormat(attributes));
    else if (d_imagerycomponent)
        d_imagerycomponent->setHorizontalFormatting(readHorzFormat(attributes));
    else if (d_textcomponent)
    {
        const String word = attributes.getValueAsString("type");
        checkWord(WeaveEnumNames::isHorzTextFormat(word), "HorzFormat", word);
        d_textcomponent->setHorizontalFormatting(WeaveEnumNames::parseHorzTextFormat(word));
    }
}

void Weave_xmlHandler::elementVertFormatPropertyStart(const XMLAttributes& attributes)
{
    const String name = attributes.getValueAsString("name");
    if (d_framecomponent)
        d_framecomponent->setVertFormattingPropertySource(name);
    else if (d_imagerycomponent)
        d_imagerycomponent->setVertFormattingPropertySource(name);
    else if (d_textcomponent)
        d_textcomponent->setVertFormattingPropertySource(name);
}

void Weave_xmlHandler::elementHorzFormatPropertyStart(const XMLAttributes& attributes)
{
    const String name = attributes.getValueAsString("name");
    if (d_framecomponent)
        d_framecomponent->setHorzFormattingPropertySource(name);
    else if (d_imagerycomponent)
        d_imagerycomponent->setHorzFormattingPropertySource(name);
    else if (d_textcomponent)
        d_textcomponent->setHorzFormattingPropertySource(name);
}

void Weave_xmlHandler::elementTopFormatStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setTopEdgeFormatting(readHorzFormat(attributes));
}

void Weave_xmlHandler::elementBottomFormatStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setBottomEdgeFormatting(readHorzFormat(attributes));
}

void Weave_xmlHandler::elementLeftFormatStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setLeftEdgeFormatting(readVertFormat(attributes));
}

void Weave_xmlHandler::elementRightFormatStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setRightEdgeFormatting(readVertFormat(attributes));
}

void Weave_xmlHandler::elementTopFormatPropertyStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setTopEdgeFormattingPropertySource(attributes.getValueAsString("name"));
}

void Weave_xmlHandler::elementBottomFormatPropertyStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setBottomEdgeFormattingPropertySource(attributes.getValueAsString("name"));
}

void Weave_xmlHandler::elementLeftFormatPropertyStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setLeftEdgeFormattingPropertySource(attributes.getValueAsString("name"));
}

void Weave_xmlHandler::elementRightFormatPropertyStart(const XMLAttributes& attributes)
{
    if (d_framecomponent)
        d_framecomponent->setRightEdgeFormattingPropertySource(attributes.getValueAsString("name"));
}

void Weave_xmlHandler::elementTextStart(const XMLAttributes& attributes)
{
    require(d_textcomponent != nullptr, "Text", "must be inside <TextComponent>");
    d_textcomponent->setText(attributes.getValueAsString("string"));
    d_textcomponent->setFont(attributes.getValueAsString("font"));
}

void Weave_xmlHandler::elementTextPropertyStart(const XMLAttributes& attributes)
{
    require(d_textcomponent != nullptr, "TextProperty", "must be inside <TextComponent>");
    d_textcomponent->setTextPropertySource(attributes.getValueAsString("name"));
}

void Weave_xmlHandler::elementFontPropertyStart(const XMLAttributes& attributes)
{
    require(d_textcomponent != nullptr, "FontProperty", "must be inside <TextComponent>");
    d_textcomponent->setFontPropertySource(attributes.getValueAsString("name"));
}

void Weave_xmlHandler::elementAreaPropertyStart(const XMLAttributes& attributes)
{
    require(d_area != nullptr, "AreaProperty", "must be inside <Area>");
    d_area->setAreaPropertySource(attributes.getValueAsString("name"));
}

void Weave_xmlHandler::elementVertAlignmentStart(const XMLAttributes& attributes)
{
    require(d_childcomponent != nullptr, "VertAlignment", "must be inside <Child>");
    const String word = attributes.getValueAsString("type");
    checkWord(word == "TopAligned" || word == "CentreAligned" || word == "BottomAligned", "VertAlignment", word);
    d_childcomponent->setVerticalWidgetAlignment(word == "CentreAligned"   ? VA_CENTRE
                                                 : word == "BottomAligned" ? VA_BOTTOM
                                                                           : VA_TOP);
}

void Weave_xmlHandler::elementHorzAlignmentStart(const XMLAttributes& attributes)
{
    require(d_childcomponent != nullptr, "HorzAlignment", "must be inside <Child>");
    const String word = attributes.getValueAsString("type");
    checkWord(word == "LeftAligned" || word == "CentreAligned" || word == "RightAligned", "HorzAlignment", word);
    d_childcomponent->setHorizontalWidgetAlignment(word == "CentreAligned"  ? HA_CENTRE
                                                   : word == "RightAligned" ? HA_RIGHT
                                                                            : HA_LEFT);
}

// ---- properties and animations ----

void Weave_xmlHandler::elementPropertyStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "Property", "must be inside <WidgetLook>");
    const String name = attributes.getValueAsString("name");
    if (name.empty())
        WEFT_THROW(NullObjectException, "Property specified doesn't exist!");
    const PropertyInitialiser initialiser(name, attributes.getValueAsString("value"));
    if (d_childcomponent)
        d_childcomponent->addPropertyInitialiser(initialiser);
    else
        d_widgetlook->addPropertyInitialiser(initialiser);
}

void Weave_xmlHandler::elementPropertyDefinitionStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "PropertyDefinition", "must be inside <WidgetLook>");
    d_widgetlook->addPropertyDefinition(PropertyDefinition(
        attributes.getValueAsString("name"), attributes.getValueAsString("initialValue"),
        attributes.getValueAsString("help", "Weave custom property definition - gets/sets a named user string."),
        attributes.getValueAsBool("redrawOnWrite", false), attributes.getValueAsBool("layoutOnWrite", false),
        attributes.getValueAsString("type")));
}

void Weave_xmlHandler::elementPropertyLinkDefinitionStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "PropertyLinkDefinition", "must be inside <WidgetLook>");
    require(!d_propertyLink, "PropertyLinkDefinition", "cannot be inside another <PropertyLinkDefinition>");
    d_propertyLink.reset(new PropertyLinkDefinition(
        attributes.getValueAsString("name"), attributes.getValueAsString("widget"),
        attributes.getValueAsString("targetProperty"), attributes.getValueAsString("initialValue"),
        attributes.getValueAsBool("redrawOnWrite", false), attributes.getValueAsBool("layoutOnWrite", false)));
}

void Weave_xmlHandler::elementPropertyLinkDefinitionEnd()
{
    if (!d_propertyLink)
        return;
    d_widgetlook->addPropertyLinkDefinition(*d_propertyLink);
    d_propertyLink.reset();
}

void Weave_xmlHandler::elementPropertyLinkTargetStart(const XMLAttributes& attributes)
{
    require(d_propertyLink != nullptr, "PropertyLinkTarget", "must be inside <PropertyLinkDefinition>");
    const String widget = attributes.getValueAsString("widget");
    const String property = attributes.getValueAsString("property");
    if (!widget.empty() || !property.empty())
        d_propertyLink->addLinkTarget(widget, property);
}

void Weave_xmlHandler::elementAnimationDefinitionStart(const XMLAttributes& attributes)
{
    require(d_widgetlook != nullptr, "AnimationDefinition", "must be inside <WidgetLook>");
    const String prefix = d_widgetlook->getName() + "/";
    chain(new AnimationDefinitionHandler(attributes, prefix));
    d_widgetlook->addAnimationName(prefix + attributes.getValueAsString("name"));
}

} // namespace Weft
