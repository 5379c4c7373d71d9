#include "weft/AnimationInstance.h"

#include "weft/Animation.h"
#include "weft/Exceptions.h"
#include "weft/Window.h"

#include <cmath>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftAnimationInstance";

// Past this many turns in one step the rest is reduced arithmetically, so a tiny duration cannot stall a step.
constexpr int kMaxTurnsPerStep = 1000;
} // namespace

#define WEFT_CONSTANT(Name, Text)                                                                                      \
    const String& AnimationInstance::Name()                                                                            \
    {                                                                                                                  \
        static const String value(Text);                                                                               \
        return value;                                                                                                  \
    }

WEFT_CONSTANT(EventNamespace, "AnimationInstance")
WEFT_CONSTANT(EventAnimationStarted, "AnimationStarted")
WEFT_CONSTANT(EventAnimationStopped, "AnimationStopped")
WEFT_CONSTANT(EventAnimationPaused, "AnimationPaused")
WEFT_CONSTANT(EventAnimationUnpaused, "AnimationUnpaused")
WEFT_CONSTANT(EventAnimationEnded, "AnimationEnded")
WEFT_CONSTANT(EventAnimationLooped, "AnimationLooped")

#undef WEFT_CONSTANT

AnimationInstance::~AnimationInstance()
{
    if (d_eventSender)
        disconnectAutoConnections();
}

void AnimationInstance::setTarget(Window* target)
{
    d_target = target;
    d_savedPropertyValues.clear();
    if (d_definition->getAutoStart() && !d_running)
        start(true);
}

void AnimationInstance::setEventSender(EventSet* sender)
{
    if (d_eventSender)
        disconnectAutoConnections();
    d_eventSender = sender;
    if (d_eventSender)
        d_definition->autoSubscribe(*this);
}

void AnimationInstance::setTargetWindow(Window* window)
{
    setTarget(window);
    setEventReceiver(window);
    setEventSender(window);
}

void AnimationInstance::checkPosition(float position) const
{
    if (!(position >= 0.0f && position <= d_definition->getDuration()))
        throw InvalidRequestException("AnimationInstance::setPosition: Unable to set position of this animation "
                                      "instace because given position isn't in interval [0.0, duration of "
                                      "animation].",
                                      kSource, __LINE__);
}

void AnimationInstance::setPosition(float position)
{
    checkPosition(position);
    d_position = position;
}

void AnimationInstance::setSpeed(float speed)
{
    if (speed < 0.0f)
        throw InvalidRequestException("AnimationInstance::setSpeed: You can't set playback speed to a value that's "
                                      "lower than 0.0",
                                      kSource, __LINE__);
    if (speed == 0.0f)
        throw InvalidRequestException("AnimationInstance::setSpeed: You can't set playback speed to zero, please use "
                                      "AnimationInstance::pause instead",
                                      kSource, __LINE__);
    d_speed = speed;
}

void AnimationInstance::start(bool skipNextStep)
{
    setPosition(0.0f);
    d_running = true;
    d_skipNextStep = skipNextStep;
    notifyStarted();
}

void AnimationInstance::stop()
{
    setPosition(0.0f);
    d_running = false;
    notify(EventAnimationStopped());
}

void AnimationInstance::pause()
{
    d_running = false;
    notify(EventAnimationPaused());
}

void AnimationInstance::unpause(bool skipNextStep)
{
    d_skipNextStep = skipNextStep;
    d_running = true;
    notify(EventAnimationUnpaused());
}

void AnimationInstance::togglePause(bool skipNextStep)
{
    if (d_running)
        pause();
    else
        unpause(skipNextStep);
}

void AnimationInstance::step(float delta)
{
    if (!d_running)
        return;
    if (delta < 0.0f)
        throw InvalidRequestException("AnimationInstance::step: You can't step the Animation Instance with negative "
                                      "delta! You can't reverse the flow of time, stop trying!",
                                      kSource, __LINE__);
    if (d_stepSkipThreshold > 0.0f && delta > d_stepSkipThreshold)
        delta = 0.0f;
    if (d_stepClampLimit > 0.0f)
        delta = std::min(delta, d_stepClampLimit);
    if (d_skipNextStep)
    {
        delta = 0.0f;
        d_skipNextStep = false;
    }
    delta *= d_speed;
    const float duration = d_definition->getDuration();
    float position = d_position + delta;
    switch (d_definition->getReplayMode())
    {
    case Animation::RM_Once:
        if (position <= 0.0f)
            position = 0.0f;
        if (position >= duration)
        {
            position = duration;
            stop();
            notify(EventAnimationEnded());
        }
        setPosition(position);
        break;
    case Animation::RM_Loop:
        // A duration of 0 never wraps: the position stays at the start.
        if (duration <= 0.0f)
            position = 0.0f;
        for (int turns = 0; position > duration; ++turns)
        {
            if (turns == kMaxTurnsPerStep)
            {
                position = std::fmod(position, duration);
                if (position == 0.0f)
                    position = duration;
                break;
            }
            position -= duration;
            notify(EventAnimationLooped());
        }
        setPosition(position);
        break;
    case Animation::RM_Bounce:
        if (d_bounceBackwards)
            position = d_position - delta;
        if (duration <= 0.0f)
            position = 0.0f;
        for (int turns = 0; position < 0.0f || position > duration; ++turns)
        {
            if (turns >= kMaxTurnsPerStep)
            {
                // The reflections repeat every two durations.
                const float folded = std::fmod(std::fabs(position), 2.0f * duration);
                d_bounceBackwards = folded > duration;
                position = d_bounceBackwards ? 2.0f * duration - folded : folded;
                break;
            }
            if (position < 0.0f)
            {
                d_bounceBackwards = false;
                position = -position;
                notify(EventAnimationLooped());
                ++turns;
            }
            if (position > duration)
            {
                d_bounceBackwards = true;
                position = 2.0f * duration - position;
                notify(EventAnimationLooped());
            }
        }
        setPosition(position);
        break;
    default:
        break;
    }
    applyAffectors();
}

bool AnimationInstance::onAutoStart(const EventArgs&)
{
    start(true);
    return true;
}

bool AnimationInstance::onAutoStop(const EventArgs&)
{
    stop();
    return true;
}

bool AnimationInstance::onAutoPause(const EventArgs&)
{
    pause();
    return true;
}

bool AnimationInstance::onAutoUnpause(const EventArgs&)
{
    unpause(true);
    return true;
}

bool AnimationInstance::onAutoTogglePause(const EventArgs&)
{
    togglePause(true);
    return true;
}

void AnimationInstance::saveTargetPropertyValue(const String& propertyName)
{
    if (d_target)
        d_savedPropertyValues.insert_or_assign(propertyName, d_target->getProperty(propertyName));
}

const String& AnimationInstance::getSavedTargetPropertyValue(const String& propertyName)
{
    auto it = d_savedPropertyValues.find(propertyName);
    if (it == d_savedPropertyValues.end())
    {
        saveTargetPropertyValue(propertyName);
        it = d_savedPropertyValues.find(propertyName);
        if (it == d_savedPropertyValues.end())
        {
            static const String none;
            return none;
        }
    }
    return it->second;
}

void AnimationInstance::disconnectAutoConnections()
{
    for (Connection& connection : d_autoConnections)
        connection->disconnect();
    d_autoConnections.clear();
}

void AnimationInstance::applyAffectors()
{
    if (d_target)
        d_definition->applyToInstance(*this);
}

void AnimationInstance::notify(const String& event)
{
    if (!d_eventReceiver)
        return;
    AnimationEventArgs args(this);
    d_eventReceiver->fireEvent(event, args, EventNamespace());
}

void AnimationInstance::notifyStarted()
{
    d_savedPropertyValues.clear();
    d_definition->saveRequiredPropertyValues(*this);
    notify(EventAnimationStarted());
}

} // namespace Weft
