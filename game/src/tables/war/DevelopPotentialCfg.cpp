#include "tables/war/DevelopPotentialCfg.h"

#include "tables/Lookup.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

// The entity property of an attribute name of the level-up file; -1 for any other name.
int32_t attributeProperty(const String& name)
{
    static const char* const kNames[] = {"气血", "魔法", "攻击", "法强", "物防", "法防",
                                         "速度", "体质", "魔力", "力量", "耐力", "敏捷"};
    static const int32_t kIds[] = {25, 32, 37, 42, 47, 52, 57, 111, 123, 115, 119, 127};
    const int32_t i = wordIndex(name, kNames, Match::NoCase);
    return i < 0 ? -1 : kIds[i];
}

} // namespace

void DevelopPotentialCfg::create()
{
    loaded_ = loaded_ && createSystemOpenControl();
    loaded_ = loaded_ && createPotentialItemConf();
    loaded_ = loaded_ && createPotentialLevelUp();
}

bool DevelopPotentialCfg::createSystemOpenControl()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/DevelopPotential/SystemOpenControl.csv"))
        return false;
    openControls_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const SystemOpenControlRecord r{cellInt(csv, row, 0), cellInt(csv, row, 1), cellInt(csv, row, 2)};
        openControls_[r.id] = r;
    }
    return true;
}

bool DevelopPotentialCfg::createPotentialItemConf()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/DevelopPotential/PotentialItemConf.csv"))
        return false;
    fruits_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PotentialItemConfRecord r;
        r.id = r.itemId = cellInt(csv, row, 0);
        r.attributeText = cellText(csv, row, 1);
        for (const std::array<int32_t, 2>& e : intEntries<2>(cellText(csv, row, 2), ";", "#"))
            r.cost.push_back({e[0], e[1]});
        r.description = cellText(csv, row, 3);
        r.icon = cellText(csv, row, 4);
        fruits_[r.itemId] = std::move(r);
    }
    return true;
}

bool DevelopPotentialCfg::createPotentialLevelUp()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/DevelopPotential/PotentialLevelUp.csv"))
        return false;
    levelUps_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PotentialLevelUpRecord r;
        r.level = cellInt(csv, row, 0);
        r.column1 = cellInt(csv, row, 1);
        forEachEntry(cellText(csv, row, 2), ";", "#",
                     [&](const std::vector<String>& p)
                     {
                         if (p.size() != 3)
                             return;
                         const PotentialItemConfRecord* fruit = findPotentialItemConf(p[0].toInt());
                         const int32_t property = attributeProperty(p[1]);
                         if (fruit == nullptr || property < 0)
                             return;
                         r.gains[fruit->itemId] = {static_cast<uint16_t>(property), static_cast<int16_t>(p[2].toInt())};
                     });
        r.column3 = cellInt(csv, row, 3);
        levelUps_[r.level] = std::move(r);
    }
    return true;
}

const PotentialItemConfRecord* DevelopPotentialCfg::findPotentialItemConf(int32_t id) const
{
    return findIn(fruits_, id);
}

const SystemOpenControlRecord* DevelopPotentialCfg::getSystemOpenControl(int32_t id) const
{
    return findIn(openControls_, id);
}

const PotentialLevelUpRecord* DevelopPotentialCfg::getPotentialLevelUp(int32_t level) const
{
    return findIn(levelUps_, level);
}

const PotentialItemConfRecord* DevelopPotentialCfg::getPotentialItemConf(int32_t itemId) const
{
    return findIn(fruits_, itemId);
}
