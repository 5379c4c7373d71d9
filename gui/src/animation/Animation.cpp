#include "weft/Animation.h"

#include "weft/AnimationInstance.h"
#include "weft/AnimationManager.h"
#include "weft/Exceptions.h"
#include "weft/Interpolator.h"
#include "weft/Logger.h"
#include "weft/Window.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Weft
{

namespace
{
const char* const kKeyFrameSource = "weft/src/WeftKeyFrame";
const char* const kAffectorSource = "weft/src/WeftAffector";
const char* const kAnimationSource = "weft/src/WeftAnimation";
} // namespace

// ---- key frames ----

KeyFrame::KeyFrame(Affector* parent, float position) : d_parent(parent), d_position(position) {}

float KeyFrame::alterInterpolationPosition(float t) const
{
    switch (d_progression)
    {
    case P_Linear:
        return t;
    case P_QuadraticAccelerating:
        return t * t;
    case P_QuadraticDecelerating:
        return std::sqrt(t);
    case P_Discrete:
        return t < 1.0f ? 0.0f : 1.0f;
    default:
        return t;
    }
}

void KeyFrame::moveToPosition(float newPosition)
{
    WEFT_ASSERT(d_parent, kKeyFrameSource, __LINE__);
    d_parent->relocateKeyFrame(this, newPosition);
}

String KeyFrame::getEffectiveValue(AnimationInstance& instance) const
{
    return d_sourceProperty.empty() ? d_value : instance.getSavedTargetPropertyValue(d_sourceProperty);
}

void KeyFrame::saveSourcePropertyValue(AnimationInstance& instance) const
{
    if (!d_sourceProperty.empty())
        instance.saveTargetPropertyValue(d_sourceProperty);
}

// ---- affectors ----

Affector::~Affector()
{
    for (auto& entry : d_keyFrames)
        delete entry.second;
}

void Affector::setInterpolator(const String& type)
{
    d_interpolator = AnimationManager::getSingleton().getInterpolator(type);
}

KeyFrame* Affector::createKeyFrame(float position)
{
    if (d_keyFrames.find(position) != d_keyFrames.end())
        throw InvalidRequestException("Affector::createKeyFrame: Unable to create KeyFrame at given position, there "
                                      "already is a KeyFrame on that position.",
                                      kAffectorSource, __LINE__);
    KeyFrame* keyframe = new KeyFrame(this, position);
    d_keyFrames.emplace(position, keyframe);
    return keyframe;
}

KeyFrame* Affector::createKeyFrame(float position, const String& value, KeyFrame::Progression progression,
                                   const String& sourceProperty)
{
    KeyFrame* keyframe = createKeyFrame(position);
    keyframe->setValue(value);
    keyframe->setProgression(progression);
    keyframe->setSourceProperty(sourceProperty);
    return keyframe;
}

void Affector::destroyKeyFrame(KeyFrame* keyframe)
{
    // Only a key frame of this affector, and only the one filed at its position.
    auto it = keyframe ? d_keyFrames.find(keyframe->getPosition()) : d_keyFrames.end();
    if (it == d_keyFrames.end() || it->second != keyframe)
        throw InvalidRequestException(
            "Affector::destroyKeyFrame: Unable to destroy given KeyFrame! No such KeyFrame was found.",
            kAffectorSource, __LINE__);
    d_keyFrames.erase(it);
    delete keyframe;
}

KeyFrame* Affector::getKeyFrameAtPosition(float position) const
{
    auto it = d_keyFrames.find(position);
    if (it == d_keyFrames.end())
        throw InvalidRequestException("Affector::getKeyFrameAtPosition: Can't find a KeyFrame with given position.",
                                      kAffectorSource, __LINE__);
    return it->second;
}

KeyFrame* Affector::getKeyFrameAtIdx(unsigned int index) const
{
    if (index >= d_keyFrames.size())
        throw InvalidRequestException("Affector::getKeyFrameAtIdx: Out of bounds!", kAffectorSource, __LINE__);
    return std::next(d_keyFrames.begin(), index)->second;
}

void Affector::relocateKeyFrame(float oldPosition, float newPosition)
{
    KeyFrame* keyframe = getKeyFrameAtPosition(oldPosition);
    if (newPosition == oldPosition)
        return;
    if (d_keyFrames.find(newPosition) != d_keyFrames.end())
        throw InvalidRequestException("Affector::relocateKeyFrame: Unable to move the KeyFrame, there already is a "
                                      "KeyFrame on the new position.",
                                      kAffectorSource, __LINE__);
    d_keyFrames.erase(oldPosition);
    d_keyFrames.emplace(newPosition, keyframe);
    keyframe->updatePosition(newPosition);
}

void Affector::relocateKeyFrame(KeyFrame* keyframe, float newPosition)
{
    relocateKeyFrame(keyframe->getPosition(), newPosition);
}

void Affector::saveRequiredPropertyValues(AnimationInstance& instance) const
{
    if (d_applicationMethod == AM_Relative || d_applicationMethod == AM_RelativeMultiply)
        instance.saveTargetPropertyValue(d_targetProperty);
    for (const auto& entry : d_keyFrames)
        entry.second->saveSourcePropertyValue(instance);
}

void Affector::applyToInstance(AnimationInstance& instance) const
{
    const float position = instance.getPosition();
    Window* target = instance.getTarget();
    if (d_keyFrames.empty())
        return;
    if (d_targetProperty.empty())
    {
        Logger::log("Affector can't be applied when no target property is set!", Warnings);
        return;
    }
    if (!d_interpolator)
    {
        Logger::log("Affector can't be applied when no interpolator is set!", Warnings);
        return;
    }

    // The last key frame at or before the position and the first at or after it; outside the key frames the
    // nearest one stands on both sides.
    auto after = d_keyFrames.lower_bound(position);
    const KeyFrame* left;
    const KeyFrame* right;
    float leftDistance;
    float rightDistance;
    if (after != d_keyFrames.end() && after->first == position)
    {
        left = right = after->second;
        leftDistance = rightDistance = 0.0f;
    }
    else
    {
        if (after == d_keyFrames.begin())
        {
            left = after->second;
            leftDistance = 0.0f;
        }
        else
        {
            left = std::prev(after)->second;
            leftDistance = position - left->getPosition();
        }
        if (after == d_keyFrames.end())
        {
            right = std::prev(after)->second;
            rightDistance = 0.0f;
        }
        else
        {
            right = after->second;
            rightDistance = right->getPosition() - position;
        }
    }
    if (leftDistance + rightDistance == 0.0f)
        leftDistance = rightDistance = 0.5f;
    const float t = right->alterInterpolationPosition(float(leftDistance / (leftDistance + rightDistance)));
    const String value1 = left->getEffectiveValue(instance);
    const String value2 = right->getEffectiveValue(instance);
    String result;
    switch (d_applicationMethod)
    {
    case AM_Absolute:
        result = d_interpolator->interpolateAbsolute(value1, value2, t);
        break;
    case AM_Relative:
        result = d_interpolator->interpolateRelative(instance.getSavedTargetPropertyValue(d_targetProperty), value1,
                                                     value2, t);
        break;
    case AM_RelativeMultiply:
        result = d_interpolator->interpolateRelativeMultiply(instance.getSavedTargetPropertyValue(d_targetProperty),
                                                             value1, value2, t);
        break;
    default:
        Logger::log("Affector::applyToInstance: unknown application method.", Errors);
        return;
    }
    if (target)
        target->setProperty(d_targetProperty, result);
}

// ---- definitions ----

Animation::~Animation()
{
    for (Affector* affector : d_affectors)
        delete affector;
}

Affector* Animation::createAffector()
{
    Affector* affector = new Affector(this);
    d_affectors.push_back(affector);
    return affector;
}

Affector* Animation::createAffector(const String& targetProperty, const String& interpolator)
{
    Affector* affector = createAffector();
    affector->setTargetProperty(targetProperty);
    affector->setInterpolator(interpolator);
    return affector;
}

void Animation::destroyAffector(Affector* affector)
{
    auto it = std::find(d_affectors.begin(), d_affectors.end(), affector);
    if (it == d_affectors.end())
        throw InvalidRequestException("Animation::destroyAffector: Given affector not found!", kAnimationSource,
                                      __LINE__);
    d_affectors.erase(it);
    delete affector;
}

Affector* Animation::getAffectorAtIdx(unsigned int index) const
{
    if (index >= d_affectors.size())
        throw InvalidRequestException("Animation::getAffectorAtIdx: Out of bounds.", kAnimationSource, __LINE__);
    return d_affectors[index];
}

void Animation::defineAutoSubscription(const String& eventName, const String& action)
{
    auto range = d_autoSubscriptions.equal_range(eventName);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == action)
            throw InvalidRequestException("Animation::defineAutoSubscription: Unable to define given Auto "
                                          "Subscription - exactly the same auto subscription is already there!",
                                          kAnimationSource, __LINE__);
    d_autoSubscriptions.emplace(eventName, action);
}

void Animation::undefineAutoSubscription(const String& eventName, const String& action)
{
    auto range = d_autoSubscriptions.equal_range(eventName);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == action)
        {
            d_autoSubscriptions.erase(it);
            return;
        }
    throw InvalidRequestException(
        "Animation::undefineAutoSubscription: Unable to undefine given Auto Subscription - not found!",
        kAnimationSource, __LINE__);
}

void Animation::autoSubscribe(AnimationInstance& instance) const
{
    EventSet* sender = instance.getEventSender();
    if (!sender)
        return;
    for (const auto& entry : d_autoSubscriptions)
    {
        bool (AnimationInstance::*handler)(const EventArgs&) = nullptr;
        const String& action = entry.second;
        if (action == "Start")
            handler = &AnimationInstance::onAutoStart;
        else if (action == "Stop")
            handler = &AnimationInstance::onAutoStop;
        else if (action == "Pause")
            handler = &AnimationInstance::onAutoPause;
        else if (action == "Unpause")
            handler = &AnimationInstance::onAutoUnpause;
        else if (action == "TogglePause")
            handler = &AnimationInstance::onAutoTogglePause;
        else
            throw InvalidRequestException("Animation::autoSubscribe: Unable to auto subscribe! '" + action +
                                              "' is not a valid action.",
                                          kAnimationSource, __LINE__);
        instance.keepAutoConnection(sender->subscribeEvent(entry.first, SubscriberSlot(handler, &instance)));
    }
}

void Animation::autoUnsubscribe(AnimationInstance& instance) const
{
    instance.disconnectAutoConnections();
}

void Animation::saveRequiredPropertyValues(AnimationInstance& instance) const
{
    for (const Affector* affector : d_affectors)
        affector->saveRequiredPropertyValues(instance);
}

void Animation::applyToInstance(AnimationInstance& instance) const
{
    for (const Affector* affector : d_affectors)
        affector->applyToInstance(instance);
}

} // namespace Weft
