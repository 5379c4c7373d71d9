#include "tables/war/TeamGroupFBCfg.h"

#include "config/TableLog.h"
#include "tables/CellLists.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/dungeon/AIActionCfg.h"
#include "tables/war/WarTableLoad.h"

#include <algorithm>
#include <cstdlib>

using Tavik::String;
using namespace tables;

void TeamGroupFBCfg::loadTeamGroupFB()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/TeamGroupFB/TeamGroupFB.csv"))
        return;
    dungeons_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TeamGroupFBRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.level = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        r.memberLimit = cellInt(csv, row, 4);
        r.timeLimit = cellInt(csv, row, 5);
        r.column6 = cellInt(csv, row, 6);
        if (int32_t v[4]; readInts(cellText(csv, row, 7), "#", 4, v))
        {
            r.column7A = v[0];
            r.column7B = v[1];
            r.column7C = static_cast<int16_t>(v[2]);
            r.column7D = static_cast<int16_t>(v[3]);
        }
        if (int32_t v[3]; readInts(cellText(csv, row, 8), "#", 3, v))
        {
            r.column8A = v[0];
            r.column8B = static_cast<int16_t>(v[1]);
            r.column8C = static_cast<int16_t>(v[2]);
        }
        r.tipText = cellText(csv, row, 9);
        r.column10List = intList(cellText(csv, row, 10), "#");
        for (int32_t v : intList(cellText(csv, row, 11), "#"))
            if (std::find(r.column11List.begin(), r.column11List.end(), v) == r.column11List.end())
                r.column11List.push_back(v);
        exactPair(cellText(csv, row, 12), "#", r.rangeLow, r.rangeHigh);
        dungeons_[r.id] = std::move(r);
    }
}

void TeamGroupFBCfg::loadTeamGroupFBAction()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/TeamGroupFB/TeamGroupFBAction.csv"))
    {
        TABLE_ERROR("Common/WarSystem/TeamGroupFB/TeamGroupFBCfg", __LINE__,
                    "TeamGroupFBCfg::loadTeamGroupFBAction [TeamGroupFBAction.csv]文件打开失败");
        return;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        auto r = std::make_unique<AIActionCfgRecord>();
        readAIActionRow(csv, row, *r);
        const int32_t id = r->id;
        actions_.try_emplace(id, std::move(r)); // a later row of the id is dropped with its record
    }
}

const TeamGroupFBRecord* TeamGroupFBCfg::getTeamGroupFB(int32_t id) const
{
    return findIn(dungeons_, id);
}

const AIActionCfgRecord* TeamGroupFBCfg::getAction(int32_t id) const
{
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second.get();
}

int32_t TeamGroupFBCfg::randomOtherId(int32_t id) const
{
    std::vector<int32_t> others;
    for (const auto& [key, r] : dungeons_)
        if (key != id)
            others.push_back(key);
    return others.empty() ? 0 : *pickAtRandom(others);
}

bool TeamGroupFBCfg::isInAnyRange(uint32_t value) const
{
    for (const auto& [key, r] : dungeons_)
        if (inUnsignedRange(r.rangeLow, static_cast<int32_t>(value), r.rangeHigh))
            return true;
    return false;
}
