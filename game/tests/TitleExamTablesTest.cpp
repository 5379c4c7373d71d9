// The title and title-effect tables, the imperial exam, the quiz lists, the Zlqj pieces, the dungeon AI actions,
// the online check, the weather names and the client's log sources.
#include "GameTestSupport.h"

#include "game/core/ClientLogSources.h"
#include "game/core/WeatherCfg.h"
#include "tables/TableTime.h"
#include "tables/dungeon/AIActionCfg.h"
#include "tables/exam/DaTiSelectCfg.h"
#include "tables/exam/KeJuCfg.h"
#include "tables/minigame/ZlqjCfg.h"
#include "tables/onlinecheck/OnlineCheckCfg.h"
#include "tables/title/TitleCfg.h"
#include "tables/title/TitleEffectData.h"

#include "tavik/LogManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using Tavik::String;

TEST(TitleCfgTest, DatesColoursAndAttributes)
{
    PackResources pack;
    GlobalLogCapture log;
    TitleCfg titles; // no configuration manager here: every property name is unknown
    titles.initCfg();
    struct Case
    {
        int32_t id;
        int64_t dateTime;
    };
    const Case dates[] = {
        {1, standardLocalTime(2015, 3, 2, 23, 59, 59)}, // 30 February rolls over; hour, minute, second pulled in
        {2, standardLocalTime(2015, 1, 1, 8, 0, 0)},    // month 13 and day 0 fall back to January and the 1st
        {3, 0},                                         // five pieces
        {4, standardLocalTime(2015, 1, 1, 0, 0, 0)},    // a trailing "#" adds no piece
    };
    for (const Case& c : dates)
        EXPECT_EQ(titles.getTitleCfg(c.id)->dateTime, c.dateTime) << c.id;

    const TitleRecord* hero = titles.getTitleCfg(1);
    EXPECT_EQ(hero->colorR, 255);
    EXPECT_EQ(hero->colorG, 128);
    EXPECT_EQ(hero->colorB, 0);
    EXPECT_EQ(hero->headEffect, "fx_head");
    EXPECT_EQ(hero->param7b, 8);
    ASSERT_EQ(hero->attributes.size(), 2u);
    EXPECT_EQ(hero->attributes[0].isPerTenThousand, 1);
    EXPECT_EQ(hero->attributes[1].isPerTenThousand, 0);
    EXPECT_EQ(hero->attributes[0].propertyId, -1);
    EXPECT_EQ(hero->attributes[0].value, 100);
    EXPECT_EQ(hero->titleEffectId, 3);
    EXPECT_EQ(hero->effectLastDay, 20);

    const TitleRecord* great = titles.getTitleCfg(2);
    EXPECT_EQ(great->colorR, 0);  // 256 keeps its low 8 bits
    EXPECT_EQ(great->param7a, 0); // one piece
    EXPECT_EQ(great->attributes.size(), 2u);
    // The empty piece is logged once, with the whole cell as an argument; the trailing ";" adds nothing.
    EXPECT_EQ(log.count(5, "TitleCfg::init 附加属性1[HP#万分比#1;;SP#定值#2;]"), 1);
    EXPECT_EQ(log.count(5), 1);
    EXPECT_EQ(titles.getTitleCfg(12)->name, "先到"); // the first row of an id stays
    EXPECT_EQ(titles.getTitleCfg(99), nullptr);
}

TEST(TitleEffectDataTest, LaterRowsReplaceEarlierOnes)
{
    PackResources pack;
    TitleEffectData effects;
    effects.createTitleEffectDataCfg();
    const TitleEffectRecord* three = effects.getTitleEffect(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->leftEffect, "left_b");
    EXPECT_EQ(three->rightOffsetY, 9);
    EXPECT_EQ(three->extraHeight, 10);
    EXPECT_EQ(44 + effects.getTitleEffect(4)->extraHeight, 44); // an empty height cell
    EXPECT_EQ(effects.getTitleEffect(0)->leftEffect, "nobody"); // an empty id cell
    EXPECT_EQ(effects.getTitleEffect(5), nullptr);
}

TEST(KeJuCfgTest, TimesTargetsRewardsAndStatues)
{
    PackResources pack;
    KeJuCfg exam;
    EXPECT_EQ(KeJuMonsterRecord{}.direction, "右下");
    exam.createCfg();
    EXPECT_EQ(exam.timeParam, 5); // the first row only
    const KeJuTimeWindow& first = exam.getTimeWindow1();
    EXPECT_EQ(first.startHour, 19);
    EXPECT_EQ(first.startMinute, 30);
    EXPECT_EQ(first.endHour, 20);
    EXPECT_EQ(first.endMinute, 0);
    EXPECT_EQ(exam.getTimeWindow2().startMinute, 30); // "20" is one part: the end stays 0
    EXPECT_EQ(exam.getTimeWindow2().endHour, 0);
    EXPECT_EQ(exam.getTimeWindow3().startHour, 0); // no "#"
    EXPECT_EQ(exam.timePointHour, 21);
    EXPECT_EQ(exam.timePointMinute, 15);

    EXPECT_EQ(exam.monsters.at(7).locationText, "西门"); // the later row of a key
    EXPECT_EQ(exam.monsters.at(7).gridY, 40);
    EXPECT_EQ(exam.monsters.at(8).direction, ""); // an empty cell replaces the default
    EXPECT_EQ(exam.monsters.at(8).gridX, 0);

    // Every member ends with the last well-formed value: the second row's three-piece cell left the first row's.
    EXPECT_EQ(exam.rewardFactorsA[0], (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(exam.rewardPairs[0], (std::array<int32_t, 2>{11, 12}));
    EXPECT_EQ(exam.rewardFactorsB[0], (std::array<float, 4>{6, 6, 6, 6}));
    EXPECT_EQ(exam.rewardParam9, 19);
    EXPECT_EQ(exam.rewardTriple, (std::array<int32_t, 3>{4, 5, 6}));
    EXPECT_EQ(exam.rewardParam13, 23);

    EXPECT_EQ(exam.statuePositions[0].text, "东");
    EXPECT_EQ(exam.statuePositions[1].value1, 0); // three pieces
    EXPECT_TRUE(exam.statuePositions[1].text.empty());
    EXPECT_EQ(exam.statuePositions[2].value3, 9);
}

TEST(DaTiSelectCfgTest, ListsLookupsAndDraws)
{
    PackResources pack;
    GlobalLogCapture log;
    pack.remove("GameConfig/csv/Answer/DianShiAnswer.csv");
    DaTiSelectCfg quiz;
    quiz.initCfg();
    // The one file feeds two lists, so its absence is logged twice.
    EXPECT_EQ(log.count(5, "DaTiSelectCfg::initCfg [GameConfig/csv/Answer/DianShiAnswer.csv]文件打开失败"), 2);
    EXPECT_EQ(quiz.getAnswer(7, 1), nullptr);

    PackResources whole;
    quiz.initCfg();
    for (int32_t type : {0, 3, 10})
        EXPECT_EQ(quiz.getAnswer(type, 1), nullptr) << type;
    EXPECT_EQ(quiz.getAnswer(1, 9)->question, "先问"); // repeated ids all kept; the first is found
    EXPECT_EQ(quiz.getAnswer(1, 1)->extraText, "附1");
    EXPECT_EQ(quiz.getAnswer(5, 1)->extraText, ""); // the exam-stage files leave it empty
    EXPECT_EQ(quiz.getAnswer(7, 2)->question, quiz.getAnswer(8, 2)->question);
    EXPECT_EQ(quiz.getAnswer(9, 3)->question, "三题3");

    // The children's list holds five questions.
    const std::vector<DaTiAnswerRecord> marker(1);
    std::vector<DaTiAnswerRecord> out = marker;
    EXPECT_FALSE(quiz.randomAnswers(4, 5, out));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(quiz.randomAnswers(4, -1, out));
    EXPECT_FALSE(quiz.randomAnswers(3, 0, out)); // an empty list never draws
    std::srand(7);
    EXPECT_TRUE(quiz.randomAnswers(4, 4, out));
    std::set<int32_t> ids;
    for (const DaTiAnswerRecord& r : out)
        ids.insert(r.questionId);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_TRUE(quiz.randomAnswers(4, 0, out));
    EXPECT_TRUE(out.empty());

    const DaTiAwardXiShu award = quiz.getAwardXiShu();
    EXPECT_FLOAT_EQ(award.coefficient1, 1.5f);
    EXPECT_EQ(award.amount1, 20);
    EXPECT_EQ(award.amount2, 30);
    EXPECT_EQ(award.amount3, 7);
    // A cell of one piece leaves its two fields as they were.
    whole.set("GameConfig/csv/Answer/AnswerAwardXiShu.csv",
              datapack::CsvTable({"string", "string", "int"}).row({"3.5", "4.5#40", "8"}).text());
    quiz.loadAwardXiShu();
    EXPECT_FLOAT_EQ(quiz.getAwardXiShu().coefficient1, 1.5f);
    EXPECT_EQ(quiz.getAwardXiShu().amount2, 40);
}

TEST(ZlqjCfgTest, PiecesByType)
{
    PackResources pack;
    ZlqjCfg pieces;
    pieces.initCfg();
    const ZlqjChessRecord* rook = pieces.getChessCfg(4);
    ASSERT_NE(rook, nullptr);
    EXPECT_EQ(rook->modelId, 901); // the first row of a type
    EXPECT_EQ(rook->attackEffects, (std::vector<String>{"a", "", "b"}));
    EXPECT_EQ(rook->hitEffects, (std::vector<String>{"a", "b"}));
    EXPECT_EQ(pieces.getChessCfg(5)->modelIdSide2, 0);
    EXPECT_EQ(pieces.getChessCfg(6), nullptr);
}

TEST(AIActionCfgTest, ActionsPointsAndWords)
{
    PackResources pack;
    AIActionCfg actions;
    actions.initCfg();
    const AIActionCfgRecord* follow = actions.getAction(7);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->param1, 1);         // the first row of an id
    ASSERT_EQ(follow->points.size(), 1u); // "30" and "40#50#60" are skipped
    EXPECT_EQ(follow->points[0].x, 10);
    EXPECT_EQ(follow->points[0].y, 20);
    EXPECT_EQ(follow->action, AI_ACTION_ATTACK);
    EXPECT_NE(follow->effect.kind, 0);
    EXPECT_EQ(follow->point9Flag, 1);
    EXPECT_EQ(follow->point9Y, 3);
    EXPECT_EQ(follow->point9Text, "标记");
    EXPECT_EQ(follow->text11, "t11");
    const AIActionCfgRecord* other = actions.getAction(8);
    EXPECT_EQ(other->actor, AI_ACTOR_NOBODY);
    EXPECT_EQ(other->action, AI_ACTION_NONE); // the word with a wide blank after it
    EXPECT_EQ(other->points[0].x, 4464);      // 70000 in 16 bits
    EXPECT_EQ(other->point9Flag, 0);          // three pieces
    EXPECT_TRUE(other->point9Text.empty());
    EXPECT_EQ(actions.getAction(9), nullptr);
}

TEST(OnlineCheckCfgTest, TheOneRowAndItsDraws)
{
    PackResources pack;
    OnlineCheckCfg check;
    check.initCfg();
    EXPECT_EQ(check.getModelIds(), (std::vector<int32_t>{1001, 1002, 1003}));
    EXPECT_FLOAT_EQ(check.getValueById(5), 0.5f);
    EXPECT_FLOAT_EQ(check.getValueById(7), 0);           // three parts
    EXPECT_FLOAT_EQ(check.getValueByName("卖宠"), 0.2f); // column 2's entry stays
    EXPECT_FLOAT_EQ(check.getValueByName("其他"), 1.5f);
    std::vector<int32_t> out = {42};
    check.pickModelIds(4, out);
    EXPECT_EQ(out, (std::vector<int32_t>{42}));
    check.pickModelIds(3, out);
    std::vector<int32_t> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, check.getModelIds());
    check.pickModelIds(0, out);
    EXPECT_TRUE(out.empty());
    const auto pair = check.getRandomPair();
    EXPECT_TRUE(pair == std::make_pair(1, 2) || pair == std::make_pair(3, 4));

    struct Case
    {
        std::vector<std::vector<std::string>> rows;
        std::vector<int32_t> modelIds;
        float sellPet;
    };
    const Case cases[] = {
        {{{"1001##1003", "", "", "0.7", ""}}, {1001, 0, 1003}, 0.7f},
        {{{"1001#1003#", "", "", "", ""}}, {1001, 1003}, 0},
        {{{"1", "", "", "", ""}, {"2", "", "", "", ""}}, {}, 0}, // two rows: nothing loads
    };
    for (const Case& c : cases)
    {
        datapack::CsvTable table({"string", "string", "string", "string", "string"});
        for (const auto& row : c.rows)
            table.row(row);
        pack.set("GameConfig/csv/OnlineCheck.csv", table.text());
        OnlineCheckCfg other;
        other.initCfg();
        EXPECT_EQ(other.getModelIds(), c.modelIds);
        EXPECT_FLOAT_EQ(other.getValueByName("卖宠"), c.sellPet);
        EXPECT_EQ(other.getRandomPair(), std::make_pair(0, 0));
        const int32_t drawn = other.getRandomModelId();
        if (c.modelIds.empty())
            EXPECT_EQ(drawn, 0);
        else
            EXPECT_NE(std::find(c.modelIds.begin(), c.modelIds.end(), drawn), c.modelIds.end());
    }
    // Six columns load nothing either, and log nothing.
    GlobalLogCapture log;
    pack.set("GameConfig/csv/OnlineCheck.csv",
             datapack::CsvTable({"string", "string", "string", "string", "string", "string"})
                 .row({"1", "", "", "", "", ""})
                 .text());
    OnlineCheckCfg wide;
    wide.initCfg();
    EXPECT_TRUE(wide.getModelIds().empty());
    EXPECT_EQ(log.count(5), 0);
}

TEST(WeatherCfgTest, NamesAndNoResources)
{
    EXPECT_FALSE(loadWeatherCfg());
    EXPECT_FALSE(loadWeatherCfg()); // a second load leaves the same six names
    struct Case
    {
        const char* name;
        int32_t code;
    };
    const Case cases[] = {{"小雨", 1}, {"大雨", 2},  {"冰雹", 3}, {"小雪", 4}, {"大雪", 5},
                          {"风沙", 6}, {"大雪 ", 0}, {"", 0},     {"晴", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(getWeatherTypeByName(c.name), c.code) << c.name;
    for (int32_t code = 0; code <= 6; ++code)
        EXPECT_EQ(getWeatherResource(code), nullptr) << code;
}

TEST(ClientLogSourcesTest, OneSourcePerNameAttachedOnFirstUse)
{
    struct Case
    {
        Tavik::LogSource* (*instance)();
        const char* name;
    };
    const Case cases[] = {
        {[]() -> Tavik::LogSource* { return Client::instance(); }, "<Client>"},
        {[]() -> Tavik::LogSource* { return MissionSystemLog::instance(); }, "<MissionSystemLog>"},
        {[]() -> Tavik::LogSource* { return AchievementSystemLog::instance(); }, "<AchievementSystemLog>"},
    };
    for (const Case& c : cases)
    {
        Tavik::LogSource* source = c.instance();
        EXPECT_EQ(source, c.instance());
        EXPECT_EQ(source->name(), c.name);
        EXPECT_EQ(source->logManager(), &Tavik::LogManager::instance());
        LogCapture log(c.name, 0);
        TAVIK_LOG_AT(*source, 5, "Client/src/client/Test", 12, "%s", "一行");
        const std::vector<std::string> records = log.records(5);
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_NE(records[0].find(std::string("|") + c.name + "|Test|12|"), std::string::npos) << records[0];
    }
}
