#include "tables/war/SpringFestivalLotteryTicketCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource =
    "..\\..\\..\\Common\\WarSystem\\SpringFestivalLotteryTicket\\SpringFestivalLotteryTicketCfg";

} // namespace

void SpringFestivalLotteryTicketCfg::loadConstCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/SpringFestivalLotteryTicket/LotteryTicketSystem.csv"))
    {
        TABLE_ERROR(kSource, 42, "SpringFestivalLotteryTicket/LotteryTicketSystem.csv [%s]文件打开失败",
                    "SpringFestivalLotteryTicketCfg::loadConstCfg");
        return;
    }
    LotteryTicketConstInfo& c = constInfo_;
    for (int32_t i = 0; i < 5; ++i)
        if (int32_t v[5]; readInts(cellText(csv, 0, i), "#", 5, v, Count::AtLeast))
        {
            c.dateTimes[i].date = {v[0], v[1], v[2]};
            c.dateTimes[i].time.hour = v[3];
            c.dateTimes[i].time.minute = v[4];
        }
    c.ticketItemId = cellInt(csv, 0, 5);
    c.unlockItemId = cellInt(csv, 0, 6);
    c.bestPrizePetId = cellInt(csv, 0, 7);
    c.openLevel = cellInt(csv, 0, 8);
    c.column9Value = cellInt(csv, 0, 9);
    c.column10Value = cellInt(csv, 0, 10);
    c.tipsText = cellText(csv, 0, 11);
    c.column12Text = cellText(csv, 0, 12);
    c.column13Text = cellText(csv, 0, 13);
    c.column14Text = cellText(csv, 0, 14);
    c.column15Text = cellText(csv, 0, 15);
    for (int32_t id : intList(cellText(csv, 0, 16), "#"))
        c.awardItemIds.push_back(id);
}

void SpringFestivalLotteryTicketCfg::loadLotteryTicketCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/SpringFestivalLotteryTicket/LotteryTicket.csv"))
    {
        TABLE_ERROR(kSource, 85, "SpringFestivalLotteryTicket/LotteryTicket.csv [%s]文件打开失败",
                    "SpringFestivalLotteryTicketCfg::loadLotteryTicketCfg");
        return;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        LotteryTicketInfo r;
        r.prizeId = low8(cellInt(csv, row, 0));
        r.column1Value = cellInt(csv, row, 1);
        r.itemId = cellInt(csv, row, 2);
        r.prizeGrade = low8(cellInt(csv, row, 3));
        prizes_[r.prizeId] = r;
    }
}

const LotteryTicketInfo* SpringFestivalLotteryTicketCfg::getLotteryTicketInfo(int32_t prizeId) const
{
    return findIn(prizes_, prizeId);
}
