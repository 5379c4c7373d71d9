// One animation playing on one window: position, speed and running state, stepped by the animation manager
// with the GUI's time pulse; it fires its events on an event receiver and reacts to the definition's auto
// subscriptions on an event sender.
#pragma once

#include "weft/EventArgs.h"
#include "weft/EventSet.h"

namespace Weft
{

class Animation;
class AnimationInstance;
class Window;

class AnimationInstance : public GuiAllocatedObject
{
public:
    static const String& EventNamespace();
    static const String& EventAnimationStarted();
    static const String& EventAnimationStopped();
    static const String& EventAnimationPaused();
    static const String& EventAnimationUnpaused();
    static const String& EventAnimationEnded();
    static const String& EventAnimationLooped();

    // Made only by the animation manager.
    explicit AnimationInstance(Animation* definition) : d_definition(definition) {}
    AnimationInstance(const AnimationInstance&) = delete;
    AnimationInstance& operator=(const AnimationInstance&) = delete;
    // Drops the automatic connections.
    ~AnimationInstance();

    Animation* getDefinition() const { return d_definition; }
    // Forgets the saved values; an auto-start definition starts (skipping its next step).
    void setTarget(Window* target);
    Window* getTarget() const { return d_target; }
    void setEventReceiver(EventSet* receiver) { d_eventReceiver = receiver; }
    EventSet* getEventReceiver() const { return d_eventReceiver; }
    // Drops the old sender's automatic connections and subscribes on the new one.
    void setEventSender(EventSet* sender);
    EventSet* getEventSender() const { return d_eventSender; }
    // Target, receiver and sender at once.
    void setTargetWindow(Window* window);

    // InvalidRequestException outside [0, duration].
    void setPosition(float position);
    float getPosition() const { return d_position; }
    // InvalidRequestException for 0 or less.
    void setSpeed(float speed);
    float getSpeed() const { return d_speed; }
    void setSkipNextStep(bool skip) { d_skipNextStep = skip; }
    bool getSkipNextStep() const { return d_skipNextStep; }
    void setStepSkipThreshold(float threshold) { d_stepSkipThreshold = threshold; }
    float getStepSkipThreshold() const { return d_stepSkipThreshold; }
    void setStepClampLimit(float limit) { d_stepClampLimit = limit; }
    float getStepClampLimit() const { return d_stepClampLimit; }
    bool isRunning() const { return d_running; }

    void start(bool skipNextStep = true);
    void stop();
    void pause();
    void unpause(bool skipNextStep = true);
    void togglePause(bool skipNextStep = true);
    // Advances by the elapsed seconds (InvalidRequestException for a negative time), then applies the affectors.
    void step(float delta);

    // The auto subscriptions' handlers.
    bool onAutoStart(const EventArgs& args);
    bool onAutoStop(const EventArgs& args);
    bool onAutoPause(const EventArgs& args);
    bool onAutoUnpause(const EventArgs& args);
    bool onAutoTogglePause(const EventArgs& args);

    // The target's current value of the property (nothing without a target).
    void saveTargetPropertyValue(const String& propertyName);
    // Saved first when it was not saved yet.
    const String& getSavedTargetPropertyValue(const String& propertyName);
    void clearSavedPropertyValues() { d_savedPropertyValues.clear(); }

    void keepAutoConnection(const Connection& connection) { d_autoConnections.push_back(connection); }
    void disconnectAutoConnections();
    // Every affector applies itself when there is a target.
    void applyAffectors();

private:
    void checkPosition(float position) const;
    void notify(const String& event);
    void notifyStarted();

    Animation* d_definition;
    Window* d_target = nullptr;
    EventSet* d_eventReceiver = nullptr;
    EventSet* d_eventSender = nullptr;
    float d_position = 0.0f;
    float d_speed = 1.0f;
    bool d_bounceBackwards = false;
    bool d_running = false;
    bool d_skipNextStep = false;
    float d_stepSkipThreshold = -1.0f;
    float d_stepClampLimit = -1.0f;
    GuiMap<String, String> d_savedPropertyValues;
    GuiVector<Connection> d_autoConnections;
};

} // namespace Weft
