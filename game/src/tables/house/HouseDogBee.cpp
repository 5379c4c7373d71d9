// The house dog (Dog.csv) and the bee hive (HouseBee.csv).
#include "tables/house/HouseCfg.h"

#include "tables/house/HouseRead.h"

using Tavik::String;
using namespace tables;

void HouseCfg::loadDogCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "Dog.csv", "HouseCfg::loadDogCfg [Dog.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        DogRecord r;
        r.dogId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.param2 = cellInt(csv, row, 2);
        r.modelId = cellInt(csv, row, 3);
        r.param4 = cellFloat(csv, row, 4);
        r.list5 = intEntries<3>(cellText(csv, row, 5), ";", "#");
        r.list6 = intEntries<3>(cellText(csv, row, 6), ";", "#");
        r.list7 = intEntries<3>(cellText(csv, row, 7), ";", "#");
        int32_t v[4];
        if (readInts(cellText(csv, row, 8), "#", 2, v))
        {
            r.param8a = v[0];
            r.param8b = v[1];
        }
        if (readInts(cellText(csv, row, 9), "#", 4, v, Count::AtLeast))
        {
            r.param9a = v[0];
            r.param9b = v[1];
            r.param9c = v[2];
            r.param9d = v[3];
        }
        r.param10 = cellInt(csv, row, 10);
        r.param11 = cellInt(csv, row, 11);
        r.param12 = cellInt(csv, row, 12);
        for (int32_t g = 0; g < 2; ++g)
        {
            DogGroup& group = r.group13[g];
            group.a = cellInt(csv, row, 13 + 3 * g);
            group.b = cellInt(csv, row, 14 + 3 * g);
            if (readInts(cellText(csv, row, 15 + 3 * g), "#", 2, v))
            {
                group.c = v[0];
                group.d = v[1];
            }
        }
        r.param19 = cellInt(csv, row, 19);
        r.param20 = cellInt(csv, row, 20);
        r.speech21 = cellText(csv, row, 21);
        r.param22 = cellInt(csv, row, 22);
        r.param23 = cellInt(csv, row, 23);
        r.pairs24 = intEntries<2>(cellText(csv, row, 24), ";", "#");
        if (readInts(cellText(csv, row, 25), "#", 2, v))
        {
            r.param25a = v[0];
            r.param25b = v[1];
        }
        r.param26 = cellInt(csv, row, 26);
        r.param27 = cellInt(csv, row, 27);
        r.speech28 = split(cellText(csv, row, 28), "#");
        r.speech29 = split(cellText(csv, row, 29), "#");
        r.text30 = cellText(csv, row, 30);
        dogs_[r.dogId] = std::move(r);
    }
}

void HouseCfg::loadHouseBeeCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseBee.csv", "HouseCfg::loadHouseBeeCfg [HouseBee.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BeeRecord r;
        r.beeId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.growMinutes = cellInt(csv, row, 2);
        r.produceMinutes = cellInt(csv, row, 3);
        r.minutesPerUnit = cellInt(csv, row, 4);
        r.list5 = intEntries<4>(cellText(csv, row, 5), ";", "#");
        r.hiveModel = cellInt(csv, row, 6);
        float xz[2];
        if (readFloats(cellText(csv, row, 7), "#", 2, xz))
        {
            r.hiveX = xz[0];
            r.hiveZ = xz[1];
        }
        r.effectModel = cellInt(csv, row, 8);
        if (readFloats(cellText(csv, row, 9), "#", 2, xz))
        {
            r.effectX = xz[0];
            r.effectZ = xz[1];
        }
        bees_[r.beeId] = std::move(r);
    }
}
