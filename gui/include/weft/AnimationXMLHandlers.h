// The handlers of animation files: the root element "Animations" holds "AnimationDefinition" elements, which
// hold "Affector" (with "KeyFrame") and "Subscription" elements. Each level is a chained handler of its own.
#pragma once

#include "weft/XMLHandler.h"

namespace Weft
{

class Affector;
class Animation;

class Animation_xmlHandler : public ChainedXMLHandler
{
protected:
    void elementStartLocal(const String& element, const XMLAttributes& attributes) override;
    void elementEndLocal(const String& element) override;
};

// One definition, named by the prefix and its "name" attribute (looks use their own name and "/").
class AnimationDefinitionHandler : public ChainedXMLHandler
{
public:
    AnimationDefinitionHandler(const XMLAttributes& attributes, const String& namePrefix);

protected:
    void elementStartLocal(const String& element, const XMLAttributes& attributes) override;
    void elementEndLocal(const String& element) override;

private:
    Animation* d_anim;
};

class AnimationAffectorHandler : public ChainedXMLHandler
{
public:
    AnimationAffectorHandler(const XMLAttributes& attributes, Animation& animation);

protected:
    void elementStartLocal(const String& element, const XMLAttributes& attributes) override;
    void elementEndLocal(const String& element) override;

private:
    Affector* d_affector;
};

class AnimationKeyFrameHandler : public ChainedXMLHandler
{
public:
    AnimationKeyFrameHandler(const XMLAttributes& attributes, Affector& affector);

protected:
    void elementStartLocal(const String& element, const XMLAttributes& attributes) override;
    void elementEndLocal(const String& element) override;
};

class AnimationSubscriptionHandler : public ChainedXMLHandler
{
public:
    AnimationSubscriptionHandler(const XMLAttributes& attributes, Animation& animation);

protected:
    void elementStartLocal(const String& element, const XMLAttributes& attributes) override;
    void elementEndLocal(const String& element) override;
};

} // namespace Weft
