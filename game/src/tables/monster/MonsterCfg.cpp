#include "tables/monster/MonsterCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

const MonsterPropertyRecord* MonsterCfg::getMonsterProperty(int32_t monsterId) const
{
    return findIn(monsters_, monsterId);
}

void MonsterCfg::readGroup(const String& text, CoefGroup& group)
{
    const std::vector<String> pieces = split(text, "#");
    if (pieces.size() < 2)
        return;
    float* const fields[] = {&group.k, &group.a, &group.b, &group.c};
    for (size_t i = 0; i < std::min<size_t>(pieces.size(), 4); ++i)
        *fields[i] = pieces[i].toFloat();
}

bool MonsterCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Biology/MonsterPropertyXiShu.csv", "Common/Monster/MonsterCfg", __LINE__,
                   "MonsterCfg::create [GameConfig/csv/Biology/MonsterPropertyXiShu.csv]文件打开失败"))
        return false;
    monsters_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MonsterPropertyRecord r;
        r.monsterId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.param2 = cellInt(csv, row, 2);
        r.level = cellInt(csv, row, 3);
        r.param4 = cellInt(csv, row, 4);
        r.param5 = r.param5Copy = cellInt(csv, row, 5);
        r.param6 = cellInt(csv, row, 6);
        r.param7 = cellText(csv, row, 7).toFloat();
        r.param8 = cellInt(csv, row, 8);
        readGroup(cellText(csv, row, 9), r.coef9);
        const String& column10 = cellText(csv, row, 10);
        const std::vector<String> halves = split(column10, ";");
        if (halves.size() == 2)
        {
            readGroup(halves[0], r.coef10a);
            readGroup(halves[1], r.coef10b);
        }
        else
            readGroup(column10, r.coef10a);
        CoefGroup* const linearAndQuadratic[] = {&r.coef11, &r.coef12, &r.coef13, &r.coef14, &r.coef15};
        for (int32_t i = 0; i < 5; ++i)
            readGroup(cellText(csv, row, 11 + i), *linearAndQuadratic[i]);
        r.param16 = cellInt(csv, row, 16);
        r.param17 = cellInt(csv, row, 17);
        r.param18 = cellInt(csv, row, 18);
        CoefGroup* const unread[] = {&r.coef19, &r.coef20, &r.coef21, &r.coef22};
        for (int32_t i = 0; i < 4; ++i)
            readGroup(cellText(csv, row, 19 + i), *unread[i]);
        int32_t pair[2];
        if (readInts(cellText(csv, row, 23), "#", 2, pair))
        {
            r.pair23a = pair[0];
            r.pair23b = pair[1];
        }
        readGroup(cellText(csv, row, 24), r.coef24);
        readGroup(cellText(csv, row, 25), r.coef25);
        readGroup(cellText(csv, row, 26), r.coef26);
        monsters_[r.monsterId] = std::move(r);
    }
    return true;
}
