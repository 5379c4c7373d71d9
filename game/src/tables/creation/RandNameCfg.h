#pragma once

#include "game/tables/creation/IRandNameCfg.h"

#include <vector>

class RandNameCfg final : public IRandNameCfg
{
public:
    using Names = std::vector<Tavik::String>;

    bool init() override;
    Tavik::String getRandName(bool male) const override;
    // The manager's load step.
    bool create() { return init(); }

    const Names& surnames(int set) const { return surnames_[set]; }
    const Names& maleGivenNames(int set) const { return maleGivenNames_[set]; }
    const Names& femaleGivenNames(int set) const { return femaleGivenNames_[set]; }
    const Names& decorations() const { return decorations_; }

private:
    Names surnames_[2];
    Names maleGivenNames_[2];
    Names femaleGivenNames_[2];
    Names decorations_;
};
