// The plants (plant.csv), their places (plantPos.csv) and the planting levels (plantLevel.csv).
#include "tables/house/HouseCfg.h"

#include "tables/house/HouseRead.h"

using Tavik::String;
using namespace tables;

namespace
{

// Plant and place kinds, the whole cell byte for byte.
int32_t plantKind(const String& text)
{
    if (text == "草本植物")
        return HOUSE_PLANT_HERBACEOUS;
    if (text == "木本植物")
        return HOUSE_PLANT_WOODY;
    return 0;
}

} // namespace

void HouseCfg::loadHousePlantCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "plant.csv", "HouseCfg::loadHousePlantCfg [plant.csv]文件打开失败");
    plants_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PlantRecord r;
        r.plantId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.icon = cellText(csv, row, 2);
        r.introduction = cellText(csv, row, 3);
        r.kind = plantKind(cellText(csv, row, 4));
        for (int32_t stage = 1; stage < HOUSE_PLANT_STAGES; ++stage)
            r.stageHours[stage] = cellInt(csv, row, 4 + stage);
        for (int32_t stage = 0; stage < HOUSE_PLANT_STAGES; ++stage)
        {
            int32_t models[2];
            if (readInts(cellText(csv, row, 9 + stage), "#", 2, models))
            {
                r.stageModelsA[stage] = models[0];
                r.stageModelsB[stage] = models[1];
            }
        }
        int32_t* const middle[] = {&r.seasons,    &r.param15, &r.expectedYield, &r.param17,
                                   &r.harvestExp, &r.param19, &r.param20};
        for (int32_t i = 0; i < 7; ++i)
            *middle[i] = cellInt(csv, row, 14 + i);
        for (const HouseIntPair& entry : intEntries<2>(cellText(csv, row, 21), ";", "#"))
            if (entry[1] >= 0 && entry[1] < 4)
                r.list21[entry[1]] = entry[0];
        r.param22 = cellInt(csv, row, 22);
        r.param23 = cellInt(csv, row, 23);
        r.param24 = cellInt(csv, row, 24);
        r.unlockLevel = cellInt(csv, row, 25);
        r.homePoints = cellInt(csv, row, 26);
        r.flag27 = csv.getBool(row, 27, false);
        plants_[r.plantId] = std::move(r);
    }
}

void HouseCfg::loadPlantPosCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "plantPos.csv", "HouseCfg::loadPlantPosCfg [plantPos.csv]文件打开失败");
    plantPositions_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PlantPosRecord r;
        r.posId = cellInt(csv, row, 0);
        r.kind = plantKind(cellText(csv, row, 1));
        r.unlockLevel = cellInt(csv, row, 2);
        r.unlockCost = cellInt(csv, row, 3);
        house::readPlacementArea(csv, row, 4, house::Anchor::Pair, r.area);
        r.param10 = cellInt(csv, row, 10);
        r.param11 = cellInt(csv, row, 11);
        r.flag12 = csv.getBool(row, 12, false);
        plantPositions_[r.posId] = r;
    }
}

void HouseCfg::loadPlantLevelCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "plantLevel.csv", "HouseCfg::loadPlantLevelCfg [plantLevel.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        plantLevels_[cellInt(csv, row, 0)] = {cellInt(csv, row, 1), cellInt(csv, row, 2)};
}
