// The house configuration as a whole: its load order, the house itself and its wall places, models, rooms,
// event texts and constants, and every lookup.
#include "tables/house/HouseCfg.h"

#include "tables/Lookup.h"
#include "tables/house/HouseRead.h"

using Tavik::String;
using namespace tables;

HouseCfg& HouseCfg::instance()
{
    static HouseCfg table;
    return table;
}

void HouseCfg::createCfg()
{
    loadHouseCfg();
    loadJiaJuCfg();
    loadChuangLianCfg();
    loadBiHuaCfg();
    loadHouseModelCfg();
    loadTyZhuangShi();
    loadHousePlantCfg();
    loadPlantPosCfg();
    loadRoomSizeCfg();
    loadHouseXiShuCfg();
    loadEventTextCfg();
    loadPlantLevelCfg();
    loadHouseShouGouCfg();
    loadAnimalCfg();
    loadYangZhiLevelCfg();
    loadYangZhiChangCfg();
    loadDogCfg();
    loadHouseRefreshCfg();
    loadHouseBeeCfg();
    loadHouseXiYuTraderCfg();
    loadHouseXiYuTraderRecycleCfg();
    loadHouseSnowManCfg();
    loadHouseConstCfg();
}

void HouseCfg::loadHouseCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "House.csv", "HouseCfg::createCfg [House.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HouseRecord r;
        r.houseId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.param2 = cellInt(csv, row, 2);
        r.param3 = cellInt(csv, row, 3);
        r.param4 = cellInt(csv, row, 4);
        forEachEntry(cellText(csv, row, 5), ";", "#",
                     [&](const std::vector<String>& pieces)
                     {
                         if (pieces.size() >= 2)
                             r.gradeNames.emplace_back(pieces[0], pieces[1]);
                     });
        int32_t* const middle[] = {&r.param6,  &r.param7,  &r.param8,  &r.param9,  &r.param10,
                                   &r.param11, &r.param12, &r.param13, &r.param14, &r.buildingModelId};
        for (int32_t i = 0; i < 10; ++i)
            *middle[i] = cellInt(csv, row, 6 + i);
        r.buildingX = cellText(csv, row, 16).toFloat();
        r.buildingZ = cellText(csv, row, 17).toFloat();
        r.param18 = cellInt(csv, row, 18);
        if (!readFloats(cellText(csv, row, 19), "#", 4, r.extent.data()))
            r.extent = {0, 500, 0, 500};
        const std::vector<String> halves = split(cellText(csv, row, 20), "#");
        if (halves.size() == 2)
        {
            int32_t ab[2], cd[2];
            if (readInts(halves[0], ":", 2, ab))
            {
                r.param20a = ab[0];
                r.param20b = ab[1];
            }
            if (readInts(halves[1], ":", 2, cd))
            {
                r.param20c = cd[0];
                r.param20d = cd[1];
            }
        }
        const std::vector<int32_t> list = intList(cellText(csv, row, 21), "#");
        if (list.size() >= 2)
        {
            r.param21 = list[0];
            r.list21.assign(list.begin() + 1, list.end());
        }
        r.param22 = cellInt(csv, row, 22);
        r.param23 = cellInt(csv, row, 23);
        int32_t ab[2];
        if (readInts(cellText(csv, row, 24), "#", 2, ab, Count::AtLeast))
        {
            r.param24a = ab[0];
            r.param24b = ab[1];
        }
        const std::vector<String> pieces = split(cellText(csv, row, 25), "#");
        if (pieces.size() == 4)
        {
            r.param25a = pieces[0].toInt();
            r.param25b = pieces[1].toInt();
            r.param25c = pieces[2].toInt();
            r.text25 = pieces[3];
        }
        houses_[r.houseId] = std::move(r);
    }
}

void HouseCfg::loadWallSlots(const char* file, bool murals)
{
    Tavik::Csv csv(',');
    const String message = Tavik::FormatString("HouseCfg::createCfg [%s]文件打开失败", file);
    HOUSE_OPEN_OR_RETURN(csv, file, message.c_str());
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto it = houses_.find(cellInt(csv, row, 0));
        if (it == houses_.end())
            continue;
        PlacementArea area;
        house::readPlacementArea(csv, row, 1, murals ? house::Anchor::Single : house::Anchor::Pair, area);
        (murals ? it->second.muralSlots : it->second.curtainSlots).push_back(area);
    }
}

void HouseCfg::loadChuangLianCfg()
{
    loadWallSlots("ChuangLian.csv", false);
}

void HouseCfg::loadBiHuaCfg()
{
    loadWallSlots("BiHua.csv", true);
}

void HouseCfg::loadHouseModelCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseModel.csv", "HouseCfg::loadHouseModelCfg [HouseModel.csv]文件打开失败");
    models_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        if (models_.count(id))
            continue;
        HouseModelRecord& r = models_[id];
        r.modelId = id;
        r.name = cellText(csv, row, 1);
        r.cellXFrom = cellInt(csv, row, 2);
        r.cellXTo = cellInt(csv, row, 3);
        r.cellZFrom = cellInt(csv, row, 4);
        r.cellZTo = cellInt(csv, row, 5);
    }
}

void HouseCfg::loadRoomSizeCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseRoomSize.csv", "HouseCfg::loadRoomSizeCfg [HouseRoomSize.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t room = cellInt(csv, row, 0);
        if (room < 0 || room >= kRooms)
            continue;
        for (int32_t grade = 0; grade < kRoomGrades; ++grade)
            roomSizes_[room][grade] = static_cast<uint8_t>(cellInt(csv, row, 1 + grade));
    }
}

void HouseCfg::loadEventTextCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseEvent.csv", "HouseCfg::loadEventTextCfg [HouseEvent.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HouseEventRecord r{cellInt(csv, row, 0), cellText(csv, row, 1)};
        events_[r.eventId] = std::move(r);
    }
}

void HouseCfg::loadHouseConstCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseConst.csv", "HouseCfg::loadHouseConstCfg [HouseConst.csv]文件打开失败");
    for (int32_t i = 0; i < 5; ++i)
        constants_[i] = cellInt(csv, i, 0);
}

const HouseRecord* HouseCfg::getHouseCfg(int32_t houseId) const
{
    return findIn(houses_, houseId);
}

const JiaJuRecord* HouseCfg::getJiaJuCfg(int32_t jiaJuId) const
{
    return findIn(furniture_, jiaJuId);
}

const HouseModelRecord* HouseCfg::getHouseModelCfg(int32_t modelId) const
{
    return findIn(models_, modelId);
}

const PlantRecord* HouseCfg::getPlantCfg(int32_t plantId) const
{
    return findIn(plants_, plantId);
}

uint8_t HouseCfg::getRoomSize(uint8_t room, uint8_t grade) const
{
    return room < kRooms && grade < kRoomGrades ? roomSizes_[room][grade] : 0;
}

int32_t HouseCfg::getPlantLevelValue(int32_t level) const
{
    const PlantLevelRecord* r = findIn(plantLevels_, level);
    return r ? r->expToNext : 0;
}

int32_t HouseCfg::getYangZhiLevelValue(int32_t level) const
{
    const YangZhiLevelRecord* r = findIn(breedLevels_, level);
    return r ? r->expToNext : 0;
}

const AnimalRecord* HouseCfg::getAnimalCfg(int32_t animalId) const
{
    return findIn(animals_, animalId);
}

int32_t HouseCfg::getYangZhiModel(int32_t kind, int32_t amount) const
{
    for (const auto& [id, animal] : animals_)
    {
        if (animal.breedKind != kind || animal.amountModels.size() < 4)
            continue;
        const int stage = amount <= 0 ? 0 : amount <= 1000 ? 1 : amount <= 1500 ? 2 : 3;
        return animal.amountModels[stage];
    }
    return 0;
}

const YangZhiChangRecord* HouseCfg::getYangZhiChangCfg(int32_t farmId) const
{
    return findIn(farms_, farmId);
}

const DogRecord* HouseCfg::getDogCfg(int32_t dogId) const
{
    return findIn(dogs_, dogId);
}

const RefreshRecord* HouseCfg::getRefreshCfg(int32_t kind) const
{
    return findIn(resources_, kind);
}

const BeeRecord* HouseCfg::getBeeCfg(int32_t beeId) const
{
    return findIn(bees_, beeId);
}
