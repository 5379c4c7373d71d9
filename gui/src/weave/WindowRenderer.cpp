#include "weft/WindowRenderer.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Property.h"
#include "weft/Window.h"

#include <algorithm>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindowRendererManager";
}

WindowRenderer::WindowRenderer(const String& name, const String& className) : d_name(name), d_class(className) {}

Rect WindowRenderer::getUnclippedInnerRect() const
{
    return d_window->getUnclippedOuterRect();
}

void WindowRenderer::getRenderingContext(RenderingContext& ctx) const
{
    d_window->getRenderingContext_impl(ctx);
}

void WindowRenderer::registerProperty(Property* property)
{
    d_properties.push_back(property);
}

void WindowRenderer::onAttach()
{
    if (PropertySet* set = d_window->enterPropertyClass(d_name))
        for (Property* property : d_properties)
            set->addProperty(property, true);
}

void WindowRenderer::onDetach()
{
    d_window->exitPropertyClass(d_name);
}

WindowRendererManager::WindowRendererManager() = default;

WindowRendererManager::~WindowRendererManager() = default;

bool WindowRendererManager::isFactoryPresent(const String& name) const
{
    return d_wrReg.find(name) != d_wrReg.end();
}

void WindowRendererManager::addFactory(WindowRendererFactory* factory)
{
    if (!factory)
        return;
    if (!d_wrReg.emplace(factory->getName(), factory).second)
        WEFT_THROW(AlreadyExistsException,
                   "A WindowRendererFactory for type '" + factory->getName() + "' already exist.");
}

void WindowRendererManager::removeFactory(const String& name)
{
    d_wrReg.erase(name);
}

WindowRenderer* WindowRendererManager::createWindowRenderer(const String& name)
{
    auto it = d_wrReg.find(name);
    if (it == d_wrReg.end())
        WEFT_THROW(UnknownObjectException, "There is no WindowRendererFactory named '" + name + "' available");
    return it->second->create();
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

void WRFactoryRegisterer::registerFactory() const
{
    WindowRendererManager& manager = WindowRendererManager::getSingleton();
    if (manager.isFactoryPresent(d_type))
    {
        Logger::log("Factory for '" + d_type + "' appears to be  already registered, skipping.", Informative);
        return;
    }
    manager.addFactory(factory());
}

void WRFactoryRegisterer::unregisterFactory() const
{
    if (WindowRendererManager* manager = WindowRendererManager::getSingletonPtr())
        manager->removeFactory(d_type);
}

WindowRendererModule::~WindowRendererModule()
{
    for (WRFactoryRegisterer* registerer : d_registry)
        delete registerer;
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

void WindowRendererModule::unregisterFactory(const String& type)
{
    for (WRFactoryRegisterer* registerer : d_registry)
        if (registerer->getType() == type)
        {
            registerer->unregisterFactory();
            return;
        }
}

void WindowRendererModule::registerAllFactories()
{
    for (WRFactoryRegisterer* registerer : d_registry)
        registerer->registerFactory();
}

void WindowRendererModule::unregisterAllFactories()
{
    for (WRFactoryRegisterer* registerer : d_registry)
        registerer->unregisterFactory();
}

WeaveWRModule& WeaveWRModule::getSingleton()
{
    static WeaveWRModule module;
    return module;
}

} // namespace Weft
