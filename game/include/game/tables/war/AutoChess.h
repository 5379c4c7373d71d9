// The auto chess activity (activity 45), seven files under "GameConfig\csv\WarSystem\AutoChess\" (written with
// backslashes): bonds, pieces, rank rewards, the messengers' boards, match rules and the manual by header
// name, the schedule by position from its first row.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct AutoChessBuffLevel
{
    int32_t count = 0; // pieces of the race or profession the level needs
    int32_t normalBuffId = 0;
    int32_t bonusBuffId = 0;
    int32_t scope = 0; // 1 own race or profession, 2 own side, 3 enemy side, 0 none named
};

struct AutoChessBuffRecord
{
    int32_t id = 0;
    Tavik::String name;
    Tavik::String bigIcon;
    Tavik::String smallIcon;
    Tavik::String description;
    std::vector<AutoChessBuffLevel> levels; // in the order of their columns
    bool isMaster = false;                  // "宗师羁绊"
};

struct AutoChessPieceRecord
{
    int32_t pieceId = 0; // the star levels of one piece have consecutive ids
    int32_t quality = 0;
    int32_t star = 0;
    int32_t poolCount = 0;
    int32_t buyPrice = 0;
    int32_t sellPrice = 0;
    int32_t creatureId = 0;
    int32_t hpLoss = 0;
    std::vector<int32_t> buffIds;      // race and profession bonds, in column order
    std::vector<Tavik::String> skills; // skill ids as text, in column order
    int32_t facing = 0;                // degrees, -180 to 180
};

struct AutoChessGainRecord
{
    int32_t rank = 0;
    int32_t score = 0; // may be negative
    int32_t dropId = 0;
    int32_t itemId = 0;
};

// A bench or board position; the three words are never filled.
struct AutoChessSlot
{
    float x = 0.0f;
    float y = 0.0f;
    int32_t word0 = 0;
    int32_t word1 = 0;
    int32_t word2 = 0;
};

using AutoChessPolygon = std::vector<std::pair<float, float>>;

struct AutoChessMapInfoRecord
{
    int32_t messengerId = 0;
    std::vector<int32_t> modelIds; // element level - 1: the model at that manual level
    float teleportX = 0.0f;
    float teleportY = 0.0f;
    int32_t teleportRotation[3] = {0, 0, 0};
    std::vector<AutoChessSlot> waitSlots;     // the bench
    std::vector<AutoChessSlot> fightSlots;    // the board
    std::vector<AutoChessPolygon> fightCells; // ten quadrilaterals, one per board position
    Tavik::String battleMap;
};

struct AutoChessMatchRecord
{
    int32_t round = 0;
    int32_t battleScene = 0; // -1: a mirror of a player
    int32_t baseGold = 0;
    float interestRate = 0.0f; // a fraction
    int32_t interestMax = 0;
    std::map<int32_t, int32_t> streakGold; // streak length -> gold
    int32_t winGold = 0;
};

struct AutoChessManualRecord
{
    int32_t level = 0;
    int32_t upgradeExp = 0; // from this level to the next
    int32_t pieceRate1 = 0; // odds of the piece grades, in hundredths of a percent
    int32_t pieceRate2 = 0;
    int32_t pieceRate3 = 0;
    int32_t pieceRate4 = 0;
    int32_t pieceRate5 = 0;
    int32_t maxFormationPieces = 0;
};

// Four times of day: hour1, minute1 ... hour4, minute4.
struct AutoChessPeriod
{
    int32_t times[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

struct AutoChessTimeBlock
{
    int32_t leadValue = 0;
    std::vector<int32_t> numberList;
    std::vector<AutoChessPeriod> periods;
    int32_t waitMapId = 0; // the map of the waiting scene
    int32_t trailValue = 0;
    std::vector<AutoChessSlot> positions;
};

class IAutoChessCfg : public IWarCfg
{
public:
    // The bonds that are not master bonds.
    virtual const std::map<int32_t, AutoChessBuffRecord>* getBuffMap() const = 0;
    // A bond, else a master bond of that id; null when neither has it.
    virtual const AutoChessBuffRecord* getBuff(int32_t id) const = 0;
    virtual const std::map<int32_t, AutoChessPieceRecord>* getPieceMap() const = 0;
    virtual const AutoChessPieceRecord* getPiece(int32_t pieceId) const = 0;
    virtual const AutoChessPieceRecord* getPieceByCreature(int32_t creatureId) const = 0;
    virtual const std::map<int32_t, AutoChessGainRecord>* getGainMap() const = 0;
    virtual const AutoChessGainRecord* getGain(int32_t rank) const = 0;
    virtual const std::map<int32_t, AutoChessMapInfoRecord>* getMapInfoMap() const = 0;
    virtual const AutoChessMapInfoRecord* getMapInfo(int32_t messengerId) const = 0;
    // The scene position of a whole-number grid position; false with both outputs 0 when there is none.
    virtual bool getGridPosition(int32_t x, int32_t y, float& outX, float& outY) const = 0;
    virtual const std::map<int32_t, AutoChessMatchRecord>* getMatchMap() const = 0;
    virtual const std::map<int32_t, AutoChessManualRecord>* getManualMap() const = 0;
    // The manual level that a cumulative experience reaches: 1 to the number of levels + 1.
    virtual int32_t getManualLevel(int32_t exp) const = 0;
    virtual const AutoChessManualRecord* getManual(int32_t level) const = 0;
    virtual int32_t getManualCount() const = 0;
    // The level and the experience gathered within it.
    virtual void getManualProgress(int32_t exp, int32_t& level, int32_t& restExp) const = 0;
    virtual const AutoChessTimeBlock* getFirstTimeBlock() const = 0;
    virtual const AutoChessTimeBlock* getSecondTimeBlock() const = 0;
    virtual int32_t getTimeValue12() const = 0;
    virtual int32_t getTimeValue1() const = 0;
    virtual int32_t getTimeValue0() const = 0;
    virtual int32_t getFirstLeadValue() const = 0;
    virtual int32_t getSecondLeadValue() const = 0;

protected:
    ~IAutoChessCfg() = default;
};
