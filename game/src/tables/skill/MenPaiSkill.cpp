#include "tables/skill/MenPaiSkill.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Skill/cfg/MenPaiSkill";

// The columns both forms begin with: school, series, name, text and icon.
MenPaiSkillCfgRecord readSeries(const Tavik::Csv& csv, int32_t row)
{
    MenPaiSkillCfgRecord r;
    r.menPai = cellInt(csv, row, 0);
    r.xi = cellInt(csv, row, 1);
    r.name = cellText(csv, row, 2);
    r.text = cellText(csv, row, 3);
    r.icon = cellText(csv, row, 4);
    return r;
}

} // namespace

void MenPaiSkill::readIds(const Tavik::Csv& csv, int32_t row, int32_t first, MenPaiSkillCfgRecord& record)
{
    for (int32_t col = first; col < first + 3; ++col)
    {
        const std::vector<int32_t> v = intList(cellText(csv, row, col), "#");
        if (v.size() != 2)
            continue;
        record.ids.push_back({v[0], v[1], record.nextLevel});
        ids_.insert(v[1]);
    }
}

void MenPaiSkill::init()
{
    std::map<int32_t, int32_t> values;
    std::map<int32_t, int32_t> silver;
    {
        Tavik::Csv csv(',');
        if (csv.open("GameConfig/csv/MenPaiSkill2.csv"))
            for (int32_t row = 0; row < csv.rowCount(); ++row)
            {
                const int32_t key = cellInt(csv, row, 0);
                values[key] = cellInt(csv, row, 1);
                silver[key] = cellInt(csv, row, 2);
            }
        else
            TABLE_ERROR(kSourceFile, __LINE__, "MenPaiSkill::init [GameConfig/csv/MenPaiSkill2.csv]文件打开失败");
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/MenPaiSkill1.csv", kSourceFile, __LINE__,
                   "MenPaiSkill::init [GameConfig/csv/MenPaiSkill1.csv]文件打开失败"))
        return;
    const auto valueOf = [](const std::map<int32_t, int32_t>& map, int32_t key)
    {
        const auto it = map.find(key);
        return it == map.end() ? 0 : it->second;
    };
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MenPaiSkillCfgRecord r = readSeries(csv, row);
        r.maxLevel = cellInt(csv, row, 5);
        r.needLevel = cellInt(csv, row, 6);
        readIds(csv, row, 7, r);
        Series& series = schools_[r.menPai][r.xi];
        for (int32_t g = 0; g < r.maxLevel; ++g)
        {
            r.level = g;
            r.nextLevel = g + 1;
            r.needValue = valueOf(values, g);
            r.needSilver = valueOf(silver, g);
            for (MenPaiSkillIdEntry& entry : r.ids)
                entry.level = g + 1;
            series[g] = r;
        }
    }
}

bool MenPaiSkill::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "MenPaiSkill::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "MenPaiSkill::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MenPaiSkillCfgRecord r = readSeries(csv, row);
        r.level = cellInt(csv, row, 5);
        r.nextLevel = cellInt(csv, row, 6);
        r.maxLevel = cellInt(csv, row, 7);
        r.needLevel = cellInt(csv, row, 8);
        r.needValue = cellInt(csv, row, 9);
        r.needSilver = cellInt(csv, row, 10);
        readIds(csv, row, 11, r);
        schools_[r.menPai][r.xi][r.level] = std::move(r);
    }
    return true;
}

const MenPaiSkillCfgRecord* MenPaiSkill::getSkillCfg(int32_t menPai, int32_t xi, int32_t level) const
{
    const auto school = schools_.find(menPai);
    if (school == schools_.end())
        return nullptr;
    const auto series = school->second.find(xi);
    if (series == school->second.end())
        return nullptr;
    return findIn(series->second, level);
}

std::vector<int32_t> MenPaiSkill::getSkillIds(int32_t menPai, int32_t xi) const
{
    std::set<int32_t> found;
    const auto school = schools_.find(menPai);
    if (school != schools_.end())
    {
        const auto series = school->second.find(xi);
        if (series != school->second.end())
            for (const auto& [level, record] : series->second)
                for (const MenPaiSkillIdEntry& entry : record.ids)
                    found.insert(entry.id);
    }
    return {found.begin(), found.end()};
}
