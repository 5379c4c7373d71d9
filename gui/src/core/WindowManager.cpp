#include "weft/WindowManager.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/RenderEffect.h"
#include "weft/RenderingWindow.h"
#include "weft/System.h"
#include "weft/Window.h"
#include "weft/WindowFactory.h"
#include "weft/XMLLoaders.h"
#include "weft/XMLParser.h"
#include "weft/XMLSerializer.h"

#include "plat/file.h"

#include <fstream>

#include <algorithm>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindowManager";
}

const String& WindowManager::GeneratedWindowNameBase()
{
    static const String value("__cewin_uid_");
    return value;
}

const String& WindowManager::EventNamespace()
{
    static const String value("WindowManager");
    return value;
}

const String& WindowManager::EventWindowCreated()
{
    static const String value("WindowCreated");
    return value;
}

const String& WindowManager::EventWindowDestroyed()
{
    static const String value("WindowDestroyed");
    return value;
}

String& WindowManager::defaultResourceGroup()
{
    static String group;
    return group;
}

WindowManager::WindowManager()
{
    Logger::log("Weft::WindowManager singleton created " + addressText(this));
}

WindowManager::~WindowManager()
{
    destroyAllWindows();
    cleanDeadPool();
    Logger::log("Weft::WindowManager singleton destroyed " + addressText(this));
}

String WindowManager::generateUniqueWindowName()
{
    char number[16];
    std::snprintf(number, sizeof number, "%u", d_uid_counter);
    const uint32_t old = d_uid_counter++;
    if (d_uid_counter < old)
        Logger::log("UID counter for generated window names has wrapped around - the fun shall now commence!");
    return GeneratedWindowNameBase() + number;
}

Window* WindowManager::createWindow(const String& type, const String& name)
{
    if (isLocked())
        WEFT_THROW(InvalidRequestException, "WindowManager::createWindow - WindowManager is in the locked state.");
    const String finalName = name.empty() ? generateUniqueWindowName() : name;
    if (isWindowPresent(finalName))
        WEFT_THROW(AlreadyExistsException, "WindowManager::createWindow - A Window object with the name '" + finalName +
                                               "' already exists within the system.");
    WindowFactoryManager& factories = WindowFactoryManager::getSingleton();
    WindowFactory* factory = factories.getFactory(type);
    Window* window = factory->createWindow(finalName);
    Logger::log("Window '" + finalName + "' of type '" + type + "' has been created. " + addressText(window),
                Informative);
    try
    {
        if (factories.isWeaveMappedType(type))
        {
            const WindowFactoryManager::WeaveWindowMapping& mapping = factories.getWeaveMappingForType(type);
            window->setWeaveType(type);
            window->setWindowRenderer(mapping.d_rendererType);
            window->setLookNFeel(mapping.d_lookName);
            initialiseRenderEffect(window, mapping.d_effectName);
        }
    }
    catch (...)
    {
        // A window that cannot take its mapping is not kept half made, nor are the children its look made.
        window->destroy();
        factory->destroyWindow(window);
        throw;
    }
    d_windowRegistry[finalName] = window;
    WindowEventArgs args(window);
    fireEvent(EventWindowCreated(), args, EventNamespace());
    return window;
}

void WindowManager::initialiseRenderEffect(Window* window, const String& effect) const
{
    if (effect.empty())
        return;
    RenderEffectManager* effects = RenderEffectManager::getSingletonPtr();
    if (!effects || !effects->isEffectAvailable(effect))
    {
        Logger::log("Missing RenderEffect '" + effect + "' requested for window '" + window->getName() +
                        "' - continuing without effect...",
                    Errors);
        return;
    }
    if (!window->getRenderingSurface())
    {
        Logger::log("Enabling AutoRenderingSurface on '" + window->getName() + "' for RenderEffect support.");
        window->setUsingAutoRenderingSurface(true);
    }
    RenderingSurface* surface = window->getRenderingSurface();
    if (surface && surface->isRenderingWindow())
        static_cast<RenderingWindow*>(surface)->setRenderEffect(&effects->create(effect));
    else
        Logger::log("Unable to set effect for window '" + window->getName() +
                        "' since RenderingSurface is either missing or of wrong type (i.e. not a RenderingWindow).",
                    Errors);
}

void WindowManager::destroyWindow(Window* window)
{
    if (!window)
        return;
    const String name(window->getName());
    destroyWindow(name);
}

void WindowManager::destroyWindow(const String& name)
{
    auto it = d_windowRegistry.find(name);
    if (it == d_windowRegistry.end())
        return;
    Window* window = it->second;
    d_windowRegistry.erase(it);
    window->destroy();
    d_deathrow.push_back(window);
    if (System* system = System::getSingletonPtr())
        system->notifySystemWindowDestroyed(window);
    Logger::log("Window '" + name + "' has been added to dead pool. " + addressText(window), Informative);
    WindowEventArgs args(window);
    fireEvent(EventWindowDestroyed(), args, EventNamespace());
}

Window* WindowManager::getWindow(const String& name) const
{
    auto it = d_windowRegistry.find(name);
    return it == d_windowRegistry.end() ? nullptr : it->second;
}

void WindowManager::destroyAllWindows()
{
    while (!d_windowRegistry.empty())
    {
        const String name(d_windowRegistry.begin()->first);
        destroyWindow(name);
    }
}

void WindowManager::cleanDeadPool()
{
    WindowFactoryManager* factories = WindowFactoryManager::getSingletonPtr();
    for (auto it = d_deathrow.rbegin(); it != d_deathrow.rend(); ++it)
    {
        Window* window = *it;
        WindowFactory* factory = nullptr;
        if (factories)
        {
            try
            {
                factory = factories->getFactory(window->getType());
            }
            catch (const UnknownObjectException&)
            {
            }
        }
        // A window whose factory has gone is deleted here rather than kept in the pool for ever.
        if (factory)
            factory->destroyWindow(window);
        else
            delete window;
    }
    d_deathrow.clear();
}

void WindowManager::renameWindow(const String& window, const String& newName)
{
    renameWindow(getWindow(window), newName);
}

void WindowManager::renameWindow(Window* window, const String& newName)
{
    if (!window)
        return;
    auto it = d_windowRegistry.find(window->getName());
    if (it == d_windowRegistry.end() || it->second != window)
        return;
    d_windowRegistry.erase(it);
    try
    {
        window->rename(newName);
    }
    catch (const AlreadyExistsException&)
    {
        d_windowRegistry[window->getName()] = window;
        throw;
    }
    d_windowRegistry[newName] = window;
}

Window* WindowManager::loadWindowLayout(const String& filename, const String& namePrefix, const String& resourceGroup,
                                        PropertyCallback* callback, void* userdata)
{
    if (filename.empty())
        WEFT_THROW(InvalidRequestException,
                   "WindowManager::loadWindowLayout - Filename supplied for gui-layout loading must be valid.");
    Logger::log("---- Beginning loading of GUI layout from '" + filename + "' ----", Informative);
    // Layouts import layouts: one that is already being loaded, or a chain too long, would not end.
    const String group = resourceGroup.empty() ? getDefaultResourceGroup() : resourceGroup;
    const String key = group + "|" + filename;
    if (std::find(d_layoutsLoading.begin(), d_layoutsLoading.end(), key) != d_layoutsLoading.end())
        WEFT_THROW(InvalidRequestException,
                   "WindowManager::loadWindowLayout - the layout '" + filename + "' imports itself.");
    if (d_layoutsLoading.size() >= MaxLayoutImportDepth)
        WEFT_THROW(InvalidRequestException,
                   "WindowManager::loadWindowLayout - the layout '" + filename + "' is imported more than 16 deep.");
    GUILayout_xmlHandler handler(namePrefix, callback, userdata);
    d_layoutsLoading.push_back(key);
    try
    {
        System::getSingleton().getXMLParser()->parseXMLFile(handler, filename, "GUILayout.xsd", group);
    }
    catch (...)
    {
        d_layoutsLoading.pop_back();
        Logger::log("WindowManager::loadWindowLayout - loading of layout from file '" + filename + "' failed.", Errors);
        handler.cleanupLoadedWindows();
        throw;
    }
    d_layoutsLoading.pop_back();
    Logger::log("---- Successfully completed loading of GUI layout from '" + filename + "' ----");
    return handler.getLayoutRootWindow();
}

void WindowManager::writeWindowLayoutToStream(const Window& window, std::ostream& out, bool writeParent) const
{
    XMLSerializer xml(out);
    xml.openTag("GUILayout");
    if (window.getParent() && writeParent)
        xml.attribute("Parent", window.getParent()->getName());
    window.writeXMLToStream(xml);
    xml.closeTag();
}

Window& WindowManager::findForWriting(const String& window) const
{
    Window* found = getWindow(window);
    if (!found)
        WEFT_THROW(UnknownObjectException,
                   "WindowManager::writeWindowLayoutToStream - A Window named '" + window + "' is not present.");
    return *found;
}

void WindowManager::writeWindowLayoutToStream(const String& window, std::ostream& out, bool writeParent) const
{
    writeWindowLayoutToStream(findForWriting(window), out, writeParent);
}

void WindowManager::saveWindowLayout(const Window& window, const String& filename, bool writeParent) const
{
    std::ofstream stream(plat::nativePath(filename.toU16()), std::ios::binary | std::ios::trunc);
    if (!stream.good())
        WEFT_THROW(FileIOException, "WindowManager::saveWindowLayout: failed to create stream for writing.");
    writeWindowLayoutToStream(window, stream, writeParent);
}

void WindowManager::saveWindowLayout(const String& window, const String& filename, bool writeParent) const
{
    saveWindowLayout(findForWriting(window), filename, writeParent);
}

void WindowManager::dumpWindowNames(const String& zone) const
{
    Logger::log("WINDOW NAMES DUMP (" + zone + ")");
    Logger::log("-----------------");
    for (const auto& entry : d_windowRegistry)
        Logger::log("Window : " + entry.first);
    Logger::log("-----------------");
}

} // namespace Weft
