// Loads arbitrary bytes as one file of the activity tables from school conversion to the south dipper: the
// first byte picks the file, the rest is the file. Every other file a load asks for is served empty, so nothing
// is read from disk. After the load the table's lookups and draws run over what it read.
#include "tables/war/AllServerDailyTeamCfg.h"
#include "tables/war/AllServerPKCfg.h"
#include "tables/war/AllServerPetPKCfg.h"
#include "tables/war/AutoChessCfg.h"
#include "tables/war/CYBaoJianCfg.h"
#include "tables/war/CakeCfg.h"
#include "tables/war/CandyCfg.h"
#include "tables/war/CatchRunningAnimalsCfg.h"
#include "tables/war/ChunJieHongBaoCfg.h"
#include "tables/war/CollectResCfg.h"
#include "tables/war/CuttingedgeSprintCfg.h"
#include "tables/war/DevelopPotentialCfg.h"
#include "tables/war/DirectLevelUpCfg.h"
#include "tables/war/DragonBoatDungeonCfg.h"
#include "tables/war/DrawCfg.h"
#include "tables/war/FantasyTrialCfg.h"
#include "tables/war/FashionSystemCfg.h"
#include "tables/war/FlyUpSkillCfg.h"
#include "tables/war/HappyWoodenManCfg.h"
#include "tables/war/HomeworkCfg.h"
#include "tables/war/MenPaiConvertCfg.h"
#include "tables/war/NewServerActvCfg.h"
#include "tables/war/NewServerCurrencyCfg.h"
#include "tables/war/NewServerRushListCfg.h"
#include "tables/war/NewServerTargetCfg.h"
#include "tables/war/NewServerTreasureCfg.h"
#include "tables/war/OnlineTreasureCfg.h"
#include "tables/war/PersonalShopCfg.h"
#include "tables/war/QiXiBlessingCfg.h"
#include "tables/war/ReadingBooksCfg.h"
#include "tables/war/RunningMenCfg.h"
#include "tables/war/ShaPoLangCfg.h"
#include "tables/war/SoulsRecordCfg.h"
#include "tables/war/SouthDipperCfg.h"
#include "tables/war/SpringFestivalIntegralCfg.h"
#include "tables/war/SpringFestivalKaiYunFuCfg.h"
#include "tables/war/SpringFestivalLotteryTicketCfg.h"
#include "tables/war/SpringFestivalLuckyBagCfg.h"
#include "tables/war/TeamGroupFBCfg.h"
#include "tables/war/WishesUniverseCfg.h"
#include "tables/war/XianLingAwakeCfg.h"
#include "tables/war/YinDaoCfg.h"

#include "../../base/tests/MemoryResources.h"
#include "../../base/tests/NullLogger.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace
{

// Every key, level, score and index a lookup is asked for.
const int32_t kProbes[] = {0, 1, 2, 3, 5, 44, 100, 1023, 1024, 1025, -1, 2147483647, -2147483647 - 1};

void probe(MenPaiConvertCfg& t)
{
    int32_t index = 0;
    for (int32_t v : kProbes)
        (void)t.getLevelIndex(v, index);
    (void)t.getConvertData();
}
void probe(ShaPoLangCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getLevelCfg(v), (void)t.isEnergyLimitBattle(v);
}
void probe(TeamGroupFBCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.randomOtherId(v), (void)t.isInAnyRange(static_cast<uint32_t>(v)), (void)t.getAction(v);
}
void probe(ChunJieHongBaoCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getJinBiLevel(v);
}
void probe(CSpringFestivalIntegralCfg& t)
{
    SpringFestivalIntegralItem item;
    for (int32_t v : kProbes)
        (void)t.findGroupItem(v, static_cast<uint8_t>(v), item);
}
void probe(CRunningMenCfg& t)
{
    if (const auto* npcs = t.getAtmosphereNpcs())
        for (const AtmosphereNpcRecord& npc : *npcs)
            for (int32_t v : kProbes)
                (void)npc.shoutFor(v);
}
void probe(AutoChessCfg& t)
{
    for (int32_t v : kProbes)
    {
        float x = 0, y = 0;
        int32_t level = 0, rest = 0;
        (void)t.getGridPosition(v, v, x, y);
        (void)t.getManualLevel(v);
        t.getManualProgress(v, level, rest);
        (void)t.getBuff(v);
    }
}
void probe(DevelopPotentialCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getPotentialLevelUp(v);
}
void probe(HomeworkCfg& t)
{
    int32_t open = 0, close = 0;
    t.getActivityTime(open, close);
    for (int32_t v : kProbes)
        (void)t.getHomework(1, v), (void)t.getHomeworksByType(0, v), (void)t.getHomeworkByTarget(v);
}
void probe(CFlyUpSkillCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getLearnablePoints(v), (void)t.getSkillCfg(v, v, v), (void)t.getUnlockLevel(v);
}
void probe(CSpringFestivalLuckyBagCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.drawCount(v);
}
void probe(CSpringFestivalKaiYunFuCfg& t)
{
    for (int32_t v : kProbes)
    {
        int32_t a = 0, b = 0;
        t.getStepCfg(v, a, b);
    }
}
void probe(CReadingBooksCfg& t)
{
    (void)t.getReadingBook(7);
}
void probe(CandyCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.findCombination(v, v);
}
void probe(CHappyWoodenManCfg& t)
{
    (void)t.randomWeightedKey();
    for (int32_t v : kProbes)
        (void)t.getScoreRate(v), (void)t.getRandomTalk(v);
}
void probe(DragonBoatDungeonCfg& t)
{
    int32_t a = 0, b = 0, c = 0;
    t.getColumn8Values(a, b, c);
}
void probe(CCakeCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.findRangeValue(v);
}
void probe(CQiXiBlessingCfg& t)
{
    (void)t.getBlessingItems();
}
void probe(CCollectResCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getCollectResCfg(v);
}
void probe(CAllServerPKCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getScoreLevelName(v), (void)t.getBracketIndex(v), (void)t.getLevelAwardId(v);
}
void probe(YinDaoCfg& t)
{
    (void)t.getYinDaoCfg(3);
}
void probe(CSoulsRecordCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getCardCfg(v), (void)t.getPearl(v % 4, v), (void)t.getPearlSkill(v % 4, v), (void)t.getCardIdByItem(v);
}
void probe(WishesUniverseCfg& t)
{
    for (int32_t v : kProbes)
    {
        int32_t index = 0;
        (void)t.getNextCollectPos(v, &index);
        t.markCollectPosUsed(v, index);
        t.markCollectPosUsed(v, v);
        (void)t.getGatherLevel("a", v);
    }
    (void)t.buildPlayMap();
}
void probe(CPersonalShopCfg& t)
{
    (void)t.drawFirstPoolItem({}), (void)t.drawSecondPoolItem({1});
}
void probe(FantasyTrialCfg& t)
{
    (void)t.drawEntryKey();
    for (int32_t v : kProbes)
        (void)t.drawListValue(v), (void)t.getDebuffsOfCategory(static_cast<uint8_t>(v));
}
void probe(FashionSystemCfg& t)
{
    for (int32_t v : kProbes)
    {
        int32_t progress = 0, width = 0;
        (void)t.getPositionProgress(v, progress, width), (void)t.findPosition(v), (void)t.getPositionName(v),
            (void)t.getSourceText(1, v);
    }
}
void probe(DirectLevelUpCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getModelItems(v, v, v);
}
void probe(CAllServerDailyTeamCfg& t)
{
    (void)t.isInTimeWindow();
    for (int32_t v : kProbes)
        (void)t.getValue(v), (void)t.isNotListed(v);
}
void probe(CCYBaoJianCfg& t)
{
    std::vector<uint8_t> out;
    for (int32_t v : kProbes)
        t.pickMissions(out, static_cast<uint8_t>(v), v);
    (void)t.getMaxLevel(), (void)t.getMissionExp(1);
}
void probe(COnlineTreasureCfg& t)
{
    (void)t.drawTreasureType(), (void)t.isLastTreasureType(1);
}
void probe(CDrawCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getGroupItems(v);
}
void probe(CXianLingAwakeCfg& t)
{
    (void)t.getMaxSoulLevel(), (void)t.findSoulIdByKind(1);
}
void probe(CAllServerPetPKCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getWeekSkillAt(v), (void)t.getNormalLotteryItems(v), (void)t.getAdvancedLotteryItem(v, v),
            (void)t.getSkillCfg(v);
}
void probe(SpringFestivalLotteryTicketCfg& t)
{
    (void)t.getLotteryTicketInfo(1);
}
void probe(CatchRunningAnimalsCfg& t)
{
    (void)t.isOpenNow(), (void)t.getNextOpenTime(), (void)t.getTodayCloseTime();
    for (int32_t v : kProbes)
        (void)t.isRunningAnimal(v), (void)t.getAnimalValue(v, true);
}
void probe(CNewServerActvCfg& t)
{
    for (int32_t v : kProbes)
        if (const NewServerActvInfo* r = t.getActvInfo(v))
            (void)r->isOpenOnDay(v);
}
void probe(CNewServerTargetCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getTargetIdsByDay(v);
}
void probe(CNewServerCurrencyCfg& t)
{
    (void)t.getCurrencyInfo();
}
void probe(CuttingedgeSprintCfg& t)
{
    for (int32_t v : kProbes)
        if (const CuttingedgeSprintInfo* r = t.getSprintInfo(static_cast<uint8_t>(v)))
            for (int32_t g : kProbes)
                (void)r->getGroupAwards(static_cast<uint8_t>(g));
}
void probe(CNewServerRushListCfg& t)
{
    RushListRankRange range;
    for (int32_t v : kProbes)
        (void)t.findRankRange(v, range, v);
}
void probe(CNewServerTreasureCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getTreasureInfo()->npcText(v % 7, v, v), (void)t.getTreasureInfo()->fragmentNumber(v);
}
void probe(CSouthDipperCfg& t)
{
    for (int32_t v : kProbes)
        (void)t.getRewardLevel(v), (void)t.getRewardInfoByScore(v), (void)t.getStarOfDesc(v);
}

template <class Table>
void run()
{
    Table table;
    table.create();
    probe(table);
}

struct Target
{
    const char* path;
    void (*run)();
};

#define WAR "GameConfig/csv/WarSystem/"
#define CHESS "GameConfig\\csv\\WarSystem\\AutoChess\\"

const Target kTargets[] = {
    {WAR "MenPaiConvert/MenPaiConvert.csv", &run<MenPaiConvertCfg>},
    {WAR "ShaPoLang/ShaPoLang.csv", &run<ShaPoLangCfg>},
    {WAR "TeamGroupFB/TeamGroupFB.csv", &run<TeamGroupFBCfg>},
    {WAR "TeamGroupFB/TeamGroupFBAction.csv", &run<TeamGroupFBCfg>},
    {WAR "ChunJieHongBao/ChunJieHongBao.csv", &run<ChunJieHongBaoCfg>},
    {WAR "ChunJieHongBao/ChunJieHongBaoJinBiLevel.csv", &run<ChunJieHongBaoCfg>},
    {WAR "SpringFestivalIntegral/SpringFestivalIntegral.csv", &run<CSpringFestivalIntegralCfg>},
    {WAR "RunningMen/RunningMenSkill.csv", &run<CRunningMenCfg>},
    {WAR "RunningMen/RunningMenAtmosphereNpc.csv", &run<CRunningMenCfg>},
    {CHESS "AutoChessBuff.csv", &run<AutoChessCfg>},
    {CHESS "AutoChessConf.csv", &run<AutoChessCfg>},
    {CHESS "AutoChessGain.csv", &run<AutoChessCfg>},
    {CHESS "AutoChessMapInfo.csv", &run<AutoChessCfg>},
    {CHESS "AutoChessMatch.csv", &run<AutoChessCfg>},
    {CHESS "AutoChessManual.csv", &run<AutoChessCfg>},
    {CHESS "AutoChessTime.csv", &run<AutoChessCfg>},
    {WAR "DevelopPotential/SystemOpenControl.csv", &run<DevelopPotentialCfg>},
    {WAR "DevelopPotential/PotentialItemConf.csv", &run<DevelopPotentialCfg>},
    {WAR "DevelopPotential/PotentialLevelUp.csv", &run<DevelopPotentialCfg>},
    {"GameConfig\\csv\\WarSystem\\Homework\\homework.csv", &run<HomeworkCfg>},
    {WAR "FlyUp/FlyUpSkill.csv", &run<CFlyUpSkillCfg>},
    {WAR "FlyUp/FlyUpSkillEX.csv", &run<CFlyUpSkillCfg>},
    {WAR "SpringFestivalLuckyBag/SpringFestivalLuckyBag.csv", &run<CSpringFestivalLuckyBagCfg>},
    {WAR "SpringFestivalKaiYunFu/SpringFestivalKaiYunFu.csv", &run<CSpringFestivalKaiYunFuCfg>},
    {WAR "ReadingBooks/ReadingBooks.csv", &run<CReadingBooksCfg>},
    {"GameConfig\\csv\\Item\\CandyCombine.csv", &run<CandyCfg>},
    {WAR "HappyWoodenMan/HappyWoodenMan.csv", &run<CHappyWoodenManCfg>},
    {"GameConfig\\csv\\WarSystem\\DragonBoatDungeon\\DragonBoatDungeonNode.csv", &run<DragonBoatDungeonCfg>},
    {WAR "Cake/Cake.csv", &run<CCakeCfg>},
    {WAR "QiXiBlessing/QiXiBlessing.csv", &run<CQiXiBlessingCfg>},
    {WAR "CollectRes/CollectRes.csv", &run<CCollectResCfg>},
    {WAR "AllServerPK/AllServerPKBasic.csv", &run<CAllServerPKCfg>},
    {WAR "AllServerPK/AllServerPKScoreLevel.csv", &run<CAllServerPKCfg>},
    {WAR "AllServerPK/AllServerPKTip.csv", &run<CAllServerPKCfg>},
    {WAR "YinDao/YinDao.csv", &run<YinDaoCfg>},
    {WAR "SoulsRecord/SoulsRecordCard.csv", &run<CSoulsRecordCfg>},
    {WAR "SoulsRecord/SoulsRecordPearl.csv", &run<CSoulsRecordCfg>},
    {WAR "SoulsRecord/SoulsRecordPearlSkill.csv", &run<CSoulsRecordCfg>},
    {WAR "WishesUniverse/WishesUniverse.csv", &run<WishesUniverseCfg>},
    {WAR "WishesUniverse/WishesUniverseCommon.csv", &run<WishesUniverseCfg>},
    {WAR "WishesUniverse/CaiKuang.csv", &run<WishesUniverseCfg>},
    {WAR "WishesUniverse/Fishing.csv", &run<WishesUniverseCfg>},
    {WAR "WishesUniverse/LianJin.csv", &run<WishesUniverseCfg>},
    {WAR "WishesUniverse/CollectPosInfo.csv", &run<WishesUniverseCfg>},
    {WAR "WishesUniverse/RunBussinessNpc.csv", &run<WishesUniverseCfg>},
    {WAR "PersonalShop/PersonalShop.csv", &run<CPersonalShopCfg>},
    {WAR "FantasyTrial/FantasyTrialDebuff.csv", &run<FantasyTrialCfg>},
    {WAR "FantasyTrial/FantasyTrial.csv", &run<FantasyTrialCfg>},
    {"GameConfig/csv/Fascination/FascinationPosition.csv", &run<FashionSystemCfg>},
    {"GameConfig/csv/Fascination/ChatBu.csv", &run<FashionSystemCfg>},
    {"GameConfig/csv/Fascination/FascinationCfgInfo.csv", &run<FashionSystemCfg>},
    {WAR "DirectLevelUp/DirectLevelUp.csv", &run<DirectLevelUpCfg>},
    {WAR "DirectLevelUp/SpecifiedItem.csv", &run<DirectLevelUpCfg>},
    {WAR "DirectLevelUp/SpecifiedPet.csv", &run<DirectLevelUpCfg>},
    {WAR "DirectLevelUp/modelToItem.csv", &run<DirectLevelUpCfg>},
    {WAR "AllServerDailyTeam/AllServerDailyTeamMatch.csv", &run<CAllServerDailyTeamCfg>},
    {WAR "AllServerDailyTeam/AllServerDailyTeamCommon.csv", &run<CAllServerDailyTeamCfg>},
    {WAR "CYBaoJian/CYBaoJianAward.csv", &run<CCYBaoJianCfg>},
    {WAR "CYBaoJian/CYBaoJianConf.csv", &run<CCYBaoJianCfg>},
    {WAR "CYBaoJian/CYBaoJianLevelUp.csv", &run<CCYBaoJianCfg>},
    {WAR "CYBaoJian/CYBaoJianMission.csv", &run<CCYBaoJianCfg>},
    {WAR "OnlineTreasure/OnlineTreasureConf.csv", &run<COnlineTreasureCfg>},
    {WAR "OnlineTreasure/OnlineTreasureType.csv", &run<COnlineTreasureCfg>},
    {WAR "Draw/StarPrayConf.csv", &run<CDrawCfg>},
    {WAR "Draw/StarPrayIntegralConf.csv", &run<CDrawCfg>},
    {WAR "XianLingAwake/XianLingConf.csv", &run<CXianLingAwakeCfg>},
    {WAR "XianLingAwake/XianLingSoul.csv", &run<CXianLingAwakeCfg>},
    {WAR "XianLingAwake/XianLingSoulLevel.csv", &run<CXianLingAwakeCfg>},
    {WAR "XianLingAwake/XianLingAwakeSkill.csv", &run<CXianLingAwakeCfg>},
    {WAR "AllServerPetPK/AllServerPetPKBasic.csv", &run<CAllServerPetPKCfg>},
    {WAR "AllServerPetPK/AllServerPetPKScoreLevel.csv", &run<CAllServerPetPKCfg>},
    {WAR "AllServerPetPK/AllServerPetPKWeekSkill.csv", &run<CAllServerPetPKCfg>},
    {WAR "AllServerPetPK/AllServerPetPKSkill.csv", &run<CAllServerPetPKCfg>},
    {WAR "AllServerPetPK/AllServerPetPKLotteryAwar.csv", &run<CAllServerPetPKCfg>},
    {WAR "SpringFestivalLotteryTicket/LotteryTicketSystem.csv", &run<SpringFestivalLotteryTicketCfg>},
    {WAR "SpringFestivalLotteryTicket/LotteryTicket.csv", &run<SpringFestivalLotteryTicketCfg>},
    {WAR "CatchRunningAnimals/CatchRunningAnimals.csv", &run<CatchRunningAnimalsCfg>},
    {WAR "NewServerActv/NewServerActv.csv", &run<CNewServerActvCfg>},
    {WAR "NewServerActv/NewServerTask.csv", &run<CNewServerTargetCfg>},
    {WAR "NewServerActv/NewServerCurrency/NewServerCurrency.csv", &run<CNewServerCurrencyCfg>},
    {WAR "NewServerActv/CuttingedgeSprint.csv", &run<CuttingedgeSprintCfg>},
    {WAR "NewServerActv/NewServerRushList/CommonRankAward.csv", &run<CNewServerRushListCfg>},
    {WAR "NewServerActv/NewServerRushList/NewServerRushListRank.csv", &run<CNewServerRushListCfg>},
    {WAR "NewServerActv/NewServerTreasure/NewServerTreasureClient.csv", &run<CNewServerTreasureCfg>},
    {WAR "SouthDipper/SouthDipper.csv", &run<CSouthDipperCfg>},
    {WAR "SouthDipper/SouthDipperDay.csv", &run<CSouthDipperCfg>},
    {WAR "SouthDipper/SouthDipperBattle.csv", &run<CSouthDipperCfg>},
    {WAR "SouthDipper/SouthDipperReward.csv", &run<CSouthDipperCfg>},
    {WAR "SouthDipper/SouthDipperCard.csv", &run<CSouthDipperCfg>},
    {WAR "SouthDipper/SouthDipperMonster.csv", &run<CSouthDipperCfg>},
    {WAR "SouthDipper/SouthDipperEnv.csv", &run<CSouthDipperCfg>},
    {WAR "SouthDipper/SouthDipperBattleDesc.csv", &run<CSouthDipperCfg>},
};

#undef WAR
#undef CHESS

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryLocator locator;
    static bool ready = false;
    if (!ready)
    {
        NullLogger::install();
        locator.everyName = true;
        ready = true;
    }
    if (size == 0)
        return 0;
    const Target& target = kTargets[data[0] % std::size(kTargets)];
    locator.files[target.path].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    target.run();
    locator.files.erase(target.path);
    return 0;
}
