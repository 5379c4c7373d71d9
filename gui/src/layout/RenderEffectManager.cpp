#include "weft/RenderEffect.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftRenderEffectManager";
}

RenderEffectManager::RenderEffectManager() = default;

RenderEffectManager::~RenderEffectManager()
{
    for (auto& instance : d_instances)
        instance.second->destroy(instance.first);
    d_instances.clear();
    for (auto& factory : d_factories)
        delete factory.second;
    d_factories.clear();
}

void RenderEffectManager::addEffectFactory(const String& name, RenderEffectFactory* factory)
{
    if (!d_factories.emplace(name, factory).second)
    {
        delete factory;
        WEFT_THROW(AlreadyExistsException,
                   "RenderEffectManager::addEffect - A RenderEffect is already registered under the name '" + name +
                       "'");
    }
}

void RenderEffectManager::removeEffect(const String& name)
{
    auto it = d_factories.find(name);
    if (it == d_factories.end())
        return;
    for (auto instance = d_instances.begin(); instance != d_instances.end();)
    {
        if (instance->second == it->second)
        {
            instance->second->destroy(instance->first);
            instance = d_instances.erase(instance);
        }
        else
            ++instance;
    }
    delete it->second;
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
        WEFT_THROW(InvalidRequestException,
                   "RenderEffectManager::create - No RenderEffect has been registered with the name '" + name + "'");
    RenderEffect* effect = it->second->create();
    effect->setName(name);
    d_instances[effect] = it->second;
    Logger::log("RenderEffectManager::create - '" + name + "' effect created. " + addressText(effect), Informative);
    return *effect;
}

void RenderEffectManager::destroy(RenderEffect& effect)
{
    auto it = d_instances.find(&effect);
    if (it == d_instances.end())
        WEFT_THROW(InvalidRequestException,
                   "RenderEffectManager::destroy - The given RenderEffect was not created by the RenderEffectManager.");
    RenderEffectFactory* factory = it->second;
    d_instances.erase(it);
    factory->destroy(&effect);
}

} // namespace Weft
