#include "tables/activity/HegemonyCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

int32_t setValue(const std::map<int32_t, int32_t>& set, int32_t key)
{
    const auto it = set.find(key);
    return it == set.end() ? 0 : it->second;
}

// A pair cell of exactly two numbers, each made a float; nothing for another count.
void readPair(const String& cell, float& x, float& y)
{
    const std::vector<int32_t> v = intList(cell, "#");
    if (v.size() != 2)
        return;
    x = static_cast<float>(v[0]);
    y = static_cast<float>(v[1]);
}

} // namespace

const HegemonyCfgRecord* HegemonyCfg::getHegemonyCfg(int32_t id) const
{
    return findIn(records_, id);
}

int32_t HegemonyCfg::findIdByRange(int32_t value) const
{
    for (const auto& [id, r] : records_)
        if (r.rangeLow <= value && value <= r.rangeHigh)
            return r.id;
    return -1;
}

int32_t HegemonyCfg::getSecondSetValue(int32_t id, int32_t key) const
{
    const HegemonyCfgRecord* r = getHegemonyCfg(id);
    return r ? setValue(r->secondSet, key) : 0;
}

std::map<int32_t, int32_t> HegemonyCfg::getValue2Map() const
{
    std::map<int32_t, int32_t> out;
    for (const auto& [id, r] : records_)
        out[id] = r.value2;
    return out;
}

bool HegemonyCfg::hasMatchA(int32_t value) const
{
    for (const auto& [id, r] : records_)
        if (r.matchA == value)
            return true;
    return false;
}

bool HegemonyCfg::hasMatchB(int32_t value) const
{
    for (const auto& [id, r] : records_)
        if (r.matchB == value)
            return true;
    return false;
}

int32_t HegemonyCfg::getFirstSetValue(int32_t id, int32_t key) const
{
    const HegemonyCfgRecord* r = getHegemonyCfg(id);
    return r ? setValue(r->firstSet, key) : 0;
}

bool HegemonyCfg::findInSecondSet(int32_t value, int32_t* id, int32_t* key) const
{
    for (const auto& [recordId, r] : records_)
        for (const auto& [k, v] : r.secondSet)
            if (v == value)
            {
                *id = r.id;
                *key = k;
                return true;
            }
    return false;
}

std::map<int32_t, std::pair<int32_t, int32_t>>* HegemonyCfg::getFirstRecordPairMap()
{
    const auto [it, added] = records_.try_emplace(1);
    if (added)
        it->second.id = 1;
    return &it->second.pairMap;
}

bool HegemonyCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/WarSystem/Hegemony/Hegemony.csv", "Common/WarSystem/Hegemony/HegemonyCfg",
                   __LINE__, "HegemonyCfg::create [GameConfig/csv/WarSystem/Hegemony/Hegemony.csv]文件打开失败"))
        return true;
    // The columns of the pair groups: first pair, second pair, number.
    static const int32_t kGroupColumns[6][3] = {{15, 16, 17}, {18, 19, 20}, {27, 28, 29},
                                                {21, 22, 23}, {24, 25, 26}, {30, 31, 32}};
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HegemonyCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.value1 = cellInt(csv, row, 1);
        r.value2 = cellInt(csv, row, 2);
        const std::vector<int32_t> range = intList(cellText(csv, row, 3), "#");
        if (range.size() == 2)
        {
            r.rangeLow = range[0];
            r.rangeHigh = range[1];
        }
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        for (int32_t k = 0; k < 4; ++k)
        {
            const std::vector<int32_t> t = intList(cellText(csv, row, 6 + k), ":");
            if (t.size() >= 2)
            {
                r.times[k].tm_hour = t[0];
                r.times[k].tm_min = t[1];
            }
        }
        for (const String& piece : split(cellText(csv, row, 10), ";"))
        {
            const std::vector<String> p = split(piece, "#");
            if (p.size() == 5)
                r.entries.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4]});
        }
        for (int32_t k = 0; k < 4; ++k)
            r.values11[k] = cellInt(csv, row, 11 + k);
        for (int32_t g = 0; g < 6; ++g)
        {
            HegemonyPairGroup& group = r.pairGroups[g];
            readPair(cellText(csv, row, kGroupColumns[g][0]), group.x1, group.y1);
            readPair(cellText(csv, row, kGroupColumns[g][1]), group.x2, group.y2);
            group.n = cellInt(csv, row, kGroupColumns[g][2]);
        }
        r.value33 = cellInt(csv, row, 33);
        r.value34 = cellInt(csv, row, 34);
        r.matchA = cellInt(csv, row, 35);
        r.matchB = cellInt(csv, row, 36);
        r.value37 = cellInt(csv, row, 37);
        for (int32_t k = 1; k <= 3; ++k)
        {
            r.firstSet[k] = cellInt(csv, row, 37 + k);
            r.secondSet[k] = cellInt(csv, row, 40 + k);
        }
        r.value44 = cellInt(csv, row, 44);
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, 45)))
            if (e.size() == 3)
                r.pairMap[e[0]] = {e[1], e[2]};
        records_[r.id] = std::move(r);
    }
    return true;
}
