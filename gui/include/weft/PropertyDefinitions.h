// What a widget look does to the window it is applied to besides drawing: property initialisers set existing
// properties, property definitions add properties kept in user strings, link definitions add properties that
// forward to child or parent windows, and widget components create and place child windows.
#pragma once

#include "weft/Dimensions.h"
#include "weft/Property.h"

#include <utility>

namespace Weft
{

class PropertyInitialiser : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    PropertyInitialiser(const String& property = String(), const String& value = String())
        : d_propertyName(property), d_propertyValue(value)
    {
    }
    const String& getTargetPropertyName() const { return d_propertyName; }
    const String& getInitialiserValue() const { return d_propertyValue; }
    // Sets the property on the window.
    void apply(Window& target) const;
    // "Property" with "name" and "value".
    void writeXMLToStream(XMLSerializer& xml) const;

private:
    friend class LookReflection;
    String d_propertyName;
    String d_propertyValue;
};

// A child window that every window of a look gets: made under the parent's name and a suffix, with its own type,
// renderer, look and initialisers, and placed by its area.
class WidgetComponent : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    WidgetComponent(const String& type = String(), const String& look = String(), const String& suffix = String(),
                    const String& renderer = String());

    // Creates the child, gives it its renderer and look, attaches it, aligns it and applies the initialisers.
    void create(Window& parent) const;
    // Places the child at the area's pixel rectangle for the owner (nothing when the child does not exist).
    void layout(const Window& owner) const;
    void writeXMLToStream(XMLSerializer& xml) const;
    // The type, the renderer and the look must be known, and the area valid.
    void validate() const;

    const ComponentArea& getComponentArea() const { return d_area; }
    void setComponentArea(const ComponentArea& area) { d_area = area; }
    const String& getBaseWidgetType() const { return d_baseType; }
    void setBaseWidgetType(const String& type) { d_baseType = type; }
    const String& getWidgetLookName() const { return d_imageryName; }
    void setWidgetLookName(const String& look) { d_imageryName = look; }
    const String& getWidgetNameSuffix() const { return d_nameSuffix; }
    void setWidgetNameSuffix(const String& suffix) { d_nameSuffix = suffix; }
    const String& getWindowRendererType() const { return d_rendererType; }
    void setWindowRendererType(const String& type) { d_rendererType = type; }
    VerticalAlignment getVerticalWidgetAlignment() const { return d_vertAlign; }
    void setVerticalWidgetAlignment(VerticalAlignment alignment) { d_vertAlign = alignment; }
    HorizontalAlignment getHorizontalWidgetAlignment() const { return d_horzAlign; }
    void setHorizontalWidgetAlignment(HorizontalAlignment alignment) { d_horzAlign = alignment; }
    void addPropertyInitialiser(const PropertyInitialiser& initialiser) { d_properties.push_back(initialiser); }
    void clearPropertyInitialisers() { d_properties.clear(); }
    // The last initialiser of the property, or null.
    const PropertyInitialiser* findPropertyInitialiser(const String& propertyName) const;
    const GuiVector<PropertyInitialiser>& getPropertyInitialisers() const { return d_properties; }

private:
    friend class LookReflection;
    ComponentArea d_area;
    String d_baseType;
    String d_imageryName;
    String d_nameSuffix;
    String d_rendererType;
    VerticalAlignment d_vertAlign = VA_TOP;
    HorizontalAlignment d_horzAlign = HA_LEFT;
    GuiVector<PropertyInitialiser> d_properties;
};

// A property that a look adds to its windows; a write can re-lay-out and redraw the window, and the definition
// writes itself back as a look-and-feel element.
class PropertyDefinitionBase : public Property
{
public:
    VELA_DECLARE_CLASS()

    PropertyDefinitionBase(const String& name, const String& help, const String& initialValue, bool redrawOnWrite,
                           bool layoutOnWrite);
    PropertyDefinitionBase(const PropertyDefinitionBase&) = default;
    PropertyDefinitionBase& operator=(const PropertyDefinitionBase&) = default;

    // Lays the window's children out, then redraws it, as the flags ask.
    void set(PropertyReceiver* receiver, const String& value) override;
    bool isRedrawOnWrite() const { return d_writeCausesRedraw; }
    bool isLayoutOnWrite() const { return d_writeCausesLayout; }
    const String& getInitialValue() const { return d_default; }

    using Property::writeXMLToStream;
    // The element, its attributes, closed at once.
    void writeXMLToStream(XMLSerializer& xml) const;

protected:
    friend class LookReflection;
    virtual void writeXMLElementName(XMLSerializer& xml) const = 0;
    // "name", "initialValue" (when not empty), redrawOnWrite and layoutOnWrite "true" (when set).
    virtual void writeXMLAttributes(XMLSerializer& xml) const;

    bool d_writeCausesRedraw;
    bool d_writeCausesLayout;
};

class PropertyDefinition : public PropertyDefinitionBase
{
public:
    VELA_DECLARE_CLASS()

    PropertyDefinition(const String& name, const String& initialValue, bool redrawOnWrite, bool layoutOnWrite,
                       const String& dataType = String("String"));
    PropertyDefinition(const String& name, const String& initialValue, const String& help, bool redrawOnWrite,
                       bool layoutOnWrite, const String& dataType);
    PropertyDefinition(const PropertyDefinition&) = default;
    PropertyDefinition& operator=(const PropertyDefinition&) = default;

    // The value is the window's user string, or the initial value while it has none.
    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
    const String& getUserStringName() const { return d_userStringName; }
    const String& getDataType() const { return d_dataType; }

protected:
    void writeXMLElementName(XMLSerializer& xml) const override;
    void writeXMLAttributes(XMLSerializer& xml) const override;

private:
    friend class LookReflection;
    String d_userStringName;
    String d_dataType;
};

class PropertyLinkDefinition : public PropertyDefinitionBase
{
public:
    VELA_DECLARE_CLASS()
    using LinkTarget = std::pair<String, String>;

    PropertyLinkDefinition(const String& propertyName, const String& widgetNameSuffix, const String& targetProperty,
                           const String& initialValue, bool redrawOnWrite, bool layoutOnWrite);
    PropertyLinkDefinition(const PropertyLinkDefinition&) = default;
    PropertyLinkDefinition& operator=(const PropertyLinkDefinition&) = default;

    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
    void addLinkTarget(const String& widget, const String& property) { d_targets.emplace_back(widget, property); }
    void clearLinkTargets() { d_targets.clear(); }
    const GuiVector<LinkTarget>& getLinkTargets() const { return d_targets; }

protected:
    void writeXMLElementName(XMLSerializer& xml) const override;
    void writeXMLAttributes(XMLSerializer& xml) const override;

private:
    friend class LookReflection;
    const Window* getTargetWindow(const PropertyReceiver* receiver, const String& name) const;

    GuiVector<LinkTarget> d_targets;
};

} // namespace Weft
