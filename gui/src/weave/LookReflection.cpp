#include "LookReflection.h"

#include "weft/PropertyKinds.h"
#include "weft/WidgetLookFeel.h"

#include "vela/ObjectProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"

namespace Weft
{

namespace
{

// The order the classes are registered in: the dimensions, the area, the drawing components and sections, the
// named area, the definitions, the child widget, then the look.
const char* const kClasses[] = {"BaseDim",
                                "AbsoluteDim",
                                "ImageDim",
                                "WidgetDim",
                                "UnifiedDim",
                                "FontDim",
                                "PropertyDim",
                                "Dimension",
                                "ComponentArea",
                                "WeaveComponentBase",
                                "FrameComponent",
                                "ImageryComponent",
                                "TextComponent",
                                "ImagerySection",
                                "SectionSpecification",
                                "LayerSpecification",
                                "StateImagery",
                                "NamedArea",
                                "PropertyDefinitionBase",
                                "PropertyDefinition",
                                "PropertyLinkDefinition",
                                "PropertyInitialiser",
                                "WidgetComponent",
                                "WidgetLookFeel"};

// The offset of a member from the object's reflection base.
template <class C, class M>
int32_t offsetOf(const C& probe, const M& member)
{
    return int32_t(reinterpret_cast<const char*>(&member) -
                   reinterpret_cast<const char*>(static_cast<const Vela::VelaObject*>(&probe)));
}

// Adds a property of kind K over the member of the probe object, with the flags word given.
template <class K, class C, class M>
K& field(Vela::PropertySet& set, const C& probe, const M& member, const char* name, uint32_t flags = 0)
{
    K* property = new K(offsetOf(probe, member), flags, Vela::TVelaName(name), set.getClassName());
    set.addProperty(property);
    return *property;
}

// A pointer member holding a reflected object of the class.
template <class C, class M>
void objectField(Vela::PropertySet& set, const C& probe, const M& member, const char* name, uint32_t flags,
                 const Vela::ClassInfo& objectClass)
{
    set.addProperty(new Vela::ObjectProperty(offsetOf(probe, member), flags, Vela::TVelaName(name), set.getClassName(),
                                             nullptr, &objectClass));
}

Vela::PropertySet& newSet(GuiVector<Vela::PropertySet*>& sets, const char* name, const char* parent)
{
    sets.push_back(new Vela::PropertySet(Vela::TVelaName(name), parent ? Vela::TVelaName(parent) : Vela::TVelaName()));
    return *sets.back();
}

} // namespace

void LookReflection::registerAll()
{
    Vela::PropertySystem* engine = Vela::PropertySystem::getSingletonPtr();
    if (!engine)
        return;
    GuiVector<Vela::PropertySet*> sets;

    {
        const AbsoluteDim probe;
        Vela::PropertySet& base = newSet(sets, "BaseDim", nullptr);
        Vela::IntProperty& op = field<Vela::IntProperty>(base, probe, probe.d_operator, "Operator");
        op.addEnumValue("Add", DOP_ADD);
        op.addEnumValue("Subtract", DOP_SUBTRACT);
        op.addEnumValue("Multiply", DOP_MULTIPLY);
        op.addEnumValue("Divide", DOP_DIVIDE);
        op.addEnumValue("Noop", DOP_NOOP);
        objectField(base, probe, probe.d_operand, "Operand", 0x20, BaseDim::sClassInfo);
        Vela::PropertySet& absolute = newSet(sets, "AbsoluteDim", "BaseDim");
        field<Vela::RealProperty>(absolute, probe, probe.d_val, "Value");
    }
    {
        const ImageDim probe;
        Vela::PropertySet& set = newSet(sets, "ImageDim", "BaseDim");
        field<Vela::WeftStringProperty>(set, probe, probe.d_imageset, "Imageset", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_image, "Image", 0x100);
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_what, "Dimension");
    }
    {
        const WidgetDim probe;
        Vela::PropertySet& set = newSet(sets, "WidgetDim", "BaseDim");
        field<Vela::WeftStringProperty>(set, probe, probe.d_widgetName, "Widget", 0x100);
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_what, "Dimension");
    }
    {
        const UnifiedDim probe;
        Vela::PropertySet& set = newSet(sets, "UnifiedDim", "BaseDim");
        field<Vela::WeftUDimProperty>(set, probe, probe.d_value, "Value");
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_what, "Type");
    }
    {
        const FontDim probe;
        Vela::PropertySet& set = newSet(sets, "FontDim", "BaseDim");
        field<Vela::WeftStringProperty>(set, probe, probe.d_font, "Font", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_text, "String", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_childSuffix, "Widget", 0x100);
        field<Vela::IntProperty>(set, probe, probe.d_metric, "Type");
        field<Vela::RealProperty>(set, probe, probe.d_padding, "Padding");
    }
    {
        const PropertyDim probe;
        Vela::PropertySet& set = newSet(sets, "PropertyDim", "BaseDim");
        field<Vela::WeftStringProperty>(set, probe, probe.d_property, "Name", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_childSuffix, "Widget", 0x100);
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_type, "Type");
    }
    {
        const Dimension probe;
        Vela::PropertySet& set = newSet(sets, "Dimension", nullptr);
        objectField(set, probe, probe.d_value, "Value", 0x20, BaseDim::sClassInfo);
        field<Vela::WeftDimensionTypeProperty>(set, probe, probe.d_type, "Type");
    }
    {
        const ComponentArea probe;
        Vela::PropertySet& set = newSet(sets, "ComponentArea", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_areaProperty, "AreaProperty", 0x80100);
    }
    {
        const ImageryComponent probe;
        Vela::PropertySet& base = newSet(sets, "WeaveComponentBase", nullptr);
        field<Vela::WeftColourRectProperty>(base, probe, probe.d_colours, "Colours");
        field<Vela::WeftStringProperty>(base, probe, probe.d_colourPropertyName, "ColourPropertyName", 0x80100);
        field<Vela::WeftBoolProperty>(base, probe, probe.d_colourProperyIsRect, "ColourProperyIsRect", 0x400);
        field<Vela::WeftStringProperty>(base, probe, probe.d_vertFormatPropertyName, "VertFormatPropertyName", 0x80100);
        field<Vela::WeftStringProperty>(base, probe, probe.d_horzFormatPropertyName, "HorzFormatPropertyName", 0x80100);
    }
    {
        const FrameComponent probe;
        Vela::PropertySet& set = newSet(sets, "FrameComponent", "WeaveComponentBase");
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_vertFormatting, "VertFormat");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_horzFormatting, "HorzFormat");
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_leftEdgeFormatting, "LeftFormat");
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_rightEdgeFormatting, "RightFormat");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_topEdgeFormatting, "TopFormat");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_bottomEdgeFormatting, "BottomFormat");
        field<Vela::WeftStringProperty>(set, probe, probe.d_leftEdgeFormatPropertyName, "LeftFormatPropertyName",
                                        0x80100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_rightEdgeFormatPropertyName, "RightFormatPropertyName",
                                        0x80100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_topEdgeFormatPropertyName, "TopFormatPropertyName",
                                        0x80100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_bottomEdgeFormatPropertyName, "BottomFormatPropertyName",
                                        0x80100);
    }
    {
        // The image is kept by its names, so that it is found again after its imageset is reloaded.
        const ImageryComponent probe;
        Vela::PropertySet& set = newSet(sets, "ImageryComponent", "WeaveComponentBase");
        field<Vela::WeftImageStructProperty>(set, probe, probe.d_image, "Image", 0x200);
        field<Vela::WeftVerticalFormattingProperty>(set, probe, probe.d_vertFormatting, "VertFormatting");
        field<Vela::WeftHorizontalFormattingProperty>(set, probe, probe.d_horzFormatting, "HorzFormatting");
        field<Vela::WeftStringProperty>(set, probe, probe.d_imagePropertyName, "ImagePropertyName", 0x80100);
    }
    {
        const TextComponent probe;
        Vela::PropertySet& set = newSet(sets, "TextComponent", "WeaveComponentBase");
        field<Vela::WeftStringProperty>(set, probe, probe.d_textLogical, "TextLogical", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_font, "Font", 0x100);
        field<Vela::IntProperty>(set, probe, probe.d_vertFormatting, "VertFormatting");
        field<Vela::IntProperty>(set, probe, probe.d_horzFormatting, "HorzFormatting");
        field<Vela::WeftStringProperty>(set, probe, probe.d_textPropertyName, "TextPropertyName", 0x80100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_fontPropertyName, "FontPropertyName", 0x80100);
    }
    {
        const ImagerySection probe;
        Vela::PropertySet& set = newSet(sets, "ImagerySection", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_name, "Name", 0x100);
        field<Vela::WeftColourRectProperty>(set, probe, probe.d_masterColours, "MasterColours");
        field<Vela::WeftStringProperty>(set, probe, probe.d_colourPropertyName, "ColourPropertyName", 0x80100);
        field<Vela::WeftBoolProperty>(set, probe, probe.d_colourProperyIsRect, "ColourProperyIsRect", 0x400);
    }
    {
        const SectionSpecification probe;
        Vela::PropertySet& set = newSet(sets, "SectionSpecification", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_owner, "Owner", 0x2100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_sectionName, "SectionName", 0x100);
        field<Vela::WeftColourRectProperty>(set, probe, probe.d_coloursOverride, "ColoursOverride");
        field<Vela::WeftBoolProperty>(set, probe, probe.d_usingColourOverride, "UsingColourOverride", 0x400);
        field<Vela::WeftStringProperty>(set, probe, probe.d_colourPropertyName, "ColourPropertyName", 0x80100);
        field<Vela::WeftBoolProperty>(set, probe, probe.d_colourProperyIsRect, "ColourProperyIsRect", 0x400);
        field<Vela::WeftStringProperty>(set, probe, probe.d_renderControlProperty, "RenderControlProperty", 0x80100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_renderControlValue, "RenderControlValue", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_renderControlWidget, "RenderControlWidget", 0x100);
    }
    {
        const LayerSpecification probe;
        Vela::PropertySet& set = newSet(sets, "LayerSpecification", nullptr);
        field<Vela::IntProperty>(set, probe, probe.d_layerPriority, "LayerPriority");
    }
    {
        const StateImagery probe;
        Vela::PropertySet& set = newSet(sets, "StateImagery", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_stateName, "Name", 0x100);
        field<Vela::WeftBoolProperty>(set, probe, probe.d_clipToDisplay, "Clipped", 0x400);
    }
    {
        const NamedArea probe;
        Vela::PropertySet& set = newSet(sets, "NamedArea", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_name, "Name", 0x100);
    }
    {
        const PropertyDefinition probe("probe", String(), false, false);
        Vela::PropertySet& set = newSet(sets, "PropertyDefinitionBase", "Property");
        field<Vela::WeftStringProperty>(set, probe, probe.d_name, "Name", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_default, "InitialValue", 0x8100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_help, "Help", 0x8100);
        field<Vela::WeftBoolProperty>(set, probe, probe.d_writeCausesRedraw, "RedrawOnWrite", 0x400);
        field<Vela::WeftBoolProperty>(set, probe, probe.d_writeCausesLayout, "LayoutOnWrite", 0x400);
        Vela::PropertySet& definition = newSet(sets, "PropertyDefinition", "PropertyDefinitionBase");
        field<Vela::WeftStringProperty>(definition, probe, probe.d_dataType, "Type", 0x100);
        newSet(sets, "PropertyLinkDefinition", "PropertyDefinitionBase");
    }
    {
        const PropertyInitialiser probe;
        Vela::PropertySet& set = newSet(sets, "PropertyInitialiser", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_propertyName, "Name", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_propertyValue, "Value", 0x100);
    }
    {
        const WidgetComponent probe;
        Vela::PropertySet& set = newSet(sets, "WidgetComponent", nullptr);
        field<Vela::WeftStringProperty>(set, probe, probe.d_baseType, "Type", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_imageryName, "Look", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_nameSuffix, "NameSuffix", 0x100);
        field<Vela::WeftStringProperty>(set, probe, probe.d_rendererType, "Renderer", 0x100);
        field<Vela::WeftVerticalAlignmentProperty>(set, probe, probe.d_vertAlign, "VertAlign");
        field<Vela::WeftHorizontalAlignmentProperty>(set, probe, probe.d_horzAlign, "HorzAlign");
    }
    newSet(sets, "WidgetLookFeel", nullptr);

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
