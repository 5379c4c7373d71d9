#pragma once

#include "game/tables/war/SceneAnimation.h"
#include "war/WarCfgClass.h"

#include <map>

class SceneAnimationCfg final : public WarCfgBase<SceneAnimationCfg, 10>
{
public:
    void create() override { loadAnimationControlCfg(); }
    // A full copy of the step into out; false (out untouched) when the group or the step is absent.
    virtual bool getAnimationStep(int32_t groupId, int32_t stepId, SceneAnimationStep& out) const;
    // The group's step ids, ascending.
    virtual std::vector<int32_t> getAnimationStepIds(int32_t groupId) const;

    void loadAnimationControlCfg();

private:
    std::map<int32_t, std::map<int32_t, SceneAnimationStep>> groups_;
};

WAR_CFG_CLASS(10, SceneAnimationCfg)
