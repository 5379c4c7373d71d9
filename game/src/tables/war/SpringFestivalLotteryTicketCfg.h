#pragma once

#include "game/tables/war/SpringFestivalLotteryTicket.h"
#include "war/WarCfgClass.h"

#include <map>

class SpringFestivalLotteryTicketCfg final : public WarCfgBase<SpringFestivalLotteryTicketCfg, 93>,
                                             public ISpringFestivalLotteryTicketCfg
{
public:
    void create() override
    {
        loadConstCfg();
        loadLotteryTicketCfg();
    }
    const LotteryTicketInfo* getLotteryTicketInfo(int32_t prizeId) const override;
    const LotteryTicketConstInfo* getConstInfo() const override { return &constInfo_; }

    void loadConstCfg();
    void loadLotteryTicketCfg();

private:
    std::map<int32_t, LotteryTicketInfo> prizes_;
    LotteryTicketConstInfo constInfo_;
};

WAR_CFG_CLASS(93, SpringFestivalLotteryTicketCfg)
