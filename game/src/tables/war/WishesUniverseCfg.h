#pragma once

#include "game/tables/war/WishesUniverse.h"
#include "war/WarCfgClass.h"

#include "tavik/ObjectHandle.h"

class WishesUniverseCfg final : public WarCfgBase<WishesUniverseCfg, 90, IWishesUniverseCfg>,
                                public Tavik::ObjectHandleBase<WishesUniverseCfg>
{
public:
    // The play list first; the four resource files and the settings only when it opened; the run-business
    // NPCs always.
    void create() override;
    std::map<int32_t, WishesPlayRecord> getPlayMap() const override { return plays_; }
    std::map<int32_t, WishesPlayRecord> buildPlayMap() const override;
    const WishesPlayRecord* findPlay(int32_t playId) const override;
    const WishesCommonCfg* getCommonCfg() const override { return &common_; }
    std::vector<RunBusinessNpc> getRunBusinessNpcs() const override { return runBusinessNpcs_; }

    // The next free position of a gathering play (1023 mining, 1024 fishing, 1025 alchemy), its number in
    // index; when all are used they are freed and the first one comes back. Null for a kind without positions.
    virtual CollectPos* getNextCollectPos(int32_t kind, int32_t* index);
    // The skill level the named resource of a gathering play requires; 0xFFFFF when the kind or name is unknown.
    virtual int32_t getGatherLevel(Tavik::String name, int32_t kind) const;
    virtual void markCollectPosUsed(int32_t kind, int32_t index);

    bool loadPlays();
    void loadCommon();
    void loadFishing();
    void loadMining();
    void loadAlchemy();
    void loadCollectPositions();
    void loadRunBusinessNpcs();

private:
    std::map<int32_t, WishesPlayRecord> plays_;
    WishesCommonCfg common_;
    std::vector<WishesMiningRecord> miningRecords_;
    std::vector<WishesFishingRecord> fishingRecords_;
    std::vector<WishesAlchemyRecord> alchemyRecords_;
    std::map<int32_t, std::vector<CollectPos>> collectPositions_;
    std::vector<RunBusinessNpc> runBusinessNpcs_;
};

WAR_CFG_CLASS(90, WishesUniverseCfg)
