#include "weft/RenderEffect.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/Renderer.h"
#include "weft/RenderingWindow.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftRenderEffectManager";

// "%p" of an address.
String pointerText(const void* address)
{
    const String text = addressText(address);
    return text.substr(1, text.length() - 2);
}

// No window draws with the effect any more.
void detachFromWindows(const RenderEffect* effect)
{
    WindowManager* windows = WindowManager::getSingletonPtr();
    if (!windows)
        return;
    for (WindowManager::WindowIterator it = windows->getIterator(); !it.isAtEnd(); ++it)
    {
        Window* window = it.getCurrentValue();
        if (window->getGeometryBuffer().getRenderEffect() == effect)
            window->getGeometryBuffer().setRenderEffect(nullptr);
        if (RenderingSurface* surface = window->getRenderingSurface(); surface && surface->isRenderingWindow())
        {
            auto* rendering = static_cast<RenderingWindow*>(surface);
            if (rendering->getRenderEffect() == effect)
                rendering->setRenderEffect(nullptr);
        }
    }
}
} // namespace

RenderEffectManager::RenderEffectManager()
{
    Logger::log("Weft::RenderEffectManager singleton created " + addressText(this));
}

RenderEffectManager::~RenderEffectManager()
{
    while (!d_instances.empty())
        destroy(*d_instances.begin()->first);
    while (!d_factories.empty())
    {
        const String name = d_factories.begin()->first;
        removeEffect(name);
    }
    Logger::log("Weft::RenderEffectManager singleton destroyed " + addressText(this));
}

void RenderEffectManager::addEffectFactory(const String& name, RenderEffectFactory* factory)
{
    if (!d_factories.emplace(name, factory).second)
    {
        delete factory;
        throw AlreadyExistsException(
            "RenderEffectManager::addEffect: A RenderEffect is already registered under the name '" + name + "'",
            "engine/3d/weft/weft/include/WeftRenderEffectManager", 181);
    }
    Logger::log("Registered RenderEffect named '" + name + "'");
}

void RenderEffectManager::removeEffect(const String& name)
{
    auto it = d_factories.find(name);
    if (it == d_factories.end())
        return;
    RenderEffectFactory* factory = it->second;
    for (auto instance = d_instances.begin(); instance != d_instances.end();)
    {
        auto next = std::next(instance);
        if (instance->second == factory)
        {
            detachFromWindows(instance->first);
            destroy(*instance->first);
        }
        instance = next;
    }
    Logger::log("Unregistered RenderEffect named '" + name + "'");
    delete factory;
    d_factories.erase(it);
}

bool RenderEffectManager::isEffectAvailable(const String& name) const
{
    return d_factories.find(name) != d_factories.end();
}

RenderEffect& RenderEffectManager::create(const String& name)
{
    auto it = d_factories.find(name);
    if (it == d_factories.end())
        throw UnknownObjectException(
            "RenderEffectManager::create: No RenderEffect has been registered with the name '" + name + "'", kSource,
            93);
    RenderEffect* effect = it->second->create();
    effect->setName(name);
    d_instances[effect] = it->second;
    Logger::log("RenderEffectManager::create: Created instance of effect '" + name + "' at " + pointerText(effect));
    return *effect;
}

void RenderEffectManager::destroy(RenderEffect& effect)
{
    auto it = d_instances.find(&effect);
    if (it == d_instances.end())
        throw InvalidRequestException("RenderEffectManager::destroy: The given RenderEffect was not created by the "
                                      "RenderEffectManager - perhaps you created it directly?",
                                      kSource, 117);
    RenderEffectFactory* factory = it->second;
    const String address = pointerText(&effect);
    d_instances.erase(it);
    factory->destroy(&effect);
    Logger::log("RenderEffectManager::destroy: Destroyed RenderEffect object at " + address);
}

} // namespace Weft
