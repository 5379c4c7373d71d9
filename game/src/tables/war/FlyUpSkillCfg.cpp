#include "tables/war/FlyUpSkillCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\FlyUp\\FlyUpSkillCfg";
constexpr const char* kSkillPath = "GameConfig/csv/WarSystem/FlyUp/FlyUpSkill.csv";
constexpr const char* kExPath = "GameConfig/csv/WarSystem/FlyUp/FlyUpSkillEX.csv";
constexpr int32_t kSkillRows = 198;

} // namespace

void CFlyUpSkillCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kSkillPath, kSource, __LINE__, "CFlyUpSkillCfg::create"))
        return;
    if (csv.rowCount() < kSkillRows)
    {
        TABLE_ERROR(kSource, __LINE__, "%s [%s]配置的行数没达到要求，应为%d行", "CFlyUpSkillCfg::create", kSkillPath,
                    kSkillRows);
        return;
    }
    bool ok = true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t school = cellInt(csv, row, 0);
        std::array<FlyUpSkillCfgRecord, 18>& list = skills_[school]; // eighteen default skills for a new school
        const int32_t column = cellInt(csv, row, 1);
        const int32_t position = cellInt(csv, row, 2);
        if (column < 1 || column > 6 || position < 1 || position > 3)
        {
            ok = false;
            break;
        }
        FlyUpSkillCfgRecord r;
        r.name = cellText(csv, row, 3);
        r.silverCost = cellInt(csv, row, 4);
        r.pillCost = cellInt(csv, row, 5);
        for (int32_t level = 0; level < 5; ++level)
            if (!ParseEffect(cellText(csv, row, 6 + level), r.levels[static_cast<size_t>(level)].effects))
            {
                ok = false; // the later effect cells of the row are not read; the later rows are
                break;
            }
        for (int32_t level = 0; level < 5; ++level)
            r.levels[static_cast<size_t>(level)].text = cellText(csv, row, 11 + level);
        r.icon = cellText(csv, row, 16);
        r.greyIcon = cellText(csv, row, 17);
        list[static_cast<size_t>((column - 1) * 3 + (position - 1))] = std::move(r);
    }
    if (!ok)
    {
        skills_.clear();
        TABLE_ERROR(kSource, __LINE__, "%s [%s]文件配置错误，读取失败", "CFlyUpSkillCfg::create", kSkillPath);
    }
    LoadFlyUpSkillExCfg();
}

bool CFlyUpSkillCfg::ParseEffect(const String& cell, std::vector<EffectCfgItem>& out)
{
    static const char* const kSlots[] = {"武器栏", "帽子栏", "衣服栏", "靴子栏",
                                         "项链栏", "戒指栏", "玉佩栏", "腰带栏"};
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    for (const String& piece : split(cell, ";"))
    {
        const std::vector<String> parts = split(piece, "#");
        if (parts.empty())
            continue;
        EffectCfgItem effect;
        String text = piece;
        if (parts[0] == "宝石加成")
        {
            if (parts.size() < 3)
            {
                TABLE_ERROR(kSource, __LINE__, "CFlyUpSkillCfg::ParseEffect %s配置错误, 可能没配置位置", cell.c_str());
                return false;
            }
            effect.params.push_back(parts[1].toFloat());
            for (size_t i = 2; i < parts.size(); ++i)
            {
                const int32_t slot = wordIndex(parts[i], kSlots, Match::Bytes);
                if (slot < 0)
                {
                    TABLE_ERROR(kSource, __LINE__, "CFlyUpSkillCfg::ParseEffect %s配置错误", cell.c_str());
                    return false;
                }
                effect.params.push_back(static_cast<float>(slot));
            }
            text = "宝石加成"; // the keyword alone gives the kind and keeps the prepared parameters
        }
        if (parser->parseEffectCfg(text, effect))
            out.push_back(std::move(effect));
    }
    return true;
}

void CFlyUpSkillCfg::LoadFlyUpSkillExCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kExPath, kSource, __LINE__, "CFlyUpSkillCfg::LoadFlyUpSkillExCfg"))
        return;
    settings_.pillItemId = cellInt(csv, 0, 0);
    settings_.craftLimit = cellInt(csv, 0, 1);
    for (int32_t col = 2; col <= 6; col += 2)
    {
        const FlyUpMaterialCfg m{cellInt(csv, 0, col), cellInt(csv, 0, col + 1)};
        if (m.itemId <= 0 || m.count <= 0)
        {
            TABLE_ERROR(kSource, __LINE__, "%s :材料配置错误！", kExPath);
            return;
        }
        settings_.materials.push_back(m);
    }
    settings_.pillRate = cellFloat(csv, 0, 8);
    settings_.silverRate = cellFloat(csv, 0, 9);
    for (int32_t column = 1; column <= 6; ++column)
        settings_.unlockLevels[column] = cellInt(csv, 0, 9 + column);
    for (const std::vector<String>& p : groups(cellText(csv, 0, 16), ";", "#"))
    {
        if (p.size() != 3)
            break;
        const FlyUpPointRange range{p[1].toInt(), p[0].toInt(), static_cast<uint8_t>(p[2].toInt())};
        if (range.hi < range.lo)
            break;
        settings_.pointRanges.push_back(range);
    }
}

const FlyUpSkillCfgRecord* CFlyUpSkillCfg::getSkillCfg(int32_t school, int32_t column, int32_t position) const
{
    const std::array<FlyUpSkillCfgRecord, 18>* list = findIn(skills_, school);
    if (list == nullptr || column < 1 || column > 6 || position < 1 || position > 3)
        return nullptr;
    return &(*list)[static_cast<size_t>((column - 1) * 3 + (position - 1))];
}

int32_t CFlyUpSkillCfg::getUnlockLevel(int32_t column) const
{
    const int32_t* level = findIn(settings_.unlockLevels, column);
    return level ? *level : 0;
}

int32_t CFlyUpSkillCfg::getLearnablePoints(int32_t level) const
{
    int64_t sum = 0; // 64 bits: ranges and points come from the file
    for (const FlyUpPointRange& r : settings_.pointRanges)
        if (r.lo <= level)
            sum += (int64_t{std::min(level, r.hi)} - r.lo + 1) * r.points;
    return clampToInt(sum);
}
