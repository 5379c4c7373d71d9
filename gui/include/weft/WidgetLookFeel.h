// A widget look: the data-driven description of how one kind of widget is built and drawn, stored by name in
// the widget look manager.
#pragma once

#include "weft/Imagery.h"
#include "weft/PropertyDefinitions.h"
#include "weft/Singleton.h"

#include <iosfwd>

namespace Weft
{

class WidgetLookFeel : public Vela::VelaObject
{
public:
    VELA_DECLARE_CLASS()

    // How deep looks may nest through their child widgets (a look whose child takes a look ... ).
    static constexpr int MaxChildNesting = 32;

    explicit WidgetLookFeel(const String& name = String()) : d_lookName(name) {}
    WidgetLookFeel(const WidgetLookFeel&) = default;
    WidgetLookFeel& operator=(const WidgetLookFeel&) = default;
    ~WidgetLookFeel() override = default;

    const String& getName() const { return d_lookName; }
    const String& getSourceFile() const { return d_sourceFile; }
    void setSourceFile(const String& file) { d_sourceFile = file; }

    // Adding under a taken name logs and replaces.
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
    // The first of that suffix, or null.
    const WidgetComponent* findWidgetComponent(const String& nameSuffix) const;
    void clearWidgetComponents() { d_childWidgets.clear(); }
    const GuiVector<WidgetComponent>& getWidgetComponents() const { return d_childWidgets; }
    void addPropertyInitialiser(const PropertyInitialiser& initialiser) { d_properties.push_back(initialiser); }
    // The last initialiser of the property, or null.
    const PropertyInitialiser* findPropertyInitialiser(const String& propertyName) const;
    void clearPropertyInitialisers() { d_properties.clear(); }
    const GuiVector<PropertyInitialiser>& getPropertyInitialisers() const { return d_properties; }
    void addPropertyDefinition(const PropertyDefinition& def) { d_propertyDefinitions.push_back(def); }
    void clearPropertyDefinitions() { d_propertyDefinitions.clear(); }
    const GuiVector<PropertyDefinition>& getPropertyDefinitions() const { return d_propertyDefinitions; }
    void addPropertyLinkDefinition(const PropertyLinkDefinition& def) { d_propertyLinkDefinitions.push_back(def); }
    void clearPropertyLinkDefinitions() { d_propertyLinkDefinitions.clear(); }
    const GuiVector<PropertyLinkDefinition>& getPropertyLinkDefinitions() const { return d_propertyLinkDefinitions; }
    // A name already listed is not added again.
    void addAnimationName(const String& name);
    const GuiVector<String>& getAnimationNames() const { return d_animations; }

    // Children, property definitions and their defaults, initialisers, then one animation instance per animation
    // name targeting the window.
    void initialiseWidget(Window& widget) const;
    // Undoes initialiseWidget: the children go, the window leaves the look's property class and every
    // animation instance aimed at it is destroyed. InvalidRequestException for a window of another look.
    void cleanUpWidget(Window& widget) const;
    void layoutChildWidgets(const Window& owner) const;
    // Called while the window still has its old name.
    void renameChildren(const Window& widget, const String& newBaseName) const;
    void writeXML(XMLSerializer& xml) const;
    // Children, animations, states, named areas, then sections: the first fault throws.
    void validate() const;
    // Makes each named area's name its key again.
    void notifyNamedAreasChanged();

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
    // A look that goes stays alive until the manager does: windows' property classes may still hold its
    // property definitions.
    void eraseWidgetLook(const String& widget);
    void addWidgetLook(const WidgetLookFeel& look);
    void writeWidgetLookToStream(const String& widgetLookName, std::ostream& out) const;
    void writeWidgetLookSeriesToStream(const String& prefix, std::ostream& out) const;
    const WidgetLookList& getWidgetLooks() const { return d_widgetLooks; }

    static void setDefaultResourceGroup(const String& group) { defaultResourceGroup() = group; }
    static const String& getDefaultResourceGroup() { return defaultResourceGroup(); }

    // Looks being applied to windows right now, one inside the other through their child widgets.
    int& initialisationDepth() { return d_initialisationDepth; }

private:
    static String& defaultResourceGroup();

    // Keeps a look that leaves the list alive.
    void retire(WidgetLookList::iterator it);

    WidgetLookList d_widgetLooks;
    GuiVector<WidgetLookList::node_type> d_retiredLooks;
    String d_loadingFile;
    GuiVector<Vela::ObjectFactory*> d_dimFactories;
    int d_initialisationDepth = 0;
};

} // namespace Weft
