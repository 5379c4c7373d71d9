#pragma once

#include "game/tables/war/AutoChess.h"
#include "war/WarCfgClass.h"

class AutoChessCfg final : public WarCfgBase<AutoChessCfg, 45, IAutoChessCfg>
{
public:
    // Runs the seven loaders in order; a file that does not open leaves only its own containers empty.
    void create() override;

    const std::map<int32_t, AutoChessBuffRecord>* getBuffMap() const override { return &buffs_; }
    const AutoChessBuffRecord* getBuff(int32_t id) const override;
    const std::map<int32_t, AutoChessPieceRecord>* getPieceMap() const override { return &pieces_; }
    const AutoChessPieceRecord* getPiece(int32_t pieceId) const override;
    const AutoChessPieceRecord* getPieceByCreature(int32_t creatureId) const override;
    const std::map<int32_t, AutoChessGainRecord>* getGainMap() const override { return &gains_; }
    const AutoChessGainRecord* getGain(int32_t rank) const override;
    const std::map<int32_t, AutoChessMapInfoRecord>* getMapInfoMap() const override { return &mapInfos_; }
    const AutoChessMapInfoRecord* getMapInfo(int32_t messengerId) const override;
    bool getGridPosition(int32_t x, int32_t y, float& outX, float& outY) const override;
    const std::map<int32_t, AutoChessMatchRecord>* getMatchMap() const override { return &matches_; }
    const std::map<int32_t, AutoChessManualRecord>* getManualMap() const override { return &manuals_; }
    int32_t getManualLevel(int32_t exp) const override;
    const AutoChessManualRecord* getManual(int32_t level) const override;
    int32_t getManualCount() const override { return static_cast<int32_t>(manuals_.size()); }
    void getManualProgress(int32_t exp, int32_t& level, int32_t& restExp) const override;
    const AutoChessTimeBlock* getFirstTimeBlock() const override { return &firstTimeBlock_; }
    const AutoChessTimeBlock* getSecondTimeBlock() const override { return &secondTimeBlock_; }
    int32_t getTimeValue12() const override { return timeValue12_; }
    int32_t getTimeValue1() const override { return timeValue1_; }
    int32_t getTimeValue0() const override { return timeValue0_; }
    int32_t getFirstLeadValue() const override { return firstTimeBlock_.leadValue; }
    int32_t getSecondLeadValue() const override { return secondTimeBlock_.leadValue; }

    // Each true when its file opened.
    bool createAutoChessBuff(const Tavik::String& path);
    bool createAutoChessConf(const Tavik::String& path);
    bool createAutoChessGain(const Tavik::String& path);
    bool createAutoChessMapInfo(const Tavik::String& path);
    bool createAutoChessMatch(const Tavik::String& path);
    bool createAutoChessManual(const Tavik::String& path);
    bool createAutoChessTime(const Tavik::String& path);

    // The ten board cells from a lattice of six rows of three points; none from fewer than 18 points.
    static void buildFightCells(std::vector<std::pair<float, float>> points, AutoChessMapInfoRecord& record);
    // One time (1 to 4) of every period from a column of h:m times at ";"; the first column with parts fixes
    // the number of periods.
    static void parseTimeColumn(const Tavik::String& text, int32_t time, std::vector<AutoChessPeriod>& periods);
    // x#y entries at ";" appended as slots.
    static void parsePositions(const Tavik::String& text, std::vector<AutoChessSlot>& positions);

private:
    std::map<int32_t, AutoChessBuffRecord> buffs_;
    std::map<int32_t, AutoChessBuffRecord> masterBuffs_;
    std::map<int32_t, AutoChessPieceRecord> pieces_;
    std::map<int32_t, AutoChessPieceRecord> piecesByCreature_;
    std::map<int32_t, AutoChessGainRecord> gains_;
    std::map<int32_t, AutoChessMapInfoRecord> mapInfos_;
    std::map<std::pair<int32_t, int32_t>, std::pair<float, float>> gridPositions_;
    std::map<int32_t, AutoChessMatchRecord> matches_;
    std::map<int32_t, AutoChessManualRecord> manuals_;
    AutoChessTimeBlock firstTimeBlock_;
    AutoChessTimeBlock secondTimeBlock_;
    int32_t timeValue12_ = 0;
    int32_t timeValue1_ = 0;
    int32_t timeValue0_ = 0;
};

WAR_CFG_CLASS(45, AutoChessCfg)
