// The property animations of one window, loaded from an animation file (an engine object stream of
// animations): each enabled animation advances with the window's update and is applied to the window.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

#include "vela/DataStream.h"

namespace Vela
{
class VelaObject;
}

namespace Weft
{

class Window;

// One animation of a set with its playback state. The engine animation it wraps (the object of the file) is
// kept as it was loaded; its value tracks are the engine's to apply.
class WindowAnimation : public GuiAllocatedObject
{
public:
    // A new animation of length 1; one named "Default" starts enabled.
    explicit WindowAnimation(const String& name);
    // Takes ownership of a loaded engine animation.
    WindowAnimation(const String& name, Vela::VelaObject* animation);
    WindowAnimation(const WindowAnimation&) = delete;
    WindowAnimation& operator=(const WindowAnimation&) = delete;
    ~WindowAnimation();

    const String& getName() const { return d_name; }
    float getTimePosition() const { return d_timePosition; }
    // A looping animation wraps into [0, length), another is clamped to [0, length].
    void setTimePosition(float position);
    float getLength() const { return d_length; }
    float getWeight() const { return d_weight; }
    void setWeight(float weight) { d_weight = weight; }
    bool hasEnded() const { return d_timePosition == d_length && !d_loop; }
    bool isEnabled() const { return d_enabled; }
    void enable(bool setting = true) { d_enabled = setting; }
    void setLoop(bool loop) { d_loop = loop; }
    bool getLoop() const { return d_loop; }
    Vela::VelaObject* getEngineAnimation() const { return d_animation; }
    // Applies the animation's value tracks to the window at the time position.
    void apply(Window& target);

private:
    String d_name;
    Vela::VelaObject* d_animation = nullptr;
    float d_timePosition = 0.0f;
    float d_length = 1.0f;
    float d_weight = 1.0f;
    bool d_enabled;
    bool d_loop = true;
};

class WindowAnimationSet : public GuiAllocatedObject
{
public:
    WindowAnimationSet() = default;
    WindowAnimationSet(const WindowAnimationSet&) = delete;
    WindowAnimationSet& operator=(const WindowAnimationSet&) = delete;
    ~WindowAnimationSet();

    // AlreadyExistsException for a name present.
    WindowAnimation* createAnimation(const String& name);
    // UnknownObjectException for a name absent.
    void destroyAnimation(const String& name);
    void destroyAllAnimations();
    // Null when absent.
    WindowAnimation* getAnimation(const String& name) const;
    bool isAnimationPresent(const String& name) const { return d_animations.find(name) != d_animations.end(); }
    size_t getAnimationCount() const { return d_animations.size(); }

    // Empties the set, then wraps every flagged engine animation of the object stream (other objects are
    // dropped); a second animation of one name throws AlreadyExistsException.
    void loadFromFile(const Vela::DataStreamPtr& stream);
    // The file through the engine's resource groups.
    void loadFromFile(const String& filename);
    void setFileName(const String& name) { d_fileName = name; }
    const String& getFileName() const { return d_fileName; }

    // Every enabled animation, in name order.
    void update(float elapsed);
    void apply(Window& target);

private:
    String d_fileName;
    GuiMap<String, WindowAnimation*> d_animations;
};

} // namespace Weft
