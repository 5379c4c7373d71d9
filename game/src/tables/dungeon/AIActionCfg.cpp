#include "tables/dungeon/AIActionCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

const char* const kActionWords[] = {"休闲", "攻击", "跑步", "死亡"};

} // namespace

void readAIActionRow(const Tavik::Csv& csv, int32_t row, AIActionCfgRecord& r)
{
    r.id = cellInt(csv, row, 0);
    r.param1 = cellInt(csv, row, 1);
    r.actor = cellInt(csv, row, 2);
    r.speech = cellText(csv, row, 3);
    for (const std::array<int32_t, 2>& xy : intEntries<2>(cellText(csv, row, 4), ";", "#"))
        r.points.push_back({static_cast<int16_t>(xy[0]), static_cast<int16_t>(xy[1])});
    r.action = wordIndex(cellText(csv, row, 5), kActionWords, Match::Bytes) + 1; // none: 0
    r.param6 = cellInt(csv, row, 6);
    r.param7 = cellInt(csv, row, 7);
    String effect = cellText(csv, row, 8); // the parser may change its text
    EffectCfgParse::getSingleton()->parseEffectCfg(effect, r.effect);
    const std::vector<String> point = split(cellText(csv, row, 9), "#");
    if (point.size() == 4)
    {
        r.point9Flag = point[0].toInt();
        r.point9X = point[1].toInt();
        r.point9Y = point[2].toInt();
        r.point9Text = point[3];
    }
    r.text10 = cellText(csv, row, 10);
    r.text11 = cellText(csv, row, 11);
}

AIActionCfg& AIActionCfg::instance()
{
    static AIActionCfg table;
    return table;
}

void AIActionCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/FB/FBControl.csv", "Common/FBControl/AIActionCfg", 24,
                   "AIActionCfg::initCfg [FBControl.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AIActionCfgRecord r;
        readAIActionRow(csv, row, r);
        actions_.try_emplace(r.id, std::move(r));
    }
}

const AIActionCfgRecord* AIActionCfg::getAction(int32_t id) const
{
    return findIn(actions_, id);
}
