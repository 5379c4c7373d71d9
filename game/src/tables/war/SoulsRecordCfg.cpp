#include "tables/war/SoulsRecordCfg.h"

#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/property/IEntityPropertyCfg.h"
#include "tables/Lookup.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "Common/WarSystem/SoulsRecord/SoulsRecordCfg";
constexpr const char* kCardPath = "GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordCard.csv";
constexpr const char* kPearlPath = "GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordPearl.csv";
constexpr const char* kSkillPath = "GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordPearlSkill.csv";

// The entity property table's id of a name; -1 also while no configuration manager is there.
int32_t entityPropertyId(const String& name)
{
    IConfigFileMgr* mgr = global()->getConfigFileMgr();
    return mgr ? mgr->getEntityPropertyCfg()->getPropertyId(name) : -1;
}

bool inRange(int32_t value, size_t size)
{
    return value >= 0 && static_cast<size_t>(value) < size;
}

} // namespace

int32_t CSoulsRecordCfg::getPearlPropertyId(const String& name)
{
    static const std::map<String, int32_t> kIds = {
        {"攻击", 37},       {"法强", 42},       {"速度", 57},          {"治疗", 435},
        {"气血", 25},       {"法防", 52},       {"物防", 47},          {"魔法", 32},
        {"物理暴击", 77},   {"法术暴击", 83},   {"伤害结果提升", 142}, {"被伤害结果减少", 143},
        {"法术忽视", 108},  {"物理忽视", 106},  {"物理抗暴概率", 80},  {"法术抗暴概率", 86},
        {"物理减免", 100},  {"法术减免", 98},   {"物理命中率", 62},    {"法术命中率", 65},
        {"物理闪避率", 68}, {"法术闪避率", 71}, {"封印概率", 89},      {"治疗效果", 94},
    };
    const int32_t* id = findIn(kIds, name);
    return id ? *id : -1;
}

void CSoulsRecordCfg::create()
{
    cards_.clear();
    Tavik::Csv csv(',');
    if (!openLogged(csv, kCardPath, kSource, __LINE__, "CSoulsRecordCfg::create"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        if (cellText(csv, row, 0).empty())
            continue;
        SoulsCardRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.album = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        r.itemIds = intList(cellText(csv, row, 4), "#");
        r.quality = cellInt(csv, row, 5);
        r.column6 = cellInt(csv, row, 6);
        r.column7 = cellInt(csv, row, 7);
        r.column8 = cellInt(csv, row, 8);
        r.portrait = cellText(csv, row, 9);
        r.column10 = cellText(csv, row, 10);
        if (inRange(r.album, cardsByAlbum_.size())) // an album outside 0 to 5 has no map
            cardsByAlbum_[static_cast<size_t>(r.album)][r.id] = r;
        for (int32_t item : r.itemIds)
            cardByItem_[item] = r.id;
        cards_[r.id] = std::move(r);
    }
    createYunLingZhuCfg();
    createYunLingZhuSkillCfg();
}

void CSoulsRecordCfg::createYunLingZhuCfg()
{
    for (std::vector<SoulsPearlRecord>& list : pearls_)
        list.clear();
    Tavik::Csv csv(',');
    if (!openLogged(csv, kPearlPath, kSource, __LINE__, "CSoulsRecordCfg::createYunLingZhuCfg"))
        return;
    enum
    {
        kId,
        kPearl,
        kKind,
        kValue,
        kEffect,
    };
    const std::vector<int32_t> fields =
        matchHeaders(csv, {"ID", "所属蕴珠", "属性种类(显示)", "属性数值(显示)", "效果"});
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SoulsPearlRecord r;
        bool skip = false;
        for (int32_t col = 0; col < csv.getFieldCount() && !skip; ++col)
            switch (fields[static_cast<size_t>(col)])
            {
            case kId:
                skip = cellText(csv, row, col).empty();
                r.id = cellInt(csv, row, col);
                break;
            case kPearl:
                r.pearl = cellInt(csv, row, col);
                break;
            case kKind:
                r.kindText = cellText(csv, row, col);
                break;
            case kValue:
                r.valueText = cellText(csv, row, col);
                break;
            case kEffect:
                r.effectParts = split(cellText(csv, row, col), ";");
                if (r.effectParts.size() == 3)
                {
                    // The entity property table first, then the attribute name as read so far in the row.
                    r.propertyId = entityPropertyId(r.effectParts[0]);
                    if (r.propertyId == -1)
                        r.propertyId = getPearlPropertyId(r.kindText);
                    r.value = r.effectParts[2].toInt();
                }
                break;
            default:
                break;
            }
        if (!skip && inRange(r.pearl, pearls_.size())) // an entry of another pearl is dropped
            pearls_[static_cast<size_t>(r.pearl)].push_back(std::move(r));
    }
}

void CSoulsRecordCfg::createYunLingZhuSkillCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kSkillPath, kSource, __LINE__, "CSoulsRecordCfg::createYunLingZhuSkillCfg"))
        return;
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        if (cellText(csv, row, 0).empty())
            continue;
        SoulsPearlSkillRecord r;
        r.id = cellInt(csv, row, 0);
        r.faction = cellInt(csv, row, 1);
        r.pearl = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        r.name = cellText(csv, row, 4);
        for (String piece : split(cellText(csv, row, 5), ";"))
        {
            EffectCfgItem effect;
            if (parser->parseEffectCfg(piece, effect))
                r.effects.push_back(std::move(effect));
        }
        r.column6 = cellText(csv, row, 6);
        r.qualityFactor = cellInt(csv, row, 7);
        r.desc = cellText(csv, row, 8);
        r.inlayDesc = cellText(csv, row, 9);
        r.qualityDesc = cellText(csv, row, 10);
        if (inRange(r.pearl, pearlSkills_.size())) // a skill of another pearl is dropped
            pearlSkills_[static_cast<size_t>(r.pearl)][r.faction] = std::move(r);
    }
}

const SoulsCardRecord* CSoulsRecordCfg::getCardById(int32_t id) const
{
    return findIn(cards_, id);
}

const std::map<int32_t, SoulsCardRecord>* CSoulsRecordCfg::getCardCfg(int32_t album) const
{
    return inRange(album, cardsByAlbum_.size()) ? &cardsByAlbum_[static_cast<size_t>(album)] : nullptr;
}

int32_t CSoulsRecordCfg::getCardIdByItem(int32_t itemId) const
{
    if (itemId == 0)
        return -1;
    const int32_t* card = findIn(cardByItem_, itemId);
    return card ? *card : -1;
}

const SoulsPearlRecord* CSoulsRecordCfg::getPearl(int32_t pearl, int32_t index) const
{
    if (!inRange(pearl, pearls_.size()))
        return nullptr;
    const std::vector<SoulsPearlRecord>& list = pearls_[static_cast<size_t>(pearl)];
    return inRange(index, list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

const SoulsPearlSkillRecord* CSoulsRecordCfg::getPearlSkill(int32_t pearl, int32_t faction) const
{
    if (!inRange(pearl, pearlSkills_.size()))
        return nullptr;
    return findIn(pearlSkills_[static_cast<size_t>(pearl)], faction);
}
