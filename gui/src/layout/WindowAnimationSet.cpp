#include "weft/WindowAnimationSet.h"

#include "weft/Exceptions.h"

#include "vela/ClassInfo.h"
#include "vela/ResourceGroupManager.h"
#include "vela/Stream.h"
#include "vela/VelaObject.h"

#include <cmath>
#include <utility>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftWindowAnimation";

// The engine's animation class, when the engine has one.
const Vela::ClassInfo* animationClass()
{
    return Vela::ClassInfo::find(Vela::TVelaName("Animation"));
}
} // namespace

// ---- one animation ----

WindowAnimation::WindowAnimation(const String& name) : d_name(name), d_enabled(name == "Default") {}

WindowAnimation::WindowAnimation(const String& name, Vela::VelaObject* animation)
    : d_name(name), d_animation(animation), d_enabled(name == "Default")
{
}

WindowAnimation::~WindowAnimation()
{
    delete d_animation;
}

void WindowAnimation::setTimePosition(float position)
{
    if (d_loop && d_length > 0.0f)
    {
        position = std::fmod(position, d_length);
        if (position < 0.0f)
            position += d_length;
    }
    else
        position = position < 0.0f ? 0.0f : position > d_length ? d_length : position;
    d_timePosition = position;
}

void WindowAnimation::apply(Window&)
{
    // The value tracks belong to the engine's animation; without one there is nothing to apply.
}

// ---- the set ----

WindowAnimationSet::~WindowAnimationSet()
{
    destroyAllAnimations();
}

WindowAnimation* WindowAnimationSet::createAnimation(const String& name)
{
    if (isAnimationPresent(name))
        throw AlreadyExistsException("WindowAnimationSet::createAnimation - A WindowAnimation object with the name '" +
                                         name + "' already exists within the set.",
                                     kSource, 35);
    WindowAnimation* animation = new WindowAnimation(name);
    d_animations.emplace(name, animation);
    return animation;
}

void WindowAnimationSet::destroyAnimation(const String& name)
{
    auto it = d_animations.find(name);
    if (it == d_animations.end())
        throw UnknownObjectException(String(u"WindowAnimationSet::destroyAnimation - 找不到动画 '") + name + "'.",
                                     kSource, 46);
    delete it->second;
    d_animations.erase(it);
}

void WindowAnimationSet::destroyAllAnimations()
{
    for (auto& entry : d_animations)
        delete entry.second;
    d_animations.clear();
}

WindowAnimation* WindowAnimationSet::getAnimation(const String& name) const
{
    auto it = d_animations.find(name);
    return it == d_animations.end() ? nullptr : it->second;
}

void WindowAnimationSet::loadFromFile(const Vela::DataStreamPtr& stream)
{
    destroyAllAnimations();
    Vela::Stream objects(stream, Vela::StreamSerialiser::ENDIAN_AUTO, true);
    // Every loaded object belongs to this set from here: animations are wrapped, the rest dropped.
    GuiVector<std::pair<Vela::VelaObject*, bool>> loaded;
    const auto collect = [&objects, &loaded]
    {
        for (const Vela::Stream::ObjectBag& entry : objects.getObjectList())
            if (entry.linker && entry.object)
                loaded.emplace_back(entry.object, entry.flagged != 0);
    };
    try
    {
        objects.loadAll();
    }
    catch (...)
    {
        collect();
        for (auto& entry : loaded)
            delete entry.first;
        throw;
    }
    collect();
    const Vela::ClassInfo* animation = animationClass();
    for (size_t i = 0; i < loaded.size(); ++i)
    {
        Vela::VelaObject* object = loaded[i].first;
        if (!loaded[i].second || !animation || !object->isKindOf(animation))
        {
            delete object;
            continue;
        }
        const String name(object->getName().toString().c_str());
        if (isAnimationPresent(name))
        {
            for (size_t rest = i; rest < loaded.size(); ++rest)
                delete loaded[rest].first;
            throw AlreadyExistsException("WindowAnimationSet::loadFromFile - A WindowAnimation object with the name '" +
                                             name + "' already exists within the set.",
                                         kSource, 105);
        }
        d_animations.emplace(name, new WindowAnimation(name, object));
    }
}

void WindowAnimationSet::loadFromFile(const String& filename)
{
    Vela::ResourceGroupManager* resources = Vela::ResourceGroupManager::getSingletonPtr();
    if (!resources)
        throw FileIOException("WindowAnimationSet::loadFromFile - the engine's resource groups are not available to "
                              "open '" +
                                  filename + "'.",
                              kSource, __LINE__);
    Vela::DataStreamPtr stream = resources->openResource(Vela::TVelaName(filename.toUtf8()));
    loadFromFile(stream);
}

void WindowAnimationSet::update(float elapsed)
{
    for (auto& entry : d_animations)
        if (entry.second->isEnabled())
            entry.second->setTimePosition(entry.second->getTimePosition() + elapsed);
}

void WindowAnimationSet::apply(Window& target)
{
    for (auto& entry : d_animations)
        if (entry.second->isEnabled())
            entry.second->apply(target);
}

} // namespace Weft
