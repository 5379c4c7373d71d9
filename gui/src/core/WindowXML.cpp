#include "weft/Window.h"

#include "weft/Exceptions.h"
#include "weft/FormattingText.h"
#include "weft/Logger.h"
#include "weft/Property.h"
#include "weft/PropertyHelper.h"
#include "weft/ScriptModule.h"
#include "weft/System.h"
#include "weft/WidgetLookFeel.h"
#include "weft/WindowManager.h"
#include "weft/XMLSerializer.h"

#include "vela/Plug.h"

#include <cstdio>
#include <sstream>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindow";
}

void Window::writeXMLToStream(XMLSerializer& xml) const
{
    if (!d_allowWriteXML)
        return;
    xml.openTag("Window");
    xml.attribute("Type", getType());
    if (d_name.compare(0, WindowManager::GeneratedWindowNameBase().length(),
                       WindowManager::GeneratedWindowNameBase()) != 0)
        xml.attribute("Name", d_name);
    writePropertiesXML(xml);
    writeEventsXML(xml);
    writeChildWindowsXML(xml);
    xml.closeTag();
}

int Window::writePropertiesXML(XMLSerializer& xml) const
{
    int count = 0;
    for (PropertySet::Iterator it = getPropertyIterator(); !it.isAtEnd(); ++it)
    {
        const Property* property = it.getCurrentValue();
        if (d_autoWindow && property->isSkippedForAutoWindows())
            continue;
        try
        {
            if (!isPropertyAtDefault(property))
            {
                property->writeXMLToStream(this, xml);
                ++count;
            }
        }
        catch (const InvalidRequestException&)
        {
            Logger::log("Window::writePropertiesXML: property receiving failed.  Continuing...", Errors);
        }
    }
    return count;
}

bool Window::isPropertyAtDefault(const Property* property) const
{
    if (!d_lookName.empty())
    {
        const WidgetLookManager& looks = WidgetLookManager::getSingleton();
        if (d_autoWindow && d_parent && !d_parent->d_lookName.empty())
        {
            const WidgetLookFeel& parentLook = looks.getWidgetLook(d_parent->d_lookName);
            const String suffix = d_name.substr(d_parent->d_name.length());
            if (const WidgetComponent* component = parentLook.findWidgetComponent(suffix))
                if (const PropertyInitialiser* init = component->findPropertyInitialiser(property->getName()))
                    return property->get(this) == init->getInitialiserValue();
        }
        if (const PropertyInitialiser* init =
                looks.getWidgetLook(d_lookName).findPropertyInitialiser(property->getName()))
            return property->get(this) == init->getInitialiserValue();
    }
    return property->isDefault(this);
}

int Window::writeEventsXML(XMLSerializer& xml) const
{
    System* system = System::getSingletonPtr();
    ScriptModule* module = system ? system->getScriptingModule() : nullptr;
    const ScriptModule::ScriptedSubscriptions* record =
        module ? module->getScriptedSubscriptions(static_cast<const EventSet*>(this)) : nullptr;
    if (!record)
        return 0;
    int count = 0;
    for (const auto& event : *record)
        for (const auto& group : event.second)
            for (const String& function : group.second)
            {
                xml.openTag("Event").attribute("Name", event.first);
                if (group.first != -1)
                {
                    char text[16];
                    std::snprintf(text, sizeof text, "%d", group.first);
                    xml.attribute("Group", String(text));
                }
                xml.attribute("Function", function).closeTag();
                ++count;
            }
    return count;
}

int Window::writeChildWindowsXML(XMLSerializer& xml) const
{
    int count = 0;
    for (const Window* child : d_children)
    {
        if (!child->d_autoWindow)
        {
            child->writeXMLToStream(xml);
            ++count;
        }
        else if (child->writeAutoChildWindowXML(xml))
            ++count;
    }
    return count;
}

void Window::writeAutoWindowContents(XMLSerializer& xml) const
{
    writePropertiesXML(xml);
    writeChildWindowsXML(xml);
}

bool Window::writeAutoChildWindowXML(XMLSerializer& xml) const
{
    if (!d_allowWriteXML)
        return false;
    std::ostringstream trialStream;
    {
        XMLSerializer trial(trialStream);
        trial.openTag("AutoWindow");
        writeAutoWindowContents(trial);
        trial.closeTag();
        if (trial.getTagCount() <= 1)
            return false;
    }
    xml.openTag("AutoWindow");
    xml.attribute("NameSuffix", d_name.substr(d_parent ? d_parent->d_name.length() : 0));
    writeAutoWindowContents(xml);
    xml.closeTag();
    return true;
}

Window* Window::clone(const String& newName, bool deepCopy) const
{
    Window* result = WindowManager::getSingleton().createWindow(getType(), newName);
    clonePropertiesTo(*result);
    if (deepCopy)
        cloneChildWidgetsTo(*result);
    return result;
}

void Window::clonePropertiesTo(Window& target) const
{
    for (PropertySet::Iterator it = getPropertyIterator(); !it.isAtEnd(); ++it)
    {
        Property* property = it.getCurrentValue();
        if (d_autoWindow && property->isSkippedForAutoWindows())
            continue;
        const String& name = property->getName();
        const String value = property->get(this);
        if (value.empty() && (name == "LookNFeel" || name == "WindowRenderer"))
            continue;
        target.setProperty(name, value);
    }
}

void Window::cloneChildWidgetsTo(Window& target) const
{
    for (size_t i = 0; i < d_children.size(); ++i)
    {
        const Window* child = d_children[i];
        if (child->d_autoWindow)
        {
            child->cloneChildWidgetsTo(target);
            continue;
        }
        String newName(child->d_name);
        const String marker = d_name + "/";
        const String::size_type at = newName.find(marker);
        if (at != String::npos)
            newName.replace(at, marker.length(), target.getName() + "/");
        else
            newName = child->d_name + "_clone_" + target.getName();
        Window* copy = WindowManager::getSingleton().createWindow(child->getType(), newName);
        child->clonePropertiesTo(*copy);
        child->cloneChildWidgetsTo(*copy);
        if (copy && copy != &target)
        {
            target.addChild_impl(copy);
            WindowEventArgs args(copy);
            target.onChildAdded(args);
            copy->onZChange_impl();
        }
    }
}

void Window::rename(const String& newName)
{
    WindowManager* manager = WindowManager::getSingletonPtr();
    if (manager && manager->getWindow(d_name) == this)
    {
        manager->renameWindow(this, newName);
        return;
    }
    if (manager && manager->isWindowPresent(newName))
        WEFT_THROW(AlreadyExistsException, "Window::rename - Failed to rename Window: " + d_name + " as: " + newName +
                                               ".  A Window named:" + newName + "' already exists within the system.");
    if (!d_lookName.empty())
        WidgetLookManager::getSingleton().getWidgetLook(d_lookName).renameChildren(*this, newName);
    const String autoPrefix = d_name + AutoWidgetNameSuffix();
    for (size_t i = 0; manager && i < d_children.size(); ++i)
    {
        Window* child = d_children[i];
        if (child->d_name.compare(0, autoPrefix.length(), autoPrefix) == 0 &&
            child->d_name.length() >= autoPrefix.length())
            manager->renameWindow(child, newName + child->d_name.substr(d_name.length()));
    }
    Logger::log("Renamed window: " + d_name + " as: " + newName, Informative);
    d_name = newName;
}

// ---- typed access ----

void Window::setImageProperty(const String& name, const Image* value)
{
    setProperty(name, PropertyHelper::imageToString(value));
}

const Image* Window::getImageProperty(const String& name) const
{
    return PropertyHelper::stringToImage(getProperty(name));
}

void Window::setBoolProperty(const String& name, bool value)
{
    setProperty(name, PropertyHelper::boolToString(value));
}

bool Window::getBoolProperty(const String& name) const
{
    return PropertyHelper::stringToBool(getProperty(name));
}

void Window::setFloatProperty(const String& name, float value)
{
    setProperty(name, PropertyHelper::floatToString(value));
}

float Window::getFloatProperty(const String& name) const
{
    return PropertyHelper::stringToFloat(getProperty(name));
}

void Window::setIntProperty(const String& name, int value)
{
    setProperty(name, PropertyHelper::intToString(value));
}

int Window::getIntProperty(const String& name) const
{
    return PropertyHelper::stringToInt(getProperty(name));
}

void Window::setColourProperty(const String& name, const colour& value)
{
    setProperty(name, PropertyHelper::colourToString(value));
}

colour Window::getColourProperty(const String& name) const
{
    return PropertyHelper::stringToColour(getProperty(name));
}

void Window::setColourRectProperty(const String& name, const ColourRect& value)
{
    setProperty(name, PropertyHelper::colourRectToString(value));
}

ColourRect Window::getColourRectProperty(const String& name) const
{
    return PropertyHelper::stringToColourRect(getProperty(name));
}

void Window::setVertFormatProperty(const String& name, VerticalFormatting value)
{
    setProperty(name, FormattingText::vertFormatToString(value));
}

VerticalFormatting Window::getVertFormatProperty(const String& name) const
{
    return FormattingText::stringToVertFormat(getProperty(name));
}

void Window::setHorzFormatProperty(const String& name, HorizontalFormatting value)
{
    setProperty(name, FormattingText::horzFormatToString(value));
}

HorizontalFormatting Window::getHorzFormatProperty(const String& name) const
{
    return FormattingText::stringToHorzFormat(getProperty(name));
}

} // namespace Weft

namespace Weft
{

// ---- data binding ----

void Window::bindProperty(const String& propertyName, Vela::DataBinding::SimpleDataBase& source)
{
    Property* property = d_propertySet ? d_propertySet->findProperty(propertyName) : nullptr;
    if (Vela::DataBinding::SimpleDataBase* member = property ? property->getDataMember(this) : nullptr)
        bindData(source, *this, *member);
}

void Window::unbindProperty(const String& propertyName)
{
    Property* property = d_propertySet ? d_propertySet->findProperty(propertyName) : nullptr;
    Vela::DataBinding::SimpleDataBase* member = property ? property->getDataMember(this) : nullptr;
    if (!member || !d_dataBindings.erase(member))
        return;
    if (Vela::Plug* in = member->getInPlug())
        in->disconnect();
}

void Window::bindData(Vela::DataBinding::SimpleDataBase& source, Window& window,
                      Vela::DataBinding::SimpleDataBase& target)
{
    source.bindTo(&target);
    window.d_dataBindings.insert(&target);
}

} // namespace Weft
