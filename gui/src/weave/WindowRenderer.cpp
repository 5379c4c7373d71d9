#include "weft/WindowRenderer.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Property.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"

#include <algorithm>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindowRendererManager";
}

// ---- renderers ----

WindowRenderer::WindowRenderer(const String& name, const String& className) : d_name(name), d_class(className) {}

const WidgetLookFeel& WindowRenderer::getLookNFeel() const
{
    return WidgetLookManager::getSingleton().getWidgetLook(d_window->getLookNFeel());
}

Rect WindowRenderer::getUnclippedInnerRect() const
{
    // A renderer is attached before its window gets a look; until then there is no look to ask.
    if (d_window->getLookNFeel().empty())
        return d_window->getUnclippedOuterRect();
    const WidgetLookFeel& look = getLookNFeel();
    if (look.isNamedAreaDefined("inner_rect"))
        return look.getNamedArea("inner_rect").getArea().getPixelRect(*d_window, d_window->getUnclippedOuterRect());
    return d_window->getUnclippedOuterRect();
}

void WindowRenderer::getRenderingContext(RenderingContext& ctx) const
{
    d_window->getRenderingContext_impl(ctx);
}

void WindowRenderer::onAttach()
{
    if (PropertySet* set = d_window->enterPropertyClass(d_name))
        if (d_propertySet)
            for (const auto& entry : d_propertySet->getProperties())
                set->addProperty(entry.second, true);
}

void WindowRenderer::onDetach()
{
    d_window->exitPropertyClass(d_name);
}

// ---- the manager ----

GuiVector<WindowRendererFactory*>& WindowRendererManager::ownedFactories()
{
    static GuiVector<WindowRendererFactory*> factories;
    return factories;
}

void WindowRendererManager::registerOwnedFactory(WindowRendererFactory* factory)
{
    if (WindowRendererManager* manager = getSingletonPtr())
    {
        Logger::log("Created WindowRendererFactory for '" + factory->getName() + "' WindowRenderers.");
        try
        {
            manager->addFactory(factory);
        }
        catch (const Exception&)
        {
            Logger::log("Deleted WindowRendererFactory for '" + factory->getName() + "' WindowRenderers.");
            delete factory;
            throw;
        }
    }
    ownedFactories().push_back(factory);
}

WindowRendererManager::WindowRendererManager()
{
    Logger::log("Weft::WindowRendererManager singleton created " + addressText(this));
    GuiVector<WindowRendererFactory*>& owned = ownedFactories();
    if (!owned.empty())
    {
        Logger::log("---- Adding pre-registered WindowRendererFactory objects ----");
        for (WindowRendererFactory* factory : owned)
            addFactory(factory);
    }
}

WindowRendererManager::~WindowRendererManager()
{
    Logger::log("Weft::WindowRendererManager singleton destroyed " + addressText(this));
}

bool WindowRendererManager::isFactoryPresent(const String& name) const
{
    return d_wrReg.find(name) != d_wrReg.end();
}

void WindowRendererManager::addFactory(WindowRendererFactory* factory)
{
    if (!factory)
        return;
    if (!d_wrReg.emplace(factory->getName(), factory).second)
        throw AlreadyExistsException("A WindowRendererFactory named '" + factory->getName() + "' already exist",
                                     kSource, 116);
    Logger::log("WindowRendererFactory '" + factory->getName() + "' added. " + addressText(factory));
}

void WindowRendererManager::removeFactory(const String& name)
{
    auto it = d_wrReg.find(name);
    if (it == d_wrReg.end())
        return;
    WindowRendererFactory* factory = it->second;
    GuiVector<WindowRendererFactory*>& owned = ownedFactories();
    auto own = std::find(owned.begin(), owned.end(), factory);
    d_wrReg.erase(it);
    Logger::log("WindowRendererFactory for '" + name + "' WindowRenderers removed. " + addressText(factory));
    if (own != owned.end())
    {
        Logger::log("Deleted WindowRendererFactory for '" + factory->getName() + "' WindowRenderers.");
        owned.erase(own);
        delete factory;
    }
}

WindowRendererFactory* WindowRendererManager::getFactory(const String& name) const
{
    auto it = d_wrReg.find(name);
    if (it == d_wrReg.end())
        throw UnknownObjectException("There is no WindowRendererFactory named '" + name + "' available", kSource, 102);
    return it->second;
}

WindowRenderer* WindowRendererManager::createWindowRenderer(const String& name)
{
    return getFactory(name)->create();
}

void WindowRendererManager::destroyWindowRenderer(WindowRenderer* renderer)
{
    if (!renderer)
        return;
    auto it = d_wrReg.find(renderer->getName());
    if (it != d_wrReg.end())
        it->second->destroy(renderer);
    else
        delete renderer;
}

// ---- registerers and modules ----

void WRFactoryRegisterer::registerFactory() const
{
    if (WindowRendererManager::getSingleton().isFactoryPresent(d_type))
    {
        Logger::log("Factory for '" + d_type + "' appears to be  already registered, skipping.", Informative);
        return;
    }
    createAndAddFactory();
}

void WRFactoryRegisterer::unregisterFactory() const
{
    if (WindowRendererManager* manager = WindowRendererManager::getSingletonPtr())
        manager->removeFactory(d_type);
}

void WindowRendererModule::registerFactory(const String& type)
{
    for (WRFactoryRegisterer* registerer : d_registry)
        if (registerer->getType() == type)
        {
            registerer->registerFactory();
            return;
        }
    WEFT_THROW(UnknownObjectException, "No factory for WindowRenderere type '" + type + "' in this module.");
}

unsigned int WindowRendererModule::registerAllFactories()
{
    for (WRFactoryRegisterer* registerer : d_registry)
        registerer->registerFactory();
    return unsigned(d_registry.size());
}

void WindowRendererModule::unregisterFactory(const String& type)
{
    for (WRFactoryRegisterer* registerer : d_registry)
        if (registerer->getType() == type)
        {
            registerer->unregisterFactory();
            return;
        }
}

unsigned int WindowRendererModule::unregisterAllFactories()
{
    for (WRFactoryRegisterer* registerer : d_registry)
        registerer->unregisterFactory();
    return unsigned(d_registry.size());
}

// The renderer classes register here as they come.
WeaveWRModule::WeaveWRModule() = default;

WeaveWRModule::~WeaveWRModule()
{
    for (WRFactoryRegisterer* registerer : d_registry)
        delete registerer;
}

WeaveWRModule& WeaveWRModule::instance()
{
    static WeaveWRModule module;
    return module;
}

} // namespace Weft
