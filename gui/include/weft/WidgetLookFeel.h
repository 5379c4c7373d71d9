// A widget look: the data-driven description of how one kind of widget is built and drawn, stored by name in
// the widget look manager.
#pragma once

#include "weft/Imagery.h"
#include "weft/PropertyDefinitions.h"
#include "weft/Singleton.h"

#include <iosfwd>

namespace Weft
{

class AnimationInstance;

class WidgetLookFeel : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    explicit WidgetLookFeel(const String& name = String()) : d_lookName(name) {}
    WidgetLookFeel(const WidgetLookFeel&) = default;
    WidgetLookFeel& operator=(const WidgetLookFeel&) = default;
    ~WidgetLookFeel() override = default;

    const String& getName() const { return d_lookName; }
    const String& getSourceFile() const { return d_sourceFile; }
    void setSourceFile(const String& file) { d_sourceFile = file; }

    void addImagerySection(const ImagerySection& section);
    // UnknownObjectException when absent.
    const ImagerySection& getImagerySection(const String& section) const;
    void clearImagerySections() { d_imagerySections.clear(); }
    void addStateSpecification(const StateImagery& state);
    const StateImagery& getStateImagery(const String& state) const;
    bool isStateImageryPresent(const String& state) const;
    void clearStateSpecifications() { d_stateImagery.clear(); }
    void addNamedArea(const NamedArea& area);
    const NamedArea& getNamedArea(const String& name) const;
    bool isNamedAreaDefined(const String& name) const;
    void clearNamedAreas() { d_namedAreas.clear(); }
    void addWidgetComponent(const WidgetComponent& widget) { d_childWidgets.push_back(widget); }
    const WidgetComponent* findWidgetComponent(const String& nameSuffix) const;
    void clearWidgetComponents() { d_childWidgets.clear(); }
    void addPropertyInitialiser(const PropertyInitialiser& initialiser) { d_properties.push_back(initialiser); }
    // The last initialiser of the property, or null.
    const PropertyInitialiser* findPropertyInitialiser(const String& propertyName) const;
    void clearPropertyInitialisers() { d_properties.clear(); }
    const GuiVector<PropertyInitialiser>& getPropertyInitialisers() const { return d_properties; }
    void addPropertyDefinition(const PropertyDefinition& def) { d_propertyDefinitions.push_back(def); }
    void clearPropertyDefinitions() { d_propertyDefinitions.clear(); }
    void addPropertyLinkDefinition(const PropertyLinkDefinition& def) { d_propertyLinkDefinitions.push_back(def); }
    void clearPropertyLinkDefinitions() { d_propertyLinkDefinitions.clear(); }
    void addAnimationName(const String& name) { d_animations.push_back(name); }
    const GuiVector<String>& getAnimationNames() const { return d_animations; }

    // Applies the look to a window: its initialisers, in definition order.
    void initialiseWidget(Window& widget) const;
    void cleanUpWidget(Window& widget) const;
    void layoutChildWidgets(const Window& owner) const;
    void renameChildren(const Window& widget, const String& newBaseName) const;
    void writeLookXml(XMLSerializer& xml) const;

private:
    friend class LookReflection;
    String d_sourceFile;
    String d_lookName;
    GuiMap<String, ImagerySection, String::FastLessCompare> d_imagerySections;
    GuiVector<WidgetComponent> d_childWidgets;
    GuiMap<String, StateImagery, String::FastLessCompare> d_stateImagery;
    GuiVector<PropertyInitialiser> d_properties;
    GuiMap<String, NamedArea, String::FastLessCompare> d_namedAreas;
    GuiVector<PropertyDefinition> d_propertyDefinitions;
    GuiVector<PropertyLinkDefinition> d_propertyLinkDefinitions;
    GuiVector<String> d_animations;
    GuiMultiMap<Window*, AnimationInstance*> d_animationInstances;
};

class WidgetLookManager : public Singleton<WidgetLookManager>, public GuiAllocatedObject
{
public:
    using WidgetLookList = GuiMap<String, WidgetLookFeel, String::FastLessCompare>;

    WidgetLookManager();
    ~WidgetLookManager();

    void parseLookNFeelSpecification(const String& filename, const String& resourceGroup = String());
    bool isWidgetLookAvailable(const String& widget) const { return d_widgetLooks.find(widget) != d_widgetLooks.end(); }
    // UnknownObjectException when unknown.
    const WidgetLookFeel& getWidgetLook(const String& widget) const;
    void eraseWidgetLook(const String& widget);
    void addWidgetLook(const WidgetLookFeel& look);
    void writeWidgetLookToStream(const String& widgetLookName, std::ostream& out) const;
    void writeWidgetLookSeriesToStream(const String& prefix, std::ostream& out) const;
    const WidgetLookList& getWidgetLooks() const { return d_widgetLooks; }

    static void setDefaultResourceGroup(const String& group) { defaultResourceGroup() = group; }
    static const String& getDefaultResourceGroup() { return defaultResourceGroup(); }

private:
    static String& defaultResourceGroup();

    WidgetLookList d_widgetLooks;
    String d_loadingFile;
    GuiVector<Vela::ObjectFactory*> d_dimFactories;
};

} // namespace Weft
