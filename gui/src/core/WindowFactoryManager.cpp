#include "weft/WindowFactory.h"

#include "weft/Exceptions.h"
#include "weft/Logger.h"
#include "weft/WindowManager.h"

#include <algorithm>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindowFactoryManager";
}

bool WindowFactoryManager::AliasTargetStack::remove(const String& type)
{
    auto it = std::find(d_targetStack.begin(), d_targetStack.end(), type);
    if (it == d_targetStack.end())
        return false;
    d_targetStack.erase(it);
    return true;
}

GuiVector<WindowFactory*>& WindowFactoryManager::ownedFactories()
{
    static GuiVector<WindowFactory*> factories;
    return factories;
}

void WindowFactoryManager::registerOwnedFactory(WindowFactory* factory)
{
    if (WindowFactoryManager* manager = getSingletonPtr())
    {
        Logger::log("Created WindowFactory for '" + factory->getTypeName() + "' windows.");
        try
        {
            manager->addFactory(factory);
        }
        catch (const Exception&)
        {
            Logger::log("Deleted WindowFactory for '" + factory->getTypeName() + "' windows.");
            delete factory;
            throw;
        }
    }
    ownedFactories().push_back(factory);
}

WindowFactoryManager::WindowFactoryManager()
{
    Logger::log("Weft::WindowFactoryManager singleton created");
    GuiVector<WindowFactory*>& owned = ownedFactories();
    if (!owned.empty())
    {
        Logger::log("---- Adding pre-registered WindowFactory objects ----");
        for (WindowFactory* factory : owned)
            addFactory(factory);
    }
}

WindowFactoryManager::~WindowFactoryManager()
{
    Logger::log("Weft::WindowFactoryManager singleton destroyed");
    d_weaveMappings.clear();
    d_aliasRegistry.clear();
    d_factoryRegistry.clear();
}

void WindowFactoryManager::addFactory(WindowFactory* factory)
{
    if (!factory)
        throw NullObjectException("WindowFactoryManager::addFactory - The provided WindowFactory pointer was invalid.",
                                  kSource, 74);
    if (d_factoryRegistry.find(factory->getTypeName()) != d_factoryRegistry.end())
        throw AlreadyExistsException("WindowFactoryManager::addFactory - A WindowFactory for type '" +
                                         factory->getTypeName() + "' is already registered.",
                                     kSource, 80);
    d_factoryRegistry[factory->getTypeName()] = factory;
    Logger::log("WindowFactory for '" + factory->getTypeName() + "' windows added. " + addressText(factory));
}

void WindowFactoryManager::removeFactory(const String& name)
{
    auto it = d_factoryRegistry.find(name);
    if (it == d_factoryRegistry.end())
        return;
    // Windows of this type waiting in the dead pool still need their factory to go.
    if (WindowManager* windows = WindowManager::getSingletonPtr())
        windows->cleanDeadPool();
    WindowFactory* factory = it->second;
    const String type(name);
    d_factoryRegistry.erase(it);
    Logger::log("WindowFactory for '" + type + "' windows removed. " + addressText(factory));
    GuiVector<WindowFactory*>& owned = ownedFactories();
    auto own = std::find(owned.begin(), owned.end(), factory);
    if (own != owned.end())
    {
        Logger::log("Deleted WindowFactory for '" + type + "' windows.");
        owned.erase(own);
        delete factory;
    }
}

void WindowFactoryManager::removeFactory(WindowFactory* factory)
{
    if (factory)
        removeFactory(factory->getTypeName());
}

void WindowFactoryManager::removeAllWindowFactories()
{
    while (!d_factoryRegistry.empty())
    {
        const String name(d_factoryRegistry.begin()->first);
        removeFactory(name);
    }
}

const String& WindowFactoryManager::getDereferencedAliasType(const String& type) const
{
    // Bounded: a removed target can bring an older one back into play, and that one may lead in a circle.
    const String* current = &type;
    size_t steps = d_aliasRegistry.size();
    for (auto it = d_aliasRegistry.find(*current); it != d_aliasRegistry.end() && steps-- > 0;
         it = d_aliasRegistry.find(*current))
        current = &it->second.getActiveTarget();
    return *current;
}

WindowFactory* WindowFactoryManager::getFactory(const String& type) const
{
    // A mapping's base type is resolved again; the walk is bounded, as a removed alias target can bring an
    // older one back into play.
    const String* current = &type;
    for (size_t steps = d_weaveMappings.size() + 1; steps-- > 0;)
    {
        const String& target = getDereferencedAliasType(*current);
        auto it = d_factoryRegistry.find(target);
        if (it != d_factoryRegistry.end())
            return it->second;
        auto mapping = d_weaveMappings.find(target);
        if (mapping == d_weaveMappings.end())
            break;
        current = &mapping->second.d_baseType;
    }
    throw UnknownObjectException(
        "WindowFactoryManager::getFactory - A WindowFactory object, an alias, or mapping for '" + type +
            "' Window objects is not registered with the system.",
        kSource, 180);
}

bool WindowFactoryManager::isFactoryPresent(const String& name) const
{
    const String& target = getDereferencedAliasType(name);
    return d_factoryRegistry.find(target) != d_factoryRegistry.end() ||
           d_weaveMappings.find(target) != d_weaveMappings.end();
}

void WindowFactoryManager::addWindowTypeAlias(const String& aliasName, const String& targetType)
{
    // The new target must not lead back to the alias through any chain of aliases, or following aliases would
    // never end. The walk is bounded like the lookup: older targets of a stack may already form a circle.
    bool cycle = targetType == aliasName;
    const String* current = &targetType;
    size_t steps = d_aliasRegistry.size();
    for (auto it = d_aliasRegistry.find(*current); !cycle && it != d_aliasRegistry.end() && steps-- > 0;
         it = d_aliasRegistry.find(*current))
    {
        current = &it->second.getActiveTarget();
        cycle = *current == aliasName;
    }
    if (cycle)
        WEFT_THROW(InvalidRequestException, "WindowFactoryManager::addWindowTypeAlias - Window type alias named '" +
                                                aliasName + "' for window type '" + targetType +
                                                "' would close a cycle of aliases.");
    d_aliasRegistry[aliasName].push(targetType);
    Logger::log("Window type alias named '" + aliasName + "' added for window type '" + targetType + "'.");
}

void WindowFactoryManager::removeWindowTypeAlias(const String& aliasName, const String& targetType)
{
    auto it = d_aliasRegistry.find(aliasName);
    if (it == d_aliasRegistry.end() || !it->second.remove(targetType))
        return;
    Logger::log("Window type alias named '" + aliasName + "' removed for window type '" + targetType + "'.");
    if (it->second.empty())
    {
        d_aliasRegistry.erase(it);
        Logger::log("Window type alias named '" + aliasName + "' has no more targets and has been removed.",
                    Informative);
    }
}

void WindowFactoryManager::addWeaveWindowMapping(const String& newType, const String& targetType,
                                                 const String& lookName, const String& renderer,
                                                 const String& effectName)
{
    // Following base types from the target must never come back to the new type.
    const String* current = &targetType;
    for (size_t steps = d_weaveMappings.size() + 1; steps-- > 0;)
    {
        const String& target = getDereferencedAliasType(*current);
        if (target == newType)
            WEFT_THROW(InvalidRequestException,
                       "WindowFactoryManager::addWeaveWindowMapping - Weave mapping for type '" + newType +
                           "' with base type '" + targetType + "' would close a cycle of mappings.");
        auto mapping = d_weaveMappings.find(target);
        if (mapping == d_weaveMappings.end())
            break;
        current = &mapping->second.d_baseType;
    }
    if (d_weaveMappings.find(newType) != d_weaveMappings.end())
        Logger::log("Weave mapping for type '" + newType + "' already exists - current mapping will be replaced.");
    WeaveWindowMapping mapping{newType, lookName, targetType, renderer, effectName};
    Logger::log("Creating weave mapping for type '" + newType + "' using base type '" + targetType +
                "', window renderer '" + renderer + "' Look'N'Feel '" + lookName + "' and RenderEffect '" + effectName +
                "'. " + addressText(&mapping));
    d_weaveMappings[newType] = mapping;
}

void WindowFactoryManager::removeWeaveWindowMapping(const String& type)
{
    auto it = d_weaveMappings.find(type);
    if (it == d_weaveMappings.end())
        return;
    Logger::log("Removing weave mapping for type '" + type + "'.");
    d_weaveMappings.erase(it);
}

bool WindowFactoryManager::isWeaveMappedType(const String& type) const
{
    return d_weaveMappings.find(getDereferencedAliasType(type)) != d_weaveMappings.end();
}

const String& WindowFactoryManager::getMappedLookForType(const String& type) const
{
    auto it = d_weaveMappings.find(getDereferencedAliasType(type));
    if (it == d_weaveMappings.end())
        throw InvalidRequestException("WindowFactoryManager::getMappedLookForType - Window factory type '" + type +
                                          "' is not a weave mapped type (or an alias for one).",
                                      kSource, 349);
    return it->second.d_lookName;
}

const String& WindowFactoryManager::getMappedRendererForType(const String& type) const
{
    auto it = d_weaveMappings.find(getDereferencedAliasType(type));
    if (it == d_weaveMappings.end())
        throw InvalidRequestException("WindowFactoryManager::getMappedLookForType - Window factory type '" + type +
                                          "' is not a weave mapped type (or an alias for one).",
                                      kSource, 365);
    return it->second.d_rendererType;
}

const WindowFactoryManager::WeaveWindowMapping& WindowFactoryManager::getWeaveMappingForType(const String& type) const
{
    auto it = d_weaveMappings.find(getDereferencedAliasType(type));
    if (it == d_weaveMappings.end())
        throw InvalidRequestException("WindowFactoryManager::getWeaveMappingForType - Window factory type '" + type +
                                          "' is not a weave mapped type (or an alias for one).",
                                      kSource, 394);
    return it->second;
}

} // namespace Weft
