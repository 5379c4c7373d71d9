// The records of the house configuration (twenty-three tables under "GameConfig/csv/House/"): the house and
// its wall places, furniture and courtyard decorations, plants, animals and breeding farms, the dog and the
// bees, courtyard resources, the trader, the snowman event and the house coefficients. Fields marked kept are
// loaded and handed out; nothing in the client interprets them.
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A ground point (x, z).
struct HousePoint
{
    float x = 0;
    float z = 0;
};

using HouseIntPair = std::array<int32_t, 2>;
using HouseIntTriple = std::array<int32_t, 3>;

// Facings of wall and ground places.
inline constexpr int32_t HOUSE_FACING_DOWN_RIGHT = 0; // "右下"
inline constexpr int32_t HOUSE_FACING_DOWN_LEFT = 2;  // "左下"

// One place on a wall (curtains, murals) or in the ground (plants): a four-cornered outline, the facing a
// piece must have to go there, and where the piece is put.
struct PlacementArea
{
    HousePoint corner1;
    HousePoint corner2;
    HousePoint corner3;
    HousePoint corner4;
    int32_t facing = 0;
    float anchorX = 0;
    float anchorZ = 0;
};

// One row of House.csv, with the curtain and mural places of ChuangLian.csv and BiHua.csv.
struct HouseRecord
{
    int32_t houseId = 0;
    Tavik::String name; // shown as owner name + "的" + name
    int32_t spare1 = 0;
    int32_t spare2 = 0;
    int32_t param2 = 0; // kept
    int32_t param3 = 0; // kept
    // (text, text) per grade; the house shows the second text of its grade's entry.
    std::vector<std::pair<Tavik::String, Tavik::String>> gradeNames;
    int32_t param6 = 0; // kept
    int32_t param7 = 0; // kept
    std::vector<PlacementArea> curtainSlots;
    std::vector<PlacementArea> muralSlots;
    int32_t param8 = 0; // kept, as are param9 .. param14
    int32_t param9 = 0;
    int32_t param10 = 0;
    int32_t param11 = 0;
    int32_t param12 = 0;
    int32_t param13 = 0;
    int32_t param14 = 0;
    int32_t buildingModelId = 0; // placed in the courtyard scene
    float buildingX = 0;
    float buildingZ = 0;
    int32_t param4 = 0;  // kept
    int32_t param18 = 0; // kept
    std::array<float, 4> extent{};
    int32_t param20a = 0; // kept, from a:b#c:d
    int32_t param20b = 0;
    int32_t param20c = 0;
    int32_t param20d = 0;
    int32_t param21 = 0; // kept: the first number of column 21
    std::vector<int32_t> list21;
    int32_t param22 = 0;  // kept
    int32_t param23 = 0;  // kept
    int32_t param24a = 0; // kept
    int32_t param24b = 0;
    int32_t param25a = 0; // kept, from a#b#c#text
    int32_t param25b = 0;
    int32_t param25c = 0;
    Tavik::String text25;
};

// The ground cells a model covers around its position, both ends inclusive.
struct HouseModelRecord
{
    int32_t modelId = 0;
    Tavik::String name;
    int32_t cellXFrom = 0;
    int32_t cellXTo = 0;
    int32_t cellZFrom = 0;
    int32_t cellZTo = 0;
};

struct HouseEventRecord
{
    int32_t eventId = 0;
    Tavik::String text;
};

// Furniture kinds of JiaJu.csv column 2.
enum JiaJuKind : int32_t
{
    JIAJU_NONE = 0,
    JIAJU_MURAL = 1,     // "壁画"
    JIAJU_CLUTTER = 2,   // "杂物"
    JIAJU_CARPET = 3,    // "地毯"
    JIAJU_CURTAIN = 4,   // "窗帘"
    JIAJU_CHAIR = 5,     // "椅子"
    JIAJU_ORNAMENT = 6,  // "台饰、花"
    JIAJU_TABLE = 7,     // "桌子"
    JIAJU_SCREEN = 8,    // "屏风"
    JIAJU_CABINET = 9,   // "柜子"
    JIAJU_BED = 10,      // "床"
    JIAJU_FLOOR = 11,    // "地板"
    JIAJU_PET_CAGE = 12, // "宠物笼"
    JIAJU_PATH = 13,     // "路面"
    JIAJU_HOUSE = 14,    // "房屋"
    JIAJU_ANIMAL = 15,   // "动物"
};

struct JiaJuRecord
{
    int32_t jiaJuId = 0;
    Tavik::String name;
    int32_t kind = JIAJU_NONE;
    int32_t modelFacing0 = 0; // 0 in any of the four: no model for that direction
    int32_t modelFacing2 = 0;
    int32_t modelFacing1 = 0;
    int32_t modelFacing3 = 0;
    float halfWidthA = 0; // ground covered in directions 0 and 3
    float halfDepthA = 0;
    float halfWidthB = 0; // ground covered in directions 1 and 2
    float halfDepthB = 0;
    int32_t param8 = 0;  // kept
    float param9 = 0;    // kept
    int32_t param10 = 0; // kept
    int32_t place = 0;   // 0 indoors ("室内"), 1 courtyard ("庭院")
    int32_t param12 = 0; // kept
};

// A fixed courtyard decoration: one model at every point of each list.
struct TyZhuangShiRecord
{
    int32_t decorationId = 0;
    int32_t modelA = 0;
    int32_t modelB = 0;
    std::vector<HousePoint> pointsA;
    std::vector<HousePoint> pointsB;
};

// Plant and place kinds.
inline constexpr int32_t HOUSE_PLANT_HERBACEOUS = 1; // "草本植物"
inline constexpr int32_t HOUSE_PLANT_WOODY = 2;      // "木本植物"

// Growth stages 0 seedling, 1 growing, 2 flowering, 3 fruiting, 4 withered.
inline constexpr int HOUSE_PLANT_STAGES = 5;

struct PlantRecord
{
    int32_t plantId = 0;
    Tavik::String name;
    Tavik::String icon; // in the image set "DynamicalIconImageSet"
    Tavik::String introduction;
    int32_t kind = 0;
    // Element k (1..4): the hour after planting at which stage k begins; element 0 is 0.
    std::array<int32_t, HOUSE_PLANT_STAGES> stageHours{};
    std::array<int32_t, HOUSE_PLANT_STAGES> stageModelsA{}; // at a place facing 0
    std::array<int32_t, HOUSE_PLANT_STAGES> stageModelsB{}; // at a place of any other facing
    int32_t seasons = 0;
    int32_t param15 = 0; // kept
    int32_t expectedYield = 0;
    int32_t param17 = 0; // kept
    int32_t harvestExp = 0;
    int32_t param19 = 0;             // kept
    int32_t param20 = 0;             // kept
    std::array<int32_t, 4> list21{}; // kept
    int32_t param22 = 0;             // kept
    int32_t param23 = 0;             // kept
    int32_t param24 = 0;             // kept
    int32_t unlockLevel = 0;
    int32_t homePoints = 0;
    bool flag27 = false; // kept

    // The model of stage (0..4) at a place of this facing.
    int32_t stageModel(int32_t stage, int32_t facing) const
    {
        return facing == HOUSE_FACING_DOWN_RIGHT ? stageModelsA[stage] : stageModelsB[stage];
    }
};

struct PlantPosRecord
{
    int32_t posId = 0;
    int32_t kind = 0; // 1 flower bed, 2 tree pot
    int32_t unlockLevel = 0;
    int32_t unlockCost = 0; // silver coins
    PlacementArea area;
    int32_t param10 = 0; // kept
    int32_t param11 = 0; // kept
    bool flag12 = false; // kept
};

struct PlantLevelRecord
{
    int32_t expToNext = 0;
    int32_t levelParam = 0; // kept
};

// An acquisition row (no reader in the client).
struct ShouGouRecord
{
    int32_t shouGouId = 0;
    int32_t rangeFrom = 0;
    int32_t rangeTo = 0;
    std::vector<HouseIntTriple> items;
    int32_t param4 = 0;
    int32_t param5a = 0;
    int32_t param5b = 0;
    int32_t param6a = 0;
    int32_t param6b = 0;
    int32_t param7 = 0;
};

struct AnimalRecord
{
    int32_t animalId = 0;
    int32_t modelId = 0;
    Tavik::String name;
    Tavik::String icon;
    Tavik::String introduction;
    float moveSpeed = 0;
    std::vector<std::pair<int32_t, Tavik::String>> list6; // kept
    int32_t param7 = 0;                                   // kept
    int32_t breedKind = 0;
    std::vector<int32_t> amountModels; // farm models for the four amount stages
    int32_t param11 = 0;               // kept
    int32_t unlockLevel = 0;
    int32_t growMinutes = 0;
    Tavik::String hungryAnimation;
    Tavik::String produceAnimation;
    int32_t produceMinutes = 0;
    int32_t seasons = 0;
    int32_t param18 = 0; // kept
    int32_t expectedYield = 0;
    int32_t param20 = 0; // kept
    int32_t harvestExp = 0;
    int32_t homePoints = 0;
};

struct YangZhiLevelRecord
{
    int32_t level = 0;
    int32_t expToNext = 0;
    int32_t levelParam = 0; // kept
};

// A breeding farm: its ground rectangle (ends inclusive) and where its model stands.
struct YangZhiChangRecord
{
    int32_t farmId = 0;
    int32_t areaXFrom = 0;
    int32_t areaXTo = 0;
    int32_t areaZFrom = 0;
    int32_t areaZTo = 0;
    int32_t modelX = 0;
    int32_t modelZ = 0;
};

struct DogGroup
{
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
};

struct DogRecord
{
    int32_t dogId = 0;
    Tavik::String name; // also the speaker of its lines
    int32_t param2 = 0; // kept, as are the fields down to param27
    int32_t modelId = 0;
    float param4 = 0;
    std::vector<HouseIntTriple> list5;
    std::vector<HouseIntTriple> list6;
    std::vector<HouseIntTriple> list7;
    int32_t param8a = 0;
    int32_t param8b = 0;
    int32_t param9a = 0;
    int32_t param9b = 0;
    int32_t param9c = 0;
    int32_t param9d = 0;
    int32_t param10 = 0;
    int32_t param11 = 0;
    int32_t param12 = 0;
    std::array<DogGroup, 2> group13{};
    int32_t param19 = 0;
    int32_t param20 = 0;
    Tavik::String speech21;
    int32_t param22 = 0;
    int32_t param23 = 0;
    std::vector<HouseIntPair> pairs24;
    int32_t param25a = 0;
    int32_t param25b = 0;
    int32_t param26 = 0;
    int32_t param27 = 0;
    std::vector<Tavik::String> speech28; // lines chosen by position
    std::vector<Tavik::String> speech29;
    Tavik::String text30; // shown in the dog information window
};

struct BeeRecord
{
    int32_t beeId = 0;
    Tavik::String name;
    int32_t growMinutes = 0;
    int32_t produceMinutes = 0;
    int32_t minutesPerUnit = 0;                // one unit of honey every this many minutes
    std::vector<std::array<int32_t, 4>> list5; // kept
    int32_t hiveModel = 0;
    float hiveX = 0;
    float hiveZ = 0;
    int32_t effectModel = 0;
    float effectX = 0;
    float effectZ = 0;
};

// Courtyard resource kinds of HouseRefresh.csv column 0.
inline constexpr int32_t HOUSE_RESOURCE_ORE = 0;   // "矿石"
inline constexpr int32_t HOUSE_RESOURCE_FISH = 1;  // "鱼群"
inline constexpr int32_t HOUSE_RESOURCE_HERB = 2;  // "草药"
inline constexpr int32_t HOUSE_RESOURCE_OTHER = 3; // any other text

struct RefreshRecord
{
    int32_t kind = HOUSE_RESOURCE_OTHER;
    int32_t pair1a = 0; // kept, as are the fields down to param9d
    int32_t pair1b = 0;
    int32_t pair2a = 0;
    int32_t pair2b = 0;
    std::vector<HouseIntPair> list3;
    std::vector<HouseIntPair> list4;
    std::vector<HouseIntPair> list5;
    std::vector<HousePoint> points6;
    int32_t param7 = 0;
    float param8 = 0;
    int32_t param9a = 0;
    int32_t param9b = 0;
    int32_t param9c = 0;
    int32_t param9d = 0;
    std::vector<Tavik::String> speech10; // lines chosen by position
};

struct XiYuTraderEntry
{
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    Tavik::String text;
};

// The one trader block: every row of HouseXiYuTrader.csv writes into it.
struct XiYuTraderSettings
{
    XiYuTraderEntry entryA; // kept, as is everything but stayHours
    XiYuTraderEntry entryB;
    int32_t stayHours = 0; // how long the trader stays after arriving
    int32_t param3a = 0;
    int32_t param3b = 0;
    int32_t param4 = 0;
    int32_t param5a = 0;
    int32_t param5b = 0;
    std::vector<HouseIntPair> list6; // each a#b stored as (b, a)
    int32_t param7a = 0;
    int32_t param7b = 0;
    std::vector<HouseIntTriple> list8;
};

// A buy-back range, rangeFrom inclusive to rangeTo exclusive.
struct XiYuTraderRecycleRecord
{
    int32_t rangeFrom = 0;
    int32_t rangeTo = 0;
    std::vector<HouseIntPair> pairs; // each a#b stored as (b, a)
};

// The snowman event, from the first row of HouseSnowMan.csv.
struct SnowManSettings
{
    int32_t startTime = 0; // local midnight, seconds since 1970
    int32_t endTime = 0;
    int32_t param2 = 0;
    int32_t param3a = 0;
    int32_t param3b = 0;
    int32_t param4a = 0;
    int32_t param4b = 0;
    std::vector<HouseIntPair> list5;
    int32_t param6a = 0;
    int32_t param6b = 0;
};

struct XiShuRange
{
    float rate = 0;
    int32_t from = 0;
    int32_t to = 99999;
};

// The house coefficients: every row of HouseXiShu.csv writes into the one block.
struct HouseXiShu
{
    std::array<float, 5> coefficients{};
    std::array<XiShuRange, 5> fixedRanges{};
    std::vector<XiShuRange> rangeList;
    std::array<int32_t, 5> values3{};
    std::array<int32_t, 5> values4{};
};
