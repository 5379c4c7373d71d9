#include "weft/PropertyDefinitions.h"

#include "weft/Window.h"
#include "weft/WindowManager.h"

namespace Weft
{

VELA_IMPLEMENT_CLASS(PropertyInitialiser, "PropertyInitialiser", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(WidgetComponent, "WidgetComponent", Vela::VelaObject);

void PropertyInitialiser::apply(Window& target) const
{
    target.setProperty(d_propertyName, d_propertyValue);
}

WidgetComponent::WidgetComponent(const String& type, const String& look, const String& suffix,
                                 const String& renderer)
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

PropertyDefinitionBase::PropertyDefinitionBase(const String& name, const String& help, const String& initialValue,
                                               bool redrawOnWrite, bool layoutOnWrite)
    : Property(name, help, initialValue), d_writeCausesRedraw(redrawOnWrite), d_writeCausesLayout(layoutOnWrite)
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

PropertyDefinition::PropertyDefinition(const String& name, const String& initialValue, bool redrawOnWrite,
                                       bool layoutOnWrite, const String& dataType)
    : PropertyDefinitionBase(name, "Weave custom property definition - gets/sets a named user string.", initialValue,
                             redrawOnWrite, layoutOnWrite),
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

} // namespace Weft
