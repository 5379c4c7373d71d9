#include "LookReflection.h"

#include "weft/PropertyKinds.h"
#include "weft/WidgetLookFeel.h"

#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"

namespace Weft
{

namespace
{

const char* const kClasses[] = {"WeaveComponentBase",
                                "BaseDim",
                                "AbsoluteDim",
                                "ImageDim",
                                "WidgetDim",
                                "UnifiedDim",
                                "FontDim",
                                "PropertyDim",
                                "Dimension",
                                "ComponentArea",
                                "FrameComponent",
                                "ImageryComponent",
                                "ImagerySection",
                                "LayerSpecification",
                                "NamedArea",
                                "PropertyDefinition",
                                "PropertyDefinitionBase",
                                "PropertyInitialiser",
                                "PropertyLinkDefinition",
                                "SectionSpecification",
                                "StateImagery",
                                "TextComponent",
                                "WidgetComponent",
                                "WidgetLookFeel"};

// Adds a property of kind K over the member of the probe object (its offset from the object's reflection base).
template <class K, class C, class M>
void field(Vela::PropertySet& set, const C& probe, const M& member, const char* name)
{
    const auto offset = reinterpret_cast<const char*>(&member) -
                        reinterpret_cast<const char*>(static_cast<const Vela::VelaObject*>(&probe));
    set.addProperty(new K(int32_t(offset), 0, Vela::TVelaName(name), set.getClassName()));
}

Vela::PropertySet& newSet(const char* name, const char* parent)
{
    return *new Vela::PropertySet(Vela::TVelaName(name), parent ? Vela::TVelaName(parent) : Vela::TVelaName());
}

} // namespace


void LookReflection::registerAll()
{
    Vela::PropertySystem* engine = Vela::PropertySystem::getSingletonPtr();
    if (!engine)
        return;
    GuiVector<Vela::PropertySet*> sets;

    {
        const ImageryComponent probe;
        Vela::PropertySet& set = newSet("WeaveComponentBase", nullptr);
        field<Vela::WeftColourRectProperty>(set, probe, probe.d_colours, "Colours");
        field<Vela::WeftStringProperty>(set, probe, probe.d_colourPropertyName, "ColourPropertyName");
        field<Vela::WeftBoolProperty>(set, probe, probe.d_colourProperyIsRect, "ColourProperyIsRect");
        field<Vela::WeftStringProperty>(set, probe, probe.d_vertFormatPropertyName, "VertFormatPropertyName");
        field<Vela::WeftStringProperty>(set, probe, probe.d_horzFormatPropertyName, "HorzFormatPropertyName");
        sets.push_back(&set);
    }
    {
        const AbsoluteDim probe;
        Vela::PropertySet& set = newSet("BaseDim", nullptr);
        field<Vela::IntProperty>(set, probe, probe.d_operator, "Operator");
        sets.push_back(&set);
        Vela::PropertySet& absolute = newSet("AbsoluteDim", "BaseDim");
        field<Vela::RealProperty>(absolute, probe, probe.d_val, "Value");
        sets.push_back(&absolute);
    }
    {
        const ImageDim probe;
        Vela::PropertySet& set = newSet("ImageDim", "BaseDim");
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_what, "Dimension");
        sets.push_back(&set);
    }
    {
        const WidgetDim probe;
        Vela::PropertySet& set = newSet("WidgetDim", "BaseDim");
        field<Vela::WeftStringProperty>(set, probe, probe.d_widgetName, "Widget");
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_what, "Dimension");
        sets.push_back(&set);
    }
    {
        const UnifiedDim probe;
        Vela::PropertySet& set = newSet("UnifiedDim", "BaseDim");
        field<Vela::WeftUDimProperty>(set, probe, probe.d_value, "Value");
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_what, "Type");
        sets.push_back(&set);
    }
    {
        const FontDim probe;
        Vela::PropertySet& set = newSet("FontDim", "BaseDim");
        field<Vela::WeftStringProperty>(set, probe, probe.d_font, "Font");
        field<Vela::WeftStringProperty>(set, probe, probe.d_text, "String");
        field<Vela::WeftStringProperty>(set, probe, probe.d_childSuffix, "Widget");
        field<Vela::IntProperty>(set, probe, probe.d_metric, "Type");
        field<Vela::RealProperty>(set, probe, probe.d_padding, "Padding");
        sets.push_back(&set);
    }
    {
        const PropertyDim probe;
        Vela::PropertySet& set = newSet("PropertyDim", "BaseDim");
        field<Vela::WeftStringProperty>(set, probe, probe.d_property, "Name");
        field<Vela::WeftStringProperty>(set, probe, probe.d_childSuffix, "Widget");
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_type, "Type");
        sets.push_back(&set);
    }
    {
        const Dimension probe;
        Vela::PropertySet& set = newSet("Dimension", nullptr);
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_type, "Type");
        sets.push_back(&set);
    }
    {
        const ComponentArea probe;
        Vela::PropertySet& set = newSet("ComponentArea", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_areaProperty, "AreaProperty");
        sets.push_back(&set);
    }
    {
        const FrameComponent probe;
        Vela::PropertySet& set = newSet("FrameComponent", "WeaveComponentBase");
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_vertFormatting, "VertFormat");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_horzFormatting, "HorzFormat");
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_leftEdgeFormatting, "LeftFormat");
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_rightEdgeFormatting, "RightFormat");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_topEdgeFormatting, "TopFormat");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_bottomEdgeFormatting, "BottomFormat");
        field<Vela::WeftStringProperty>(set, probe, probe.d_leftEdgeFormatPropertyName, "LeftFormatPropertyName");
        field<Vela::WeftStringProperty>(set, probe, probe.d_rightEdgeFormatPropertyName, "RightFormatPropertyName");
        field<Vela::WeftStringProperty>(set, probe, probe.d_topEdgeFormatPropertyName, "TopFormatPropertyName");
        field<Vela::WeftStringProperty>(set, probe, probe.d_bottomEdgeFormatPropertyName,
                                        "BottomFormatPropertyName");
        sets.push_back(&set);
    }
    {
        const ImageryComponent probe;
        Vela::PropertySet& set = newSet("ImageryComponent", "WeaveComponentBase");
        field<Vela::WeftImageProperty>(set, probe, probe.d_image, "Image");
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_vertFormatting, "VertFormatting");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_horzFormatting, "HorzFormatting");
        field<Vela::WeftStringProperty>(set, probe, probe.d_imagePropertyName, "ImagePropertyName");
        sets.push_back(&set);
    }
    {
        const ImagerySection probe;
        Vela::PropertySet& set = newSet("ImagerySection", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_name, "Name");
        field<Vela::WeftColourRectProperty>(set, probe, probe.d_masterColours, "MasterColours");
        field<Vela::WeftStringProperty>(set, probe, probe.d_colourPropertyName, "ColourPropertyName");
        field<Vela::WeftBoolProperty>(set, probe, probe.d_colourProperyIsRect, "ColourProperyIsRect");
        sets.push_back(&set);
    }
    {
        const LayerSpecification probe;
        Vela::PropertySet& set = newSet("LayerSpecification", nullptr);
        field<Vela::IntProperty>(set, probe, probe.d_layerPriority, "LayerPriority");
        sets.push_back(&set);
    }
    {
        const NamedArea probe;
        Vela::PropertySet& set = newSet("NamedArea", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_name, "Name");
        sets.push_back(&set);
    }
    sets.push_back(&newSet("PropertyDefinition", "PropertyDefinitionBase"));
    sets.push_back(&newSet("PropertyDefinitionBase", nullptr));
    {
        const PropertyInitialiser probe;
        Vela::PropertySet& set = newSet("PropertyInitialiser", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_propertyName, "Name");
        field<Vela::WeftStringProperty>(set, probe, probe.d_propertyValue, "Value");
        sets.push_back(&set);
    }
    sets.push_back(&newSet("PropertyLinkDefinition", "PropertyDefinitionBase"));
    {
        const SectionSpecification probe;
        Vela::PropertySet& set = newSet("SectionSpecification", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_owner, "Owner");
        field<Vela::WeftStringProperty>(set, probe, probe.d_sectionName, "SectionName");
        field<Vela::WeftColourRectProperty>(set, probe, probe.d_coloursOverride, "ColoursOverride");
        field<Vela::WeftBoolProperty>(set, probe, probe.d_usingColourOverride, "UsingColourOverride");
        field<Vela::WeftStringProperty>(set, probe, probe.d_colourPropertyName, "ColourPropertyName");
        field<Vela::WeftBoolProperty>(set, probe, probe.d_colourProperyIsRect, "ColourProperyIsRect");
        field<Vela::WeftStringProperty>(set, probe, probe.d_renderControlProperty, "RenderControlProperty");
        field<Vela::WeftStringProperty>(set, probe, probe.d_renderControlValue, "RenderControlValue");
        field<Vela::WeftStringProperty>(set, probe, probe.d_renderControlWidget, "RenderControlWidget");
        sets.push_back(&set);
    }
    {
        const StateImagery probe;
        Vela::PropertySet& set = newSet("StateImagery", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_stateName, "Name");
        field<Vela::WeftBoolProperty>(set, probe, probe.d_clipToDisplay, "Clipped");
        sets.push_back(&set);
    }
    {
        const TextComponent probe;
        Vela::PropertySet& set = newSet("TextComponent", "WeaveComponentBase");
        field<Vela::WeftStringProperty>(set, probe, probe.d_textLogical, "TextLogical");
        field<Vela::WeftStringProperty>(set, probe, probe.d_font, "Font");
        field<Vela::IntProperty>(set, probe, probe.d_vertFormatting, "VertFormatting");
        field<Vela::IntProperty>(set, probe, probe.d_horzFormatting, "HorzFormatting");
        field<Vela::WeftStringProperty>(set, probe, probe.d_textPropertyName, "TextPropertyName");
        field<Vela::WeftStringProperty>(set, probe, probe.d_fontPropertyName, "FontPropertyName");
        sets.push_back(&set);
    }
    {
        const WidgetComponent probe;
        Vela::PropertySet& set = newSet("WidgetComponent", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_baseType, "Type");
        field<Vela::WeftStringProperty>(set, probe, probe.d_imageryName, "Look");
        field<Vela::WeftStringProperty>(set, probe, probe.d_nameSuffix, "NameSuffix");
        field<Vela::WeftStringProperty>(set, probe, probe.d_rendererType, "Renderer");
        field<Vela::WeftVerticalAlignmentProperty>(set, probe, probe.d_vertAlign, "VertAlign");
        field<Vela::WeftHorizontalAlignmentProperty>(set, probe, probe.d_horzAlign, "HorzAlign");
        sets.push_back(&set);
    }
    sets.push_back(&newSet("WidgetLookFeel", nullptr));

    // Registered in the fixed order of the class list; a name the engine already knows keeps its set.
    for (const char* name : kClasses)
        for (auto it = sets.begin(); it != sets.end(); ++it)
            if ((*it)->getClassName() == Vela::TVelaName(name))
            {
                Vela::PropertySet* set = *it;
                sets.erase(it);
                if (engine->getPropertySet(set->getClassName()))
                    delete set;
                else
                    engine->registerPropertySet(set);
                break;
            }
    for (Vela::PropertySet* set : sets)
        delete set;
}

void LookReflection::unregisterAll()
{
    Vela::PropertySystem* engine = Vela::PropertySystem::getSingletonPtr();
    if (!engine)
        return;
    for (const char* name : kClasses)
        engine->unregisterPropertySet(Vela::TVelaName(name));
}

} // namespace Weft
