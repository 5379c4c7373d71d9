// The playing state of one animation on an object (time, length, weight, enabled, looping) and the set of those
// states an object keeps by animation name, with the list of enabled states in the order they were enabled.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ListIterator.h"
#include "vela/Math.h"
#include "vela/VelaName.h"

#include "plat/sync.h"

#include <cstdint>
#include <list>
#include <map>

namespace Vela
{

class AnimationStateSet;

class AnimationState : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    AnimationState(const TVelaName& animationName, AnimationStateSet* parent, Real timePos, Real length,
                   Real weight = 1.0f, bool enabled = false);
    // A copy of another state's values, in another set.
    AnimationState(AnimationStateSet* parent, const AnimationState& rhs);

    const TVelaName& getAnimationName() const { return animationName; }
    Real getTimePosition() const { return timePos; }
    // Wraps into the length when looping, else clamps to [0, length]; the set is told.
    void setTimePosition(Real t);
    Real getLength() const { return length; }
    void setLength(Real len);
    Real getWeight() const { return weight; }
    void setWeight(Real w);
    void addTime(Real offset) { setTimePosition(timePos + offset); }
    bool hasEnded() const { return timePos >= length && !loop; }
    bool getEnabled() const { return enabled; }
    // Enters or leaves the set's enabled list.
    void setEnabled(bool e);
    bool getLoop() const { return loop; }
    void setLoop(bool l) { loop = l; }
    AnimationStateSet* getParent() const { return parent; }

private:
    friend class AnimationStateSet;

    TVelaName animationName;
    AnimationStateSet* parent;
    Real timePos;
    Real length;
    Real weight;
    bool enabled;
    bool loop = true;
};

class AnimationStateSet : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    using AnimationStateMap = std::map<TVelaName, AnimationState*>;
    using EnabledAnimationStateList = std::list<AnimationState*>;
    using EnabledAnimationStateIterator = ListIterator<EnabledAnimationStateList>;

    AnimationStateSet() = default;
    // A deep copy of the states; the enabled ones are enabled in the copy, in the same order.
    AnimationStateSet(const AnimationStateSet& rhs);
    AnimationStateSet& operator=(const AnimationStateSet&) = delete;
    ~AnimationStateSet();

    // Throws ItemIdentityException (duplicate) for a taken name.
    AnimationState* createAnimationState(const TVelaName& name, Real timePos, Real length, Real weight = 1.0f,
                                         bool enabled = false);
    // Throws ItemIdentityException for an unknown name.
    AnimationState* getAnimationState(const TVelaName& name) const;
    // Null for an unknown name (the caller holds the lock).
    AnimationState* findAnimationState(const TVelaName& name) const;
    bool hasAnimationState(const TVelaName& name) const;
    void removeAnimationState(const TVelaName& name);
    void removeAllAnimationStates();

    const AnimationStateMap& getAnimationStates() const { return states; }
    const EnabledAnimationStateList& getEnabledAnimationStates() const { return enabledStates; }
    EnabledAnimationStateIterator getEnabledAnimationStateIterator()
    {
        return EnabledAnimationStateIterator(enabledStates);
    }
    bool hasEnabledAnimationState() const { return !enabledStates.empty(); }

    // Copies the values of every state that the target also has.
    void copyMatchingState(AnimationStateSet* target) const;
    // Advanced by every change of a state.
    unsigned long getDirtyFrameNumber() const { return dirtyFrameNumber; }
    void _notifyDirty();
    void _notifyAnimationStateEnabled(AnimationState* target, bool enabled);

    bool getAutoUpdated() const { return autoUpdated; }
    void setAutoUpdated(bool on) { autoUpdated = on; }

    plat::CriticalSection& getLock() const { return lock; }

private:
    AnimationStateMap states;
    EnabledAnimationStateList enabledStates;
    unsigned long dirtyFrameNumber = 0xFFFFFFFF;
    bool autoUpdated = false;
    mutable plat::CriticalSection lock{4000};
};

} // namespace Vela
