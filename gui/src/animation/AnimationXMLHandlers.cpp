#include "weft/AnimationXMLHandlers.h"

#include "weft/Animation.h"
#include "weft/AnimationManager.h"
#include "weft/Logger.h"

#include <cfloat>

namespace Weft
{

namespace
{

void logInvalid(const char* handler, const char* what, const String& element)
{
    Logger::log(String(handler) + what + element + "> is invalid at this location.", Errors);
}

// A word of an attribute's vocabulary; an unknown one is logged and the fallback taken.
template <class E, size_t N>
E readWord(const XMLAttributes& attributes, const char* attribute, const char* def,
           const std::pair<const char*, E> (&words)[N], E fallback)
{
    const String text = attributes.getValueAsString(attribute, def);
    for (const auto& word : words)
        if (text == word.first)
            return word.second;
    Logger::log("Animation file: unknown " + String(attribute) + " '" + text + "', using the default.", Warnings);
    return fallback;
}

const std::pair<const char*, Animation::ReplayMode> kReplayModes[] = {
    {"once", Animation::RM_Once}, {"bounce", Animation::RM_Bounce}, {"loop", Animation::RM_Loop}};
const std::pair<const char*, Affector::ApplicationMethod> kApplicationMethods[] = {
    {"relative", Affector::AM_Relative},
    {"relative multiply", Affector::AM_RelativeMultiply},
    {"absolute", Affector::AM_Absolute}};
const std::pair<const char*, KeyFrame::Progression> kProgressions[] = {
    {"discrete", KeyFrame::P_Discrete},
    {"quadratic accelerating", KeyFrame::P_QuadraticAccelerating},
    {"quadratic decelerating", KeyFrame::P_QuadraticDecelerating},
    {"linear", KeyFrame::P_Linear},
    {"", KeyFrame::P_Linear}};

} // namespace

// ---- the file ----

void Animation_xmlHandler::elementStartLocal(const String& element, const XMLAttributes& attributes)
{
    if (element == "Animations")
        Logger::log("===== Begin Animations parsing =====");
    else if (element == "AnimationDefinition")
        chain(new AnimationDefinitionHandler(attributes, String()));
    else
        logInvalid("Animation_xmlHandler::elementStart", ": <", element);
}

void Animation_xmlHandler::elementEndLocal(const String& element)
{
    if (element == "Animations")
        Logger::log("===== End Animations parsing =====");
    else
        logInvalid("Animation_xmlHandler::elementEnd", ": </", element);
}

// ---- definitions ----

AnimationDefinitionHandler::AnimationDefinitionHandler(const XMLAttributes& attributes, const String& namePrefix)
{
    const String name = namePrefix + attributes.getValueAsString("name");
    Logger::log("Defining animation named: " + name + "  Duration: " + attributes.getValueAsString("duration") +
                "  Replay mode: " + attributes.getValueAsString("replayMode") +
                "  Auto start: " + attributes.getValueAsString("autoStart", "false"));
    const float duration = attributes.getValueAsFloat("duration", 0.0f, 0.0f, FLT_MAX);
    const Animation::ReplayMode mode =
        readWord(attributes, "replayMode", "loop", kReplayModes, Animation::RM_Loop);
    const bool autoStart = attributes.getValueAsBool("autoStart", false);
    d_anim = AnimationManager::getSingleton().createAnimation(name);
    d_anim->setDuration(duration);
    d_anim->setReplayMode(mode);
    d_anim->setAutoStart(autoStart);
}

void AnimationDefinitionHandler::elementStartLocal(const String& element, const XMLAttributes& attributes)
{
    if (element == "Affector")
        chain(new AnimationAffectorHandler(attributes, *d_anim));
    else if (element == "Subscription")
        chain(new AnimationSubscriptionHandler(attributes, *d_anim));
    else
        logInvalid("AnimationDefinitionHandler::elementStart", ": <", element);
}

void AnimationDefinitionHandler::elementEndLocal(const String& element)
{
    if (element == "AnimationDefinition")
        d_completed = true;
}

// ---- affectors and key frames ----

AnimationAffectorHandler::AnimationAffectorHandler(const XMLAttributes& attributes, Animation& animation)
{
    Logger::log("\tAdding affector for property: " + attributes.getValueAsString("property") +
                "  Interpolator: " + attributes.getValueAsString("interpolator") +
                "  Application method: " + attributes.getValueAsString("applicationMethod", "absolute"));
    const Affector::ApplicationMethod method =
        readWord(attributes, "applicationMethod", "absolute", kApplicationMethods, Affector::AM_Absolute);
    d_affector = animation.createAffector(attributes.getValueAsString("property"),
                                          attributes.getValueAsString("interpolator"));
    d_affector->setApplicationMethod(method);
}

void AnimationAffectorHandler::elementStartLocal(const String& element, const XMLAttributes& attributes)
{
    if (element == "KeyFrame")
        chain(new AnimationKeyFrameHandler(attributes, *d_affector));
    else
        logInvalid("AnimationAffectorHandler::elementStart", ": <", element);
}

void AnimationAffectorHandler::elementEndLocal(const String& element)
{
    if (element == "Affector")
        d_completed = true;
}

AnimationKeyFrameHandler::AnimationKeyFrameHandler(const XMLAttributes& attributes, Affector& affector)
{
    const String progressionText = attributes.getValueAsString("progression");
    String line = "\t\tAdding KeyFrame at position: " + attributes.getValueAsString("position") +
                  "  Value: " + attributes.getValueAsString("value");
    if (!progressionText.empty())
        line += "  Progression: " + progressionText;
    Logger::log(line);
    const KeyFrame::Progression progression =
        readWord(attributes, "progression", "", kProgressions, KeyFrame::P_Linear);
    affector.createKeyFrame(attributes.getValueAsFloat("position", 0.0f), attributes.getValueAsString("value"),
                            progression, attributes.getValueAsString("sourceProperty"));
    if (affector.getNumKeyFrames() == 1 && !progressionText.empty())
        Logger::log("WARNING: progression type specified for first keyframe in animation will be ignored.");
    d_completed = true;
}

void AnimationKeyFrameHandler::elementStartLocal(const String& element, const XMLAttributes&)
{
    logInvalid("AnimationKeyFrameHandler::elementStart", ": <", element);
}

void AnimationKeyFrameHandler::elementEndLocal(const String& element)
{
    if (element == "KeyFrame")
        d_completed = true;
}

// ---- subscriptions ----

AnimationSubscriptionHandler::AnimationSubscriptionHandler(const XMLAttributes& attributes, Animation& animation)
{
    Logger::log("\tAdding subscription to event: " + attributes.getValueAsString("event") +
                "  Action: " + attributes.getValueAsString("action"));
    animation.defineAutoSubscription(attributes.getValueAsString("event"), attributes.getValueAsString("action"));
    d_completed = true;
}

void AnimationSubscriptionHandler::elementStartLocal(const String& element, const XMLAttributes&)
{
    logInvalid("AnimationSubscriptionHandler::elementStart", ": <", element);
}

void AnimationSubscriptionHandler::elementEndLocal(const String& element)
{
    if (element == "Subscription")
        d_completed = true;
}

} // namespace Weft
