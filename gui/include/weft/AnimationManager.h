// The registry of GUI animations and their running instances; the target roots step it with time.
#pragma once

#include "weft/Singleton.h"

namespace Weft
{

class AnimationManager : public Singleton<AnimationManager>, public GuiAllocatedObject
{
public:
    AnimationManager() = default;
    ~AnimationManager() = default;

    // Advances every running instance by the elapsed seconds.
    void stepInstances(float delta) { (void)delta; }
};

} // namespace Weft
