#include "tables/activity/StarAtlasCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include <limits>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/StarAtlasSystem/StarAtlasCfg";

// The pieces of a cell at "#": with at least two, the first and the second.
void readTwoTexts(const String& cell, String& first, String& second)
{
    const std::vector<String> p = split(cell, "#");
    if (p.size() < 2)
        return;
    first = p[0];
    second = p[1];
}

} // namespace

void StarAtlasCfg::initConditionKeywords()
{
    conditionKeywords_[String("战斗ID")] = STAR_CONDITION_BATTLE;
    conditionKeywords_[String("注入体力")] = STAR_CONDITION_STAMINA;
    conditionKeywords_[String("消耗物品")] = STAR_CONDITION_ITEMS;
}

bool StarAtlasCfg::parseStageCondition(const String& text, StarAtlasStage& stage) const
{
    const std::vector<String> fields = split(text, "#");
    if (fields.empty())
        return false;
    const auto keyword = conditionKeywords_.find(fields[0]);
    if (keyword == conditionKeywords_.end())
        return true;
    if (fields.size() < 3)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "StarAtlasCfg::parseStageCondition 条件[%s],配置错误,需要%d个参数",
                    fields[0].c_str(), 3);
        return false;
    }
    stage.conditionType = keyword->second;
    for (int32_t id : intList(fields[1], ","))
        stage.conditionIds.push_back(id);
    // An empty third field gives no bounds to read: min 0.
    const std::vector<int32_t> bounds = intList(fields[2], ",");
    stage.conditionMin = bounds.empty() ? 0 : bounds[0];
    stage.conditionMax = bounds.size() >= 2 ? bounds[1] : std::numeric_limits<int32_t>::max();
    if (fields.size() >= 4)
        stage.conditionTotal = fields[3].toInt();
    return true;
}

bool StarAtlasCfg::create()
{
    constexpr const char* path = "GameConfig/csv/StarAtlas.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "StarAtlasCfg::create %s 打开失败", path))
        return false;
    initConditionKeywords();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        StarAtlasCfgRecord star;
        star.id = cellInt(csv, row, 0);
        star.name = cellText(csv, row, 1);
        star.value2 = cellInt(csv, row, 2);
        for (const String& entry : split(cellText(csv, row, 3), ";"))
        {
            const std::vector<int32_t> v = intList(entry, "#");
            if (v.size() >= 2)
                star.costs.emplace_back(v[0], v[1]);
        }
        star.value4 = cellInt(csv, row, 4);
        readTwoTexts(cellText(csv, row, 5), star.image, star.image2);
        for (int32_t n = 1; n <= 5; ++n)
        {
            const int32_t c = 6 + 5 * (n - 1);
            StarAtlasStage stage;
            readTwoTexts(cellText(csv, row, c), stage.label, stage.caption);
            if (!parseStageCondition(cellText(csv, row, c + 1), stage))
                return false;
            for (const String& piece : split(cellText(csv, row, c + 2), "&"))
            {
                EffectCfgItem item;
                if (piece.find("多属性效果") != String::npos)
                {
                    item.kind = 108;
                    item.text = String("(") + piece + ")";
                }
                else
                {
                    String text(piece);
                    EffectCfgParse::getSingleton()->parseEffectCfg(text, item);
                }
                stage.effects.push_back(std::move(item));
            }
            stage.stageText = cellText(csv, row, c + 3);
            stage.extraTexts = split(cellText(csv, row, c + 4), "#");
            star.stages.push_back(std::move(stage));
        }
        stars_.push_back(std::move(star));
    }
    conditionKeywords_.clear();
    return true;
}

const StarAtlasCfgRecord* StarAtlasCfg::getStar(int32_t id) const
{
    for (const StarAtlasCfgRecord& star : stars_)
        if (star.id == id)
            return &star;
    return nullptr;
}

const StarAtlasStage* StarAtlasCfg::getStage(int32_t id, int32_t stage) const
{
    const StarAtlasCfgRecord* star = getStar(id);
    if (star == nullptr || stage < 1 || static_cast<size_t>(stage) > star->stages.size())
        return nullptr;
    return &star->stages[static_cast<size_t>(stage) - 1];
}
