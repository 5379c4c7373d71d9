// The registry of GUI animations: interpolators by type name, animation definitions by name and their running
// instances, which the target roots step with the GUI's time pulse.
#pragma once

#include "weft/Singleton.h"
#include "weft/String.h"

namespace Weft
{

class Animation;
class AnimationInstance;
class Interpolator;
class Window;

class AnimationManager : public Singleton<AnimationManager>, public GuiAllocatedObject
{
public:
    // Creates and registers the basic interpolators.
    AnimationManager();
    ~AnimationManager();

    // AlreadyExistsException for a type present; interpolators added here stay their caller's.
    void addInterpolator(Interpolator* interpolator);
    // UnknownObjectException for a type absent; the interpolator is not freed.
    void removeInterpolator(Interpolator* interpolator);
    Interpolator* getInterpolator(const String& type) const;

    // An empty name gets a generated one; UnknownObjectException for a name present.
    Animation* createAnimation(const String& name = String());
    // Destroys the animation's instances first.
    void destroyAnimation(Animation* animation);
    void destroyAnimation(const String& name);
    Animation* getAnimation(const String& name) const;
    Animation* getAnimationAtIdx(unsigned int index) const;
    unsigned int getNumAnimations() const { return unsigned(d_animations.size()); }

    AnimationInstance* instantiateAnimation(Animation* animation);
    AnimationInstance* instantiateAnimation(const String& name);
    // Frees the instance; InvalidRequestException for an unknown one. While instances are stepped, the instance
    // stops being stepped at once and is freed when the step of all instances ends.
    void destroyAnimationInstance(AnimationInstance* instance);
    void destroyAllInstancesOfAnimation(Animation* animation);
    // Every instance whose target, event receiver or event sender is the window (the window is going).
    void destroyAnimationInstancesOfWindow(const Window* window);
    AnimationInstance* getAnimationInstanceAtIdx(unsigned int index) const;
    unsigned int getNumAnimationInstances() const;
    // Steps every instance in registry order.
    void stepInstances(float delta);

    // InvalidRequestException for an empty name; a failure is logged and passed on.
    void loadAnimationsFromXML(const String& filename, const String& resourceGroup = String());
    static void setDefaultResourceGroup(const String& group) { defaultResourceGroup() = group; }
    static const String& getDefaultResourceGroup() { return defaultResourceGroup(); }

private:
    using InstanceRegistry = GuiMultiMap<Animation*, AnimationInstance*>;

    static String& defaultResourceGroup();
    String generateName();
    bool isDoomed(const AnimationInstance* instance) const;
    // Unlinks and frees at once, or marks for the end of the running step.
    void destroyInstanceAt(InstanceRegistry::iterator it);
    // Frees the instances marked during a step.
    void destroyDoomed();

    GuiMap<String, Interpolator*, String::FastLessCompare> d_interpolators;
    GuiVector<Interpolator*> d_basicInterpolators;
    GuiMap<String, Animation*, String::FastLessCompare> d_animations;
    InstanceRegistry d_animationInstances;
    uint32_t d_generatedNameCounter = 0;
    bool d_stepping = false;
    GuiVector<AnimationInstance*> d_doomed;
};

} // namespace Weft
