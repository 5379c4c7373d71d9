#pragma once

#include "game/tables/mission/IRandomTargetCfg.h"

#include "tavik/Csv.h"

// What the target draws ask of other parts of the client: whether the creature table knows a monster, whether
// the item table knows an item, and the wall-clock time in seconds since 1970. The default goes through the
// global provider; tests put their own in.
struct RandomTargetChecks
{
    bool (*monsterExists)(int32_t id);
    bool (*itemExists)(int32_t id);
    int64_t (*nowSeconds)();
};

class RandomTargetCfg : public IRandomTargetCfg
{
public:
    RandomTargetCfg();

    bool load() override;
    // The load the manager's sequences run.
    bool create() { return load(); }

    const GeneralTargetRecord* getGeneralTarget(int32_t id) const override;
    const std::map<int32_t, GeneralTargetRecord>* getGeneralTargets() const override { return &generalTargets_; }
    const GeneralTargetRecord* randomGeneralTarget(int32_t value, int32_t kind, bool flag) const override;
    bool makeTarget(int32_t, int32_t, int32_t, RandomTargetResult&, int32_t, int32_t, int32_t) const override
    {
        return false;
    }
    bool makeBanPaiDailyTarget(int32_t a1, int32_t value, int32_t kind, RandomTargetResult& result, int32_t a5,
                               int32_t a6, int32_t a7, int32_t mode) const override;
    const WorldPositionRecord* randomMapPosition(int32_t mapId, bool flagged, int32_t excludedId) const override;
    const WorldPositionRecord* getRandomTarget(int32_t positionId) const override;
    bool collectMapPositions(int32_t mapId, WorldPositions& out) const override;
    const WorldPositionRecord* getNpcPosition(int32_t npcId) const override;
    bool randomMapPositions(int32_t mapId, int32_t count, WorldPositions& out) const override;
    const ConvoyMissionRecord* getConvoyMission(int32_t id) const override;
    bool makeMissionChainTarget(RandomTargetResult& result, int32_t stepValue, int32_t chainValue,
                                int32_t excludedPositionId) const override;
    bool makeFenQiZhiZhuiTarget(RandomTargetResult& result, int32_t band, int32_t chain,
                                int32_t previousId) const override;
    bool makeZhiYuanTarget(RandomTargetResult& result, int32_t mapId, int32_t value, int32_t selector) const override;
    const MissionNpcPositionRecord* getMissionNpcPosition(int32_t positionId) const override;
    int32_t getMissionNpcValue(int32_t positionId) const override;
    const QiYuMissionSettings* getQiYuMissionSettings() const override { return &qiYuMissionSettings_; }
    int32_t pickQiYuBattle(int32_t key, int32_t level) const override;
    const QiYuAwardRecord* getQiYuAward(int32_t id) const override;
    const std::vector<int32_t>* getZhuMoMission(int32_t value) const override;
    const ZhuMoFactors* getZhuMoFactors() const override { return &zhuMoFactors_; }
    std::map<int32_t, SpareTargetRecord> getSpareTargets() const override { return spareTargets_; }
    const CareerRandomTargetRecord* getCareerTarget(int32_t value) const override;
    void initRunBusinessCfg() override;
    const RunBusinessRecord* getRunBusinessTarget(int32_t value) const override;
    const RunBusinessRecord* getRunBusinessTargetById(int32_t id) const override;
    const ChiefMissionSettings* getChiefMissionSettings() const override { return &chiefMissionSettings_; }
    const QingHuaRecord* getQingHuaTarget(int32_t value) const override;
    int32_t countMapPositions(int32_t mapId, bool flagged) const override;
    const NewYearCycleRecord* getNewYearCycleTarget(int32_t value) const override;
    const FenQiZhiZhuiSettings* getFenQiZhiZhuiSettings() const override { return &fenQiZhiZhuiSettings_; }

    virtual void initRandomWorldPosCfg();
    virtual const GhostKillRecord* getGhostKillTarget(int32_t value) const;
    virtual const GhostKillRecord* getGhostKillTargetByKey(int32_t value) const;
    virtual const TreasureFindRecord* getTreasureTarget(int32_t value) const;
    virtual const RunExerciseRecord* getRunExerciseTarget(int32_t first, int32_t second) const;
    virtual const BanPaiShangYeRecord* getBanPaiShangYeTarget(int32_t value) const;
    virtual const BanPaiDailyRecord* getBanPaiDailyTarget(int32_t value) const;
    virtual void initChiefMissionCfg();
    virtual void initXunChengMissionCfg();

    // The loaders in their load order (world positions, chief missions, city patrol and run business are the
    // virtual ones above).
    void initCareerRandomTargetCfg();
    void initGhostKillRandomTargetCfg();
    void initTreasureRandomTargetCfg();
    void initZhiYuanRandomTargetCfg();
    void initRunExerciseRandomTargetCfg();
    void initBanPaiDailyRandomTargetCfg();
    void initConvoyMissionCfg();
    void initMissionChainCfg();
    void InitQiYuMissionCfg();
    void InitQiYuBattleCfg();
    void InitQiYuAwardCfg();
    void InitZhuMoCfg();
    void initQingHuaRandomTargetCfg();
    void initNewYearCycleRandomTargetCfg();
    void initFenQiZhiZhuiMissionCfg();
    // Not in the load order.
    void initBanPaiShangYeRandomTargetCfg();

    // The first support row whose range holds the value (unsigned), or null.
    const ZhiYuanRecord* findZhiYuanTarget(int32_t value) const;
    // The first chain whose range holds the value (signed), or null.
    const MissionChainRecord* findMissionChain(int32_t value) const;
    // The position of an NPC (npcId > 0: the first that it stands at, else 0), or for npcId <= 0 a random
    // position that may be drawn, other than the excluded one (1 when there is none).
    int32_t pickMissionNpcPosition(int32_t npcId, int32_t excludedPositionId) const;

    const std::map<int32_t, std::map<int32_t, XunChengMissionRecord>>& getXunChengMissions() const
    {
        return xunChengMissions_;
    }
    // The level bands of the encounter battles by key.
    std::map<int32_t, std::vector<QiYuLevelBand>>& qiYuBattles() { return qiYuBattles_; }

    void setChecks(const RandomTargetChecks& checks) { checks_ = checks; }

private:
    // Opens path or logs "<loader> [path]文件打开失败" at the caller's line; false when it did not open.
    static bool openTable(Tavik::Csv& csv, const char* path, const char* loader, int line);

    std::map<int32_t, GeneralTargetRecord> generalTargets_;
    std::map<int32_t, CareerRandomTargetRecord> careerTargets_;
    std::map<int32_t, GhostKillRecord> ghostKillTargets_;
    std::map<int32_t, TreasureFindRecord> treasureTargets_;
    std::map<int32_t, RunExerciseRecord> runExerciseTargets_;
    std::map<int32_t, QingHuaRecord> qingHuaTargets_;
    std::map<int32_t, NewYearCycleRecord> newYearCycleTargets_;
    std::map<int32_t, ZhiYuanRecord> zhiYuanTargets_;
    std::map<int32_t, BanPaiShangYeRecord> banPaiShangYeTargets_;
    std::map<int32_t, BanPaiDailyRecord> banPaiDailyTargets_;
    std::map<int32_t, std::map<int32_t, XunChengMissionRecord>> xunChengMissions_;
    std::map<int32_t, WorldPositionRecord> worldPositions_;
    std::map<int32_t, WorldPositions> flaggedPositionsByMap_;
    std::map<int32_t, WorldPositionRecord> npcPositions_;
    std::map<int32_t, WorldPositions> plainPositionsByMap_;
    std::map<int32_t, ConvoyMissionRecord> convoyMissions_;
    std::map<int32_t, MissionChainRecord> missionChains_;
    std::map<int32_t, MissionNpcPositionRecord> missionNpcPositions_;
    QiYuMissionSettings qiYuMissionSettings_;
    std::map<int32_t, std::vector<QiYuLevelBand>> qiYuBattles_;
    std::map<int32_t, QiYuAwardRecord> qiYuAwards_;
    std::map<int32_t, ZhuMoRecord> zhuMoMissions_;
    ZhuMoFactors zhuMoFactors_;
    std::map<int32_t, SpareTargetRecord> spareTargets_;
    std::map<int32_t, RunBusinessRecord> runBusinessTargets_;
    ChiefMissionSettings chiefMissionSettings_;
    FenQiZhiZhuiSettings fenQiZhiZhuiSettings_;
    RandomTargetChecks checks_;
};
