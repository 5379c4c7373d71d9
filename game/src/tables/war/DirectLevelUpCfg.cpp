#include "tables/war/DirectLevelUpCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/war/WarTableLoad.h"

#include <iterator>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\DirectLevelUp\\DirectLevelUpCfg";

// The position (from 1) of the first name the text equals ignoring case; 0 for none.
template <size_t N>
int32_t positionOf(const String& text, const char* const (&names)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (text.compareNoCase(names[i]) == 0)
            return static_cast<int32_t>(i + 1);
    return 0;
}

} // namespace

void DirectLevelUpCfg::create()
{
    loadDirectLevelCfg();
    loadSpecifiedItemCfg();
    loadSpecifiedPetCfg();
    loadMenPaiSpecifiedItemCfg();
}

void DirectLevelUpCfg::loadDirectLevelCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/DirectLevelUp/DirectLevelUp.csv", kSource, 115,
                    "DirectLevelUpCfg::loadDirectLevelCfg"))
        return;
    levelInfos_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        DirectLevelUpInfo r;
        int32_t* const fields[] = {&r.tier,          &r.targetLevel,  &r.schoolSkillLevel, &r.cultivationLevel,
                                   &r.prestigeLevel, &r.officialRank, &r.petGiftItemId,    &r.column7Value,
                                   &r.fixedPriceA,   &r.fixedPriceB,  &r.pricePercent,     &r.column11Value,
                                   &r.column12Value};
        for (int32_t col = 0; col < 13; ++col)
            *fields[col] = cellInt(csv, row, col);
        levelInfos_[r.targetLevel] = r;
        if (row != 0)
            continue;
        settings_.column13First = settings_.column13Second = 0;
        exactPair(cellText(csv, 0, 13), "#", settings_.column13First, settings_.column13Second);
        settings_.cultivationPriceFactor = static_cast<float>(cellInt(csv, 0, 14) / 100.0);
        settings_.prestigePointsPerPrice = static_cast<float>(cellInt(csv, 0, 15) / 100.0);
        settings_.officialPointsPerPrice = static_cast<float>(cellInt(csv, 0, 16) / 100.0);
    }
}

void DirectLevelUpCfg::parseAttribute(const String& cell, std::vector<SpecifiedItemAttribute>& out)
{
    static const char* const kNames[] = {"气血",     "魔法",     "物理攻击", "物理防御", "法术强度",
                                         "法术防御", "治疗效果", "速度",     "封印命中", "封印抵抗",
                                         "体质",     "力量",     "耐力",     "魔力",     "敏捷"};
    static const int16_t kIds[] = {25, 32, 37, 47, 42, 52, 93, 57, 89, 92, 111, 115, 119, 123, 127};
    const std::vector<String> p = split(cell, "#");
    if (p.size() != 2)
        return;
    if (const int32_t i = positionOf(p[0], kNames); i > 0)
        out.push_back({kIds[i - 1], p[1].toInt()});
}

int32_t DirectLevelUpCfg::parseSkillName(const String& cell)
{
    static const char* const kSkills[] = {
        "气愈术",   "心愈术",   "命愈术",   "聚气术",   "聚灵诀",   "治愈术",   "治命术",   "群体治疗", "回魂诀",
        "招魂诀",   "群体重生", "清心术",   "血清术",   "群体清心", "群体血清", "生命之刃", "魔法之刃", "心如止水",
        "魔音乱心", "兽印",     "群体兽印", "圣甲术",   "群体圣甲", "风行诀",   "群体风行", "太极护体", "群体太极",
        "刃甲术",   "替身术",   "断刃术",   "群体断刃", "破甲咒",   "群体破甲", "缓慢术",   "群体缓慢", "嗜血连击",
        "破碎打击", "吸血",     "吸魔",     "幽冥爪",   "诛仙斩",   "破魔一击", "饮血斩",   "隐身术",   "金身护体",
        "凝神聚气", "三花聚顶", "烽火连城", "火眼金晶"};
    const int32_t n = positionOf(cell, kSkills);
    return n > 0 ? 1700 + n : 0;
}

std::vector<int32_t> DirectLevelUpCfg::parseEffectNames(const String& cell)
{
    static const char* const kEffects[] = {"连击",     "击退",     "精准",     "残暴",     "愤怒",     "指挥",
                                           "追捕",     "迷踪",     "重生",     "灵巧",     "神农",     "冥想",
                                           "韧性",     "防御",     "珍宝",     "永不磨损", "专属",     "宝石精通",
                                           "简易",     "物理暴击", "法术暴击", "物理抗暴", "法术抗暴", "封印命中",
                                           "封印抵抗", "物理忽防", "法术忽防", "自愈"};
    std::vector<int32_t> out;
    for (const String& piece : split(cell, "#"))
        if (const int32_t id = positionOf(piece, kEffects); id > 0)
            out.push_back(id);
    return out;
}

void DirectLevelUpCfg::loadSpecifiedItemCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/DirectLevelUp/SpecifiedItem.csv", kSource, 159,
                    "DirectLevelUpCfg::loadSpecifiedItemCfg"))
        return;
    specifiedItems_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SpecifiedItemInfo r;
        r.id = cellInt(csv, row, 0);
        r.column1Text = cellText(csv, row, 1);
        r.itemId = cellInt(csv, row, 2);
        r.forgeKind = cellText(csv, row, 3) == "普通打造" ? 1 : 2;
        for (int32_t col = 4; col <= 10; ++col)
            parseAttribute(cellText(csv, row, col), r.attributes);
        r.skillId = parseSkillName(cellText(csv, row, 11));
        r.effectIds = parseEffectNames(cellText(csv, row, 12));
        specifiedItems_[r.id] = std::move(r);
    }
}

void DirectLevelUpCfg::loadSpecifiedPetCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/DirectLevelUp/SpecifiedPet.csv", kSource, 220,
                    "DirectLevelUpCfg::loadSpecifiedPetCfg"))
        return;
    specifiedPets_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SpecifiedPetInfo r;
        r.id = cellInt(csv, row, 0);
        r.petTypeId = cellInt(csv, row, 1);
        r.petLevel = cellInt(csv, row, 2);
        r.growth = cellInt(csv, row, 3);
        for (int32_t i = 0; i < 5; ++i)
            r.aptitudes[i] = cellInt(csv, row, 4 + i);
        for (int32_t skill : intList(cellText(csv, row, 9), "#"))
            if (skill != 0)
                r.skillIds.push_back(skill);
        specifiedPets_[r.id] = std::move(r);
    }
}

std::vector<std::vector<int32_t>> DirectLevelUpCfg::parseTierLists(const String& cell)
{
    std::vector<std::vector<int32_t>> out;
    for (const String& tier : split(cell, ";"))
        out.push_back(intList(tier, "#")); // an empty tier stays, as an empty list
    return out;
}

void DirectLevelUpCfg::loadMenPaiSpecifiedItemCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/DirectLevelUp/modelToItem.csv", kSource, 269,
                    "DirectLevelUpCfg::loadMenPaiSpecifiedItemCfg"))
        return;
    modelItems_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ModelItemInfo r;
        r.modelId = cellInt(csv, row, 0);
        for (int32_t group = 0; group < 3; ++group)
            r.groupTiers[group] = parseTierLists(cellText(csv, row, 1 + group));
        modelItems_[r.modelId] = std::move(r);
    }
}

int32_t DirectLevelUpCfg::schoolGroup(int32_t school)
{
    switch (school)
    {
    case 3:
    case 8:
    case 10:
        return 1;
    case 5:
    case 7:
    case 9:
        return 2;
    default:
        return 0;
    }
}

const DirectLevelUpInfo* DirectLevelUpCfg::getLevelInfo(int32_t targetLevel) const
{
    return findIn(levelInfos_, targetLevel);
}

const SpecifiedItemInfo* DirectLevelUpCfg::getSpecifiedItem(int32_t id) const
{
    return findIn(specifiedItems_, id);
}

const SpecifiedPetInfo* DirectLevelUpCfg::getSpecifiedPet(int32_t id) const
{
    return findIn(specifiedPets_, id);
}

std::vector<int32_t> DirectLevelUpCfg::getModelItems(int32_t modelId, int32_t school, int32_t tierIndex) const
{
    const ModelItemInfo* model = findIn(modelItems_, modelId);
    if (model == nullptr)
        return {};
    const std::vector<std::vector<int32_t>>& tiers = model->groupTiers[schoolGroup(school)];
    if (tierIndex < 0 || static_cast<size_t>(tierIndex) >= tiers.size())
        return {};
    return tiers[static_cast<size_t>(tierIndex)];
}
