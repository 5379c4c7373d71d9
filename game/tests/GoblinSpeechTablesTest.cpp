// The goblin family with the per-map files, the route shortcuts, the appearance show tables, the speech, HP
// division and model change tables, and the cultivation and life-skill experience tables.
#include "GameTestSupport.h"

#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"
#include "tables/goblin/GoblinCfg.h"
#include "tables/huashow/HuaShowCfg.h"
#include "tables/speech/SkillSpeakCfg.h"
#include "tables/xiulian/XiuLianCfg.h"

#include <gtest/gtest.h>

#include <limits>

using datapack::CsvTable;
using Tavik::String;

TEST(GoblinCfgTest, RecordsPerMapEntriesAndNames)
{
    PackResources pack;
    GlobalLogCapture log;
    ASSERT_TRUE(global()->getMapCfg()->create("GameConfig/csv/map.csv"));
    GoblinCfg goblins;
    EXPECT_EQ(goblins.getMapName(138), "秋枫岭"); // before any load
    ASSERT_TRUE(goblins.create());
    struct Name
    {
        int32_t mapId;
        const char* name;
    };
    const Name names[] = {{138, "秋枫岭"}, {157, "海底迷宫三层"}, {152, "黑暗神殿一层"}, {139, ""}, {0, ""}};
    for (const Name& n : names)
        EXPECT_EQ(goblins.getMapName(n.mapId), n.name) << n.mapId;

    const GoblinCfgRecord* south = goblins.getGoblinCfg(140);
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->value3, 3); // the later row
    EXPECT_FLOAT_EQ(south->value4, 1.5f);
    EXPECT_EQ(south->list5, (std::vector<int32_t>{0, 7}));
    EXPECT_TRUE(south->name.empty());
    EXPECT_EQ(goblins.getGoblinCfg(138)->list5, (std::vector<int32_t>{7}));
    EXPECT_TRUE(goblins.getGoblinCfg(101)->list5.empty());

    const GoblinMapEntries* one = goblins.getKindOneEntries(101);
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->size(), 2u); // the kind-3 row is dropped
    EXPECT_EQ((*one)[0].text2, "甲");
    EXPECT_EQ((*one)[1].value3, 20);
    EXPECT_EQ(goblins.getKindTwoEntries(101), nullptr);
    EXPECT_EQ(goblins.getKindTwoEntries(102)->size(), 1u);
    EXPECT_EQ(goblins.getGoblinCfg(102), nullptr); // entries without a record
    EXPECT_EQ(goblins.getKindOneEntries(103), nullptr);
    EXPECT_EQ(log.count(2, "GoblinCfg::create GameConfig/csv/Goblin/wild/GoblinCfg.csv open error"), 1);
    EXPECT_EQ(log.count(5), 0);
    // A second load appends the per-map entries again.
    ASSERT_TRUE(goblins.create());
    EXPECT_EQ(goblins.getKindOneEntries(101)->size(), 4u);
}

TEST(GoblinCfgTest, AFolderNameOfAnyLength)
{
    PackResources pack;
    GlobalLogCapture log;
    const std::string folder(300, 'x');
    pack.set("GameConfig/csv/map.csv",
             CsvTable({{"Map", "int"}, {"服务器地图文件夹名字", "string"}}).row({"104", folder}).text());
    pack.set("GameConfig/csv/Goblin/" + folder + "/GoblinCfg.csv",
             CsvTable({"int", "int", "string", "int"}).row({"1", "2", "远", "1"}).text());
    ASSERT_TRUE(global()->getMapCfg()->create("GameConfig/csv/map.csv"));
    GoblinCfg goblins;
    ASSERT_TRUE(goblins.create());
    ASSERT_NE(goblins.getKindTwoEntries(104), nullptr);
    EXPECT_EQ(goblins.getKindTwoEntries(104)->front().text2, "远");
}

TEST(GoblinRefreshTablesTest, CompoundCellsAndMissingFiles)
{
    PackResources pack;
    YaoWanRefreshCfg yaoWan;
    ASSERT_TRUE(yaoWan.create());
    const YaoWanRefreshCfgRecord* one = yaoWan.getYaoWanRefreshCfg(1);
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->groups3.size(), 2u); // the group "7" is dropped
    EXPECT_EQ(one->groups3[0].values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(one->groups3[1].key, 9);
    EXPECT_EQ(one->pairs6, (std::vector<std::array<int32_t, 2>>{{10, 30}}));
    EXPECT_EQ(one->pairs11, (std::vector<std::array<int32_t, 2>>{{0, 30}})); // "10:" has one piece
    EXPECT_EQ(one->triples12, (std::vector<std::array<int32_t, 3>>{{1, 2, 3}}));
    EXPECT_FLOAT_EQ(one->value9, 1.5f);
    EXPECT_TRUE(one->name.empty());
    EXPECT_EQ(yaoWan.getYaoWanRefreshCfg(2)->value2, 5); // the later row, its lists replacing the earlier
    EXPECT_EQ(yaoWan.getYaoWanRefreshCfg(2)->groups3.size(), 1u);

    TouLingRefreshCfg touLing;
    ASSERT_TRUE(touLing.create());
    EXPECT_EQ(touLing.getTouLingRefreshCfg(2)->value4, 44); // 300 in 8 bits
    EXPECT_EQ(touLing.getTouLingRefreshCfg(2)->value5, 1);
    EXPECT_EQ(touLing.getRecords().begin()->first, 1); // ascending id whatever the file order

    pack.remove("GameConfig/csv/Goblin/TouLingRefresh.csv");
    TouLingRefreshCfg missing;
    EXPECT_TRUE(missing.create()); // still true
    EXPECT_EQ(missing.getTouLingRefreshCfg(2), nullptr);

    Type1MonsterCfg type1;
    EXPECT_EQ(type1.getType1MonsterCfg(1), nullptr);
    EXPECT_TRUE(type1.create());
    EXPECT_EQ(type1.getType1MonsterCfg(0), nullptr);
}

TEST(FastPathCfgTest, DirectedRoutesInDestinationOrder)
{
    PackResources pack;
    FastPathCfg routes;
    ASSERT_TRUE(routes.create());
    for (int32_t destination : {20, 30})
    {
        const FastPathCfgRecord* r = routes.getFastPathCfg(FastPathKey::of(10, destination));
        ASSERT_NE(r, nullptr) << destination;
        EXPECT_EQ(r->source, 10);
        EXPECT_EQ(r->destination, destination);
        EXPECT_EQ(r->second, 2); // the later row naming (10, 20) changed nothing
        EXPECT_EQ(r->first, 1);
        EXPECT_EQ(r->third, 3);
        EXPECT_EQ(r->fourth, 4);
    }
    EXPECT_EQ(routes.getFastPathCfg(FastPathKey::of(20, 10)), nullptr);
    EXPECT_EQ(routes.getFastPathCfg(FastPathKey::of(11, 40)), nullptr); // three numbers
    EXPECT_EQ(routes.getFastPathCfg(FastPathKey::of(13, 50)), nullptr); // five numbers
    std::vector<FastPathKey> order;
    for (const auto& [key, record] : routes.getRecords())
        order.push_back(key);
    EXPECT_EQ(order,
              (std::vector<FastPathKey>{FastPathKey::of(10, 20), FastPathKey::of(5, 30), FastPathKey::of(10, 30)}));

    // Any ids make a key: the extremes order by destination, then source.
    pack.set("GameConfig/csv/MMapUI/MapRouteOptimize.csv", CsvTable({"int", "string", "string"})
                                                               .row({"-1", "2147483647#-2147483648", "1#2#3#4"})
                                                               .row({"2147483647", "-2147483648", "1#2#3#4"})
                                                               .text());
    FastPathCfg extremes;
    ASSERT_TRUE(extremes.create());
    ASSERT_EQ(extremes.getRecords().size(), 3u);
    EXPECT_EQ(extremes.getRecords().begin()->first, FastPathKey::of(-1, std::numeric_limits<int32_t>::min()));
    EXPECT_NE(extremes.getFastPathCfg(FastPathKey::of(-1, std::numeric_limits<int32_t>::max())), nullptr);
}

TEST(HuaShowTablesTest, ItemsSetsAndKeys)
{
    PackResources pack;
    HuaShowResCfg res;
    ASSERT_TRUE(res.create("GameConfig/csv/HeadShow/HeadShowRes.csv"));
    const HuaShowResCfgRecord* eyes = res.getHuaShowRes(2, HUASHOW_FEMALE, HUASHOW_EYES);
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(HuaShowResCfg::keyOf(2, HUASHOW_FEMALE, HUASHOW_EYES), 2102);
    EXPECT_EQ(eyes->mainImages, (std::vector<String>{"a", "d"}));
    EXPECT_EQ(eyes->secondImages, (std::vector<String>{"b", "e"}));
    EXPECT_EQ(eyes->iconImages, (std::vector<String>{"c", "d"})); // two pieces: the first again
    EXPECT_EQ(eyes->itemColumns, (std::vector<int32_t>{3, 4}));   // "x" and the empty cell add nothing
    EXPECT_EQ(eyes->partSets.at(0), (std::vector<int32_t>{1, 2, 4, 3, 6, 5, 7, 8}));
    const HuaShowResCfgRecord* whole = res.getHuaShowRes(2, HUASHOW_FEMALE, HUASHOW_WHOLE_SET);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->partSets.size(), 2u);
    EXPECT_EQ(whole->partSets.at(1), (std::vector<int32_t>{8, 7, 5, 6, 3, 4, 2, 1})); // the ninth piece ignored
    EXPECT_TRUE(whole->mainImages.empty());
    EXPECT_EQ(res.getHuaShowRes(1, HUASHOW_MALE, HUASHOW_HAIR)->mainImages.size(), 2u);
    EXPECT_EQ(res.getHuaShowRes(1, HUASHOW_FEMALE, HUASHOW_HAIR), nullptr); // the unknown sex was skipped
    EXPECT_EQ(res.getHuaShowRes(2, HUASHOW_FEMALE, 9), nullptr);
    // Keys of any numbers are made without overflow.
    const int32_t big = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(res.getHuaShowRes(big, big, big), nullptr);

    HuaShowInitCfg types;
    ASSERT_TRUE(types.create("GameConfig/csv/HeadShow/HeadShowType.csv"));
    EXPECT_EQ(types.getHuaShowInit(1, 0)->partNumbers, (std::array<int32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(types.getHuaShowInit(1, 1), nullptr);
    HandselHuaShowCfg gifts;
    ASSERT_TRUE(gifts.create("GameConfig/csv/HeadShow/HandselHeadShow.csv"));
    EXPECT_EQ(gifts.getHandselHuaShow(1)->values[0], 1);

    pack.set("GameConfig/csv/HeadShow/HeadShowRes.csv", CsvTable({"int", "string", "string"}).text());
    HuaShowResCfg empty;
    EXPECT_TRUE(empty.create("GameConfig/csv/HeadShow/HeadShowRes.csv"));
    GlobalLogCapture log;
    EXPECT_FALSE(empty.create(nullptr));
    EXPECT_EQ(log.count(5, "HuaShowResCfg::create []文件打开失败"), 1);
}

TEST(SpeechTablesTest, SpeakersStatesAndIndexes)
{
    PackResources pack;
    SkillSpeakCfg skill;
    ASSERT_TRUE(skill.create("GameConfig/csv/AI/SkillSpeak.csv"));
    EXPECT_EQ(skill.getSkillSpeak(0), nullptr); // rows of id 0 are left out
    struct Case
    {
        int32_t id, speaker, state;
    };
    const Case cases[] = {{1, SPEAKER_PET, SPEAK_ALIVE_OR_DEAD},
                          {2, SPEAKER_ALL, SPEAK_DEAD},
                          {3, SPEAKER_NONE, SPEAK_STATE_NONE},     // words of neither list
                          {4, SPEAKER_MONSTER, SPEAK_STATE_NONE}}; // the later row
    for (const Case& c : cases)
    {
        EXPECT_EQ(skill.getSkillSpeak(c.id)->speakerKind, c.speaker) << c.id;
        EXPECT_EQ(skill.getSkillSpeak(c.id)->lifeState, c.state) << c.id;
    }
    EXPECT_FLOAT_EQ(skill.getSkillSpeak(1)->value3, 35);
    EXPECT_EQ(skill.getSkillSpeak(4)->value2, 2);

    MonsterSpeakCfg monster;
    ASSERT_TRUE(monster.create("GameConfig/csv/AI/monsterSpeak.csv"));
    EXPECT_EQ(monster.getMonsterSpeak(0)->lifeState, SPEAK_ALIVE); // id 0 is an ordinary key here
    EXPECT_FLOAT_EQ(monster.getMonsterSpeak(1)->value1, 5);
    PetSpeakIndexCfg pet;
    ASSERT_TRUE(pet.create("GameConfig/csv/AI/petSpeakIndex.csv"));
    EXPECT_EQ(pet.getPetSpeakIndex(0)->speakIndex1, 1);
    EXPECT_EQ(pet.getPetSpeakIndex(5)->speakIndex4, 8);
    EXPECT_EQ(pet.getPetSpeakIndex(6), nullptr);
}

TEST(SpeechTablesTest, HpDivisionAndModelChanges)
{
    PackResources pack;
    MonsterDivideHpCfg divide;
    ASSERT_TRUE(divide.create("GameConfig/csv/AI/monsterDivideHp.csv"));
    EXPECT_TRUE(divide.getMonsterDivideHp(1)->divideHp);
    EXPECT_EQ(divide.getMonsterDivideHp(1)->values, (std::vector<int32_t>{1, 0, 2}));
    EXPECT_FALSE(divide.getMonsterDivideHp(2)->divideHp);
    EXPECT_TRUE(divide.getMonsterDivideHp(2)->values.empty());
    EXPECT_FALSE(divide.getMonsterDivideHp(3)->divideHp); // neither word
    EXPECT_EQ(divide.getMonsterDivideHp(3)->values, (std::vector<int32_t>{-1, 0}));

    MonsterChangeModelsCfg change;
    ASSERT_TRUE(change.create("GameConfig/csv/AI/monsterChangeModel.csv"));
    struct Case
    {
        int32_t id;
        std::vector<int32_t> models;
        bool flag;
    };
    const Case cases[] = {{1, {301, 302}, true}, {2, {301}, false}, {3, {301}, false}, {4, {2}, false}, {5, {}, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(change.getMonsterChangeModels(c.id)->modelIds, c.models) << c.id;
        EXPECT_EQ(change.getMonsterChangeModels(c.id)->changeFlag, c.flag) << c.id;
    }
}

TEST(SpeechTablesTest, NullPathsAreLogged)
{
    GlobalLogCapture log;
    struct Case
    {
        bool (*create)();
        const char* message;
    };
    const Case cases[] = {
        {[] { return SkillSpeakCfg().create(nullptr); }, "SkillSpeakCfg::create fileName NULL"},
        {[] { return MonsterSpeakCfg().create(nullptr); }, "MonsterSpeakCfg::create fileName NULL"},
        {[] { return PetSpeakIndexCfg().create(nullptr); }, "PetSpeakIndexCfg::create fileName NULL"},
        {[] { return MonsterDivideHpCfg().create(nullptr); }, "MonsterDivideHp::create fileName NULL"},
        {[] { return MonsterChangeModelsCfg().create(nullptr); }, "MonsterChangeModels::create fileName NULL"},
        {[] { return XiuLianCfg().create(nullptr); }, "XiuLianCfg::create fileName NULL"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(c.create());
        EXPECT_EQ(log.count(5, c.message), 1) << c.message;
    }
}

TEST(XiuLianCfgTest, MaximaByLevelAndTheEmptyLifeSkillTable)
{
    PackResources pack;
    XiuLianCfg cultivation;
    ASSERT_TRUE(cultivation.create("GameConfig/csv/XiuLianExp.csv"));
    const XiuLianCfgRecord* five = cultivation.getXiuLian(5);
    ASSERT_NE(five, nullptr);
    struct Case
    {
        int32_t kind, max;
    };
    const Case cases[] = {{0, 10}, {9, 100}, {10, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(five->getMax(c.kind), c.max) << c.kind;
    EXPECT_EQ(cultivation.getXiuLian(6)->getMax(1), 3); // the later row
    EXPECT_EQ(cultivation.getXiuLian(7), nullptr);

    LifeSkillExpCfg lifeSkill;
    EXPECT_TRUE(lifeSkill.create(nullptr));
    EXPECT_TRUE(lifeSkill.create("GameConfig/csv/XiuLianExp.csv"));
    EXPECT_EQ(lifeSkill.getLifeSkillExp(0), nullptr);
    EXPECT_EQ(lifeSkill.getLifeSkillExp(5), nullptr);
}
