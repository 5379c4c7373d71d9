#include "tables/comrade/ComradeCfg.h"

#include "tables/Lookup.h"
#include "tables/TableRead.h"

#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

const int32_t kAttributeKeys[8] = {25, 37, 42, 93, 47, 52, 89, 57};

// a#b with both numbers; false for another count.
bool readPair(const String& cell, int32_t& a, int32_t& b)
{
    const std::vector<int32_t> v = intList(cell, "#");
    if (v.size() != 2)
        return false;
    a = v[0];
    b = v[1];
    return true;
}

float growValue(const ComradeGrowAttr& attr, int32_t level)
{
    return static_cast<float>(attr.perLevel * static_cast<double>(static_cast<float>(level)) / 10000 + attr.base);
}

} // namespace

bool ComradeCfg::create()
{
    return loadComrades() && loadGrowLevels() && loadExtraGrows();
}

bool ComradeCfg::loadComrades()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Pet/Comrade.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ComradeCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.kind = static_cast<int8_t>(cellInt(csv, row, 2));
        r.school = static_cast<int8_t>(cellInt(csv, row, 3));
        r.restriction = static_cast<int8_t>(cellInt(csv, row, 4));
        r.callCost = cellInt(csv, row, 5);
        r.value6 = cellInt(csv, row, 6);
        r.callWeight = cellInt(csv, row, 7);
        r.value8 = cellInt(csv, row, 8);
        r.description = cellText(csv, row, 9);
        r.noCallReason = cellText(csv, row, 10);
        r.scoreImage = cellText(csv, row, 11);
        r.value12 = cellInt(csv, row, 12);
        comrades_[r.id] = std::move(r);
    }
    return true;
}

void ComradeCfg::readGrowColumns(const Tavik::Csv& csv, int32_t row, int32_t first,
                                 std::map<int32_t, ComradeGrowAttr>& attrs)
{
    for (int32_t i = 0; i < 8; ++i)
    {
        int32_t a = 0, b = 0;
        if (!readPair(cellText(csv, row, first + i), a, b) || (a == 0 && b == 0))
            continue;
        const int32_t key = getAttributeKey(i);
        if (key <= 0)
            continue;
        attrs[key] = {a, b};
        attributeNames_[key] = String(csv.getFieldName(first + i));
    }
}

bool ComradeCfg::loadGrowLevels()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Pet/ComradeGrowLevelCfg.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ComradeGrowLevelCfgRecord r;
        r.growLevel = cellInt(csv, row, 0);
        r.expNeeded = cellInt(csv, row, 1);
        readPair(cellText(csv, row, 2), r.growItemId, r.growItemCount);
        if (readPair(cellText(csv, row, 3), r.advanceItemId, r.advanceItemCount) &&
            (r.advanceItemId == 0 || r.advanceItemCount == 0))
            r.advanceItemId = r.advanceItemCount = 0;
        readGrowColumns(csv, row, 4, r.attrs);
        growLevels_[r.growLevel] = std::move(r);
    }
    return true;
}

bool ComradeCfg::loadExtraGrows()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Pet/ComradeExtraGrowCfg.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ComradeExtraGrowCfgRecord r;
        r.id = cellInt(csv, row, 0);
        readGrowColumns(csv, row, 1, r.attrs);
        extraGrows_[r.id] = std::move(r);
    }
    return true;
}

const ComradeCfgRecord* ComradeCfg::getComradeCfg(int32_t id) const
{
    return findIn(comrades_, id);
}

int32_t ComradeCfg::randomComrade() const
{
    int32_t r = std::rand() % 10000;
    for (const auto& [id, comrade] : comrades_)
    {
        if (comrade.callWeight <= 0)
            continue;
        if (r < comrade.callWeight)
            return id;
        r -= comrade.callWeight;
    }
    return 0;
}

int32_t ComradeCfg::getAttributeKey(int32_t column) const
{
    return column >= 0 && column < 8 ? kAttributeKeys[column] : -1;
}

bool ComradeCfg::calcGrowAttributes(int32_t id, int32_t growLevel, int32_t level, std::map<int32_t, float>* out) const
{
    const auto grow = growLevels_.find(growLevel);
    if (grow == growLevels_.end())
        return false;
    const float scale = static_cast<float>(growLevel);
    for (const auto& [key, attr] : grow->second.attrs)
        (*out)[key] = scale * growValue(attr, level);
    const auto extra = extraGrows_.find(id);
    if (extra != extraGrows_.end())
        for (const auto& [key, attr] : extra->second.attrs)
            (*out)[key] = (*out)[key] + scale * growValue(attr, level);
    return true;
}

int32_t ComradeCfg::getAdvanceCount(int32_t growLevel, int32_t exp) const
{
    int32_t count = 0;
    const int32_t highest = growLevels_.empty() ? 0 : growLevels_.rbegin()->first;
    for (const auto& [level, entry] : growLevels_)
    {
        if (entry.advanceItemId == 0)
            continue;
        if (level < growLevel || (level == growLevel && level == highest && exp > entry.expNeeded))
            ++count;
    }
    return count;
}
