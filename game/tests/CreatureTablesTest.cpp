#include "GameTestSupport.h"

#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"
#include "tables/biology/BiologyTableCfg.h"
#include "tables/biology/BiologyWords.h"
#include "tables/biology/MonsterAIMapCfg.h"
#include "tables/property/EntityPropertyCfg.h"
#include "tables/race/RaceCfg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using Tavik::String;

namespace
{

// A report file in memory, read back as text.
class ReportFile
{
public:
    ReportFile() : file_(std::tmpfile()) {}
    ~ReportFile() { std::fclose(file_); }
    std::FILE* get() const { return file_; }
    std::string text() const
    {
        std::rewind(file_);
        std::string out;
        for (int c; (c = std::fgetc(file_)) != EOF;)
            out += static_cast<char>(c);
        return out;
    }

private:
    std::FILE* file_;
};

} // namespace

TEST(EntityPropertyCfgTest, NamesTextsAndFlags)
{
    PackResources pack;
    GlobalLogCapture log;
    EntityPropertyCfg table;
    // Before a successful load the process-wide index is empty.
    pack.remove("GameConfig/csv/Property.csv");
    EXPECT_FALSE(table.create("GameConfig/csv/Property.csv"));
    EXPECT_EQ(log.count(5, "EntityPropertyCfg::create [GameConfig/csv/Property.csv]文件打开失败"), 1);
    EXPECT_EQ(ActorProNameValue::getValue("HP"), -1);
    EXPECT_TRUE(table.getPropertyTextMap().empty());

    PackResources full;
    log.reset();
    ASSERT_TRUE(table.create("GameConfig/csv/Property.csv"));
    EXPECT_EQ(table.getPropertyId("HP"), 22);
    EXPECT_EQ(table.getPropertyText(22), "生命");
    EXPECT_EQ(table.getPropertyId("HPMAX"), -1); // indexed, but no row names it
    EXPECT_EQ(ActorProNameValue::getValue("HPMAX"), 23);
    EXPECT_EQ(table.getPropertyText(23), "");
    EXPECT_EQ(table.getPropertyText(29), "法力值");   // the later row of a name wins
    EXPECT_EQ(table.getPropertyIdByText("攻击"), 15); // the smaller of two numbers with the same text
    EXPECT_EQ(table.getPropertyIdByText(""), -1);
    EXPECT_EQ(
        log.count(5, "EntityPropertyCfg::create [GameConfig/csv/Property.csv] can not find indexString[不存在的属性]"),
        1);
    EXPECT_EQ(log.count(5, "EntityPropertyCfg::create [GameConfig/csv/Property.csv] can not find indexString[]"), 1);

    const struct
    {
        int64_t id;
        bool flag;
    } flags[] = {{0, false},   {22, true},  {14, true},   {166, true}, {167, true},
                 {195, false}, {758, true}, {759, false}, {-1, false}};
    for (const auto& f : flags)
        EXPECT_EQ(table.getPropertyFlag(static_cast<uint32_t>(f.id)), f.flag) << f.id;

    // A second load keeps the index and reports each fixed name once.
    log.reset();
    ASSERT_TRUE(table.create("GameConfig/csv/Property.csv"));
    EXPECT_EQ(log.countContaining(5, "nValue exist"), 217);
    EXPECT_EQ(ActorProNameValue::getValue("HP"), 22);
}

TEST(RaceCfgTest, RacesInFileOrder)
{
    RaceCfg table;
    EXPECT_EQ(table.getRace(1), nullptr);
    std::vector<RaceCfgRecord> creatable(3);
    table.getCreatableRaces(creatable);
    EXPECT_TRUE(creatable.empty());

    PackResources pack;
    ASSERT_TRUE(table.create("GameConfig/csv/Race.csv"));
    EXPECT_EQ(table.getRace(1)->careers, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(table.getRace(2)->careers, (std::vector<uint8_t>{1, 0, 3}));
    EXPECT_EQ(table.getRace(3)->careers, (std::vector<uint8_t>{44})); // the first row of id 3; 300 keeps its low byte
    EXPECT_EQ(table.getRace(7)->id, 1);                               // an unknown id gives the first race
    EXPECT_EQ(table.getRace(1)->headImage, "head_1.png");
    table.getCreatableRaces(creatable);
    ASSERT_EQ(creatable.size(), 2u); // 2 and an empty cell are not creatable
    EXPECT_EQ(creatable[1].id, 3);

    ASSERT_TRUE(table.create("GameConfig/csv/Race.csv")); // a second load appends every row again
    table.getCreatableRaces(creatable);
    EXPECT_EQ(creatable.size(), 4u);

    GlobalLogCapture log;
    EXPECT_FALSE(table.create(nullptr));
    EXPECT_FALSE(table.create("GameConfig/csv/NoRace.csv"));
    EXPECT_EQ(log.count(5, "RaceCfg::create fileName NULL"), 1);
    EXPECT_EQ(log.count(5, "RaceCfg::create [GameConfig/csv/NoRace.csv]文件打开失败"), 1);
}

TEST(BiologyWordsTest, ConditionKindsAndCareers)
{
    const struct
    {
        const char* word;
        int32_t kind;
    } kinds[] = {{"buff", 3}, {"Buff", 100}, {"BUFF", 100},   {"服务器等级", 12},
                 {"等级", 5}, {"", 100},     {"节日说明", 15}};
    for (const auto& k : kinds)
        EXPECT_EQ(parseConditionKind(k.word), k.kind) << k.word;
    int32_t career = 9;
    EXPECT_TRUE(parseCareerName("凌霄殿", career));
    EXPECT_EQ(career, 1);
    EXPECT_TRUE(parseCareerName("天宫", career));
    EXPECT_EQ(career, 1);
    EXPECT_FALSE(parseCareerName("天宫 ", career));
    EXPECT_EQ(career, 0);
    EXPECT_FALSE(parseCareerName("", career));
    EXPECT_TRUE(parseCareerName("平顶山", career));
    EXPECT_EQ(career, 11);
}

class BiologyTableTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(global()->getMapCfg()->create("GameConfig/csv/map.csv")); }

    PackResources pack;
};

TEST_F(BiologyTableTest, Monsters)
{
    ReportFile report;
    BiologyTableCfg table;
    ASSERT_TRUE(table.loadMonster(report.get()));
    const BiologyMonsterRecord* m = table.getMonster(1001);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "小妖"); // the first record of an id is kept
    EXPECT_EQ(m->interactionId, 7);
    ASSERT_EQ(m->models.size(), 2u);
    EXPECT_FLOAT_EQ(m->models[0].factor, 1.5f);
    EXPECT_EQ(m->models[1].modelId, 4);
    EXPECT_EQ(m->leadNumber, 12);
    EXPECT_EQ(m->numberList, (std::vector<int32_t>{12, 34}));
    ASSERT_EQ(m->catchPets.size(), 2u);
    EXPECT_EQ(m->catchPets[1].weight, 700);
    EXPECT_EQ(m->deathRemoval, 1);
    ASSERT_EQ(m->pairs.size(), 1u);
    ASSERT_EQ(m->groups.size(), 1u);
    EXPECT_EQ(m->groups[0].values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(m->idList, (std::vector<int32_t>{1, 0, 2}));
    ASSERT_EQ(m->triples.size(), 1u);
    EXPECT_TRUE(m->flagE);
    EXPECT_FALSE(m->flagF);
    EXPECT_EQ(m->textList, (std::vector<String>{"a", "", "b"}));
    EXPECT_EQ(m->zoneRule, "开启#一区#二区");

    const BiologyMonsterRecord* baby = table.getMonster(1002);
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->models[0].extra, 2);
    EXPECT_EQ(baby->catchPets.size(), 1u);
    EXPECT_EQ(baby->catchPets[0].weight, 10000);
    EXPECT_EQ(baby->nameKind, 0); // 5 is no name kind
    EXPECT_EQ(baby->mode, 0);
    EXPECT_FALSE(baby->flagE);
    EXPECT_TRUE(baby->flagF);
    EXPECT_EQ(baby->textList, (std::vector<String>{"a"}));
    EXPECT_TRUE(table.getMonster(1003)->catchPets.empty());
    EXPECT_EQ(report.text(), "error:[GameConfig/csv/Biology/Monster.dbc][ID=1001]已经重复了!\n");

    // The weighted draw.
    std::srand(1);
    for (int i = 0; i < 50; ++i)
    {
        const int32_t pet = table.drawPetId(1001);
        EXPECT_TRUE(pet == 5 || pet == 6 || pet == 0);
        EXPECT_EQ(table.drawPetId(1002), 5);
        EXPECT_EQ(table.drawPetId(1003), 0);
    }
    EXPECT_EQ(table.drawPetId(9), 0);
}

TEST_F(BiologyTableTest, CreatorsTemplatesAndPaths)
{
    BiologyTableCfg table;
    ASSERT_TRUE(table.loadBiologyCreator(nullptr));
    ASSERT_TRUE(table.loadBiologyTemplates(nullptr));
    ASSERT_TRUE(table.loadBiologyPaths(nullptr));

    ASSERT_NE(table.getBiologyCreator(101, 1), nullptr);
    EXPECT_EQ(table.getBiologyCreator(101, 1)->biologyId, 1002); // the last row wins
    EXPECT_EQ(table.getBiologyCreator(101, 1)->x, 11);
    EXPECT_EQ(table.getBiologyCreator(102, 1)->biologyId, 1003); // the same creator id on another map
    EXPECT_EQ(table.getBiologyCreator(101, 9), nullptr);
    EXPECT_EQ(table.getBiologyCreator(0, 2)->x, 0); // a cell of two pieces gives map 0

    const BiologyTemplateRecord* t = table.getBiologyTemplate(101, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->biologies.size(), 2u);
    EXPECT_EQ(t->biologies[0].weight, 30);
    EXPECT_EQ(t->biologies[1].id, 1002);
    EXPECT_EQ(t->biologies[1].weight, 100);
    EXPECT_EQ(t->refreshTime1, 30);
    EXPECT_EQ(t->refreshTime2, 0); // no such column
    EXPECT_EQ(table.getBiologyTemplate(101, 2)->refreshTime1, 90);
    EXPECT_EQ(table.getBiologyTemplate(102, 1), nullptr);
    EXPECT_EQ(table.findBiologyTemplate(101, 1004)->templateId, 2);
    EXPECT_EQ(table.findBiologyTemplate(101, 999), nullptr);

    const BiologyPathRecord* p = table.getBiologyPath(101, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->numberA, 3);
    EXPECT_EQ(p->numberB, 4);
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->points[1].x, 11);
    EXPECT_EQ(p->points[1].y, 21);
    EXPECT_TRUE(table.getBiologyPath(101, 2)->points.empty());
    const BiologyPathRecord* wrapped = table.getBiologyPath(101, 3);
    ASSERT_EQ(wrapped->points.size(), 1u); // "1 2" has two pieces: no point, the row used up
    EXPECT_EQ(wrapped->points[0].x, static_cast<int16_t>(70000));

    // Every loader of a map without files reports it; the store of another map holds nothing of it.
    EXPECT_EQ(table.getBiologyTemplates().size(), 1u);
    EXPECT_EQ(table.getSpareEntryA(1, 1), nullptr);
    EXPECT_EQ(table.getSpareValue(1, 2), 0);
    EXPECT_TRUE(table.getSpareRecord(1, 2, 3).values.empty());
    EXPECT_TRUE(table.getSpareGroupsDAlt().empty());
}

TEST_F(BiologyTableTest, BattleAI)
{
    BiologyTableCfg table;
    ASSERT_TRUE(table.loadAI(nullptr));
    const MonsterAIRecord* ai = table.getMonsterAI(10);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->priority, 3); // the first row of an id is kept
    ASSERT_EQ(ai->actionGroups.count(0), 1u);
    const std::vector<MonsterAIAction>& group0 = ai->actionGroups.at(0);
    ASSERT_EQ(group0.size(), 2u);
    EXPECT_EQ(group0[0].kind, AI_ACTION_CAST_SKILL);
    EXPECT_EQ(group0[0].value, 1001);
    EXPECT_EQ(group0[1].kind, AI_ACTION_TALK);
    EXPECT_EQ(group0[1].text, "看招");
    EXPECT_EQ(group0[1].probability, 5000);
    ASSERT_EQ(ai->actionGroups.at(1).size(), 1u);
    EXPECT_EQ(ai->actionGroups.at(1)[0].kind, AI_ACTION_NORMAL_ATTACK);
    EXPECT_EQ(ai->actionGroups.at(1)[0].groupIndex, 1);
    EXPECT_EQ(ai->roundCondition, (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(ai->friendsWithBuff[1], 2);
    EXPECT_EQ(ai->targetCareers, (std::vector<int32_t>{1, 100}));
    ASSERT_EQ(ai->hpConditions.size(), 2u);
    EXPECT_EQ(ai->hpConditions[0].side, 0);
    EXPECT_EQ(ai->hpConditions[1].side, 1);
    EXPECT_FLOAT_EQ(ai->hpConditions[1].high, 0.9f);
    EXPECT_EQ(ai->selfProperty.propertyId, -1); // no manager to ask
    EXPECT_EQ(ai->selfProperty.valueKind, 1);
    ASSERT_EQ(ai->careerConditions.size(), 1u);
    EXPECT_EQ(ai->careerConditions[0].values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ai->careerConditions[0].lastValue, 4);
    EXPECT_EQ(ai->topAttribute, 3);
    EXPECT_EQ(ai->topCount, 2);
    EXPECT_EQ(ai->spareNumberD, 2);

    const MonsterAIRecord* other = table.getMonsterAI(11);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->actionGroups.empty()); // a lone probability and an attack with a number make no group
    EXPECT_TRUE(other->roundCondition.empty());
    EXPECT_EQ(other->selfProperty.valueKind, 2);
    ASSERT_NE(table.getMonsterAI(-1), nullptr);
    EXPECT_EQ(table.getMonsterAI(-1)->priority, 0); // reading stopped at the id
    EXPECT_TRUE(table.getMonsterAI(-1)->actionGroups.empty());

    ReportFile report;
    BiologyTableCfg reported;
    ASSERT_TRUE(reported.loadAI(report.get()));
    EXPECT_EQ(reported.getMonsterAI(11)->selfProperty.propertyId, 11);
    EXPECT_EQ(report.text(), "error:[GameConfig/csv/AI/AI.csv][ID=10]概率总和不等于10000.此时等于=8000\n"
                             "error:[GameConfig/csv/AI/AI.csv][ID=10]已经重复了!\n");
}

TEST_F(BiologyTableTest, InteractionCells)
{
    BiologyTableCfg table;
    ReportFile report;
    ASSERT_TRUE(table.loadMonsterMutual(report.get()));
    const MonsterMutualRecord* m = table.getMonsterMutual(7);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->speeches[0].text, "第二"); // the last row of an id wins
    EXPECT_EQ(m->speechList.size(), 3u);

    BiologyTableCfg first;
    ASSERT_TRUE(first.loadMonsterMutual(nullptr));
    // Read the first row alone by loading a copy of the table without the third row.
    std::string text = pack.locator.files["GameConfig/csv/Biology/MonsterMutual.csv"];
    text.erase(text.rfind("7,第二"));
    pack.set("GameConfig/csv/Biology/MonsterMutual.csv", text);
    BiologyTableCfg single;
    ASSERT_TRUE(single.loadMonsterMutual(nullptr));
    const MonsterMutualRecord* r = single.getMonsterMutual(7);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->speeches[0].byMainPlayer);
    EXPECT_EQ(r->speeches[0].text, "走吧");
    EXPECT_EQ(r->speeches[1].npcId, 1001);
    EXPECT_EQ(r->speeches[1].text, "你好");
    EXPECT_TRUE(r->speeches[2].text.empty()); // 目标#x leaves a single speech unchanged
    EXPECT_EQ(r->speeches[3].npcId, 7);
    ASSERT_EQ(r->speechList.size(), 3u);
    EXPECT_EQ(r->speechList[0].missionId, 300);
    EXPECT_TRUE(r->speechList[0].byMainPlayer);
    EXPECT_TRUE(r->speechList[1].byTarget);
    EXPECT_EQ(r->speechList[2].text, "c");
    EXPECT_TRUE(r->flagA);
    EXPECT_TRUE(r->flagB); // column 8 empty
    EXPECT_FALSE(single.getMonsterMutual(8)->flagB);
    ASSERT_EQ(single.getMonsterMutual(8)->speechList.size(), 1u);
    EXPECT_EQ(single.getMonsterMutual(8)->speechList[0].missionId, 0);

    const NpcFunctionRecord& talk = r->functions[0];
    EXPECT_EQ(talk.iconImage, "Q9_jiemian_1.Q9_jiemian_108_01");
    EXPECT_EQ(talk.text, "你好");
    EXPECT_TRUE(talk.conditions.empty());

    const NpcFunctionRecord& unknown = r->functions[1];
    EXPECT_TRUE(unknown.iconImage.empty());
    ASSERT_EQ(unknown.conditions.size(), 2u);
    EXPECT_EQ(unknown.conditions[0].kind, 5);
    EXPECT_EQ(unknown.conditions[0].value2, 30);
    EXPECT_EQ(unknown.conditions[1].kind, 48);

    const NpcFunctionRecord& shop = r->functions[2];
    ASSERT_EQ(shop.conditions.size(), 6u);
    const int32_t expected[5][4] = {{1, 1, 12, 0}, {0, 3, 2, 1}, {6, 5, 1, 0}, {6, 5, 0, 0}, {100, 0, 0, 0}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(shop.conditions[i].kind, expected[i][0]) << i;
        EXPECT_EQ(shop.conditions[i].value1, expected[i][1]) << i;
        EXPECT_EQ(shop.conditions[i].value2, expected[i][2]) << i;
        EXPECT_EQ(shop.conditions[i].value3, expected[i][3]) << i;
    }
    ASSERT_EQ(shop.actions.size(), 2u);
    EXPECT_EQ(shop.actions[0].kind, 1);
    EXPECT_EQ(shop.actions[0].argument, "123");
    EXPECT_EQ(shop.effects.size(), 2u);
    ASSERT_EQ(shop.triggers.size(), 4u);
    EXPECT_EQ(shop.triggers[0].numbers, (std::vector<int32_t>{3}));
    EXPECT_EQ(shop.triggers[1].numbers, (std::vector<int32_t>{10, 20}));
    EXPECT_TRUE(shop.triggers[2].numbers.empty());
    EXPECT_EQ(shop.triggers[3].name, "开启帮派建设");

    const NpcFunctionRecord& shifted = r->functions[3]; // I{}{A}{T}: neither A nor T is read
    ASSERT_EQ(shifted.conditions.size(), 1u);
    EXPECT_TRUE(shifted.actions.empty());
    EXPECT_TRUE(shifted.triggers.empty());
    const NpcFunctionRecord& noIcon = r->functions[4];
    EXPECT_TRUE(noIcon.iconImage.empty() && noIcon.text.empty());
    EXPECT_EQ(noIcon.actions.size(), 1u);
    EXPECT_TRUE(noIcon.effects.empty());
    EXPECT_TRUE(r->functions[49].conditions.empty());

    EXPECT_NE(report.text().find("error:[GameConfig/csv/Biology/MonsterMutual.csv][ID=7][职业填写错误]\n"),
              std::string::npos);
    EXPECT_NE(report.text().find("[ID=7][错误效果=没有这个效果]\n"), std::string::npos);
    EXPECT_NE(report.text().find("error:[GameConfig/csv/Biology/MonsterMutual.csv][ID=7]已经重复了!\n"),
              std::string::npos);
}

TEST_F(BiologyTableTest, SpeechTablesAndWholeCreate)
{
    BiologyTableCfg table;
    EXPECT_TRUE(table.create(nullptr));
    const AISpeekRecord* speek = table.getAISpeek(1001);
    ASSERT_NE(speek, nullptr);
    EXPECT_EQ(speek->texts[0], "最后");
    EXPECT_EQ(speek->chances[0], 10000);
    EXPECT_EQ(table.getAISpeek(1002)->chances[0], 0);
    const TalkingRecord& t1 = table.getTalkings().at(1);
    EXPECT_EQ(t1.firstIds, (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(t1.firstRange[0], 5);
    EXPECT_EQ(t1.firstRange[1], 20);
    EXPECT_EQ(t1.secondIds, (std::vector<int32_t>{7, 0, 9}));
    EXPECT_EQ(t1.secondRange[0], 0);
    EXPECT_EQ(t1.secondRange[1], 20);
    EXPECT_EQ(table.getTalkings().at(2).firstRange[0], 0);
    EXPECT_EQ(table.getTalkings().at(2).secondRange[1], 0);
    EXPECT_EQ(table.getTalkings().at(3).firstRange[1], 0);
    EXPECT_EQ(table.getContextText(1), "晚上好");
    EXPECT_EQ(table.getContextText(2), "");
    EXPECT_EQ(table.getContextText(3), "");
    EXPECT_EQ(table.getPetTalkingText(5), "汪");
    EXPECT_NE(table.getMonster(1001), nullptr);
    EXPECT_NE(table.getBiologyTemplate(101, 1), nullptr);

    MonsterAIMapCfg aiMap;
    EXPECT_EQ(aiMap.getAiSkillGroup(1), nullptr);
    ASSERT_TRUE(aiMap.loadAiSkillGroup());
    EXPECT_EQ(aiMap.getAiSkillGroup(1)->firstList, (std::vector<int32_t>{1, 2}));
    EXPECT_NE(aiMap.getAiSkillGroup(2), nullptr);
    EXPECT_EQ(aiMap.getAiSkillGroup(3), nullptr);
}

TEST_F(BiologyTableTest, MissingFilesLeaveEmptyStores)
{
    GlobalLogCapture log;
    ReportFile report;
    MemoryLocator nothing;
    nothing.files.clear();
    pack.locator.files.clear();
    BiologyTableCfg table;
    EXPECT_TRUE(table.create(report.get()));
    EXPECT_EQ(table.getMonster(1001), nullptr);
    EXPECT_EQ(table.drawPetId(1001), 0);
    EXPECT_EQ(table.getContextText(1), "");
    EXPECT_TRUE(table.getMonsters().empty() && table.getMonsterAIs().empty() && table.getBiologyTemplates().empty());
    EXPECT_EQ(log.count(2, "GameConfig/csv/Biology/Monster.dbc 打开失败!"), 1);
    EXPECT_EQ(log.count(2, "GameConfig/csv/AI/AI.csv 打开失败"), 1);
    EXPECT_EQ(log.count(2, "GameConfig/csv/Biology/changan/Template.csv 打开失败"), 1);
    EXPECT_EQ(log.count(2, "GameConfig/csv/Biology/changan/path.csv 打开失败!"), 1);
    const std::string lines = report.text();
    EXPECT_NE(lines.find("error:[Monster.csv]打开失败:GameConfig/csv/Biology/Monster.dbc\n"), std::string::npos);
    EXPECT_NE(lines.find("error:[GameConfig/csv/AI/Context.csv]打开失败!\n"), std::string::npos);

    MonsterAIMapCfg aiMap;
    EXPECT_FALSE(aiMap.loadAiSkillGroup());
    EXPECT_EQ(log.count(5, "SkillCfg::create GameConfig/csv/Biology/AiSkillGroup.csv 文件打开失败"), 1);
}
