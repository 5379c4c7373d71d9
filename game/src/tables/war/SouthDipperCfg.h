#pragma once

#include "game/tables/war/SouthDipper.h"
#include "war/WarCfgClass.h"

#include <map>

class CSouthDipperCfg final : public WarCfgBase<CSouthDipperCfg, 103, ISouthDipperCfg>
{
public:
    void create() override { loadData(); }
    bool loadData() override;
    const SouthDipperActvInfo* getActvInfo() const override { return &actvInfo_; }
    const SouthDipperDayInfo* getDayInfo(int32_t day) const override;
    const SouthDipperBattleInfo* getBattleInfo(int32_t id) const override;
    const SouthDipperRewardInfo* getRewardInfo(int32_t level) const override;
    const SouthDipperCardInfo* getCardInfo(int32_t id) const override;
    const SouthDipperMonsterInfo* getMonsterInfo(int32_t id) const override;
    const SouthDipperEnvInfo* getEnvInfo(int32_t id) const override;
    const SouthDipperBattleDescInfo* getBattleDescInfo(int32_t id) const override;
    int32_t getRewardLevel(int32_t score) const override;
    const SouthDipperRewardInfo* getRewardInfoByScore(int32_t score) const override;
    int32_t getStarOfDesc(int32_t descId) const override;
    const std::vector<int32_t>* getCardIds() const override { return &cardIds_; }
    const std::vector<int32_t>* getMonsterIds() const override { return &monsterIds_; }
    const std::vector<int32_t>* getEnvIds() const override { return &envIds_; }

    // Each empties its containers, then reads its file; false when it does not open.
    virtual bool LoadActvData();
    virtual bool loadDayData();
    virtual bool loadBattleData();
    virtual bool loadRewardData();
    virtual bool loadCardData();
    virtual bool loadMonsterData();
    virtual bool loadEnvData();
    virtual bool loadBattleDescData();

    // The "#" numbers of a cell appended to the list, emptied first when asked.
    static void parseIntList(std::vector<int32_t>& list, const Tavik::String& text, bool clearFirst);

private:
    SouthDipperActvInfo actvInfo_;
    std::map<int32_t, SouthDipperDayInfo> dayMap_;
    std::map<int32_t, SouthDipperBattleInfo> battleMap_;
    std::map<int32_t, SouthDipperRewardInfo> rewardMap_;
    std::map<int32_t, SouthDipperCardInfo> cardMap_;
    std::map<int32_t, SouthDipperMonsterInfo> monsterMap_;
    std::map<int32_t, SouthDipperEnvInfo> envMap_;
    std::map<int32_t, SouthDipperBattleDescInfo> battleDescMap_;
    std::map<int32_t, int32_t> descStarMap_;
    std::vector<int32_t> cardIds_;
    std::vector<int32_t> monsterIds_;
    std::vector<int32_t> envIds_;
};

WAR_CFG_CLASS(103, CSouthDipperCfg)
