#include "weft/WidgetLookFeel.h"

#include "LookReflection.h"

#include "weft/AnimationInstance.h"
#include "weft/AnimationManager.h"
#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/System.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"
#include "weft/XMLLoaders.h"
#include "weft/XMLParser.h"
#include "weft/XMLSerializer.h"

#include "vela/ObjectFactory.h"

#include <algorithm>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/weave/WeftFalWidgetLookFeel";
const char* const kManagerSource = "weft/src/weave/WeftFalWidgetLookManager";

template <class Map, class Element>
void addReplacing(Map& map, const Element& element, const char* what, const String& kind)
{
    if (map.find(element.getName()) != map.end())
        Logger::log(String(what) + " - Defintion for " + kind + " '" + element.getName() +
                    "' already exists.  Replacing previous definition.");
    map.insert_or_assign(element.getName(), element);
}

template <class Map>
const typename Map::mapped_type& findOrThrow(const Map& map, const String& key, const String& message)
{
    auto it = map.find(key);
    if (it == map.end())
        throw UnknownObjectException(message, kSource, __LINE__);
    return it->second;
}

// Counts one look being applied for as long as it lives.
class NestingGuard
{
public:
    explicit NestingGuard(int& depth) : d_depth(++depth) {}
    ~NestingGuard() { --d_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    int depth() const { return d_depth; }

private:
    int& d_depth;
};
} // namespace

VELA_IMPLEMENT_CLASS(WidgetLookFeel, "WidgetLookFeel", Vela::VelaObject);

// ---- parts ----

void WidgetLookFeel::addImagerySection(const ImagerySection& section)
{
    addReplacing(d_imagerySections, section, "WidgetLookFeel::addImagerySection", "imagery section");
}

const ImagerySection& WidgetLookFeel::getImagerySection(const String& section) const
{
    return findOrThrow(d_imagerySections, section,
                       "WidgetLookFeel::getImagerySection - unknown imagery section '" + section + "' in look '" +
                           d_lookName + "'.");
}

void WidgetLookFeel::addStateSpecification(const StateImagery& state)
{
    addReplacing(d_stateImagery, state, "WidgetLookFeel::addStateSpecification", "state");
}

const StateImagery& WidgetLookFeel::getStateImagery(const String& state) const
{
    return findOrThrow(d_stateImagery, state,
                       "WidgetLookFeel::getStateImagery - unknown state '" + state + "' in look '" + d_lookName + "'.");
}

bool WidgetLookFeel::isStateImageryPresent(const String& state) const
{
    return d_stateImagery.find(state) != d_stateImagery.end();
}

void WidgetLookFeel::addNamedArea(const NamedArea& area)
{
    addReplacing(d_namedAreas, area, "WidgetLookFeel::addNamedArea", "area");
}

const NamedArea& WidgetLookFeel::getNamedArea(const String& name) const
{
    return findOrThrow(d_namedAreas, name,
                       "WidgetLookFeel::getNamedArea - unknown named area: '" + name + "' in look '" + d_lookName +
                           "'.");
}

bool WidgetLookFeel::isNamedAreaDefined(const String& name) const
{
    return d_namedAreas.find(name) != d_namedAreas.end();
}

const WidgetComponent* WidgetLookFeel::findWidgetComponent(const String& nameSuffix) const
{
    for (const WidgetComponent& widget : d_childWidgets)
        if (widget.getWidgetNameSuffix() == nameSuffix)
            return &widget;
    return nullptr;
}

const PropertyInitialiser* WidgetLookFeel::findPropertyInitialiser(const String& propertyName) const
{
    for (auto it = d_properties.rbegin(); it != d_properties.rend(); ++it)
        if (it->getTargetPropertyName() == propertyName)
            return &*it;
    return nullptr;
}

void WidgetLookFeel::addAnimationName(const String& name)
{
    if (std::find(d_animations.begin(), d_animations.end(), name) == d_animations.end())
        d_animations.push_back(name);
}

void WidgetLookFeel::notifyNamedAreasChanged()
{
    for (auto& entry : d_namedAreas)
        entry.second.setAreaName(entry.first);
}

// ---- windows ----

void WidgetLookFeel::initialiseWidget(Window& widget) const
{
    WidgetLookManager& looks = WidgetLookManager::getSingleton();
    const NestingGuard nesting(looks.initialisationDepth());
    if (nesting.depth() > MaxChildNesting)
        WEFT_THROW(InvalidRequestException, "WidgetLookFeel::initialiseWidget - the look '" + d_lookName +
                                                "' nests child widgets more than 32 deep (window '" + widget.getName() +
                                                "').");
    // The definitions are shared by every window of the class with this look. They come before the children, so
    // that areas taken from them (an inner area placing the children, say) can be measured while children are
    // added.
    widget.enterPropertyClass(d_lookName);
    if (PropertySet* set = widget.getPropertyClass())
    {
        for (const PropertyDefinition& def : d_propertyDefinitions)
            if (!set->isPropertyPresent(def.getName()))
                set->addProperty(const_cast<PropertyDefinition*>(&def), true);
        for (const PropertyLinkDefinition& def : d_propertyLinkDefinitions)
            if (!set->isPropertyPresent(def.getName()))
                set->addProperty(const_cast<PropertyLinkDefinition*>(&def), true);
    }
    for (const WidgetComponent& child : d_childWidgets)
        child.create(widget);
    for (const PropertyDefinition& def : d_propertyDefinitions)
        widget.setProperty(def.getName(), def.getDefault(&widget));
    for (const PropertyLinkDefinition& def : d_propertyLinkDefinitions)
        widget.setProperty(def.getName(), def.getDefault(&widget));
    for (const PropertyInitialiser& initialiser : d_properties)
        initialiser.apply(widget);

    if (d_animations.empty())
        return;
    AnimationManager& animations = AnimationManager::getSingleton();
    for (const String& name : d_animations)
        animations.instantiateAnimation(animations.getAnimation(name))->setTargetWindow(&widget);
}

void WidgetLookFeel::cleanUpWidget(Window& widget) const
{
    if (widget.getLookNFeel() != d_lookName)
        WEFT_THROW(InvalidRequestException, "WidgetLookFeel::cleanUpWidget - The window '" + widget.getName() +
                                                "' does not have this look'n'feel assigned");
    if (WindowManager* windows = WindowManager::getSingletonPtr())
        for (const WidgetComponent& child : d_childWidgets)
            windows->destroyWindow(widget.getName() + child.getWidgetNameSuffix());
    widget.exitPropertyClass(d_lookName);
    // By window: whatever copy of the look made them, every instance aimed at the window goes with it.
    if (AnimationManager* animations = AnimationManager::getSingletonPtr())
        animations->destroyAnimationInstancesOfWindow(&widget);
}

void WidgetLookFeel::layoutChildWidgets(const Window& owner) const
{
    for (const WidgetComponent& child : d_childWidgets)
        child.layout(owner);
}

void WidgetLookFeel::renameChildren(const Window& widget, const String& newBaseName) const
{
    WindowManager& windows = WindowManager::getSingleton();
    for (const WidgetComponent& child : d_childWidgets)
        windows.renameWindow(widget.getName() + child.getWidgetNameSuffix(), newBaseName + child.getWidgetNameSuffix());
}

void WidgetLookFeel::writeXML(XMLSerializer& xml) const
{
    xml.openTag("WidgetLook").attribute("name", d_lookName);
    for (const PropertyDefinition& def : d_propertyDefinitions)
        def.writeXMLToStream(xml);
    for (const PropertyLinkDefinition& def : d_propertyLinkDefinitions)
        def.writeXMLToStream(xml);
    for (const PropertyInitialiser& initialiser : d_properties)
        initialiser.writeXMLToStream(xml);
    for (const auto& area : d_namedAreas)
        area.second.writeXML(xml);
    for (const WidgetComponent& child : d_childWidgets)
        child.writeXMLToStream(xml);
    for (const auto& section : d_imagerySections)
        section.second.writeXML(xml);
    for (const auto& state : d_stateImagery)
        state.second.writeXML(xml);
    for (const String& animation : d_animations)
        xml.openTag("AnimationDefinition").attribute("name", animation).closeTag();
    xml.closeTag();
}

void WidgetLookFeel::validate() const
{
    for (const WidgetComponent& child : d_childWidgets)
        child.validate();
    for (const String& animation : d_animations)
        AnimationManager::getSingleton().getAnimation(animation);
    for (const auto& state : d_stateImagery)
        state.second.validateSections();
    for (const auto& area : d_namedAreas)
        area.second.validate();
    for (const auto& section : d_imagerySections)
        section.second.validateComponents();
}

// ---- the manager ----

String& WidgetLookManager::defaultResourceGroup()
{
    static String group;
    return group;
}

WidgetLookManager::WidgetLookManager()
{
    d_dimFactories = {new TDimObjectFactory<AbsoluteDim>(), new TDimObjectFactory<ImageDim>(),
                      new TDimObjectFactory<WidgetDim>(),   new TDimObjectFactory<UnifiedDim>(),
                      new TDimObjectFactory<FontDim>(),     new TDimObjectFactory<PropertyDim>()};
    const char* const names[] = {"AbsoluteDim", "ImageDim", "WidgetDim", "UnifiedDim", "FontDim", "PropertyDim"};
    for (size_t i = 0; i < d_dimFactories.size(); ++i)
        Vela::registerVelaFactory(Vela::TVelaName(names[i]), d_dimFactories[i]);
    LookReflection::registerAll();
    Logger::log("Weft::WidgetLookManager singleton created. " + addressText(this));
}

WidgetLookManager::~WidgetLookManager()
{
    const char* const names[] = {"AbsoluteDim", "ImageDim", "WidgetDim", "UnifiedDim", "FontDim", "PropertyDim"};
    for (const char* name : names)
        Vela::unregisterVelaFactory(Vela::TVelaName(name));
    for (Vela::ObjectFactory* factory : d_dimFactories)
        delete factory;
    d_dimFactories.clear();
    LookReflection::unregisterAll();
    Logger::log("Weft::WidgetLookManager singleton destroyed. " + addressText(this));
}

void WidgetLookManager::parseLookNFeelSpecification(const String& filename, const String& resourceGroup)
{
    if (filename.empty())
        throw InvalidRequestException(
            "WidgetLookManager::parseLookNFeelSpecification - Filename supplied for look & feel file must be valid",
            kManagerSource, 160);
    Weave_xmlHandler handler(*this);
    try
    {
        d_loadingFile = filename;
        System::getSingleton().getXMLParser()->parseXMLFile(
            handler, filename, "Weave.xsd", resourceGroup.empty() ? getDefaultResourceGroup() : resourceGroup);
        d_loadingFile.clear();
    }
    catch (...)
    {
        d_loadingFile.clear();
        Logger::log("WidgetLookManager::parseLookNFeelSpecification - loading of look and feel data from file '" +
                        filename + "' has failed.",
                    Errors);
        throw;
    }
}

const WidgetLookFeel& WidgetLookManager::getWidgetLook(const String& widget) const
{
    auto it = d_widgetLooks.find(widget);
    if (it == d_widgetLooks.end())
        throw UnknownObjectException("WidgetLookManager::getWidgetLook - Widget look and feel '" + widget +
                                         "' does not exist.",
                                     kManagerSource, 197);
    return it->second;
}

void WidgetLookManager::retire(WidgetLookList::iterator it)
{
    d_retiredLooks.push_back(d_widgetLooks.extract(it));
}

void WidgetLookManager::eraseWidgetLook(const String& widget)
{
    auto it = d_widgetLooks.find(widget);
    if (it == d_widgetLooks.end())
    {
        Logger::log("WidgetLookManager::eraseWidgetLook - Widget look and feel '" + widget + "' did not exist.");
        return;
    }
    retire(it);
}

void WidgetLookManager::addWidgetLook(const WidgetLookFeel& look)
{
    auto it = d_widgetLooks.find(look.getName());
    if (it != d_widgetLooks.end())
    {
        Logger::log("WidgetLookManager::addWidgetLook - Widget look and feel '" + look.getName() +
                    "' already exists.  Replacing previous definition.");
        retire(it);
    }
    WidgetLookFeel& stored = d_widgetLooks.emplace(look.getName(), look).first->second;
    stored.setSourceFile(d_loadingFile);
}

void WidgetLookManager::writeWidgetLookToStream(const String& widgetLookName, std::ostream& out) const
{
    XMLSerializer xml(out);
    xml.openTag("Weave");
    try
    {
        getWidgetLook(widgetLookName).writeXML(xml);
    }
    catch (const UnknownObjectException&)
    {
        Logger::log("WidgetLookManager::writeWidgetLookToStream - Failed to write widget look XML data to stream.",
                    Errors);
    }
    xml.closeTag();
}

void WidgetLookManager::writeWidgetLookSeriesToStream(const String& prefix, std::ostream& out) const
{
    XMLSerializer xml(out);
    xml.openTag("Weave");
    for (const auto& entry : d_widgetLooks)
        if (entry.first.length() >= prefix.length() && entry.first.compare(0, prefix.length(), prefix) == 0)
            entry.second.writeXML(xml);
    xml.closeTag();
}

} // namespace Weft
