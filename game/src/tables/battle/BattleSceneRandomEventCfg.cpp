#include "tables/battle/BattleSceneRandomEventCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/BattleScene/BattleSceneRandomEventCfg";

uint8_t skillKindOf(const String& word)
{
    const char* const kinds[] = {"职业技能", "通用技能", "武器技能", "怒气技能"};
    for (size_t i = 0; i < std::size(kinds); ++i)
        if (word.compareNoCase(kinds[i]) == 0)
            return static_cast<uint8_t>(i + 1);
    return 0;
}

uint8_t targetScopeOf(const String& word)
{
    if (word.compareNoCase("单体") == 0)
        return 0;
    if (word.compareNoCase("范围") == 0)
        return 1;
    return 2;
}

} // namespace

const BattleRandomEventRecord* BattleSceneRandomEventCfg::getRandomEvent(int32_t id) const
{
    return findIn(events_, id);
}

bool BattleSceneRandomEventCfg::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, 33, "BattleSceneRandomEventCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, 39, "BattleSceneRandomEventCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BattleRandomEventRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.text2 = cellText(csv, row, 2);
        r.list3 = intList(cellText(csv, row, 3), "#");
        r.param4 = cellInt(csv, row, 4);
        r.param5 = cellInt(csv, row, 5);
        const std::vector<String> kind = split(cellText(csv, row, 6), "#");
        r.skillKind = kind.empty() ? 0 : skillKindOf(kind[0]);
        r.targetScope = kind.size() < 2 ? 2 : targetScopeOf(kind[1]);
        r.param7 = cellInt(csv, row, 7);
        r.list8 = intList(cellText(csv, row, 8), "#");
        r.list9 = intList(cellText(csv, row, 9), "#");
        int32_t* params[] = {&r.param10, &r.param11, &r.param12, &r.param13, &r.param14};
        for (int32_t i = 0; i < 5; ++i)
            *params[i] = cellInt(csv, row, 10 + i);
        events_[r.id] = std::move(r);
    }
    return true;
}
