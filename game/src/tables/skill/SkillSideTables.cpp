#include "tables/skill/SkillSideTables.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableRead.h"

using tables::cellInt;

namespace
{

constexpr const char* kSourceFile = "Common/Skill/cfg/SkillCfg";

// Opens a table of this file; logs "<message>" at the given line when it does not open.
bool openTable(Tavik::Csv& csv, const char* path, int line, const char* message)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(kSourceFile, line, "%s", message);
    return false;
}

template <class Map>
typename Map::mapped_type valueOr0(const Map& map, int32_t key)
{
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

} // namespace

const SkillIconGrayRecord* SkillIconGrayCfg::getSkillIconGray(int32_t skillId) const
{
    return tables::findIn(records_, skillId);
}

void SkillIconGrayCfg::createCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/SkillIconGray.csv", 1393,
                   "SkillIconGrayCfg::createCfg [SkillIconGray.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        SkillIconGrayRecord& r = records_[id];
        r.skillId = id;
        r.grayIconName = tables::cellText(csv, row, 2);
    }
}

bool ModelNotMoveCfg::isNotMove(int32_t modelId) const
{
    const auto it = models_.find(modelId);
    return it != models_.end() && it->second == 0;
}

void ModelNotMoveCfg::createCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/ModelNotMove.csv", 1448,
                   "ModelNotMoveCfg::createCfg [ModelNotMove.csv]文件打开失败"))
        return;
    models_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        models_[cellInt(csv, row, 0)] = cellInt(csv, row, 1);
}

int32_t ModelNewPerformanceCfg::getNewPerformance(int32_t performanceId) const
{
    return valueOr0(performances_, performanceId);
}

void ModelNewPerformanceCfg::createCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/ModelNewPerformance.csv", 1480,
                   "ModelNewPerformanceCfg::createCfg [ModelNewPerformance.csv]文件打开失败"))
        return;
    performances_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        performances_[cellInt(csv, row, 0)] = cellInt(csv, row, 1);
}

int32_t ModelSkillPerformanceCfg::getPerformance(int32_t modelId, int32_t skillId) const
{
    for (const ModelSkillPerformanceRecord& r : records_)
        if (r.modelId == modelId && r.skillId == skillId)
            return r.performanceId;
    return 0;
}

void ModelSkillPerformanceCfg::createCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/ModelSkillPerformance.csv", 1512,
                   "ModelSkillPerformanceCfg::createCfg [ModelSkillPerformance.csv]文件打开失败"))
        return;
    records_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        records_.push_back({cellInt(csv, row, 0), cellInt(csv, row, 1), cellInt(csv, row, 2)});
}

int32_t SpcPetSkillTipsCfg::getTips(int32_t skillId) const
{
    return valueOr0(tips_, skillId);
}

void SpcPetSkillTipsCfg::createCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/SpePetSkillTips.csv", 1536,
                   "SpcPetSkillTipsCfg::createCfg [SpePetSkillTips.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        tips_.emplace(cellInt(csv, row, 0), cellInt(csv, row, 1));
}
