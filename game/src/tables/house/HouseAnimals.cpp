// The animals (animal.csv), breeding levels (YangZhiLevel.csv), breeding farms (HouseYangZhiChang.csv) and the
// acquisition table (HouseShouGou.csv).
#include "tables/house/HouseCfg.h"

#include "tables/house/HouseRead.h"

using Tavik::String;
using namespace tables;

void HouseCfg::loadHouseShouGouCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseShouGou.csv", "HouseCfg::loadHouseShouGouCfg [HouseShouGou.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ShouGouRecord r;
        r.shouGouId = cellInt(csv, row, 0);
        r.rangeFrom = cellInt(csv, row, 1);
        r.rangeTo = cellInt(csv, row, 2);
        r.items = intEntries<3>(cellText(csv, row, 3), ";", "#");
        r.param4 = cellInt(csv, row, 4);
        int32_t pair[2];
        if (readInts(cellText(csv, row, 5), "#", 2, pair))
        {
            r.param5a = pair[0];
            r.param5b = pair[1];
        }
        if (readInts(cellText(csv, row, 6), "#", 2, pair))
        {
            r.param6a = pair[0];
            r.param6b = pair[1];
        }
        r.param7 = cellInt(csv, row, 7);
        shouGou_[r.shouGouId] = std::move(r);
    }
}

void HouseCfg::loadAnimalCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "animal.csv", "HouseCfg::loadAnimalCfg [animal.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AnimalRecord r;
        r.animalId = cellInt(csv, row, 0);
        r.modelId = cellInt(csv, row, 1);
        r.name = cellText(csv, row, 2);
        r.icon = cellText(csv, row, 3);
        r.introduction = cellText(csv, row, 4);
        r.moveSpeed = cellFloat(csv, row, 5);
        forEachEntry(cellText(csv, row, 6), ";", "#",
                     [&](const std::vector<String>& pieces)
                     {
                         if (pieces.size() == 2)
                             r.list6.emplace_back(pieces[0].toInt(), pieces[1]);
                     });
        r.param7 = cellInt(csv, row, 7);
        r.breedKind = cellInt(csv, row, 8);
        r.amountModels = intList(cellText(csv, row, 10), "#");
        r.param11 = cellInt(csv, row, 11);
        r.unlockLevel = cellInt(csv, row, 12);
        r.growMinutes = cellInt(csv, row, 13);
        r.hungryAnimation = cellText(csv, row, 14);
        r.produceAnimation = cellText(csv, row, 15);
        int32_t* const rest[] = {&r.produceMinutes, &r.seasons,    &r.param18,   &r.expectedYield,
                                 &r.param20,        &r.harvestExp, &r.homePoints};
        for (int32_t i = 0; i < 7; ++i)
            *rest[i] = cellInt(csv, row, 16 + i);
        animals_[r.animalId] = std::move(r);
    }
}

void HouseCfg::loadYangZhiLevelCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "YangZhiLevel.csv", "HouseCfg::loadYangZhiLevelCfg [YangZhiLevel.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const YangZhiLevelRecord r{cellInt(csv, row, 0), cellInt(csv, row, 1), cellInt(csv, row, 2)};
        breedLevels_[r.level] = r;
    }
}

void HouseCfg::loadYangZhiChangCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseYangZhiChang.csv",
                         "HouseCfg::loadYangZhiChangCfg [HouseYangZhiChang.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        YangZhiChangRecord r;
        r.farmId = cellInt(csv, row, 0);
        const std::vector<String> entries = split(cellText(csv, row, 1), ";");
        if (entries.size() == 2)
        {
            int32_t x[2], z[2];
            if (readInts(entries[0], "#", 2, x))
            {
                r.areaXFrom = x[0];
                r.areaXTo = x[1];
            }
            if (readInts(entries[1], "#", 2, z))
            {
                r.areaZFrom = z[0];
                r.areaZTo = z[1];
            }
        }
        int32_t xz[2];
        if (readInts(cellText(csv, row, 2), "#", 2, xz))
        {
            r.modelX = xz[0];
            r.modelZ = xz[1];
        }
        farms_[r.farmId] = r;
    }
}
