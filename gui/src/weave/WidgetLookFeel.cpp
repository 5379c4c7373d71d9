#include "weft/WidgetLookFeel.h"

#include "LookReflection.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/System.h"
#include "weft/Window.h"
#include "weft/XMLLoaders.h"
#include "weft/XMLParser.h"
#include "weft/XMLSerializer.h"

#include "vela/ObjectFactory.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/weave/WeftFalWidgetLookManager";
}

VELA_IMPLEMENT_CLASS(WidgetLookFeel, "WidgetLookFeel", Vela::VelaObject);

void WidgetLookFeel::addImagerySection(const ImagerySection& section)
{
    d_imagerySections.insert_or_assign(section.getName(), section);
}

const ImagerySection& WidgetLookFeel::getImagerySection(const String& section) const
{
    auto it = d_imagerySections.find(section);
    if (it == d_imagerySections.end())
        WEFT_THROW(UnknownObjectException, "WidgetLookFeel::getImagerySection - unknown imagery section '" + section +
                                               "' in look '" + d_lookName + "'.");
    return it->second;
}

void WidgetLookFeel::addStateSpecification(const StateImagery& state)
{
    d_stateImagery.insert_or_assign(state.getName(), state);
}

const StateImagery& WidgetLookFeel::getStateImagery(const String& state) const
{
    auto it = d_stateImagery.find(state);
    if (it == d_stateImagery.end())
        WEFT_THROW(UnknownObjectException, "WidgetLookFeel::getStateImagery - unknown state '" + state +
                                               "' in look '" + d_lookName + "'.");
    return it->second;
}

bool WidgetLookFeel::isStateImageryPresent(const String& state) const
{
    return d_stateImagery.find(state) != d_stateImagery.end();
}

void WidgetLookFeel::addNamedArea(const NamedArea& area)
{
    d_namedAreas.insert_or_assign(area.getName(), area);
}

const NamedArea& WidgetLookFeel::getNamedArea(const String& name) const
{
    auto it = d_namedAreas.find(name);
    if (it == d_namedAreas.end())
        WEFT_THROW(UnknownObjectException, "WidgetLookFeel::getNamedArea - unknown named area '" + name +
                                               "' in look '" + d_lookName + "'.");
    return it->second;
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

void WidgetLookFeel::initialiseWidget(Window& widget) const
{
    for (const PropertyInitialiser& initialiser : d_properties)
        initialiser.apply(widget);
}

void WidgetLookFeel::cleanUpWidget(Window&) const {}

void WidgetLookFeel::layoutChildWidgets(const Window&) const {}

void WidgetLookFeel::renameChildren(const Window&, const String&) const {}

void WidgetLookFeel::writeLookXml(XMLSerializer& xml) const
{
    xml.openTag("WidgetLook").attribute("name", d_lookName);
    for (const PropertyInitialiser& initialiser : d_properties)
        xml.openTag("Property")
            .attribute("name", initialiser.getTargetPropertyName())
            .attribute("value", initialiser.getInitialiserValue())
            .closeTag();
    for (const String& animation : d_animations)
        xml.openTag("AnimationDefinition").attribute("name", animation).closeTag();
    xml.closeTag();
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
            kSource, 160);
    Weave_xmlHandler handler(*this);
    try
    {
        d_loadingFile = filename;
        System::getSingleton().getXMLParser()->parseXMLFile(handler, filename, "Weave.xsd",
                                                            resourceGroup.empty() ? getDefaultResourceGroup()
                                                                                  : resourceGroup);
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
                                     kSource, 197);
    return it->second;
}

void WidgetLookManager::eraseWidgetLook(const String& widget)
{
    auto it = d_widgetLooks.find(widget);
    if (it == d_widgetLooks.end())
    {
        Logger::log("WidgetLookManager::eraseWidgetLook - Widget look and feel '" + widget + "' did not exist.");
        return;
    }
    d_widgetLooks.erase(it);
}

void WidgetLookManager::addWidgetLook(const WidgetLookFeel& look)
{
    if (isWidgetLookAvailable(look.getName()))
        Logger::log("WidgetLookManager::addWidgetLook - Widget look and feel '" + look.getName() +
                    "' already exists.  Replacing previous definition.");
    WidgetLookFeel& stored = d_widgetLooks.insert_or_assign(look.getName(), look).first->second;
    stored.setSourceFile(d_loadingFile);
}

void WidgetLookManager::writeWidgetLookToStream(const String& widgetLookName, std::ostream& out) const
{
    XMLSerializer xml(out);
    xml.openTag("Weave");
    try
    {
        getWidgetLook(widgetLookName).writeLookXml(xml);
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
            entry.second.writeLookXml(xml);
    xml.closeTag();
}

} // namespace Weft
