#include "tables/war/SpringFestivalIntegralCfg.h"

#include "tables/Lookup.h"
#include "tables/war/PrizeWheelGroups.h"
#include "tables/war/WarTableLoad.h"

using namespace tables;

namespace
{

constexpr const char* kSource = "Common/WarSystem/SpringFestivalIntegral/SpringFestivalIntegralCfg";

} // namespace

void CSpringFestivalIntegralCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/SpringFestivalIntegral/SpringFestivalIntegral.csv", kSource,
                    __LINE__, "CSpringFestivalIntegralCfg::create"))
        return;
    readPrizeWheelGroups(csv, {kSource, __LINE__, __LINE__, "春节积分物品配置错误！ nGroup = %d"}, groups_);
}

const std::vector<SpringFestivalIntegralItem>* CSpringFestivalIntegralCfg::getGroupItems(int32_t group) const
{
    return findIn(groups_, group);
}

bool CSpringFestivalIntegralCfg::findGroupItem(int32_t group, uint8_t slotId, SpringFestivalIntegralItem& out) const
{
    const std::vector<SpringFestivalIntegralItem>* items = getGroupItems(group);
    if (items == nullptr)
        return false;
    for (const SpringFestivalIntegralItem& item : *items)
        if (item.slotId == slotId)
        {
            out = item;
            return true;
        }
    return false;
}
