#pragma once

#include "game/tables/war/NewServerRushList.h"
#include "war/WarCfgClass.h"

class CNewServerRushListCfg final : public WarCfgBase<CNewServerRushListCfg, 101>
{
public:
    void create() override
    {
        loadCommonRankAward();
        loadNewServerRushListRankCfg();
    }

    // The first award package of the id into out; false (out untouched) when there is none.
    bool getCommonRankAward(CommonRankAwardInfo& out, int32_t awardId) const;
    bool getRushListRank(int32_t index, NewServerRushListRankInfo& out) const;
    // The first range of the row holding the rank into out.
    bool findRankRange(int32_t index, RushListRankRange& out, int32_t rank) const;

    void loadCommonRankAward();
    void loadNewServerRushListRankCfg();

private:
    std::vector<CommonRankAwardInfo> awards_;
    std::vector<NewServerRushListRankInfo> ranks_;
};

WAR_CFG_CLASS(101, CNewServerRushListCfg)
