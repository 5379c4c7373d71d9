#include "weft/PropertyDefinitions.h"

#include "weft/Exceptions.h"
#include "weft/WeaveEnumNames.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/WindowManager.h"
#include "weft/WindowRenderer.h"
#include "weft/XMLSerializer.h"

namespace Weft
{

VELA_IMPLEMENT_CLASS(PropertyInitialiser, "PropertyInitialiser", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(WidgetComponent, "WidgetComponent", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(PropertyDefinitionBase, "PropertyDefinitionBase", Property);
VELA_IMPLEMENT_CLASS(PropertyDefinition, "PropertyDefinition", PropertyDefinitionBase);
VELA_IMPLEMENT_CLASS(PropertyLinkDefinition, "PropertyLinkDefinition", PropertyDefinitionBase);

namespace
{
const char* const kSource = "weft/src/weave/WeftFalWidgetComponent";
}

// ---- initialisers ----

void PropertyInitialiser::apply(Window& target) const
{
    target.setProperty(d_propertyName, d_propertyValue);
}

void PropertyInitialiser::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("Property").attribute("name", d_propertyName).attribute("value", d_propertyValue).closeTag();
}

// ---- child widgets ----

WidgetComponent::WidgetComponent(const String& type, const String& look, const String& suffix, const String& renderer)
    : d_baseType(type), d_imageryName(look), d_nameSuffix(suffix), d_rendererType(renderer)
{
}

const PropertyInitialiser* WidgetComponent::findPropertyInitialiser(const String& propertyName) const
{
    for (auto it = d_properties.rbegin(); it != d_properties.rend(); ++it)
        if (it->getTargetPropertyName() == propertyName)
            return &*it;
    return nullptr;
}

void WidgetComponent::create(Window& parent) const
{
    WindowManager& windows = WindowManager::getSingleton();
    Window* child = windows.createWindow(d_baseType, parent.getName() + d_nameSuffix);
    try
    {
        if (!d_rendererType.empty())
            child->setWindowRenderer(d_rendererType);
        if (!d_imageryName.empty())
            child->setLookNFeel(d_imageryName);
    }
    catch (...)
    {
        // A child that cannot take its renderer or look is not left behind.
        windows.destroyWindow(child);
        throw;
    }
    if (child != &parent)
        parent.addChildWindow(child);
    child->setVerticalAlignment(d_vertAlign);
    child->setHorizontalAlignment(d_horzAlign);
    for (const PropertyInitialiser& initialiser : d_properties)
        initialiser.apply(*child);
}

void WidgetComponent::layout(const Window& owner) const
{
    try
    {
        const Rect pixels = d_area.getPixelRect(owner);
        WindowManager* windows = WindowManager::getSingletonPtr();
        Window* child = windows ? windows->getWindow(owner.getName() + d_nameSuffix) : nullptr;
        if (!child)
            return;
        child->setArea(
            URect(UDim(0, pixels.d_left), UDim(0, pixels.d_top), UDim(0, pixels.d_right), UDim(0, pixels.d_bottom)));
        child->notifyScreenAreaChanged(true);
    }
    catch (const UnknownObjectException&)
    {
    }
}

void WidgetComponent::writeXMLToStream(XMLSerializer& xml) const
{
    xml.openTag("Child").attribute("type", d_baseType).attribute("nameSuffix", d_nameSuffix);
    if (!d_imageryName.empty())
        xml.attribute("look", d_imageryName);
    if (!d_rendererType.empty())
        xml.attribute("renderer", d_rendererType);
    d_area.writeXML(xml);
    xml.openTag("VertAlignment").attribute("type", WeaveEnumNames::vertAlignmentName(d_vertAlign)).closeTag();
    xml.openTag("HorzAlignment").attribute("type", WeaveEnumNames::horzAlignmentName(d_horzAlign)).closeTag();
    for (const PropertyInitialiser& initialiser : d_properties)
        initialiser.writeXMLToStream(xml);
    xml.closeTag();
}

void WidgetComponent::validate() const
{
    WindowFactoryManager::getSingleton().getFactory(d_baseType);
    if (!d_rendererType.empty() && !WindowRendererManager::getSingleton().isFactoryPresent(d_rendererType))
        WEFT_THROW(UnknownObjectException,
                   "There is no WindowRendererFactory named '" + d_rendererType + "' available");
    if (!d_imageryName.empty())
        WidgetLookManager::getSingleton().getWidgetLook(d_imageryName);
    d_area.validateDimensions();
}

// ---- definitions ----

PropertyDefinitionBase::PropertyDefinitionBase(const String& name, const String& help, const String& initialValue,
                                               bool redrawOnWrite, bool layoutOnWrite)
    : Property(name, help, initialValue, true), d_writeCausesRedraw(redrawOnWrite), d_writeCausesLayout(layoutOnWrite)
{
}

void PropertyDefinitionBase::set(PropertyReceiver* receiver, const String&)
{
    Window* wnd = static_cast<Window*>(receiver);
    if (d_writeCausesLayout)
        wnd->performChildWindowLayout();
    if (d_writeCausesRedraw)
        wnd->invalidate();
}

void PropertyDefinitionBase::writeXMLToStream(XMLSerializer& xml) const
{
    writeXMLElementName(xml);
    writeXMLAttributes(xml);
    xml.closeTag();
}

void PropertyDefinitionBase::writeXMLAttributes(XMLSerializer& xml) const
{
    xml.attribute("name", d_name);
    if (!d_default.empty())
        xml.attribute("initialValue", d_default);
    if (d_writeCausesRedraw)
        xml.attribute("redrawOnWrite", "true");
    if (d_writeCausesLayout)
        xml.attribute("layoutOnWrite", "true");
}

PropertyDefinition::PropertyDefinition(const String& name, const String& initialValue, bool redrawOnWrite,
                                       bool layoutOnWrite, const String& dataType)
    : PropertyDefinition(name, initialValue, "Weave custom property definition - gets/sets a named user string.",
                         redrawOnWrite, layoutOnWrite, dataType)
{
}

PropertyDefinition::PropertyDefinition(const String& name, const String& initialValue, const String& help,
                                       bool redrawOnWrite, bool layoutOnWrite, const String& dataType)
    : PropertyDefinitionBase(name, help, initialValue, redrawOnWrite, layoutOnWrite),
      d_userStringName(name + "_fal_auto_prop__"), d_dataType(dataType)
{
}

String PropertyDefinition::get(const PropertyReceiver* receiver) const
{
    const Window* wnd = static_cast<const Window*>(receiver);
    return wnd->isUserStringDefined(d_userStringName) ? wnd->getUserString(d_userStringName) : d_default;
}

void PropertyDefinition::set(PropertyReceiver* receiver, const String& value)
{
    static_cast<Window*>(receiver)->setUserString(d_userStringName, value);
    PropertyDefinitionBase::set(receiver, value);
}

void PropertyDefinition::writeXMLElementName(XMLSerializer& xml) const
{
    xml.openTag("PropertyDefinition");
}

void PropertyDefinition::writeXMLAttributes(XMLSerializer& xml) const
{
    PropertyDefinitionBase::writeXMLAttributes(xml);
    if (!d_dataType.empty())
        xml.attribute("type", d_dataType);
}

PropertyLinkDefinition::PropertyLinkDefinition(const String& propertyName, const String& widgetNameSuffix,
                                               const String& targetProperty, const String& initialValue,
                                               bool redrawOnWrite, bool layoutOnWrite)
    : PropertyDefinitionBase(propertyName,
                             "Weave property link definition - links a property on this window to properties "
                             "defined on one or more child windows, or the parent window.",
                             initialValue, redrawOnWrite, layoutOnWrite)
{
    if (!widgetNameSuffix.empty() || !targetProperty.empty())
        addLinkTarget(widgetNameSuffix, targetProperty);
}

const Window* PropertyLinkDefinition::getTargetWindow(const PropertyReceiver* receiver, const String& name) const
{
    const Window* wnd = static_cast<const Window*>(receiver);
    if (name.empty())
        return wnd;
    if (name == "__parent__")
        return wnd->getParent();
    WindowManager* windows = WindowManager::getSingletonPtr();
    return windows ? windows->getWindow(wnd->getName() + name) : nullptr;
}

String PropertyLinkDefinition::get(const PropertyReceiver* receiver) const
{
    if (d_targets.empty())
        return d_default;
    const LinkTarget& target = d_targets.front();
    const Window* wnd = getTargetWindow(receiver, target.first);
    if (!wnd)
        return d_default;
    return wnd->getProperty(target.second.empty() ? d_name : target.second);
}

void PropertyLinkDefinition::set(PropertyReceiver* receiver, const String& value)
{
    for (const LinkTarget& target : d_targets)
        if (Window* wnd = const_cast<Window*>(getTargetWindow(receiver, target.first)))
            wnd->setProperty(target.second.empty() ? d_name : target.second, value);
    PropertyDefinitionBase::set(receiver, value);
}

void PropertyLinkDefinition::writeXMLElementName(XMLSerializer& xml) const
{
    xml.openTag("PropertyLinkDefinition");
}

void PropertyLinkDefinition::writeXMLAttributes(XMLSerializer& xml) const
{
    PropertyDefinitionBase::writeXMLAttributes(xml);
    if (d_targets.size() == 1)
    {
        if (!d_targets[0].first.empty())
            xml.attribute("widget", d_targets[0].first);
        if (!d_targets[0].second.empty())
            xml.attribute("targetProperty", d_targets[0].second);
        return;
    }
    for (const LinkTarget& target : d_targets)
    {
        xml.openTag("PropertyLinkTarget");
        if (!target.first.empty())
            xml.attribute("widget", target.first);
        if (!target.second.empty())
            xml.attribute("property", target.second);
        xml.closeTag();
    }
}

} // namespace Weft
