#include "tables/activity/ProtectAnimalCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <cstdlib>
#include <iterator>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/ProtectAnimal/ProtectAnimalCfg";

bool openTable(Tavik::Csv& csv, const char* path, int line)
{
    return openOrLog(csv, path, kSourceFile, line, "ProtectAnimalCfg::create [%s]文件打开失败", path);
}

// The points of a cell: groups at ";" of exactly two numbers at "#"; false when the cell has no group.
bool readPoints(const String& cell, std::vector<ProtectAnimalPoint>& points)
{
    const std::vector<std::vector<int32_t>> groups = entryLists(cell);
    if (groups.empty())
        return false;
    for (const std::vector<int32_t>& g : groups)
        if (g.size() == 2)
            points.push_back({static_cast<int16_t>(g[0]), static_cast<int16_t>(g[1])});
    return true;
}

int32_t targetKind(const String& word)
{
    if (word.compareNoCase("Monster") == 0)
        return PROTECT_TARGET_MONSTER;
    if (word.compareNoCase("LogicObj") == 0)
        return PROTECT_TARGET_LOGICOBJ;
    return PROTECT_TARGET_OTHER;
}

int32_t monsterType(const String& word)
{
    if (word.compareNoCase("一般") == 0)
        return PROTECT_MONSTER_COMMON;
    if (word.compareNoCase("引导怪") == 0)
        return PROTECT_MONSTER_GUIDE;
    if (word.compareNoCase("Boss怪") == 0)
        return PROTECT_MONSTER_BOSS;
    return PROTECT_MONSTER_OTHER;
}

void readHashPair(const String& cell, int32_t& first, int32_t& second)
{
    const std::vector<int32_t> v = intList(cell, "#");
    first = v.size() == 2 ? v[0] : 0;
    second = v.size() == 2 ? v[1] : 0;
}

} // namespace

bool ProtectAnimalCfg::create()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/ProtectAnimal/ProtectAnimalBattle.csv", __LINE__))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ProtectAnimalBattleRecord r;
        r.id = cellInt(csv, row, 0);
        r.groups = keyedEntries<ProtectAnimalBattleGroup>(cellText(csv, row, 1));
        battles_[r.id] = std::move(r);
    }

    csv.clear();
    if (!openTable(csv, "GameConfig/csv/ProtectAnimal/ProtectAnimalAward.csv", __LINE__))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ProtectAnimalAwardRecord r;
        r.id = cellInt(csv, row, 0);
        readHashPair(cellText(csv, row, 1), r.column1First, r.column1Second);
        readHashPair(cellText(csv, row, 2), r.column2First, r.column2Second);
        readHashPair(cellText(csv, row, 3), r.column3First, r.column3Second);
        readHashPair(cellText(csv, row, 4), r.column4First, r.column4Second);
        r.column5 = cellInt(csv, row, 5);
        r.column6 = cellInt(csv, row, 6);
        awards_[r.id] = r;
    }

    csv.clear();
    if (!openTable(csv, "GameConfig/csv/ProtectAnimal/ProtectAnimalGuidePath.csv", __LINE__))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ProtectAnimalGuidePath path;
        for (int32_t i = 1; i <= csv.getFieldCount() - 1; i += 2)
        {
            const auto key = static_cast<uint8_t>(i);
            std::vector<ProtectAnimalPoint> first;
            if (readPoints(cellText(csv, row, i), first))
                path.firstPoints[key] = std::move(first);
            std::vector<ProtectAnimalPoint> second;
            if (readPoints(cellText(csv, row, i + 1), second))
                path.secondPoints[key] = std::move(second);
        }
        guidePaths_[static_cast<uint8_t>(cellInt(csv, row, 0))] = std::move(path);
    }

    csv.clear();
    const char* const monsterPath = "GameConfig/csv/ProtectAnimal/ProtectAnimalMonster.csv";
    if (!openOrLog(csv, monsterPath, kSourceFile, __LINE__, "ProtectAnimalCfg::create 文件打开失败%s", monsterPath))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ProtectAnimalMonsterRecord r;
        r.id = cellInt(csv, row, 0);
        r.column1 = cellInt(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        r.column3 = cellText(csv, row, 3);
        r.column4 = cellFloat(csv, row, 4);
        r.column5 = cellInt(csv, row, 5);
        monsters_[r.id] = std::move(r);
    }

    csv.clear();
    if (!openTable(csv, "GameConfig/csv/ProtectAnimal/ProtectAnimalCfg.csv", __LINE__))
        return false;
    return loadRows(csv);
}

bool ProtectAnimalCfg::loadRows(Tavik::Csv& csv)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ProtectAnimalCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.column1 = cellInt(csv, row, 1);
        r.column2Values = intList(cellText(csv, row, 2), "#");
        if (!exactPair(cellText(csv, row, 3), ":", r.column3First, r.column3Second) ||
            !exactPair(cellText(csv, row, 4), ":", r.column4First, r.column4Second))
            return false;
        r.column5 = cellInt(csv, row, 5);
        r.column6Values = intList(cellText(csv, row, 6), "#");
        for (const String& group : split(cellText(csv, row, 7), ";"))
        {
            const std::vector<String> p = split(group, "#");
            if (p.size() < 2)
                continue;
            ProtectAnimalTarget target;
            target.id = p[0].toInt();
            target.kind = targetKind(p[1]);
            for (size_t i = 2; i < p.size(); ++i)
                target.params.push_back(p[i].toInt());
            r.targets.push_back(std::move(target));
        }
        r.column8 = cellFloat(csv, row, 8);
        r.column9 = cellInt(csv, row, 9);
        r.monsterType = monsterType(cellText(csv, row, 10));
        rows_[r.id] = std::move(r);
    }
    return true;
}

const ProtectAnimalMonsterRecord* ProtectAnimalCfg::getMonster(int32_t id) const
{
    return findIn(monsters_, id);
}

const ProtectAnimalCfgRecord* ProtectAnimalCfg::getCfgRow(int32_t id) const
{
    return findIn(rows_, id);
}

const ProtectAnimalGuidePath* ProtectAnimalCfg::getGuidePath(int32_t pathId) const
{
    return findIn(guidePaths_, static_cast<uint8_t>(pathId));
}

int32_t ProtectAnimalCfg::getRandomMonsterId() const
{
    if (monsters_.empty())
        return -1;
    auto it = monsters_.begin();
    std::advance(it, static_cast<size_t>(std::rand()) % monsters_.size());
    return it->first;
}

const ProtectAnimalAwardRecord* ProtectAnimalCfg::getAward(int32_t id) const
{
    return findIn(awards_, id);
}

const ProtectAnimalBattleRecord* ProtectAnimalCfg::getBattle(int32_t id) const
{
    return findIn(battles_, id);
}
