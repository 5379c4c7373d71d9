#include "tables/mount/MountCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Mount/MountCfg";

struct Attribute
{
    const char* name;
    int32_t propertyId;
};

const Attribute kAttributes[] = {
    {"物理攻击", 37}, {"法强攻击", 42}, {"物理抗暴", 80},  {"法术抗暴", 86},  {"物理防御", 47}, {"法术防御", 52},
    {"物理暴击", 77}, {"法术暴击", 83}, {"物理忽防", 106}, {"法术忽防", 108}, {"气血", 25},     {"速度", 57},
};

} // namespace

const MountCfgRecord* MountCfg::getMountCfg(int32_t id) const
{
    return findIn(mounts_, id);
}

void MountCfg::getMountIds(std::vector<int32_t>& out) const
{
    for (const auto& [id, record] : mounts_)
        out.push_back(id);
}

const MountCfgRecord* MountCfg::findMountCfg(int32_t id) const
{
    for (const auto& [key, record] : mounts_)
        if (record.id == id)
            return &record;
    return nullptr;
}

const MountCommonCfgRecord* MountCfg::getMountCommonCfg(int32_t id) const
{
    return findIn(commons_, id);
}

bool MountCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "MountCfg::create [%s] MountCfg open error", path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MountCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellFloat(csv, row, 3);
        for (int32_t i = 0; i < 5; ++i)
        {
            r.modelTexts[i] = cellText(csv, row, 4 + i);
            r.slotTextsA[i] = cellText(csv, row, 9 + 3 * i);
            r.slotTextsB[i] = cellText(csv, row, 10 + 3 * i);
            r.slotTextsC[i] = cellText(csv, row, 11 + 3 * i);
        }
        for (int32_t key : intList(cellText(csv, row, 24), "#"))
            r.altKeys.insert(key);
        for (int32_t i = 0; i < 2; ++i)
        {
            r.altTextsA[i] = cellText(csv, row, 25 + 3 * i);
            r.altTextsB[i] = cellText(csv, row, 26 + 3 * i);
            r.altTextsC[i] = cellText(csv, row, 27 + 3 * i);
        }
        r.text31 = cellText(csv, row, 31);
        r.linkedId = cellInt(csv, row, 32);
        r.flag33 = cellInt(csv, row, 33) == 1;
        r.value34 = cellInt(csv, row, 34);
        r.text35 = cellText(csv, row, 35);
        r.text36 = cellText(csv, row, 36);
        r.value37 = cellInt(csv, row, 37);
        mounts_[r.id] = std::move(r);
    }
    csv.clear();
    if (!openOrLog(csv, "GameConfig/csv/Mount/MountCommon.csv", kSourceFile, __LINE__,
                   "MountCfg::create [MountCommon.csv] MountCfg open error"))
        return true;
    loadCommon(csv);
    csv.clear();
    return true;
}

void MountCfg::loadCommon(Tavik::Csv& csv)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MountCommonCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.grade = static_cast<int16_t>(cellInt(csv, row, 2));
        r.category = cellInt(csv, row, 3);
        for (const String& piece : split(cellText(csv, row, 4), ";"))
        {
            const std::vector<String> parts = split(piece, "#");
            if (parts.size() != 3)
                continue;
            const Attribute* attribute = nullptr;
            for (const Attribute& a : kAttributes)
                if (parts[0] == a.name)
                    attribute = &a;
            if (attribute == nullptr)
            {
                TABLE_ERROR(kSourceFile, __LINE__, "MountCfg::create [MountCommon.csv] MountCfg 属性key: %s配置错误",
                            parts[0].c_str());
                continue;
            }
            const int32_t a = parts[1].toInt(), b = parts[2].toInt();
            r.attrRanges[attribute->propertyId] = {std::min(a, b), std::max(a, b)};
        }
        r.value5 = cellInt(csv, row, 5);
        commons_[r.id] = std::move(r);
        const String& rule = cellText(csv, row, 6);
        if (rule.empty())
            continue;
        const std::vector<int32_t> v = intList(rule, "#");
        if (v.size() == 3)
            combines_.push_back({static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                                 static_cast<int16_t>(cellInt(csv, row, 7))});
    }
}

int32_t MountCfg::getCombineResult(std::vector<int32_t> ids) const
{
    if (ids.size() != 3)
        return 0;
    int16_t categories[3];
    int32_t lowest = 3;
    for (size_t i = 0; i < 3; ++i)
    {
        const MountCommonCfgRecord* common = getMountCommonCfg(ids[i]);
        if (common == nullptr)
            return 0;
        categories[i] = static_cast<int16_t>(common->category);
        lowest = std::min<int32_t>(lowest, common->grade);
    }
    const int32_t m = std::max(lowest, 1);
    for (const MountCombineEntry& entry : combines_)
    {
        std::vector<int16_t> left(categories, categories + 3);
        bool matches = true;
        for (int16_t c : {entry.category1, entry.category2, entry.category3})
        {
            const auto it = std::find(left.begin(), left.end(), c);
            if (it == left.end())
            {
                matches = false;
                break;
            }
            left.erase(it);
        }
        if (matches && entry.resultTier >= 1 && entry.resultTier <= 5)
            return 3 * (entry.resultTier - 1) + m;
    }
    return 0;
}
