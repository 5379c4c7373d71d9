#include "tables/fame/LifeFameLevelCfg.h"

#include "config/TableLog.h"
#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/property/IEntityPropertyCfg.h"
#include "tables/TableCells.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/LifeFameLevelCfg/LifeFameLevelCfg";
constexpr const char* kLevelPath = "GameConfig/csv/LifeFameLevel.csv";
constexpr const char* kStonePath = "GameConfig/csv/WeiWangProperty.csv";

int32_t propertyIdOf(const String& name)
{
    IConfigFileMgr* manager = global()->getConfigFileMgr();
    return manager ? manager->getEntityPropertyCfg()->getPropertyIdByText(name) : -1;
}

const char* partWord(int32_t part)
{
    static const char* const kWords[] = {"武器", "帽子", "衣服", "靴子", "项链", "戒指", "玉佩", "腰带"};
    return part >= 0 && part < 8 ? kWords[part] : "";
}

} // namespace

bool LifeFameLevelCfg::init()
{
    Tavik::Csv csv(',');
    if (!csv.open(kLevelPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "LifeFameLevelCfg::init %s打开失败", kLevelPath);
        return false;
    }
    ladders_.clear();
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        LifeFameLevelRecord record;
        record.level = cellInt(csv, row, 1);
        const int32_t propertyId = propertyIdOf(cellText(csv, row, 2));
        const int32_t own = cellInt(csv, row, 3);
        record.name = cellText(csv, row, 4);
        for (String piece : split(cellText(csv, row, 5), ";"))
        {
            EffectCfgItem item;
            parser->parseEffectCfg(piece, item);
            record.effects.push_back(std::move(item));
        }
        record.param = cellInt(csv, row, 6);
        if (propertyId == -1)
            continue;
        std::vector<LifeFameLevelRecord>& ladder = ladders_[propertyId];
        const int64_t before = ladder.empty() ? 0 : ladder.back().fame;
        record.fame = clampToInt(before + own);
        ladder.push_back(std::move(record));
    }
    return createStone();
}

bool LifeFameLevelCfg::createStone()
{
    Tavik::Csv csv(',');
    if (!csv.open(kStonePath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "LifeFameLevelCfg::createStone %s打开失败", kStonePath);
        return false;
    }
    partValues_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        std::map<int32_t, float>& parts = partValues_[cellInt(csv, row, 0)];
        for (int32_t part = 0; part < 8; ++part)
            parts[part] = cellFloat(csv, row, part + 1);
    }
    return true;
}

const LifeFameLevelRecord* LifeFameLevelCfg::getLevelByFame(int32_t propertyId, int32_t fame) const
{
    const std::vector<LifeFameLevelRecord>* ladder = getLevels(propertyId);
    if (ladder == nullptr)
        return nullptr;
    const auto it = std::upper_bound(ladder->begin(), ladder->end(), fame,
                                     [](int32_t value, const LifeFameLevelRecord& r) { return value < r.fame; });
    return it == ladder->end() ? &ladder->back() : &*it;
}

const std::vector<LifeFameLevelRecord>* LifeFameLevelCfg::getLevels(int32_t propertyId) const
{
    const auto it = ladders_.find(propertyId);
    return it == ladders_.end() ? nullptr : &it->second;
}

const LifeFameLevelRecord* LifeFameLevelCfg::getTopLevel(int32_t propertyId) const
{
    const std::vector<LifeFameLevelRecord>* ladder = getLevels(propertyId);
    return ladder == nullptr ? nullptr : &ladder->back();
}

const LifeFameLevelRecord* LifeFameLevelCfg::getLevel(int32_t propertyId, int32_t level) const
{
    if (const std::vector<LifeFameLevelRecord>* ladder = getLevels(propertyId))
        for (const LifeFameLevelRecord& r : *ladder)
            if (r.level == level)
                return &r;
    return nullptr;
}

int32_t LifeFameLevelCfg::getLevelByName(int32_t propertyId, String name) const
{
    if (const std::vector<LifeFameLevelRecord>* ladder = getLevels(propertyId))
        for (const LifeFameLevelRecord& r : *ladder)
            if (r.name == name)
                return r.level;
    return 0;
}

float LifeFameLevelCfg::getPartValue(int32_t prestigeLevel, int32_t part) const
{
    const auto level = partValues_.find(prestigeLevel);
    if (level == partValues_.end())
        return 0.0f;
    const auto value = level->second.find(part);
    return value == level->second.end() ? 0.0f : value->second;
}

String LifeFameLevelCfg::getRaisedPartsText(int32_t prestigeLevel) const
{
    String text;
    const auto level = partValues_.find(prestigeLevel);
    if (level == partValues_.end())
        return text;
    const auto below = prestigeLevel == INT32_MIN ? partValues_.end() : partValues_.find(prestigeLevel - 1);
    for (const auto& [part, value] : level->second)
    {
        bool raised = false;
        if (below == partValues_.end())
            raised = value != 0.0f;
        else
        {
            const auto old = below->second.find(part);
            raised = old == below->second.end() || old->second != value;
        }
        if (raised)
            text.append(partWord(part)).append("、");
    }
    // Strips every trailing byte that occurs in "、" (no part word ends in one).
    const String separator("、");
    while (!text.empty() && separator.find(text.back()) != String::npos)
        text.pop_back();
    return text;
}
