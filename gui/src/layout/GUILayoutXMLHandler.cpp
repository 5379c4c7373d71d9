#include "weft/XMLLoaders.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Window.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftGUILayout_xmlHandler";
}

GUILayout_xmlHandler::GUILayout_xmlHandler(const String& namePrefix, WindowManager::PropertyCallback* callback,
                                           void* userdata)
    : d_namingPrefix(namePrefix), d_propertyCallback(callback), d_userData(userdata)
{
}

GUILayout_xmlHandler::~GUILayout_xmlHandler() = default;

void GUILayout_xmlHandler::cleanupLoadedWindows()
{
    if (WindowManager* windows = WindowManager::getSingletonPtr())
        for (auto it = d_stack.rbegin(); it != d_stack.rend(); ++it)
        {
            if (!it->second)
                continue;
            Window* window = it->first;
            if (Window* parent = window->getParent())
                parent->removeChildWindow(window);
            windows->destroyWindow(window);
        }
    // A finished top-level tree is no longer on the stack.
    if (d_root && d_rootClosed)
        if (WindowManager* windows = WindowManager::getSingletonPtr())
        {
            if (Window* parent = d_root->getParent())
                parent->removeChildWindow(d_root);
            windows->destroyWindow(d_root);
        }
    d_stack.clear();
    d_root = nullptr;
}

template <class E>
void GUILayout_xmlHandler::abort(const String& message, int line)
{
    cleanupLoadedWindows();
    throw E(message, kSource, line);
}

void GUILayout_xmlHandler::elementStart(const String& element, const XMLAttributes& attributes)
{
    if (element == "GUILayout")
        elementGUILayoutStart(attributes);
    else if (element == "Window")
        elementWindowStart(attributes);
    else if (element == "AutoWindow")
        elementAutoWindowStart(attributes);
    else if (element == "Property")
        elementPropertyStart(attributes);
    else if (element == "LayoutImport")
        elementLayoutImportStart(attributes);
    else if (element == "Event")
        elementEventStart(attributes);
    else
        Logger::log("GUILayout_xmlHandler::startElement - Unexpected data was found while parsing the gui-layout file: "
                    "'" +
                        element + "' is unknown.",
                    Errors);
}

void GUILayout_xmlHandler::elementEnd(const String& element)
{
    if (element == "GUILayout")
        elementGUILayoutEnd();
    else if (element == "Window")
        elementWindowEnd();
    else if (element == "AutoWindow")
        elementAutoWindowEnd();
    else if (element == "Property")
        elementPropertyEnd();
}

void GUILayout_xmlHandler::text(const String& text)
{
    d_propertyValue += text;
}

void GUILayout_xmlHandler::elementGUILayoutStart(const XMLAttributes& attributes)
{
    d_layoutParent = attributes.getValueAsString("Parent");
    if (!d_layoutParent.empty() && !WindowManager::getSingleton().isWindowPresent(d_layoutParent))
        WEFT_THROW(InvalidRequestException,
                   "GUILayout_xmlHandler::startElement - layout loading has been aborted since the specified parent "
                   "Window ('" +
                       d_layoutParent + "') does not exist.");
}

void GUILayout_xmlHandler::elementGUILayoutEnd()
{
    if (d_layoutParent.empty() || !d_root)
        return;
    if (Window* parent = WindowManager::getSingleton().getWindow(d_layoutParent))
        parent->addChildWindow(d_root);
}

void GUILayout_xmlHandler::elementWindowStart(const XMLAttributes& attributes)
{
    const String type = attributes.getValueAsString("Type");
    const String name = attributes.getValueAsString("Name");
    if (d_stack.empty() && d_rootClosed)
        abort<InvalidRequestException>("GUILayout_xmlHandler::startElement - layout loading has been aborted since "
                                       "the layout holds a second top-level Window ('" +
                                           name + "').",
                                       __LINE__);
    Window* window;
    try
    {
        window = WindowManager::getSingleton().createWindow(type, d_namingPrefix + name);
    }
    catch (const AlreadyExistsException&)
    {
        abort<InvalidRequestException>("GUILayout_xmlHandler::startElement - layout loading has been aborted since "
                                       "Window named '" +
                                           name + "' already exists.",
                                       __LINE__);
    }
    catch (const UnknownObjectException&)
    {
        abort<InvalidRequestException>("GUILayout_xmlHandler::startElement - layout loading has been aborted since "
                                       "no WindowFactory is available for '" +
                                           type + "' objects.",
                                       __LINE__);
    }
    if (d_stack.empty())
        d_root = window;
    else
        d_stack.back().first->addChildWindow(window);
    d_stack.emplace_back(window, true);
    window->beginInitialisation();
}

void GUILayout_xmlHandler::elementWindowEnd()
{
    if (d_stack.empty())
        return;
    d_stack.back().first->endInitialisation();
    d_stack.pop_back();
    if (d_stack.empty())
        d_rootClosed = true;
}

void GUILayout_xmlHandler::elementAutoWindowStart(const XMLAttributes& attributes)
{
    if (d_stack.empty())
        return;
    const String name = d_stack.back().first->getName() + attributes.getValueAsString("NameSuffix");
    Window* window = WindowManager::getSingleton().getWindow(name);
    if (!window)
        abort<InvalidRequestException>("GUILayout_xmlHandler::startElement - layout loading has been aborted since "
                                       "no auto window named '" +
                                           name + "' exists.",
                                       __LINE__);
    d_stack.emplace_back(window, false);
}

void GUILayout_xmlHandler::elementAutoWindowEnd()
{
    if (!d_stack.empty())
        d_stack.pop_back();
}

void GUILayout_xmlHandler::elementPropertyStart(const XMLAttributes& attributes)
{
    const String name = attributes.getValueAsString("Name");
    const String value = attributes.getValueAsString("Value");
    if (!value.empty())
    {
        d_propertyName.clear();
        if (!d_stack.empty())
            applyProperty(*d_stack.back().first, name, value);
        return;
    }
    d_propertyName = name;
    d_propertyValue.clear();
}

void GUILayout_xmlHandler::elementPropertyEnd()
{
    if (!d_propertyName.empty() && !d_stack.empty())
        applyProperty(*d_stack.back().first, d_propertyName, d_propertyValue);
    d_propertyName.clear();
}

void GUILayout_xmlHandler::applyProperty(Window& window, const String& name, const String& value)
{
    String propertyName = name;
    String propertyValue = value;
    try
    {
        if (!d_propertyCallback || d_propertyCallback(&window, propertyName, propertyValue, d_userData))
            window.setProperty(propertyName, propertyValue);
    }
    catch (const Exception&)
    {
        // Logged by the exception itself; the load goes on.
    }
}

void GUILayout_xmlHandler::elementLayoutImportStart(const XMLAttributes& attributes)
{
    if (d_stack.empty())
        abort<InvalidRequestException>("GUILayout_xmlHandler::startElement - layout loading has been aborted since "
                                       "a LayoutImport outside any Window would belong to no window.",
                                       __LINE__);
    const String prefix = d_namingPrefix + attributes.getValueAsString("Prefix");
    Window* imported;
    try
    {
        imported = WindowManager::getSingleton().loadWindowLayout(attributes.getValueAsString("Filename"), prefix,
                                                                  attributes.getValueAsString("ResourceGroup"),
                                                                  d_propertyCallback, d_userData);
    }
    catch (const Exception&)
    {
        abort<GenericException>("GUILayout_xmlHandler::startElement - layout loading aborted due to imported layout "
                                "load failure (see error(s) above).",
                                __LINE__);
    }
    if (imported)
        d_stack.back().first->addChildWindow(imported);
}

void GUILayout_xmlHandler::elementEventStart(const XMLAttributes& attributes)
{
    const String name = attributes.getValueAsString("Name");
    const Event::Group group = Event::Group(attributes.getValueAsInteger("Group", -1));
    const String function = attributes.getValueAsString("Function");
    if (d_stack.empty())
        return;
    try
    {
        d_stack.back().first->subscribeScriptedEvent(name, group, function);
    }
    catch (const Exception&)
    {
        // Logged by the exception itself (no script module, say); the load goes on.
    }
}

} // namespace Weft
