// The house configuration: twenty-three tables under "GameConfig/csv/House/", loaded once at start-up by the
// global provider through the process's one instance. Lookups hand out pointers into the tables, valid for the
// table's life; each loader runs to its end whatever the others did, and a file that does not open is logged
// and leaves its table as it was.
#pragma once

#include "game/tables/house/HouseRecords.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Tavik
{
class Csv;
}

class HouseCfg
{
public:
    // The house scenes: the courtyard (map 110) and the indoor scene (map 111).
    static constexpr int32_t kCourtyardMap = 110;
    static constexpr int32_t kIndoorMap = 111;
    static constexpr int kRooms = 6;
    static constexpr int kRoomGrades = 3;

    HouseCfg() = default;
    HouseCfg(const HouseCfg&) = delete;
    HouseCfg& operator=(const HouseCfg&) = delete;

    // The process's one house configuration, made empty on first use.
    static HouseCfg& instance();

    // Runs the twenty-three loaders in their fixed order; curtains and murals join the houses loaded first.
    void createCfg();

    void loadHouseCfg();
    void loadJiaJuCfg();
    void loadChuangLianCfg();
    void loadBiHuaCfg();
    void loadHouseModelCfg();
    void loadTyZhuangShi();
    void loadHousePlantCfg();
    void loadPlantPosCfg();
    void loadRoomSizeCfg();
    void loadHouseXiShuCfg();
    void loadEventTextCfg();
    void loadPlantLevelCfg();
    void loadHouseShouGouCfg();
    void loadAnimalCfg();
    void loadYangZhiLevelCfg();
    void loadYangZhiChangCfg();
    void loadDogCfg();
    void loadHouseRefreshCfg();
    void loadHouseBeeCfg();
    void loadHouseXiYuTraderCfg();
    void loadHouseXiYuTraderRecycleCfg();
    void loadHouseSnowManCfg();
    void loadHouseConstCfg();

    const HouseRecord* getHouseCfg(int32_t houseId) const;
    const JiaJuRecord* getJiaJuCfg(int32_t jiaJuId) const;
    const HouseModelRecord* getHouseModelCfg(int32_t modelId) const;
    const std::map<int32_t, TyZhuangShiRecord>& getTyZhuangShiCfgs() const { return decorations_; }
    bool isHouseMap110(int32_t mapId) const { return mapId == kCourtyardMap; }
    bool isHouseMap111(int32_t mapId) const { return mapId == kIndoorMap; }
    const PlantRecord* getPlantCfg(int32_t plantId) const;
    const std::map<int32_t, PlantRecord>& getPlantCfgs() const { return plants_; }
    const std::map<int32_t, PlantPosRecord>& getPlantPosCfgs() const { return plantPositions_; }
    // 0 for a room of 6 or more or a grade of 3 or more.
    uint8_t getRoomSize(uint8_t room, uint8_t grade) const;
    // The experience that completes a planting level; 0 for a level not in the table.
    int32_t getPlantLevelValue(int32_t level) const;
    // The experience that completes a breeding level; 0 for a level not in the table.
    int32_t getYangZhiLevelValue(int32_t level) const;
    const AnimalRecord* getAnimalCfg(int32_t animalId) const;
    const std::map<int32_t, AnimalRecord>& getAnimalCfgs() const { return animals_; }
    // The farm model for an animal kind and amount: the first animal of the kind (ascending id) with four
    // amount models gives the model of the amount's stage; 0 when there is none.
    int32_t getYangZhiModel(int32_t kind, int32_t amount) const;
    const YangZhiChangRecord* getYangZhiChangCfg(int32_t farmId) const;
    const std::map<int32_t, YangZhiChangRecord>& getYangZhiChangCfgs() const { return farms_; }
    const DogRecord* getDogCfg(int32_t dogId) const;
    const RefreshRecord* getRefreshCfg(int32_t kind) const;
    const BeeRecord* getBeeCfg(int32_t beeId) const;
    const XiYuTraderSettings* getXiYuTraderCfg() const { return &trader_; }

    // Tables no reader in the client looks at, kept as loaded.
    const std::map<int32_t, HouseEventRecord>& getEventTexts() const { return events_; }
    const std::map<int32_t, ShouGouRecord>& getShouGouCfgs() const { return shouGou_; }
    const std::vector<XiYuTraderRecycleRecord>& getXiYuTraderRecycle() const { return traderRecycle_; }
    const HouseXiShu& getHouseXiShu() const { return xiShu_; }
    const SnowManSettings& getSnowManSettings() const { return snowMan_; }
    int32_t getHouseConst(int index) const { return index >= 0 && index < 5 ? constants_[index] : 0; }

private:
    // ChuangLian.csv (curtains) and BiHua.csv (murals) share one layout.
    void loadWallSlots(const char* file, bool murals);

    std::map<int32_t, HouseRecord> houses_;
    std::map<int32_t, JiaJuRecord> furniture_;
    std::map<int32_t, HouseModelRecord> models_;
    std::map<int32_t, TyZhuangShiRecord> decorations_;
    std::map<int32_t, PlantRecord> plants_;
    std::map<int32_t, PlantPosRecord> plantPositions_;
    std::map<int32_t, HouseEventRecord> events_;
    std::map<int32_t, PlantLevelRecord> plantLevels_;
    std::map<int32_t, ShouGouRecord> shouGou_;
    std::map<int32_t, AnimalRecord> animals_;
    std::map<int32_t, YangZhiLevelRecord> breedLevels_;
    std::map<int32_t, YangZhiChangRecord> farms_;
    std::map<int32_t, DogRecord> dogs_;
    std::map<int32_t, RefreshRecord> resources_;
    std::map<int32_t, BeeRecord> bees_;
    XiYuTraderSettings trader_;
    std::vector<XiYuTraderRecycleRecord> traderRecycle_;
    uint8_t roomSizes_[kRooms][kRoomGrades] = {};
    HouseXiShu xiShu_;
    SnowManSettings snowMan_;
    int32_t constants_[5] = {};
};
