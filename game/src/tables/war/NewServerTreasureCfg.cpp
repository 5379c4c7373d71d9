#include "tables/war/NewServerTreasureCfg.h"

#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

String NewServerTreasureInfo::npcText(int32_t step, int32_t n, int32_t count) const
{
    switch (step)
    {
    case 3:
        return count > 0 ? step3Text : String();
    case 4:
    {
        if (n < 1 || static_cast<size_t>(n) > placeNames.size())
            return String();
        String text = step4Text;
        text.replaceAll("$", placeNames[static_cast<size_t>(n - 1)]);
        return text;
    }
    case 5:
        return step5Text;
    default:
        return String();
    }
}

int32_t NewServerTreasureInfo::fragmentNumber(int32_t itemId) const
{
    for (size_t i = 0; i < fragmentItemIds.size() && i < 3; ++i)
        if (fragmentItemIds[i] == itemId)
            return static_cast<int32_t>(i + 1);
    return 0;
}

bool CNewServerTreasureCfg::loadNewServerTreasureCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/NewServerActv/NewServerTreasure/NewServerTreasureClient.csv",
                    "..\\..\\src\\WarSystem\\NewServerActv\\NewServerTreasure\\NewServerTreasureCfg", 29,
                    "CNewServerTreasureCfg::loadNewServerTreasureCfg", "NewServerTreasureClient.csv"))
        return false;
    NewServerTreasureInfo& t = info_;
    for (int32_t id : intList(cellText(csv, 0, 0), "#"))
        t.fragmentItemIds.push_back(id);
    t.imageName = cellText(csv, 0, 1);
    t.altImageName = cellText(csv, 0, 2);
    t.step3Text = cellText(csv, 0, 3);
    t.step4Text = cellText(csv, 0, 4);
    t.step5Text = cellText(csv, 0, 5);
    for (const String& name : split(cellText(csv, 0, 6), "#"))
        t.placeNames.push_back(name);
    for (int32_t id : intList(cellText(csv, 0, 7), "#"))
        t.awardItemIds.push_back(id);
    t.targetId = cellInt(csv, 0, 8);
    if (const std::vector<int32_t> v = intList(cellText(csv, 0, 9), "#"); v.size() >= 3)
        t.targetPosition = {v[0], v[1], v[2]};
    return true;
}
