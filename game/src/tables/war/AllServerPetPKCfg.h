#pragma once

#include "game/tables/war/AllServerPetPK.h"
#include "war/WarCfgClass.h"

class CAllServerPetPKCfg final : public WarCfgBase<CAllServerPetPKCfg, 92>
{
public:
    // The five loaders always run; each false result clears the loaded flag for good.
    void create() override;

    bool isLoaded() const { return loaded_; }
    const AllServerPetPKBaseCfg* getBaseCfg() const { return &base_; }
    const std::map<int32_t, AllServerPetPKScoreLvCfg>* getScoreLvMap() const { return &scoreLevels_; }
    const AllServerPetPKScoreLvCfg* getScoreLvCfg(int32_t levelId) const;
    // The week skill of the server's current week, counted in Monday weeks from the start date; null without
    // rows or start date.
    const AllServerPetPKWeekSkillCfg* getCurrentWeekSkill() const;
    // The same at a given server time.
    const AllServerPetPKWeekSkillCfg* getWeekSkillAt(int32_t serverTime) const;
    // Talent slot 1 to 4; null for another slot or one beyond the rows.
    const AllServerPetPKSkillCfg* getSkillCfg(int32_t slot) const;
    // The item of a level (from 1; the last for a higher level) at a slot 1 to 8; three zeros otherwise.
    AllServerPetPKLotteryItem getNormalLotteryItem(int32_t level, int32_t slot) const;
    AllServerPetPKLotteryItem getAdvancedLotteryItem(int32_t level, int32_t slot) const;
    // The items of slots 1 to 8; empty for a level below 1.
    std::vector<AllServerPetPKLotteryItem> getNormalLotteryItems(int32_t level) const;
    std::vector<AllServerPetPKLotteryItem> getAdvancedLotteryItems(int32_t level) const;
    const std::vector<AllServerPetPKLotteryCfg>* getNormalLotteryTable() const { return &normalLottery_; }

    bool loadASPPKScoreLvCfg();
    bool loadASPPKBasicCfg();
    bool loadASPPKWeekSkillCfg();
    bool loadASPPKSkillCfg();
    bool loadASPPKLotteryAwardCfg();

    static void parseIntPair(const Tavik::String& text, int32_t& first, int32_t& second);
    static void parseIntList(const Tavik::String& text, std::vector<int32_t>& out);
    static void parsePairList(const Tavik::String& text, std::vector<std::pair<int32_t, int32_t>>& out);
    static void parsePairMap(const Tavik::String& text, std::map<int32_t, std::pair<int32_t, int32_t>>& out);
    static void parseIntMap(const Tavik::String& text, std::map<int32_t, int32_t>& out);
    static void parseFourInts(const Tavik::String& text, int32_t (&out)[4]);
    // Local midnight of year#month#day as a 32-bit time; 0 for fewer than three pieces.
    static int32_t parseDate(const Tavik::String& text);

private:
    static AllServerPetPKLotteryItem lotteryItem(const std::vector<AllServerPetPKLotteryCfg>& rows, int32_t level,
                                                 int32_t slot);
    static std::vector<AllServerPetPKLotteryItem> lotteryItems(const std::vector<AllServerPetPKLotteryCfg>& rows,
                                                               int32_t level);

    AllServerPetPKBaseCfg base_;
    bool loaded_ = true;
    std::map<int32_t, AllServerPetPKScoreLvCfg> scoreLevels_;
    std::vector<AllServerPetPKWeekSkillCfg> weekSkills_;
    std::vector<AllServerPetPKSkillCfg> talents_;
    std::vector<AllServerPetPKLotteryCfg> normalLottery_;
    std::vector<AllServerPetPKLotteryCfg> advancedLottery_;
};

WAR_CFG_CLASS(92, CAllServerPetPKCfg)
