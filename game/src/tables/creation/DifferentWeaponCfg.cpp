#include "tables/creation/DifferentWeaponCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"

#include <cstring>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kPath = "GameConfig/csv/Land/WeaponInfoWhenCreate.csv";

const int32_t kCareers[] = {2, 3, 4, 7};

// A family of career-and-number headers: the tag searched in a header and the four names before the "#".
struct Family
{
    const char* tag;
    const char* names[4]; // careers 2, 3, 4, 7
};

enum FamilyId
{
    kAttack,
    kWeapon,
    kStand,
};

// In the order the tags are tested.
const Family kFamilies[] = {
    {"攻击动作#", {"剑士攻击动作", "射手攻击动作", "斗士攻击动作", "精神攻击动作"}},
    {"武器#", {"剑士武器", "射手武器", "斗士武器", "精神武器"}},
    {"站立#", {"剑士站立", "射手站立", "斗士站立", "精神站立"}},
};

// What one column fills.
struct Column
{
    enum Kind
    {
        Skip,
        Race,
        Idle,
        Family,
    } kind = Skip;
    int family = 0;
    int32_t career = 0;
    int32_t number = 0;
};

Column columnOf(const String& header)
{
    if (header.compareNoCase("种族ID") == 0)
        return {Column::Race};
    if (header.compareNoCase("休闲动作") == 0)
        return {Column::Idle};
    for (int f = 0; f < 3; ++f)
    {
        if (std::strstr(header.c_str(), kFamilies[f].tag) == nullptr)
            continue;
        const std::vector<String> pieces = split(header, "#");
        if (pieces.size() != 2)
            return {};
        for (int c = 0; c < 4; ++c)
            if (pieces[0] == kFamilies[f].names[c])
                return {Column::Family, f, kCareers[c], pieces[1].toInt()};
        return {};
    }
    return {};
}

} // namespace

const DifferentWeaponCfgRecord* DifferentWeaponCfg::getWeaponInfo(int32_t raceId) const
{
    return findIn(records_, raceId);
}

bool DifferentWeaponCfg::LoadCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, "Common/RaceCfg/DifferentWeaponCfg", __LINE__,
                   "DifferentWeaponCfg::LoadCfg %s open failed", kPath))
        return false;
    records_.clear();
    std::vector<Column> columns;
    for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        columns.push_back(columnOf(headerOf(csv, col)));
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        DifferentWeaponCfgRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
        {
            const Column& c = columns[static_cast<size_t>(col)];
            switch (c.kind)
            {
            case Column::Skip:
                break;
            case Column::Race:
                r.raceId = cellInt(csv, row, col);
                break;
            case Column::Idle:
                r.idleAnimation = cellText(csv, row, col);
                break;
            case Column::Family:
                // The first value of a career's number stays.
                if (c.family == kStand)
                    r.standAnimations[c.career].try_emplace(c.number, split(cellText(csv, row, col), "#"));
                else
                    (c.family == kAttack ? r.attackAnimations : r.weapons)[c.career].try_emplace(
                        c.number, cellText(csv, row, col));
                break;
            }
        }
        records_.try_emplace(r.raceId, std::move(r));
    }
    return true;
}
