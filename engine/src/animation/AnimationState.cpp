#include "vela/AnimationState.h"

#include "vela/Exception.h"

#include <algorithm>
#include <cmath>

namespace Vela
{

AnimationState::AnimationState(const TVelaName& name, AnimationStateSet* parentSet, Real time, Real len, Real w,
                               bool on)
    : animationName(name), parent(parentSet), timePos(time), length(len), weight(w), enabled(on)
{
    parent->_notifyDirty();
}

AnimationState::AnimationState(AnimationStateSet* parentSet, const AnimationState& rhs)
    : animationName(rhs.animationName), parent(parentSet), timePos(rhs.timePos), length(rhs.length), weight(rhs.weight),
      enabled(rhs.enabled), loop(rhs.loop)
{
    parent->_notifyDirty();
}

void AnimationState::setTimePosition(Real t)
{
    if (t == timePos)
        return;
    timePos = t;
    if (loop && length > 0)
    {
        timePos = std::fmod(timePos, length);
        if (timePos < 0)
            timePos += length;
    }
    else
    {
        timePos = std::clamp(timePos, Real(0), length);
    }
    if (enabled)
        parent->_notifyDirty();
}

void AnimationState::setLength(Real len)
{
    length = len;
}

void AnimationState::setWeight(Real w)
{
    weight = w;
    if (enabled)
        parent->_notifyDirty();
}

void AnimationState::setEnabled(bool e)
{
    enabled = e;
    parent->_notifyAnimationStateEnabled(this, e);
}

AnimationStateSet::AnimationStateSet(const AnimationStateSet& rhs)
{
    plat::CriticalSectionGuard guard(rhs.lock);
    for (const auto& entry : rhs.states)
        states[entry.first] = new AnimationState(this, *entry.second);
    for (const AnimationState* enabled : rhs.enabledStates)
        enabledStates.push_back(states[enabled->getAnimationName()]);
    dirtyFrameNumber = rhs.dirtyFrameNumber;
}

AnimationStateSet::~AnimationStateSet()
{
    removeAllAnimationStates();
}

AnimationState* AnimationStateSet::createAnimationState(const TVelaName& name, Real timePos, Real length, Real weight,
                                                        bool enabled)
{
    plat::CriticalSectionGuard guard(lock);
    if (states.count(name))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "State for animation named '" + name.toString() + "' already exists.",
                    "AnimationStateSet::createAnimationState");
    auto* state = new AnimationState(name, this, timePos, length, weight, false);
    states[name] = state;
    if (enabled)
        state->setEnabled(true);
    return state;
}

AnimationState* AnimationStateSet::findAnimationState(const TVelaName& name) const
{
    auto it = states.find(name);
    return it == states.end() ? nullptr : it->second;
}

AnimationState* AnimationStateSet::getAnimationState(const TVelaName& name) const
{
    plat::CriticalSectionGuard guard(lock);
    AnimationState* state = findAnimationState(name);
    if (!state)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "No state found for animation named '" + name.toString() + "'",
                    "AnimationStateSet::getAnimationState");
    return state;
}

bool AnimationStateSet::hasAnimationState(const TVelaName& name) const
{
    plat::CriticalSectionGuard guard(lock);
    return states.count(name) != 0;
}

void AnimationStateSet::removeAnimationState(const TVelaName& name)
{
    plat::CriticalSectionGuard guard(lock);
    auto it = states.find(name);
    if (it == states.end())
        return;
    enabledStates.remove(it->second);
    delete it->second;
    states.erase(it);
}

void AnimationStateSet::removeAllAnimationStates()
{
    plat::CriticalSectionGuard guard(lock);
    for (auto& entry : states)
        delete entry.second;
    states.clear();
    enabledStates.clear();
}

void AnimationStateSet::copyMatchingState(AnimationStateSet* target) const
{
    plat::CriticalSectionGuard guard(lock);
    for (auto& entry : target->states)
    {
        auto it = states.find(entry.first);
        if (it == states.end())
            continue;
        AnimationState* to = entry.second;
        const AnimationState* from = it->second;
        to->timePos = from->timePos;
        to->length = from->length;
        to->weight = from->weight;
        to->loop = from->loop;
        to->enabled = from->enabled;
    }
    // The matched states in this set's enabled order, then the target's own enabled ones.
    plat::CriticalSectionGuard targetGuard(target->lock);
    EnabledAnimationStateList rebuilt;
    for (const AnimationState* enabled : enabledStates)
        if (AnimationState* mine = target->findAnimationState(enabled->getAnimationName()))
            rebuilt.push_back(mine);
    for (AnimationState* own : target->enabledStates)
        if (own->enabled && !states.count(own->getAnimationName()))
            rebuilt.push_back(own);
    target->enabledStates.swap(rebuilt);
    target->dirtyFrameNumber = dirtyFrameNumber;
}

void AnimationStateSet::_notifyDirty()
{
    ++dirtyFrameNumber;
}

void AnimationStateSet::_notifyAnimationStateEnabled(AnimationState* target, bool enabled)
{
    plat::CriticalSectionGuard guard(lock);
    enabledStates.remove(target);
    if (enabled)
        enabledStates.push_back(target);
    _notifyDirty();
}

} // namespace Vela
