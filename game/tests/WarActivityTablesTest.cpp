// The activity-table factory and the activity tables it makes by id, the shop family's companion tables and
// the other tables of the same family: first top-up, gifts, novice guide and battle help.
#include "TableSteps.h"

#include "config/ConfigFileMgr.h"
#include "game/buff/IEffectManager.h"
#include "game/tables/war/MenPaiName.h"
#include "game/war/IWarCfgMgr.h"
#include "tables/gift/FirstPunchCfg.h"
#include "tables/gift/MediaGiftCfg.h"
#include "tables/guide/BattleHelpCfg.h"
#include "tables/guide/NewGuildCfg.h"
#include "tables/salecenter/SaleCenterItemCfg.h"
#include "tables/shop/ShopSystemCfg.h"
#include "tables/war/AncientWarCfg.h"
#include "tables/war/BangPaiFuMoTaCfg.h"
#include "tables/war/CaiKuangCfg.h"
#include "tables/war/FaBaoCfg.h"
#include "tables/war/GuoYanCfg.h"
#include "tables/war/NoBattleSkillCfg.h"
#include "tables/war/SceneAnimationCfg.h"
#include "tables/war/TiliUseCfg.h"
#include "tables/war/XianLingQiYueCfg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

using Tavik::String;
using IntList = std::vector<int32_t>;
using Texts = std::vector<String>;

namespace
{

// The factory, made while the pack is served, released at the end of the scope.
struct Factory
{
    Factory() : mgr(createWarCfgMgr()) {}
    ~Factory() { mgr->release(); }
    template <class Table>
    Table* get(int32_t id) const
    {
        return dynamic_cast<Table*>(mgr->get(id));
    }
    IWarCfgMgr* mgr;
};

// The text of an error file after a load.
std::string errorFileText(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

} // namespace

TEST(WarCfgMgrTest, PlacesByIdAndRelease)
{
    PackResources pack;
    Factory factory;
    const std::set<int32_t> built = {0,  2,  6,  9,  10, 12, 14, 20, 28, 34, 35, 37, 38,  39,  41,  43, 45, 46,
                                     47, 53, 55, 56, 61, 62, 63, 65, 66, 67, 68, 70, 72,  73,  74,  80, 83, 84,
                                     85, 86, 87, 89, 90, 91, 92, 93, 95, 97, 98, 99, 100, 101, 102, 103};
    for (int32_t id = -1; id <= 106; ++id)
    {
        IWarCfg* table = factory.mgr->get(id);
        EXPECT_EQ(table != nullptr, built.count(id) == 1) << id;
        if (table != nullptr)
        {
            EXPECT_EQ(table->getId(), id);
        }
    }
    EXPECT_EQ(factory.mgr->getCfg(28), factory.mgr->get(28));
    // A second pass releases every table and makes it anew, loaded.
    EXPECT_TRUE(factory.mgr->loadAll());
    ASSERT_NE(factory.get<NoBattleSkillCfg>(20), nullptr);
    EXPECT_NE(factory.get<NoBattleSkillCfg>(20)->getSkill(3), nullptr);
}

TEST(WarCfgMgrTest, MissingFiles)
{
    const struct
    {
        int32_t id;
        const char* missing;
        const char* message; // null: the table writes nothing
    } cases[] = {
        {2, "GameConfig/csv/SaleCenter/SaleCenterItem.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenterItemProp.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenterEquipMinPrice.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenterItemPriceRule.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenterGuDingProp.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenterRandomProp.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenterPetPrice.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenternvwashi.csv",
         "CSaleCenterItemCfg::loadNvWaShiCfg [SaleCenternvwashi.csv]文件打开失败"},
        {2, "GameConfig/csv/SaleCenter/SaleCenterJiPinEquip.csv", nullptr},
        {2, "GameConfig/csv/SaleCenter/SaleCenterHighPriceSaleLimit.csv", nullptr},
        {6, "GameConfig/csv/WarSystem/FaBao/FaBao.csv", nullptr},
        {6, "GameConfig/csv/WarSystem/FaBao/FaBaoExp.csv", nullptr},
        {9, "GameConfig/csv/WarSystem/BangPaiFuMoTa/BangPaiFuMoTa.csv",
         "CBangPaiFuMoTaCfg::initCfg [GameConfig/csv/WarSystem/BangPaiFuMoTa/BangPaiFuMoTa.csv]文件打开失败"},
        {10, "GameConfig/csv/Mission/SceneAnimationControl.csv", nullptr},
        {12, "GameConfig/csv/WarSystem/UI/TiLiUse.csv",
         "CTiliUseCfg::loadItemCfg() [csv/WarSystem/UI/TiLiUse.csv]文件打开失败"},
        {14, "GameConfig/csv/WarSystem/CaiKuang/LianJinMiFang.csv",
         "CCaiKuangCfg::loadLianJinMiFangCfg [GameConfig/csv/WarSystem/CaiKuang/LianJinMiFang.csv]文件打开失败"},
        {20, "GameConfig/csv/XianMoBattle/NoBattleSkill.csv", nullptr},
        {28, "GameConfig/csv/WarSystem/XianLing/FuWen.csv", nullptr},
        {28, "GameConfig/csv/WarSystem/XianLing/FuWenCareer.csv", nullptr},
        {28, "GameConfig/csv/WarSystem/XianLing/QiYue.csv", nullptr},
        {28, "GameConfig/csv/WarSystem/XianLing/XianLing.csv", nullptr},
        {34, "GameConfig/csv/WarSystem/GuoYan/GuoYan.csv",
         "GuoYanCfg::create [GameConfig/csv/WarSystem/GuoYan/GuoYan.csv]文件打开失败"},
    };
    for (const auto& c : cases)
    {
        PackResources pack;
        ASSERT_EQ(pack.locator.files.count(c.missing), 1u) << c.missing;
        pack.remove(c.missing);
        GlobalLogCapture log;
        Factory factory;
        ASSERT_NE(factory.mgr->get(c.id), nullptr) << c.missing; // an empty table stands in the id's place
        if (c.message)
        {
            EXPECT_EQ(log.count(5, c.message), 1) << c.missing;
        }
        const std::string name = std::string(c.missing).substr(std::string(c.missing).rfind('/') + 1);
        EXPECT_EQ(log.countContaining(5, name), c.message ? 1 : 0) << c.missing;
    }
}

TEST(ShopFamilyTest, MissingFilesAndThePack)
{
    using T = ConfigTableId;
    const MissingFileCase cases[] = {
        {T::ShopSystemCfg, "GameConfig/csv/Shop/EquipHuiShouHuaBi.csv", "EquipHuiShouHuaBi.csv 打开失败!",
         StepOutcome::Loaded},
        {T::ShopSystemCfg, "GameConfig/csv/Shop/EquipHuiShouItem.csv", "EquipHuiShouItem.csv 打开失败!",
         StepOutcome::Loaded},
        {T::ShopSystemCfg, "GameConfig/csv/Shop/LeaderJiFenAward.csv", "LeaderJiFenAward.csv 打开失败!",
         StepOutcome::Loaded},
        {T::ShopSystemCfg, "GameConfig/csv/Shop/RunBusinessItems.csv", "RunBusinessItems.csv 打开失败!",
         StepOutcome::Failed},
        {T::FirstPunchCfg, "GameConfig/csv/FirstPunch/FirstPunch.csv",
         "[GameConfig/csv/FirstPunch/FirstPunch.csv]打开失败!", StepOutcome::Failed},
        {T::MediaGiftCfg, "GameConfig/csv/MediaGift/MediaGift.csv", "[GameConfig/csv/MediaGift/MediaGift.csv]打开失败!",
         StepOutcome::Failed},
        {T::MediaGiftCfg, "GameConfig/csv/MediaGift/PrivilegeGift.csv",
         "[GameConfig/csv/MediaGift/PrivilegeGift.csv]打开失败!", StepOutcome::Failed},
        {T::CNewGuildCfg, "ClientGameConfig/csv/NewGuildClient.csv", nullptr, StepOutcome::Loaded},
        {T::BattleHelpCfg, "GameConfig/csv/BattleHelp.csv", "[BattleHelp.csv]打开失败!", StepOutcome::Failed},
    };
    for (const MissingFileCase& c : cases)
        expectMissingFile(c);
}

TEST(ShopFamilyTest, CompanionTables)
{
    PackResources pack;
    ShopSystemCfg shop;
    ASSERT_TRUE(shop.load(nullptr));
    const SilverExchangeInfo* silver = shop.getSilverExchange(30001);
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->name, "银票二"); // the later row of an id
    EXPECT_FLOAT_EQ(silver->floatValue1, 0.0f);
    EXPECT_FLOAT_EQ(silver->floatValue2, 3.0f);
    EXPECT_EQ(shop.getSilverExchange(9), nullptr);
    const EquipRecycleCurrency* currency = shop.getRecycleCurrency(40001);
    ASSERT_EQ(currency->groups.size(), 2u);
    EXPECT_EQ(currency->groups[0].values, (IntList{1, 2}));
    EXPECT_EQ(currency->groups[1].key, 7);
    EXPECT_TRUE(shop.getRecycleCurrency(40002)->groups.empty());
    EXPECT_EQ(shop.findRecycleItem(1, 40)->rewardItemId, 100);
    EXPECT_EQ(shop.findRecycleItem(2, 0)->rewardItemId, 300);
    EXPECT_EQ(shop.findRecycleItem(1, 0), nullptr);
    LeaderPointsAward award{9, 9, 9, 9};
    ASSERT_TRUE(shop.getLeaderAward(4, &award));
    EXPECT_EQ(award.value2, 2);
    ASSERT_TRUE(shop.getLeaderAward(5, &award));
    EXPECT_EQ(award.value1, 7);
    award.id = 77;
    EXPECT_FALSE(shop.getLeaderAward(6, &award));
    EXPECT_EQ(award.id, 77);
    const std::vector<RunBusinessItem> five = shop.getRunBusinessItems(5);
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five[1].value1, 3);
    EXPECT_FLOAT_EQ(five[0].pair10Second, 2.5f);
    const std::vector<RunBusinessItem> seven = shop.getRunBusinessItems(7);
    EXPECT_FLOAT_EQ(seven[0].pair10First, 0.0f); // three parts
    EXPECT_FLOAT_EQ(seven[0].pair11Second, 5.0f);
    EXPECT_TRUE(shop.getRunBusinessItems(8).empty());
    EXPECT_EQ(shop.getRunBusinessIndex().size(), 2u);

    pack.remove("GameConfig/csv/YinBiYouxibiDuihuan.csv");
    ShopSystemCfg noExchange;
    EXPECT_FALSE(noExchange.load(nullptr));
    EXPECT_EQ(noExchange.getRecycleCurrency(40001), nullptr); // the later files are not read
    EXPECT_TRUE(noExchange.getRunBusinessIndex().empty());
}

TEST(GiftTablesTest, FirstPunchAndGifts)
{
    PackResources pack;
    FirstPunchCfg punch;
    ASSERT_TRUE(punch.load(nullptr));
    const FirstPunchInfo* one = punch.getFirstPunch(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->number, 9); // the first row of an id
    EXPECT_EQ(one->pairList.size(), 3u);
    EXPECT_EQ(one->fixedPair, std::make_pair(7, 8));
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(one->countList, (Pairs{{101, 1}, {102, 5}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}));
    EXPECT_EQ(punch.getFirstPunch(2)->pairList, (Pairs{{5, 6}}));
    EXPECT_EQ(punch.getFirstPunch(2)->fixedPair, std::make_pair(0, 0));
    EXPECT_EQ(punch.getFirstPunch(3)->pairList, (Pairs{{5, 6}}));
    EXPECT_EQ((*punch.getFirstPunchList())[3].pairList, (Pairs{{1, 2}}));
    EXPECT_EQ(punch.getFirstPunch(4), nullptr);

    MediaGiftCfg gifts;
    ASSERT_TRUE(gifts.load(nullptr));
    const MediaGiftInfo* media = gifts.getMediaGift(1);
    EXPECT_EQ(media->text1, "媒体");
    EXPECT_EQ(media->triples[1].third, 6);
    EXPECT_EQ(media->pairList, (Pairs{{1, 2}, {4, 5}}));
    EXPECT_EQ(gifts.getMediaGift(2)->triples[0].first, 0);
    EXPECT_EQ(gifts.getMediaGift(2)->triples[1].first, 4);
    EXPECT_EQ((*gifts.getMediaGiftList())[2].triples[0].first, 0);
    EXPECT_EQ(gifts.getPrivilegeGift(10)->tripleList.size(), 1u);
    EXPECT_EQ(gifts.getPrivilegeGift(11)->tripleList.size(), 1u);
    EXPECT_EQ(gifts.getPrivilegeGift(12), nullptr);

    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    pack.remove("GameConfig/csv/MediaGift/PrivilegeGift.csv");
    pack.remove("GameConfig/csv/FirstPunch/FirstPunch.csv");
    MediaGiftCfg noPrivilege;
    EXPECT_FALSE(noPrivilege.load(errors));
    EXPECT_NE(noPrivilege.getMediaGift(1), nullptr);
    EXPECT_EQ(noPrivilege.getPrivilegeGift(10), nullptr);
    FirstPunchCfg noPunch;
    EXPECT_FALSE(noPunch.load(errors));
    EXPECT_EQ(errorFileText(errors), "error:[GameConfig/csv/MediaGift/PrivilegeGift.csv]打开失败!\n"
                                     "error:[GameConfig/csv/FirstPunch/FirstPunch.csv]打开失败!\n");
    std::fclose(errors);
}

TEST(GuideTablesTest, NodesAndHelp)
{
    PackResources pack;
    CNewGuildCfg guide;
    EXPECT_EQ(guide.getNodeByEvent(100), nullptr); // before the load
    ASSERT_TRUE(guide.load());
    NewGuildNode* first = guide.getNodeByEvent(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nodeId, 1); // the first of two rows of the event
    EXPECT_EQ(first->activateEvent.source, 2);
    EXPECT_EQ(first->activateEvent.target, "");
    EXPECT_EQ(first->activateEvent.name, "GUIDE_OK");
    EXPECT_EQ(first->endEvent.source, 1);
    EXPECT_EQ(first->endEvent.target, "MainWindow");
    EXPECT_EQ(first->endEvent.name, "Clicked");
    EXPECT_EQ(first->posX, 0); // a non-zero event id left of the coordinates
    EXPECT_EQ(first->needOpenGuide, 1);
    EXPECT_EQ(first->completesGuide, 0);
    const NewGuildNode* second = guide.getNodeByEvent(101);
    EXPECT_EQ(second->activateEvent.source, 0);
    EXPECT_EQ(second->activateEvent.target, "W");
    EXPECT_EQ(second->endEvent.target, "b");
    EXPECT_EQ(second->endEvent.name, "d");
    EXPECT_EQ(second->endTime, 5000);
    EXPECT_EQ(second->completesGuide, 1);
    EXPECT_FALSE(guide.hasNode(1, 100));
    int32_t x = -1, y = -1;
    ASSERT_TRUE(guide.getNodePos(4, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    x = y = -1;
    EXPECT_FALSE(guide.getNodePos(1, x, y));
    EXPECT_EQ(x, -1);

    const struct
    {
        const char* cell;
        int32_t posX, posY, posThird, posTail;
    } positions[] = {
        {"10#20#30", 10, 20, 0, 30}, {"10#20#30#40", 10, 20, 30, 40}, {"10#20", 10, 0, 0, 20}, {"5", 0, 0, 0, 5}};
    for (const auto& c : positions)
    {
        pack.set("ClientGameConfig/csv/NewGuildClient.csv",
                 std::string("节点坐标,是否需要开启新手引导,事件ID\nstring,int,int\n") + c.cell + ",0,0\n");
        CNewGuildCfg one;
        one.loadFile("ClientGameConfig/csv/NewGuildClient.csv");
        ASSERT_TRUE(one.hasNode(0, 0)) << c.cell; // before load() the pair lookups answer
        const NewGuildNode* node = one.getNode(0, 0);
        EXPECT_EQ(node->posX, c.posX) << c.cell;
        EXPECT_EQ(node->posY, c.posY) << c.cell;
        EXPECT_EQ(node->posThird, c.posThird) << c.cell;
        EXPECT_EQ(node->posTail, c.posTail) << c.cell;
        EXPECT_EQ(node->needOpenGuide, 0);
    }

    BattleHelpCfg help;
    ASSERT_TRUE(help.load(nullptr));
    const BattleHelpTopic* attack = help.getTopic(10);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->groupId, 2); // the first row of the topic decides
    ASSERT_EQ(attack->items.size(), 3u);
    EXPECT_EQ(attack->items[1].title, "");
    EXPECT_EQ(help.getItem(10, 1)->title, "普通攻击");
    EXPECT_EQ(help.getItem(20, 0), nullptr);
    EXPECT_TRUE(help.getTopic(20)->items.empty());
    EXPECT_TRUE(help.getTopic(30)->items.empty()); // the first row's empty title adds no item
    EXPECT_EQ(help.getGroups()->begin()->first, -1);
    const std::vector<BattleHelpTopic>* two = help.getGroup(2);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[1].topicId, 40);
    EXPECT_EQ(help.getGroup(9), nullptr);
    EXPECT_FALSE(help.checkEntry(10, 1));
}

TEST(SaleCenterCfgTest, CategoriesAndListingRules)
{
    PackResources pack;
    Factory factory;
    CSaleCenterItemCfg* sale = factory.get<CSaleCenterItemCfg>(2);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(dynamic_cast<ISaleCenterItemCfg*>(factory.mgr->get(2))->getItemCfg(1001)->category, "宠物相关");
    EXPECT_EQ(sale->getItemCfg(1001)->levelMode, 0); // the later row listing the id
    EXPECT_EQ(sale->getItemIdIndex().count(0), 1u);  // "1001##1002"
    EXPECT_EQ(sale->getItemIdIndex().count(1003), 1u);
    EXPECT_EQ(sale->getItemCfgByItemClass("剑")->levelMode, 1);
    EXPECT_EQ(sale->getItemCfgByItemClass("刀")->maxLevel, 0);
    EXPECT_EQ(sale->getItemCfgByItemClass("刀")->levelMode, 0);
    EXPECT_EQ(sale->getSubCategories("人物相关"), (Texts{"武器", "装备图纸"}));
    EXPECT_EQ(sale->getItemClasses("武器"), (Texts{"剑", "刀", "剑"}));
    EXPECT_TRUE(sale->getSubCategories("没有").empty());
    EXPECT_EQ(sale->getNoticeSubCategories(), (Texts{"武器", "宝石"}));
    EXPECT_EQ(sale->getItemPropCfg("剑")->noticeValue, 0); // the later rule of the class
    EXPECT_EQ(sale->getItemPropCfg("剑")->group6[0], 0);
    EXPECT_EQ(sale->getPriceType(1001), 1);
    EXPECT_EQ(sale->getPriceType(2001), 3);
    EXPECT_EQ(sale->getPriceType(1003), 0);
    EXPECT_EQ(sale->getPriceType(9999), 3);
    const struct
    {
        int32_t id;
        bool leading;
    } drawings[] = {{5000, false}, {5001, true}, {5005, true}, {5006, false}, {INT32_MIN, false}};
    for (const auto& c : drawings)
        EXPECT_EQ(sale->isLeadingDrawingId(c.id), c.leading) << c.id;
}

TEST(SaleCenterCfgTest, Appraisal)
{
    PackResources pack;
    Factory factory;
    CSaleCenterItemCfg* sale = factory.get<CSaleCenterItemCfg>(2);
    ASSERT_NE(sale, nullptr);
    const struct
    {
        float ratio, rate;
    } steps[] = {{1.0f, 2.0f}, {0.4f, 0.0f}, {7.0f, 4.0f}, {0.5f, 1.0f}, {NAN, 0.0f}};
    for (const auto& c : steps)
        EXPECT_FLOAT_EQ(sale->getRandomAttrRate(c.ratio), c.rate) << c.ratio;
    const struct
    {
        int8_t slot;
        int32_t attr;
        float ratio, rate;
    } fixed[] = {{0, 37, 1.0f, 2.0f}, {0, 37, 0.7f, 1.0f}, {2, 25, 0.7f, 0.0f},
                 {2, 25, 1.0f, 9.0f}, {1, 37, 1.0f, 0.0f}, {2, 0, 1.0f, 0.0f}};
    for (const auto& c : fixed)
        EXPECT_FLOAT_EQ(sale->getGuDingPropRate(c.slot, c.attr, c.ratio), c.rate) << int(c.slot) << " " << c.attr;
    EXPECT_EQ(sale->getEquipMinPrice(60), 2000);
    EXPECT_EQ(sale->getEquipMinPrice(70), 0);
    EXPECT_EQ(sale->getJiPinEquipValue(50), 9000);
    EXPECT_FLOAT_EQ(sale->getTeJiPriceRule(1736)->coefficient, 1.5f);
    EXPECT_FLOAT_EQ(sale->getTeXiaoPriceRule(1736)->constant, 3.0f);
    EXPECT_EQ(sale->getTeJiPriceRule(1), nullptr);
    EXPECT_FLOAT_EQ(sale->getRandomPropPrice(111, 115, 0), 2.5f);
    EXPECT_FLOAT_EQ(sale->getRandomPropPrice(115, 111, 0), 0.0f);
    const SaleCenterRandomProp* rule = sale->getRandomPropCfg(111, 115, 0);
    ASSERT_NE(rule, nullptr);
    EXPECT_FLOAT_EQ(rule->slotRates[7], 1.8f);
    EXPECT_FLOAT_EQ(rule->teJiRates.at(1736), 1.2f);
    EXPECT_FLOAT_EQ(rule->teXiaoRates.at(27), 1.3f);

    const struct
    {
        int32_t pet;
        float x[5];
        float score;
    } pets[] = {
        {1, {1, 1, 1, 1, 1}, 1.0f},
        {1, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f}, 0.2f},
        {1, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, 0},
        {2, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f}, 0.5f},
        {2, {1, 0, 0, 0, 0}, 1.0f},
        {3, {1, 1, 1, 1, 1}, 0},
        {9, {1, 1, 1, 1, 1}, 0},
        {1, {0.7f, 0.7f, 0.7f, 0.7f, 0.7f}, 0.2f},
        {1, {NAN, 1, 1, 1, 1}, 0.8f},
    };
    for (const auto& c : pets)
        EXPECT_NEAR(sale->getPetQuality(c.pet, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4]), c.score, 1e-6) << c.pet;
    EXPECT_EQ(sale->getPetPriceMap().at(2).name, "后");
    EXPECT_EQ(sale->getPetPriceMap().at(1).pairs9, (std::map<int32_t, int32_t>{{7, 1}}));
    EXPECT_EQ(sale->getNvWaShiPatterns().at("AKXLH").basePrice, 300);
    EXPECT_EQ(sale->getNvWaShiPatterns().count("AK#LH"), 1u);
    EXPECT_EQ(sale->getHighPriceLimits().at(1).limit1, 5);
}

TEST(ActivityTablesTest, TreasuresTowerAndStamina)
{
    PackResources pack;
    Factory factory;
    EXPECT_NE(factory.get<CAncientWarCfg>(0), nullptr);
    CFaBaoCfg* treasures = factory.get<CFaBaoCfg>(6);
    ASSERT_NE(treasures, nullptr);
    FaBaoItem item;
    ASSERT_TRUE(treasures->getFaBao(2, &item));
    EXPECT_EQ(item.name, "新");     // id 258 replaces id 2
    EXPECT_EQ(item.values12[0], 0); // four pieces
    ASSERT_TRUE(treasures->getFaBao(5, &item));
    EXPECT_EQ(item.levelTexts, (Texts{"10", "20", "30"}));
    EXPECT_EQ(item.effects1.size(), 1u); // the empty and the unknown piece add nothing
    EXPECT_EQ(item.values12[4], 5);
    EXPECT_EQ(item.starTexts[0][4], "e");
    EXPECT_EQ(item.starTexts[1][0], ""); // four pieces
    EXPECT_EQ(item.starLightTexts[2], "二");
    item.id = 77;
    EXPECT_FALSE(treasures->getFaBao(3, &item));
    EXPECT_EQ(item.id, 77);
    EXPECT_EQ(treasures->getFaBaoMap().size(), 2u);
    const struct
    {
        uint8_t level;
        int32_t exp;
    } levels[] = {{1, 100}, {10, 1000}, {11, 0}, {0, 0}};
    for (const auto& c : levels)
        EXPECT_EQ(treasures->getFaBaoExp(c.level), c.exp) << int(c.level);

    CBangPaiFuMoTaCfg* tower = factory.get<CBangPaiFuMoTaCfg>(9);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->id, 0);
    EXPECT_EQ(tower->list1, (std::vector<uint8_t>{1, 44}));
    EXPECT_EQ(tower->startTime, 2000);
    EXPECT_EQ(tower->endTime, 2130);
    EXPECT_EQ(tower->value8b, 9);
    EXPECT_FLOAT_EQ(tower->group9.factor, 1.5f);
    EXPECT_EQ(tower->group9.int2, 6);
    EXPECT_EQ(tower->group10.int2, 0);
    EXPECT_FLOAT_EQ(tower->factor12, 2.5f);
    EXPECT_EQ(tower->value12, 7);
    EXPECT_EQ(tower->value13a, 13);
    EXPECT_EQ(tower->value13b, 0);
    ASSERT_EQ(tower->list14.size(), 2u);
    EXPECT_EQ(tower->list14[1].first, 1);
    EXPECT_FLOAT_EQ(tower->factor16, 1.5f);
    ASSERT_EQ(tower->lists17To25.size(), 9u);
    ASSERT_EQ(tower->lists17To25[0].size(), 2u);
    EXPECT_EQ(tower->lists17To25[0][0].tail, (IntList{1, 2}));
    EXPECT_EQ(tower->lists17To25[1].size(), 2u); // the empty group is skipped
    EXPECT_TRUE(tower->lists17To25[8].empty());

    CTiliUseCfg* stamina = factory.get<CTiliUseCfg>(12);
    ASSERT_NE(stamina, nullptr);
    EXPECT_EQ(stamina->getItemCount(), 2);
    EXPECT_EQ(stamina->getItemByIndex(2)->name, "重复");
    EXPECT_EQ(stamina->getItemByIndex(3), nullptr);
    EXPECT_EQ(stamina->getItemByIndex(-1), nullptr);
    EXPECT_EQ(stamina->getItemById(5)->name, "药");
}

TEST(ActivityTablesTest, ScenesRecipesAndSkills)
{
    PackResources pack;
    Factory factory;
    SceneAnimationCfg* scenes = factory.get<SceneAnimationCfg>(10);
    ASSERT_NE(scenes, nullptr);
    SceneAnimationStep step;
    ASSERT_TRUE(scenes->getAnimationStep(0, 1, step));
    EXPECT_EQ(step.worldMap, "map");
    ASSERT_EQ(step.worldEntry.size(), 1u);
    EXPECT_EQ(step.worldEntry[0].y, 4);
    EXPECT_EQ(step.units.size(), 1u);
    ASSERT_EQ(step.unitChanges.size(), 2u);
    EXPECT_EQ(step.unitChanges[1].x, 12);
    EXPECT_EQ(step.unitChanges[1].visible, 0);
    EXPECT_EQ(step.actorPath.size(), 2u);
    EXPECT_EQ(step.actorSpeed, 5);
    EXPECT_EQ(step.actorAnimation, "a");
    EXPECT_EQ(step.skillAction, "b");
    EXPECT_EQ(step.targetPoint.x, 3);
    EXPECT_EQ(step.targetFollowEffect, "e2");
    EXPECT_EQ(step.targetEffectParam, 9);
    EXPECT_EQ(step.uiEffectSlot, 1);
    EXPECT_EQ(step.startDelay, 500);
    ASSERT_TRUE(scenes->getAnimationStep(10001, 2, step));
    EXPECT_TRUE(step.worldEntry.empty());
    EXPECT_EQ(step.skillAction, "a#b#c");
    EXPECT_EQ(step.targetEffect, "e1");
    EXPECT_EQ(step.uiEffect, "");
    EXPECT_EQ(step.actorSpeed, 3);
    ASSERT_TRUE(scenes->getAnimationStep(10001, 1, step)); // an empty group cell keeps the group above
    EXPECT_EQ(step.startDelay, 200);                       // the later row of the pair
    ASSERT_TRUE(scenes->getAnimationStep(10001, 5, step));
    EXPECT_EQ(step.actorSpeed, 0);
    EXPECT_EQ(scenes->getAnimationStepIds(10001), (IntList{1, 2, 5}));
    EXPECT_TRUE(scenes->getAnimationStepIds(3).empty());
    step.stepId = 99;
    EXPECT_FALSE(scenes->getAnimationStep(10001, 3, step));
    EXPECT_EQ(step.stepId, 99);

    CCaiKuangCfg* mining = factory.get<CCaiKuangCfg>(14);
    ASSERT_NE(mining, nullptr);
    const LianJinMiFangRecord* recipe = mining->getLianJinMiFang(30);
    ASSERT_EQ(recipe->materials.size(), 2u);
    EXPECT_EQ(recipe->materials[1].itemId, 1002);
    EXPECT_EQ(recipe->mainItemId, 900);
    const LianJinMiFangRecord* seven = mining->getLianJinMiFang(7);
    ASSERT_EQ(seven->materials.size(), 2u); // the later row, whole
    EXPECT_EQ(seven->materials[1].itemId, 0);
    EXPECT_EQ(seven->materials[1].count, 5);
    IntList order;
    for (const auto& entry : *mining->getLianJinMiFangMap())
        order.push_back(entry.first);
    EXPECT_EQ(order, (IntList{-5, 0, 7, 30}));
    EXPECT_EQ(mining->getLianJinMiFang(8), nullptr);
    EXPECT_TRUE(mining->getLianJinPairList().empty());

    NoBattleSkillCfg* skills = factory.get<NoBattleSkillCfg>(20);
    ASSERT_NE(skills, nullptr);
    const NoBattleSkillItem* three = skills->getSkill(3);
    EXPECT_EQ(three->icon, "icon3b");
    EXPECT_EQ(three->castEffects, (Texts{"x"}));
    EXPECT_EQ(three->targetSelf, 0);
    EXPECT_EQ(skills->getSkill(8)->targetSelf, 0); // "自己们"
    EXPECT_EQ(skills->getSkill(8)->effect.kind, 0);
    EXPECT_EQ(skills->getSkill(0)->text, "零");
    EXPECT_EQ(skills->getSkill(4), nullptr);
    pack.set("GameConfig/csv/XianMoBattle/NoBattleSkill.csv",
             "a,b,c,d,e,f,g,h,i,j,k\nint,string,string,int,string,string,string,int,int,string,string\n"
             "3,甲,icon3,1,cast,a;;b,h1;h2;,5,10,自己,增加经验加成#5\n");
    NoBattleSkillCfg one;
    one.loadSkillCfg();
    EXPECT_EQ(one.getSkill(3)->castEffects, (Texts{"a", "", "b"}));
    EXPECT_EQ(one.getSkill(3)->hitEffects, (Texts{"h1", "h2"}));
    EXPECT_EQ(one.getSkill(3)->targetSelf, 1);
    EXPECT_NE(one.getSkill(3)->effect.kind, 0);
}

TEST(ActivityTablesTest, SpiritsAndBanquet)
{
    PackResources pack;
    Factory factory;
    IXianLingQiYueCfg* spirits = dynamic_cast<IXianLingQiYueCfg*>(factory.mgr->get(28));
    ASSERT_NE(spirits, nullptr);
    const FuWenInfo* rune = spirits->getFuWen(1);
    EXPECT_EQ(rune->valuePair1, std::make_pair(5, 6));
    EXPECT_EQ(rune->valuePair2, std::make_pair(0, 0));
    EXPECT_EQ(rune->valuePair3, std::make_pair(0, 0));
    EXPECT_EQ(spirits->getFuWen(0)->typeName, "零");
    EXPECT_EQ(spirits->getFuWen(44)->typeName, "四四");
    const FuWenCareerInfo* heaven = spirits->getFuWenCareer(1);
    ASSERT_EQ(heaven->groups.size(), 4u);
    EXPECT_EQ(heaven->groups[0].runeIds, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(heaven->groups[1].runeIds.empty());
    EXPECT_EQ(heaven->groups[1].skillId, 12);
    const FuWenCareerInfo* unknown = spirits->getFuWenCareer(0);
    ASSERT_EQ(unknown->groups.size(), 4u);
    EXPECT_EQ(unknown->groups[0].skillId, 31); // the later of two unknown schools
    EXPECT_EQ(unknown->groups[3].skillId, 0);
    EXPECT_EQ(spirits->getQiYue(3)->runeIds, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(spirits->getQiYue(1)->runeIds, (std::vector<uint8_t>{0, 3}));
    EXPECT_TRUE(spirits->getQiYue(10)->runeIds.empty());
    EXPECT_EQ(spirits->getQiYue(5), nullptr);
    const XianLingInfo* spirit = spirits->getXianLing(1);
    ASSERT_NE(spirit, nullptr);
    EXPECT_EQ(spirit->text, "灵二"); // id 257 files under 1 and replaces the earlier row whole
    EXPECT_EQ(spirit->modelName, "");
    EXPECT_EQ(spirit->valuePair, std::make_pair(0, 0));
    EXPECT_EQ(spirits->getXianLing(2), nullptr);

    GuoYanCfg* banquet = factory.get<GuoYanCfg>(34);
    ASSERT_NE(banquet, nullptr);
    const GuoYanData* d = banquet->getGuoYanData();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, 7); // row 0 alone sets the settings
    EXPECT_EQ(d->startDate.tm_year, 2016);
    EXPECT_EQ(d->startDate.tm_mon, 1);
    EXPECT_EQ(d->endDate.tm_mday, 3);
    EXPECT_EQ(d->endDate.tm_hour, 23);
    EXPECT_EQ(d->startTime.tm_hour, 19);
    EXPECT_EQ(d->startNotice, 5);
    EXPECT_EQ(d->endTime.tm_hour, 0);
    EXPECT_EQ(d->waitMap, 101);
    EXPECT_EQ(d->shoutNpc, 9001); // "喊话npc" matches ignoring case
    EXPECT_EQ(d->ministerNpcs, (IntList{8001, 8002}));
    ASSERT_EQ(d->ministerShouts.size(), 2u);
    EXPECT_EQ(d->ministerShouts[1].second, "乙");
    ASSERT_EQ(d->objectPositions.size(), 3u);
    EXPECT_EQ(d->objectPositions[2].x, 6);
    ASSERT_EQ(d->shouts.size(), 3u);
    EXPECT_EQ(d->shouts[1].first, "今日宴会圆满结束，感谢诸位爱卿及三界侠士的参与");
    EXPECT_EQ(d->shouts[1].second, 2);
    EXPECT_EQ(d->shouts[2].first, "结束喊话了");

    pack.set("GameConfig/csv/WarSystem/GuoYan/GuoYan.csv",
             "大臣喊话内容,序号,喊话内容\nstring,int,string\n1#甲,5,收尾\n");
    GuoYanCfg late;
    late.create();
    EXPECT_EQ(late.getGuoYanData(), nullptr); // "序号" right of the minister lines is never read
}

TEST(MenPaiNameTest, SchoolIdsByName)
{
    const struct
    {
        const char* name;
        bool found;
        int32_t id;
    } cases[] = {
        {"天策府", true, 2},  {"兽王宗", true, 6}, {"天宫", true, 1},   {"凌霄殿", true, 1},
        {"云影阁", true, 4},  {"龙宫", true, 3},   {"水晶宫", true, 3}, {"火云洞", true, 8},
        {"幽冥殿", true, 9},  {"天音寺", true, 7}, {"灵台山", true, 5}, {"天荒城", true, 10},
        {"平顶山", true, 11}, {"天宫 ", false, 0}, {"", false, 0},      {"天", false, 0},
    };
    for (const auto& c : cases)
    {
        int32_t id = 77;
        EXPECT_EQ(getMenPaiIdByName(id, c.name), c.found) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
}

TEST(EffectManagerTest, MadeAndReleased)
{
    IEffectManager* mgr = createEffectManager();
    ASSERT_NE(mgr, nullptr);
    mgr->release();
}
