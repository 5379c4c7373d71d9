#pragma once

#include "game/tables/war/AllServerPK.h"
#include "war/WarCfgClass.h"

class CAllServerPKCfg final : public WarCfgBase<CAllServerPKCfg, 70>
{
public:
    // Runs the three loaders whatever each returns; any failure clears the loaded flag.
    void create() override;
    // The name of the first level holding the score; empty when none does or the table is not loaded.
    virtual Tavik::String getScoreLevelName(int32_t score) const;

    const AllServerPKScoreLevel* getLevelByScore(int32_t score) const;
    int32_t getLevelNumberByScore(int32_t score) const;
    const AllServerPKScoreLevel* getLevelByNumber(int32_t number) const;
    Tavik::String getLevelNameByNumber(int32_t number) const;
    int32_t getLevelAwardId(int32_t number) const;
    int32_t getFirstLevelNumber() const { return scoreLevels_.empty() ? 0 : scoreLevels_.front().level; }
    int32_t getLastLevelNumber() const { return scoreLevels_.empty() ? 0 : scoreLevels_.back().level; }
    // The bracket lookups and matchesBaseId answer 0 or false while the table is not loaded.
    int32_t getBracketValue(int32_t x) const;
    int32_t getBracketIndex(int32_t x) const;
    std::vector<int32_t> getBracketIndicesByValue(int32_t v) const;
    bool matchesBaseId(int32_t x) const { return loaded_ && x == basic_.baseId; }
    bool hasListedId(int32_t x) const { return basic_.listedIds.count(x) != 0; }
    int32_t getBaseId() const { return basic_.baseId; }
    bool isLoaded() const { return loaded_; }
    bool isRankingClosed() const { return basic_.rankingClosed; }
    const AllServerPKBasicCfg& getBasicCfg() const { return basic_; }
    const std::vector<std::pair<int32_t, int32_t>>& getPairList() const { return basic_.pairList; }
    const std::map<int32_t, AllServerPKWinAward>& getWinAwards() const { return basic_.winAwards; }
    const std::vector<Tavik::String>& getTips() const { return tips_; }

    // Each false after a missing file (logged) or a bad cell (silent); what was stored before stays.
    bool LoadBasicCfg();
    bool LoadScoreLevel();
    bool LoadTipCfg();

private:
    const AllServerPKBracket* bracketOf(int32_t x) const;

    bool loaded_ = true;
    std::vector<Tavik::String> tips_;
    AllServerPKBasicCfg basic_;
    std::vector<AllServerPKScoreLevel> scoreLevels_;
};

WAR_CFG_CLASS(70, CAllServerPKCfg)
