// The house configuration's cells, repeated ids and lookups, and the furniture-making and workshop recipes, on
// the pack's rows and on small files that show one fault each.
#include "GameTestSupport.h"

#include "tables/TableTime.h"
#include "tables/house/HouseCfg.h"
#include "tables/house/JiaJuMakeCfg.h"

#include <gtest/gtest.h>

#include <memory>

using Tavik::String;

namespace
{

struct LoadedHouse
{
    LoadedHouse()
    {
        PackResources pack;
        GlobalLogCapture log;
        house->createCfg();
        errors = log.count(5);
    }
    std::unique_ptr<HouseCfg> house = std::make_unique<HouseCfg>();
    int errors = 0;
};

void expectPoint(const HousePoint& p, float x, float z)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.z, z);
}

} // namespace

TEST(HouseCfgTest, HousesAndTheirWallPlaces)
{
    LoadedHouse loaded;
    const HouseCfg& h = *loaded.house;
    EXPECT_EQ(loaded.errors, 0);
    const HouseRecord* first = h.getHouseCfg(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "小屋");
    ASSERT_EQ(first->gradeNames.size(), 2u); // "丙" has one piece
    EXPECT_EQ(first->gradeNames[1].second, "二级");
    EXPECT_EQ(first->param4, 4);
    EXPECT_EQ(first->buildingModelId, 5001);
    EXPECT_FLOAT_EQ(first->buildingZ, 20.25f);
    EXPECT_EQ(first->extent, (std::array<float, 4>{1.5f, 2, 3, 4}));
    EXPECT_EQ(first->param20c, 5);
    EXPECT_EQ(first->param20d, 6);
    EXPECT_EQ(first->param21, 7);
    EXPECT_EQ(first->list21, (std::vector<int32_t>{8, 9}));
    EXPECT_EQ(first->param24b, 25); // at least two pieces: the first two
    EXPECT_EQ(first->param25c, 3);
    EXPECT_EQ(first->text25, "门牌");
    // A curtain of a malformed corner keeps that corner 0; a facing of no word keeps 0.
    ASSERT_EQ(first->curtainSlots.size(), 1u);
    expectPoint(first->curtainSlots[0].corner1, 0, 0);
    EXPECT_EQ(first->curtainSlots[0].facing, 0);

    const HouseRecord* second = h.getHouseCfg(2);
    EXPECT_EQ(second->extent, (std::array<float, 4>{0, 500, 0, 500})); // three pieces
    EXPECT_EQ(second->param20a, 3);
    EXPECT_EQ(second->param20b, 4);
    EXPECT_EQ(second->param20c, 0); // "5" is one part
    EXPECT_EQ(second->param21, 0);  // one piece sets nothing
    EXPECT_TRUE(second->list21.empty());
    EXPECT_EQ(second->param24a, 0);
    EXPECT_TRUE(second->text25.empty()); // three pieces

    // The later row of id 12 replaces the earlier; its wall places came after both.
    const HouseRecord* later = h.getHouseCfg(12);
    EXPECT_EQ(later->name, "新宅");
    ASSERT_EQ(later->curtainSlots.size(), 1u);
    const PlacementArea& curtain = later->curtainSlots[0];
    expectPoint(curtain.corner1, 3, 4);
    expectPoint(curtain.corner2, 1, 2);
    expectPoint(curtain.corner3, 5, 6);
    expectPoint(curtain.corner4, 7, 8);
    EXPECT_FLOAT_EQ(curtain.anchorX, 9);
    EXPECT_FLOAT_EQ(curtain.anchorZ, 10);
    EXPECT_EQ(curtain.facing, HOUSE_FACING_DOWN_LEFT);
    ASSERT_EQ(later->muralSlots.size(), 1u);
    EXPECT_FLOAT_EQ(later->muralSlots[0].anchorX, 9);
    EXPECT_FLOAT_EQ(later->muralSlots[0].anchorZ, 9);
    EXPECT_EQ(h.getHouseCfg(99), nullptr); // its curtain row found no house

    EXPECT_EQ(h.getHouseModelCfg(1)->name, "桌"); // the first row of a model stays
    EXPECT_EQ(h.getHouseModelCfg(2)->cellZTo, 3);
    EXPECT_EQ(h.getEventTexts().at(1).text, "新事");
    EXPECT_TRUE(h.isHouseMap110(110));
    EXPECT_FALSE(h.isHouseMap110(111));
    EXPECT_TRUE(h.isHouseMap111(111));
    EXPECT_FALSE(h.isHouseMap111(110));
}

TEST(HouseCfgTest, RoomSizesAndConstants)
{
    LoadedHouse loaded;
    const HouseCfg& h = *loaded.house;
    struct Case
    {
        uint8_t room, grade, size;
    };
    const Case cases[] = {{0, 0, 1}, {4, 2, 43}, {5, 1, 52}, {5, 2, 44}, {6, 0, 0}, {0, 3, 0}, {255, 255, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(h.getRoomSize(c.room, c.grade), c.size) << int(c.room) << "," << int(c.grade);
    // Three rows give three constants; the missing rows give 0.
    const int32_t constants[] = {1, 2, 3, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(h.getHouseConst(i), constants[i]);
}

TEST(HouseCfgTest, FurnitureAndCourtyardDecorations)
{
    LoadedHouse loaded;
    const HouseCfg& h = *loaded.house;
    const JiaJuRecord* bed = h.getJiaJuCfg(500);
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->name, "大床"); // the first row of an id stays
    EXPECT_EQ(bed->kind, JIAJU_BED);
    EXPECT_EQ(bed->modelFacing2, 2);
    EXPECT_EQ(bed->modelFacing1, 3);
    EXPECT_FLOAT_EQ(bed->halfWidthA, 1.5f);
    EXPECT_FLOAT_EQ(bed->halfDepthB, 1.5f);
    EXPECT_FLOAT_EQ(bed->param9, 9.5f);
    EXPECT_EQ(bed->place, 1);
    const JiaJuRecord* vase = h.getJiaJuCfg(501);
    EXPECT_EQ(vase->kind, JIAJU_ORNAMENT);
    EXPECT_FLOAT_EQ(vase->halfWidthA, 0); // one entry leaves all four
    EXPECT_EQ(vase->place, 0);
    const JiaJuRecord* odd = h.getJiaJuCfg(502);
    EXPECT_EQ(odd->kind, JIAJU_NONE);
    EXPECT_FLOAT_EQ(odd->halfDepthA, 2); // the second entry has one piece: only the first pair
    EXPECT_FLOAT_EQ(odd->halfWidthB, 0);

    const auto& decorations = h.getTyZhuangShiCfgs();
    ASSERT_EQ(decorations.size(), 1u);
    const TyZhuangShiRecord& fence = decorations.at(1);
    EXPECT_EQ(fence.modelA, 101); // the first row of the id
    ASSERT_EQ(fence.pointsA.size(), 2u);
    expectPoint(fence.pointsA[1], 5, 6);
    ASSERT_EQ(fence.pointsB.size(), 1u);
}

TEST(HouseCfgTest, PlantsPlacesAndLevels)
{
    LoadedHouse loaded;
    const HouseCfg& h = *loaded.house;
    const PlantRecord* peony = h.getPlantCfg(1);
    ASSERT_NE(peony, nullptr);
    EXPECT_EQ(peony->kind, HOUSE_PLANT_HERBACEOUS);
    EXPECT_EQ(peony->stageHours, (std::array<int32_t, 5>{0, 1, 3, 6, 10}));
    EXPECT_EQ(peony->stageModel(0, HOUSE_FACING_DOWN_RIGHT), 2001);
    EXPECT_EQ(peony->stageModel(0, HOUSE_FACING_DOWN_LEFT), 2002);
    EXPECT_EQ(peony->stageModel(1, 0), 0); // one piece
    EXPECT_EQ(peony->list21, (std::array<int32_t, 4>{5, 0, 0, 7}));
    EXPECT_EQ(peony->harvestExp, 30);
    EXPECT_EQ(peony->unlockLevel, 3);
    EXPECT_FALSE(peony->flag27);
    EXPECT_EQ(h.getPlantCfg(2)->kind, 0);    // the word with a trailing blank
    EXPECT_EQ(h.getPlantCfg(3)->name, "晚"); // the later row of an id
    const PlantPosRecord& bed = h.getPlantPosCfgs().at(1);
    EXPECT_EQ(bed.kind, HOUSE_PLANT_HERBACEOUS);
    EXPECT_EQ(bed.unlockCost, 1000);
    expectPoint(bed.area.corner1, 3, 4);
    EXPECT_EQ(bed.area.facing, HOUSE_FACING_DOWN_LEFT);
    EXPECT_TRUE(bed.flag12);
    EXPECT_EQ(h.getPlantLevelValue(2), 200);
    EXPECT_EQ(h.getPlantLevelValue(3), 0);
}

TEST(HouseCfgTest, AnimalsFarmsAndTheFarmModel)
{
    LoadedHouse loaded;
    const HouseCfg& h = *loaded.house;
    const AnimalRecord* pig = h.getAnimalCfg(10);
    ASSERT_NE(pig, nullptr);
    EXPECT_FLOAT_EQ(pig->moveSpeed, 1.5f);
    ASSERT_EQ(pig->list6.size(), 2u); // "2" has one piece
    EXPECT_EQ(pig->list6[1].second, "b");
    EXPECT_EQ(pig->amountModels, (std::vector<int32_t>{11, 12, 13, 14})); // column 9 is not read
    EXPECT_EQ(pig->homePoints, 9);
    // The lower id of kind 3 has three models and is passed over.
    struct Case
    {
        int32_t kind, amount, model;
    };
    const Case cases[] = {{3, -5, 11},   {3, 0, 11},    {3, 1, 12},    {3, 1000, 12},
                          {3, 1001, 13}, {3, 1500, 13}, {3, 1501, 14}, {4, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(h.getYangZhiModel(c.kind, c.amount), c.model) << c.kind << "," << c.amount;
    EXPECT_EQ(h.getYangZhiLevelValue(2), 80);
    EXPECT_EQ(h.getYangZhiLevelValue(9), 0);
    const YangZhiChangRecord* farm = h.getYangZhiChangCfg(1);
    EXPECT_EQ(farm->areaXTo, 10);
    EXPECT_EQ(farm->areaZFrom, 5);
    EXPECT_EQ(farm->modelZ, 4);
    const YangZhiChangRecord* lone = h.getYangZhiChangCfg(2);
    EXPECT_EQ(lone->areaXTo, 0); // one entry leaves all four
    EXPECT_EQ(lone->modelX, 0);
    EXPECT_EQ(h.getYangZhiChangCfgs().size(), 2u);
    const ShouGouRecord& buy = h.getShouGouCfgs().at(1);
    ASSERT_EQ(buy.items.size(), 1u);
    EXPECT_EQ(buy.param6b, 8);
}

TEST(HouseCfgTest, DogAndBees)
{
    LoadedHouse loaded;
    const HouseCfg& h = *loaded.house;
    const DogRecord* dog = h.getDogCfg(1);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->list5.size(), 1u);
    EXPECT_EQ(dog->param9d, 4); // five pieces: the first four
    EXPECT_EQ(dog->group13[0].c, 3);
    EXPECT_EQ(dog->group13[0].d, 4);
    EXPECT_EQ(dog->group13[1].a, 5);
    EXPECT_EQ(dog->group13[1].c, 0); // one piece
    EXPECT_EQ(dog->speech28, (std::vector<String>{"汪", "汪汪"}));
    EXPECT_TRUE(dog->speech29.empty());
    EXPECT_EQ(dog->text30, "忠犬");
    EXPECT_EQ(h.getDogCfg(2)->name, "大黑"); // the later row; its "1#2#3" set nothing anyway
    const BeeRecord* hive = h.getBeeCfg(1);
    ASSERT_EQ(hive->list5.size(), 1u);
    EXPECT_EQ(hive->produceMinutes / hive->minutesPerUnit, 4);
    EXPECT_FLOAT_EQ(hive->hiveZ, 2.5f);
    EXPECT_FLOAT_EQ(hive->effectX, 3);
}

TEST(HouseCfgTest, CourtyardResourcesTraderSnowmanAndCoefficients)
{
    LoadedHouse loaded;
    const HouseCfg& h = *loaded.house;
    EXPECT_EQ(h.getRefreshCfg(HOUSE_RESOURCE_ORE), nullptr);
    const RefreshRecord* fish = h.getRefreshCfg(HOUSE_RESOURCE_FISH);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->list3.size(), 1u);
    EXPECT_EQ(fish->points6.size(), 1u);
    EXPECT_EQ(fish->speech10, (std::vector<String>{"鱼来了", "大鱼"}));
    EXPECT_EQ(h.getRefreshCfg(HOUSE_RESOURCE_OTHER)->pair1a, 0); // an unknown word, and three pieces

    const XiYuTraderSettings* trader = h.getXiYuTraderCfg();
    EXPECT_EQ(trader->stayHours, 48);     // the second row's
    EXPECT_EQ(trader->entryA.text, "甲"); // the second row's three pieces left it
    EXPECT_EQ(trader->entryB.text, "乙"); // at least four pieces
    EXPECT_EQ(trader->list6, (std::vector<HouseIntPair>{{2, 10}, {3, 11}, {4, 12}})); // both rows, swapped
    EXPECT_EQ(trader->list8.size(), 1u);
    const auto& recycle = h.getXiYuTraderRecycle();
    ASSERT_EQ(recycle.size(), 2u);
    EXPECT_EQ(recycle[0].pairs, (std::vector<HouseIntPair>{{2, 5}, {3, 6}}));
    EXPECT_TRUE(recycle[1].pairs.empty());

    // The first row only; 30 February 2016 rolls over to 1 March.
    std::tm day{};
    day.tm_year = 116;
    day.tm_mon = 0;
    day.tm_mday = 31;
    day.tm_isdst = -1;
    const SnowManSettings& snow = h.getSnowManSettings();
    EXPECT_EQ(snow.startTime, static_cast<int32_t>(tables::makeLocalTime(day)));
    day = std::tm{};
    day.tm_year = 116;
    day.tm_mon = 2;
    day.tm_mday = 1;
    day.tm_isdst = -1;
    EXPECT_EQ(snow.endTime, static_cast<int32_t>(tables::makeLocalTime(day)));
    EXPECT_EQ(snow.param2, 2);
    EXPECT_EQ(snow.list5.size(), 2u);

    const HouseXiShu& xiShu = h.getHouseXiShu();
    EXPECT_FLOAT_EQ(xiShu.coefficients[1], 1.5f);
    EXPECT_EQ(xiShu.fixedRanges[0].to, 10);
    EXPECT_EQ(xiShu.fixedRanges[1].to, 99999); // "x" leaves it
    EXPECT_EQ(xiShu.fixedRanges[2].from, 20);
    EXPECT_EQ(xiShu.rangeList.size(), 1u);
    EXPECT_EQ(xiShu.values3, (std::array<int32_t, 5>{1, 2, 3, 0, 0}));
    EXPECT_EQ(xiShu.values4, (std::array<int32_t, 5>{4, 5, 6, 7, 8})); // the sixth piece has no place
}

// Cells past the fixed places of the coefficient block and a snowman file without rows.
TEST(HouseCfgTest, CoefficientCellsPastTheirPlacesAndAnEmptySnowman)
{
    PackResources pack;
    pack.set("GameConfig/csv/House/HouseXiShu.csv",
             datapack::CsvTable({"string", "string", "string", "string", "string"})
                 .row({"1#2#3#4#5#6#7", "1#1;2#2;3#3;4#4;5#5;6#6;7#7", "", "9#9#9#9#9#9", ""})
                 .text());
    pack.set("GameConfig/csv/House/HouseSnowMan.csv", datapack::CsvTable({"string", "string"}).text());
    HouseCfg h;
    h.loadHouseXiShuCfg();
    h.loadHouseSnowManCfg();
    EXPECT_FLOAT_EQ(h.getHouseXiShu().coefficients[4], 5);
    EXPECT_EQ(h.getHouseXiShu().fixedRanges[4].to, 5);
    EXPECT_EQ(h.getHouseXiShu().values3[4], 9);
    EXPECT_EQ(h.getSnowManSettings().startTime, 0);
    EXPECT_EQ(h.getSnowManSettings().endTime, 0);
}

TEST(HouseRecipesTest, FurnitureMakingAndWorkshop)
{
    PackResources pack;
    JiaJuMakeCfg make;
    make.createCfg();
    const auto& recipes = make.getRecipes();
    EXPECT_EQ(recipes.at(1).place, 1);
    EXPECT_EQ(recipes.at(1).grade, 2);
    EXPECT_EQ(recipes.at(1).materials[1].count, 3);
    EXPECT_EQ(recipes.at(2).place, 0);
    EXPECT_EQ(recipes.at(2).grade, 0);
    EXPECT_EQ(recipes.at(3).name, "新"); // the later row of an id

    HouseWorkCfg work;
    work.createCfg();
    const HouseWorkRecord& pork = work.getRecipes().at(1);
    EXPECT_EQ(pork.craft, HOUSE_WORK_COOKING);
    EXPECT_EQ(pork.workLevel, 2);
    EXPECT_EQ(pork.param6a, 50);
    EXPECT_EQ(pork.productItemId, 1200);
    EXPECT_EQ(pork.param6c, 3);
    ASSERT_EQ(pork.materials.size(), 2u); // the empty and the one-piece cells add nothing
    EXPECT_EQ(pork.materials[1].itemId, 1003);
    EXPECT_EQ(pork.list8.size(), 1u);
    EXPECT_EQ(pork.param13b, 8);
    const HouseWorkRecord& cloth = work.getRecipes().at(2);
    EXPECT_EQ(cloth.craft, HOUSE_WORK_TEXTILE);
    EXPECT_EQ(cloth.param6a, 10000); // two pieces
    EXPECT_EQ(cloth.productItemId, 0);
    EXPECT_EQ(work.getRecipes().at(3).craft, 0);
    EXPECT_EQ(work.getRecipes().at(3).workLevel, 0);
}
