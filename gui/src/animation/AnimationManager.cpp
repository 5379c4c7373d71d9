#include "weft/AnimationManager.h"

#include "weft/Animation.h"
#include "weft/AnimationInstance.h"
#include "weft/AnimationXMLHandlers.h"
#include "weft/Exceptions.h"
#include "weft/Interpolator.h"
#include "weft/Logger.h"
#include "weft/System.h"
#include "weft/Window.h"
#include "weft/XMLParser.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftAnimationManager";
}

String& AnimationManager::defaultResourceGroup()
{
    static String group;
    return group;
}

AnimationManager::AnimationManager()
{
    Logger::log("Weft::AnimationManager singleton created " + addressText(this));
    d_basicInterpolators = createBasicInterpolators();
    for (Interpolator* interpolator : d_basicInterpolators)
        addInterpolator(interpolator);
}

AnimationManager::~AnimationManager()
{
    for (auto& entry : d_animationInstances)
        delete entry.second;
    d_animationInstances.clear();
    for (AnimationInstance* instance : d_doomed)
        delete instance;
    d_doomed.clear();
    for (auto& entry : d_animations)
        delete entry.second;
    d_animations.clear();
    d_interpolators.clear();
    for (Interpolator* interpolator : d_basicInterpolators)
        delete interpolator;
    d_basicInterpolators.clear();
    Logger::log("Weft::AnimationManager singleton destroyed " + addressText(this));
}

// ---- interpolators ----

void AnimationManager::addInterpolator(Interpolator* interpolator)
{
    if (!d_interpolators.emplace(interpolator->getType(), interpolator).second)
        WEFT_THROW(AlreadyExistsException, "AnimationManager::addInterpolator: Interpolator of given type already "
                                           "exists.");
}

void AnimationManager::removeInterpolator(Interpolator* interpolator)
{
    if (d_interpolators.erase(interpolator->getType()) == 0)
        WEFT_THROW(UnknownObjectException, "AnimationManager::removeInterpolator: Interpolator of given type not "
                                           "found.");
}

Interpolator* AnimationManager::getInterpolator(const String& type) const
{
    auto it = d_interpolators.find(type);
    if (it == d_interpolators.end())
        WEFT_THROW(UnknownObjectException, "AnimationManager::getInterpolator: Interpolator of given type not found.");
    return it->second;
}

// ---- definitions ----

String AnimationManager::generateName()
{
    char number[16];
    std::snprintf(number, sizeof number, "%u", d_generatedNameCounter);
    if (++d_generatedNameCounter == 0)
        Logger::log("UID counter for generated Animation names has wrapped around - the fun shall now commence!");
    return "__ceanim_uid_" + String(number);
}

Animation* AnimationManager::createAnimation(const String& name)
{
    if (d_animations.find(name) != d_animations.end())
        WEFT_THROW(UnknownObjectException,
                   "AnimationManager::createAnimation: Animation with given name '" + name + "' already exists.");
    String finalName = name;
    // A generated name that a named animation took already is passed over.
    while (finalName.empty() || d_animations.find(finalName) != d_animations.end())
        finalName = generateName();
    Animation* animation = new Animation(finalName);
    d_animations.emplace(finalName, animation);
    return animation;
}

void AnimationManager::destroyAnimation(Animation* animation)
{
    destroyAnimation(animation->getName());
}

void AnimationManager::destroyAnimation(const String& name)
{
    auto it = d_animations.find(name);
    if (it == d_animations.end())
        WEFT_THROW(UnknownObjectException,
                   "AnimationManager::destroyAnimation: Animation with given name '" + name + "' not found.");
    Animation* animation = it->second;
    destroyAllInstancesOfAnimation(animation);
    d_animations.erase(it);
    delete animation;
}

Animation* AnimationManager::getAnimation(const String& name) const
{
    auto it = d_animations.find(name);
    if (it == d_animations.end())
        WEFT_THROW(UnknownObjectException,
                   "AnimationManager::getAnimation: Animation with given name '" + name + "' not found.");
    return it->second;
}

Animation* AnimationManager::getAnimationAtIdx(unsigned int index) const
{
    if (index >= d_animations.size())
        WEFT_THROW(InvalidRequestException, "AnimationManager::getAnimationAtIdx: Out of bounds.");
    return std::next(d_animations.begin(), index)->second;
}

// ---- instances ----

AnimationInstance* AnimationManager::instantiateAnimation(Animation* animation)
{
    AnimationInstance* instance = new AnimationInstance(animation);
    d_animationInstances.emplace(animation, instance);
    return instance;
}

AnimationInstance* AnimationManager::instantiateAnimation(const String& name)
{
    return instantiateAnimation(getAnimation(name));
}

bool AnimationManager::isDoomed(const AnimationInstance* instance) const
{
    return std::find(d_doomed.begin(), d_doomed.end(), instance) != d_doomed.end();
}

void AnimationManager::destroyInstanceAt(InstanceRegistry::iterator it)
{
    AnimationInstance* instance = it->second;
    if (d_stepping)
    {
        // The step walks the registry: the entry stays until the walk ends, the instance is stepped no more.
        d_doomed.push_back(instance);
        return;
    }
    d_animationInstances.erase(it);
    delete instance;
}

void AnimationManager::destroyAnimationInstance(AnimationInstance* instance)
{
    // By address alone: an instance destroyed before must not be read.
    if (instance && !isDoomed(instance))
        for (auto it = d_animationInstances.begin(); it != d_animationInstances.end(); ++it)
            if (it->second == instance)
            {
                destroyInstanceAt(it);
                return;
            }
    WEFT_THROW(InvalidRequestException,
               "AnimationManager::destroyAnimationInstance: Given animation instance not found.");
}

void AnimationManager::destroyAllInstancesOfAnimation(Animation* animation)
{
    auto it = d_animationInstances.lower_bound(animation);
    while (it != d_animationInstances.end() && it->first == animation)
    {
        auto next = std::next(it);
        if (!isDoomed(it->second))
            destroyInstanceAt(it);
        it = next;
    }
}

void AnimationManager::destroyAnimationInstancesOfWindow(const Window* window)
{
    if (!window)
        return;
    const EventSet* events = window;
    for (auto it = d_animationInstances.begin(); it != d_animationInstances.end();)
    {
        auto next = std::next(it);
        const AnimationInstance* instance = it->second;
        if (!isDoomed(instance) && (instance->getTarget() == window || instance->getEventReceiver() == events ||
                                    instance->getEventSender() == events))
            destroyInstanceAt(it);
        it = next;
    }
}

AnimationInstance* AnimationManager::getAnimationInstanceAtIdx(unsigned int index) const
{
    for (const auto& entry : d_animationInstances)
        if (!isDoomed(entry.second) && index-- == 0)
            return entry.second;
    WEFT_THROW(InvalidRequestException, "AnimationManager::getAnimationInstanceAtIdx: Out of bounds.");
}

unsigned int AnimationManager::getNumAnimationInstances() const
{
    return unsigned(d_animationInstances.size() - d_doomed.size());
}

void AnimationManager::destroyDoomed()
{
    for (AnimationInstance* instance : d_doomed)
    {
        for (auto it = d_animationInstances.begin(); it != d_animationInstances.end(); ++it)
            if (it->second == instance)
            {
                d_animationInstances.erase(it);
                break;
            }
        delete instance;
    }
    d_doomed.clear();
}

void AnimationManager::stepInstances(float delta)
{
    // Instances destroyed by handlers during the step are freed once the walk is over.
    // A handler may step the instances again: only the outermost walk frees.
    struct Walk
    {
        AnimationManager& manager;
        bool outer;
        explicit Walk(AnimationManager& m) : manager(m), outer(!m.d_stepping) { manager.d_stepping = true; }
        ~Walk()
        {
            if (!outer)
                return;
            manager.d_stepping = false;
            manager.destroyDoomed();
        }
    } walk(*this);
    for (auto& entry : d_animationInstances)
        if (!isDoomed(entry.second))
            entry.second->step(delta);
}

// ---- files ----

void AnimationManager::loadAnimationsFromXML(const String& filename, const String& resourceGroup)
{
    if (filename.empty())
        WEFT_THROW(InvalidRequestException,
                   "AnimationManager::loadAnimationsFromXML: filename supplied for file loading must be valid.");
    Animation_xmlHandler handler;
    GuiVector<Animation*> before;
    for (const auto& entry : d_animations)
        before.push_back(entry.second);
    try
    {
        System::getSingleton().getXMLParser()->parseXMLFile(
            handler, filename, "Animation.xsd", resourceGroup.empty() ? getDefaultResourceGroup() : resourceGroup);
    }
    catch (...)
    {
        Logger::log("AnimationManager::loadAnimationsFromXML: loading of animations from file '" + filename +
                        "' has failed.",
                    Errors);
        // A file loads whole or not at all: what it defined goes again.
        for (auto it = d_animations.begin(); it != d_animations.end();)
        {
            Animation* animation = (it++)->second;
            if (std::find(before.begin(), before.end(), animation) == before.end())
                destroyAnimation(animation);
        }
        throw;
    }
}

} // namespace Weft
