// Loads arbitrary bytes as one file of the fame, event, pass, achievement, shop-family, gift, guide and
// activity tables, or as an achievement condition or display text: the first byte picks the target, the rest
// is its file or text. Every other file a load asks for is served empty, so nothing is read from disk.
#include "game/core/GlobalProvider.h"
#include "game/tables/activity/PublicTest7DaysCfg.h"
#include "tables/achievement/NewAchievementCfg.h"
#include "tables/activity/BeatVasariActvCfg.h"
#include "tables/activity/BiWuScoreCfg.h"
#include "tables/activity/BiaoJvCfg.h"
#include "tables/activity/CatchFishCfg.h"
#include "tables/activity/ChuYouCfg.h"
#include "tables/activity/HeiLongMieShiCfg.h"
#include "tables/activity/JingWuCfg.h"
#include "tables/activity/MasqueradeCfg.h"
#include "tables/activity/NianShouActvCfg.h"
#include "tables/activity/NineHeadBattleCfg.h"
#include "tables/activity/ReturnRewardCfg.h"
#include "tables/activity/RiddleGameActvCfg.h"
#include "tables/activity/UnionGoodsRobCfg.h"
#include "tables/activity/VegCfg.h"
#include "tables/fame/LifeFameLevelCfg.h"
#include "tables/gift/FirstPunchCfg.h"
#include "tables/gift/MediaGiftCfg.h"
#include "tables/guide/BattleHelpCfg.h"
#include "tables/guide/NewGuildCfg.h"
#include "tables/house/HouseSnowManScrawlCfg.h"
#include "tables/mount/MountShoutCfg.h"
#include "tables/pass/MenPaiTPassCfg.h"
#include "tables/pass/SuoYaoTaCfg.h"
#include "tables/pass/TPKillEnemyCfg.h"
#include "tables/pass/ThroughPassCfg.h"
#include "tables/salecenter/SaleCenterItemCfg.h"
#include "tables/shop/ShopSystemCfg.h"
#include "tables/war/BangPaiFuMoTaCfg.h"
#include "tables/war/CaiKuangCfg.h"
#include "tables/war/FaBaoCfg.h"
#include "tables/war/GuoYanCfg.h"
#include "tables/war/NoBattleSkillCfg.h"
#include "tables/war/SceneAnimationCfg.h"
#include "tables/war/TiliUseCfg.h"
#include "tables/war/XianLingQiYueCfg.h"

#include "../../base/tests/MemoryResources.h"
#include "../../base/tests/NullLogger.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace
{

struct Target
{
    const char* path; // null: the bytes are a text, not a file
    void (*run)(const std::string& text);
};

template <class Table, class Load>
void with(Load load)
{
    Table table;
    load(table);
}

// One load of a table whose load takes no argument and whose result is not needed.
#define LOAD(Table, call) [](const std::string&) { with<Table>([](auto& t) { t.call; }); }

const Target kTargets[] = {
    {"GameConfig/csv/LifeFameLevel.csv", LOAD(LifeFameLevelCfg, init())},
    {"GameConfig/csv/WeiWangProperty.csv",
     [](const std::string&)
     {
         with<LifeFameLevelCfg>(
             [](auto& t)
             {
                 t.createStone();
                 (void)t.getRaisedPartsText(1);
             });
     }},
    {"GameConfig/csv/WarSystem/RiddleGameActv/RiddleGame.csv", LOAD(CRiddleGameActvCfg, LoadActvData())},
    {"GameConfig/csv/WarSystem/RiddleGameActv/RiddleGameQst.csv",
     [](const std::string&)
     {
         with<CRiddleGameActvCfg>(
             [](auto& t)
             {
                 t.LoadQstData();
                 std::vector<int32_t> out;
                 t.randomQuestions(3, out);
             });
     }},
    {"GameConfig/csv/House/HouseSnowManScrawl.csv", LOAD(CHouseSnowManScrawlCfg, reload())},
    {"GameConfig/csv/NineHead/NineHeadBattle.csv", LOAD(CNineHeadBattleCfg, reload())},
    {"GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActv.csv", LOAD(CBeatVasariActvCfg, LoadActvData())},
    {"GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariBattle.csv", LOAD(CBeatVasariActvCfg, LoadBattleData())},
    {"GameConfig/csv/WarSystem/ScoreMgr/BiWuScore.csv", LOAD(CBiWuScoreCfg, create())},
    {"GameConfig/csv/WarSystem/NianShouActv/NianShouActv.csv",
     [](const std::string&)
     {
         with<CNianShouActvCfg>(
             [](auto& t)
             {
                 t.create();
                 t.scaleKeyedPairs(150);
             });
     }},
    {"GameConfig/csv/WarSystem/JingWu/JingWu.csv",
     [](const std::string&)
     {
         with<JingWuCfg>(
             [](auto& t)
             {
                 t.initCfg();
                 (void)t.findJingWuInfo(5);
             });
     }},
    {"GameConfig/csv/WarSystem/JingWu/JingWuRobot.csv",
     [](const std::string& text)
     {
         with<JingWuCfg>(
             [&](auto& t)
             {
                 t.initCfg();
                 (void)t.getRobotText(static_cast<int32_t>(text.size() % 4));
             });
     }},
    {"GameConfig/csv/ChuYou.csv", LOAD(ChuYouCfg, init())},
    {"GameConfig/csv/WarSystem/HeiLongMieShi/HeiLongMieShi.csv", LOAD(HeiLongMieShiCfg, initCfg())},
    {"GameConfig/csv/ReturnReward/ReturnReward.csv",
     [](const std::string&)
     {
         with<ReturnRewardCfg>(
             [](auto& t)
             {
                 t.init();
                 int32_t tier = 0;
                 for (int32_t level : {1, 50, 1000000})
                     (void)t.calcRewards(t.getByLevel(level), 1000000, level, &tier);
             });
     }},
    {"GameConfig/csv/Mount/MountShout.csv", LOAD(MountShoutCfg, init())},
    {"GameConfig/csv/ActivePrize/PublicTest7Days.csv", LOAD(CPublicTest7DaysCfg, Init())},
    {"GameConfig/csv/CatchFish/CatchFishBaseCfg.csv", LOAD(CatchFishCfg, initFishBaseCfg())},
    {"GameConfig/csv/CatchFish/FishRoute.csv", LOAD(CatchFishCfg, initFishRouteCfg())},
    {"GameConfig/csv/Achievement/NewAchievement.csv",
     [](const std::string&)
     {
         with<NewAchievementCfg>(
             [](auto& t)
             {
                 t.initCfg();
                 for (const auto& [id, record] : t.getAchievements())
                 {
                     float share = 0;
                     (void)t.getProgressText(&record, 0xFFFFFFFFu, false, &share);
                     NewAchievementGroup group;
                     t.initGroup(record, group);
                     (void)t.getShowType(group);
                 }
             });
     }},
    {"GameConfig/csv/Hzwh/HzwhCfg.csv", LOAD(MasqueradeCfg, initCfg())},
    {"GameConfig/csv/UnionGoodsRob/UnionGoodRob.csv", LOAD(UnionGoodsRobCfg, initCfg())},
    {"GameConfig/csv/DefendVegetable/VegCfg.csv", LOAD(VegCfg, initCfg())},
    {"GameConfig/csv/DefendVegetable/VegGuidePath.csv", LOAD(VegCfg, initCfg())},
    {"GameConfig/csv/DefendVegetable/VegMonster.csv", LOAD(VegCfg, initCfg())},
    {"GameConfig/csv/ThroughPassKillEnemy/ThroughPassKillEnemy.csv", LOAD(TPKillEnemyCfg, initCfg())},
    {"GameConfig/csv/ThroughPassKillEnemy/ChallengeTheDead.csv", LOAD(TPKillEnemyCfg, initCfg())},
    {"GameConfig/csv/BiaoJv/BiaoJvMissonSet.csv",
     [](const std::string&)
     {
         with<BiaoJvCfg>(
             [](auto& t)
             {
                 t.initCfg();
                 for (int32_t value : {0, 10, 100})
                 {
                     BiaoJvTarget target;
                     t.pickTarget(value, 0, &target);
                     (void)t.getScaledValueA(value, 2, 1);
                     (void)t.getScaledValueB(value, 3, 1);
                 }
             });
     }},
    {"GameConfig/csv/MenPaiTPass/MenPaiTPass.csv", LOAD(MenPaiTPassCfg, initCfg())},
    {"GameConfig/csv/ThroughPass/ThroughPass.csv", LOAD(ThroughPassCfg, initCfg())},
    {"GameConfig/csv/SuoYaoTa/SuoYaoTa.csv", LOAD(SuoYaoTaCfg, initCfg())},
    {"GameConfig/csv/Shop/RunBusinessItems.csv", LOAD(ShopSystemCfg, load(nullptr))},
    {"GameConfig/csv/Shop/EquipHuiShouHuaBi.csv", LOAD(ShopSystemCfg, load(nullptr))},
    {"GameConfig/csv/FirstPunch/FirstPunch.csv", LOAD(FirstPunchCfg, load(nullptr))},
    {"GameConfig/csv/MediaGift/PrivilegeGift.csv", LOAD(MediaGiftCfg, load(nullptr))},
    {"ClientGameConfig/csv/NewGuildClient.csv", LOAD(CNewGuildCfg, load())},
    {"GameConfig/csv/BattleHelp.csv", LOAD(BattleHelpCfg, load(nullptr))},
    {"GameConfig/csv/SaleCenter/SaleCenterItem.csv",
     [](const std::string&)
     {
         with<CSaleCenterItemCfg>(
             [](auto& t)
             {
                 t.create();
                 (void)t.getNoticeSubCategories();
                 (void)t.isLeadingDrawingId(INT32_MIN);
             });
     }},
    {"GameConfig/csv/SaleCenter/SaleCenterItemProp.csv", LOAD(CSaleCenterItemCfg, create())},
    {"GameConfig/csv/SaleCenter/SaleCenterGuDingProp.csv", LOAD(CSaleCenterItemCfg, create())},
    {"GameConfig/csv/SaleCenter/SaleCenterRandomProp.csv", LOAD(CSaleCenterItemCfg, create())},
    {"GameConfig/csv/SaleCenter/SaleCenterPetPrice.csv", LOAD(CSaleCenterItemCfg, create())},
    {"GameConfig/csv/SaleCenter/SaleCenternvwashi.csv", LOAD(CSaleCenterItemCfg, create())},
    {"GameConfig/csv/WarSystem/FaBao/FaBao.csv", LOAD(CFaBaoCfg, create())},
    {"GameConfig/csv/WarSystem/BangPaiFuMoTa/BangPaiFuMoTa.csv", LOAD(CBangPaiFuMoTaCfg, create())},
    {"GameConfig/csv/Mission/SceneAnimationControl.csv", LOAD(SceneAnimationCfg, create())},
    {"GameConfig/csv/WarSystem/UI/TiLiUse.csv", LOAD(CTiliUseCfg, create())},
    {"GameConfig/csv/WarSystem/CaiKuang/LianJinMiFang.csv", LOAD(CCaiKuangCfg, create())},
    {"GameConfig/csv/XianMoBattle/NoBattleSkill.csv", LOAD(NoBattleSkillCfg, create())},
    {"GameConfig/csv/WarSystem/XianLing/FuWenCareer.csv", LOAD(XianLingQiYueCfg, create())},
    {"GameConfig/csv/WarSystem/XianLing/XianLing.csv", LOAD(XianLingQiYueCfg, create())},
    {"GameConfig/csv/WarSystem/GuoYan/GuoYan.csv", LOAD(GuoYanCfg, create())},
    {nullptr,
     [](const std::string& text)
     {
         static NewAchievementCfg table;
         NewAchievementRecord record;
         record.condition = text.c_str();
         NewAchievementGroup group;
         table.initGroup(record, group);
     }},
    {nullptr,
     [](const std::string& text)
     {
         static NewAchievementCfg table;
         NewAchievementRecord record;
         record.showText = text.c_str();
         float share = 0;
         for (uint32_t progress : {0u, 5u, 0xFFFFFFFFu})
             (void)table.getProgressText(&record, progress, false, &share);
     }},
};

#undef LOAD

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryLocator locator;
    static bool ready = false;
    if (!ready)
    {
        NullLogger::install();
        locator.everyName = true;
        // Files a load opens before the one under test: a header alone, so that the load goes on.
        for (const char* path : {"GameConfig/csv/WarSystem/JingWu/JingWu.csv",
                                 "GameConfig/csv/ThroughPassKillEnemy/ThroughPassKillEnemy.csv",
                                 "GameConfig/csv/ThroughPassKillEnemy/DuanWuPass.csv", "GameConfig/csv/Shop/ShopID.csv",
                                 "GameConfig/csv/Shop/ShopItem.csv", "GameConfig/csv/YinBiYouxibiDuihuan.csv",
                                 "GameConfig/csv/MediaGift/MediaGift.csv"})
            locator.files[path] = "c0\nint\n";
        ready = true;
    }
    if (size == 0)
        return 0;
    const Target& target = kTargets[data[0] % std::size(kTargets)];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (target.path == nullptr)
    {
        target.run(text);
        return 0;
    }
    const auto before = locator.files.find(target.path);
    const bool had = before != locator.files.end();
    const std::string kept = had ? before->second : std::string();
    locator.files[target.path] = text;
    target.run(text);
    if (had)
        locator.files[target.path] = kept;
    else
        locator.files.erase(target.path);
    return 0;
}
