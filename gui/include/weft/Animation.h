// GUI animation definitions: an animation drives window properties over its time line through affectors, each
// an ordered set of key frames (positions with textual values) blended by an interpolator. A definition holds no
// playback state; its instances play it on windows.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class Affector;
class Animation;
class AnimationInstance;
class Interpolator;

class KeyFrame : public GuiAllocatedObject
{
public:
    enum Progression : int32_t
    {
        P_Linear = 0,
        P_QuadraticAccelerating = 1,
        P_QuadraticDecelerating = 2,
        P_Discrete = 3
    };

    // Made only by its affector.
    KeyFrame(Affector* parent, float position);

    Affector* getParent() const { return d_parent; }
    float getPosition() const { return d_position; }
    void setValue(const String& value) { d_value = value; }
    const String& getValue() const { return d_value; }
    void setSourceProperty(const String& property) { d_sourceProperty = property; }
    const String& getSourceProperty() const { return d_sourceProperty; }
    void setProgression(Progression progression) { d_progression = progression; }
    Progression getProgression() const { return d_progression; }
    // The blend factor on the way to this key frame, reshaped by its progression.
    float alterInterpolationPosition(float t) const;
    // Through the affector, which refuses a position another of its key frames holds.
    void moveToPosition(float newPosition);
    // The instance's saved value of the source property when one is named, else the value.
    String getEffectiveValue(AnimationInstance& instance) const;
    void saveSourcePropertyValue(AnimationInstance& instance) const;
    // Only the affector's relocation calls it.
    void updatePosition(float newPosition) { d_position = newPosition; }

private:
    Affector* d_parent;
    float d_position;
    String d_value;
    String d_sourceProperty;
    Progression d_progression = P_Linear;
};

class Affector : public GuiAllocatedObject
{
public:
    enum ApplicationMethod : int32_t
    {
        AM_Absolute = 0,
        AM_Relative = 1,
        AM_RelativeMultiply = 2
    };

    // Made only by its animation.
    explicit Affector(Animation* animation) : d_animation(animation) {}
    Affector(const Affector&) = delete;
    Affector& operator=(const Affector&) = delete;
    // Frees every key frame.
    ~Affector();

    Animation* getAnimation() const { return d_animation; }
    void setApplicationMethod(ApplicationMethod method) { d_applicationMethod = method; }
    ApplicationMethod getApplicationMethod() const { return d_applicationMethod; }
    void setTargetProperty(const String& target) { d_targetProperty = target; }
    const String& getTargetProperty() const { return d_targetProperty; }
    // Not owned; null allowed.
    void setInterpolator(Interpolator* interpolator) { d_interpolator = interpolator; }
    // By type name through the animation manager (UnknownObjectException leaves the old one).
    void setInterpolator(const String& type);
    Interpolator* getInterpolator() const { return d_interpolator; }

    // InvalidRequestException when a key frame holds the position already.
    KeyFrame* createKeyFrame(float position);
    KeyFrame* createKeyFrame(float position, const String& value,
                             KeyFrame::Progression progression = KeyFrame::P_Linear,
                             const String& sourceProperty = String());
    // Frees it; InvalidRequestException for a key frame that is not this affector's.
    void destroyKeyFrame(KeyFrame* keyframe);
    KeyFrame* getKeyFrameAtPosition(float position) const;
    KeyFrame* getKeyFrameAtIdx(unsigned int index) const;
    unsigned int getNumKeyFrames() const { return unsigned(d_keyFrames.size()); }
    // InvalidRequestException when the new position is held by another key frame (nothing moves then).
    void relocateKeyFrame(float oldPosition, float newPosition);
    void relocateKeyFrame(KeyFrame* keyframe, float newPosition);

    void saveRequiredPropertyValues(AnimationInstance& instance) const;
    // Sets the target property of the instance's target to the value at the instance's position.
    void applyToInstance(AnimationInstance& instance) const;

private:
    Animation* d_animation;
    ApplicationMethod d_applicationMethod = AM_Absolute;
    String d_targetProperty;
    Interpolator* d_interpolator = nullptr;
    GuiMap<float, KeyFrame*> d_keyFrames;
};

class Animation : public GuiAllocatedObject
{
public:
    enum ReplayMode : int32_t
    {
        RM_Once = 0,
        RM_Loop = 1,
        RM_Bounce = 2
    };

    // Made only by the animation manager.
    explicit Animation(const String& name) : d_name(name) {}
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    // Frees every affector.
    ~Animation();

    const String& getName() const { return d_name; }
    void setReplayMode(ReplayMode mode) { d_replayMode = mode; }
    ReplayMode getReplayMode() const { return d_replayMode; }
    void setDuration(float duration) { d_duration = duration; }
    float getDuration() const { return d_duration; }
    void setAutoStart(bool autoStart) { d_autoStart = autoStart; }
    bool getAutoStart() const { return d_autoStart; }

    Affector* createAffector();
    // The interpolator by type name; an unknown one throws with the affector already added.
    Affector* createAffector(const String& targetProperty, const String& interpolator);
    // Frees it; InvalidRequestException for an affector of another animation.
    void destroyAffector(Affector* affector);
    Affector* getAffectorAtIdx(unsigned int index) const;
    unsigned int getNumAffectors() const { return unsigned(d_affectors.size()); }

    // Actions: "Start", "Stop", "Pause", "Unpause", "TogglePause" (checked when an instance subscribes).
    void defineAutoSubscription(const String& eventName, const String& action);
    void undefineAutoSubscription(const String& eventName, const String& action);
    void undefineAllAutoSubscriptions() { d_autoSubscriptions.clear(); }
    // Subscribes the instance on its event sender for every pair.
    void autoSubscribe(AnimationInstance& instance) const;
    void autoUnsubscribe(AnimationInstance& instance) const;

    void saveRequiredPropertyValues(AnimationInstance& instance) const;
    void applyToInstance(AnimationInstance& instance) const;

private:
    String d_name;
    ReplayMode d_replayMode = RM_Loop;
    float d_duration = 0.0f;
    bool d_autoStart = false;
    GuiVector<Affector*> d_affectors;
    GuiMultiMap<String, String> d_autoSubscriptions;
};

} // namespace Weft
