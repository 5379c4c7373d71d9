// The scratch-card lottery (activity 93), under "GameConfig/csv/WarSystem/SpringFestivalLotteryTicket/", both by
// position: one row of settings ("LotteryTicketSystem.csv") and the prizes by prize id ("LotteryTicket.csv").
#pragma once

#include "game/tables/war/ActivityTime.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct LotteryTicketInfo
{
    uint8_t prizeId = 0;
    uint8_t prizeGrade = 0; // 1 is the top prize
    int32_t itemId = 0;
    int32_t column1Value = 0;
};

struct LotteryTicketDateTime
{
    ActivityDate date;
    ActivityTime time;
};

struct LotteryTicketConstInfo
{
    LotteryTicketDateTime dateTimes[5];
    int32_t ticketItemId = 0;
    int32_t unlockItemId = 0;
    int32_t bestPrizePetId = 0;
    int32_t openLevel = 0; // the player level from which the lottery opens
    int32_t column9Value = 0;
    int32_t column10Value = 0;
    Tavik::String tipsText;
    Tavik::String column12Text;
    Tavik::String column13Text;
    Tavik::String column14Text;
    Tavik::String column15Text;
    std::vector<int32_t> awardItemIds; // the award preview
};

// Beside IWarCfg.
class ISpringFestivalLotteryTicketCfg
{
public:
    virtual const LotteryTicketInfo* getLotteryTicketInfo(int32_t prizeId) const = 0;
    // Never null.
    virtual const LotteryTicketConstInfo* getConstInfo() const = 0;

protected:
    ~ISpringFestivalLotteryTicketCfg() = default;
};
