// The south-dipper activity (activity 103), eight files under "GameConfig/csv/WarSystem/SouthDipper/", all by
// position: the settings of row 0, and days, battles, reward levels, cards, monsters, environments and battle
// descriptions by key.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct SouthDipperTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct SouthDipperActvInfo
{
    int32_t column0Values[3] = {0, 0, 0};
    int32_t column1Value = 0;
    int32_t column2Value = 0;
    int32_t column4Value = 0;
    int32_t cardPageMinLevel = 0; // the least character level for the card page
    int32_t column6Value = 0;
    int32_t column7Value = 0;
    int32_t column8Value = 0;
    bool envOpen = false;
    bool cardOpen = false;
    int32_t columns11To20[10] = {};
    int32_t columns22To37[16] = {};
    Tavik::String column38Text;
    Tavik::String column39Text;
    std::vector<SouthDipperTriple> column3Triples;
    std::vector<int32_t> column21List;
};

struct SouthDipperDayInfo
{
    int32_t day = 0;
    std::vector<int32_t> column1List;
    int32_t monsterId = 0;
    int32_t envId = 0;
    std::vector<int32_t> column4List;
    bool alternateTexts = false; // the monster's star texts come from its third group
    std::vector<int32_t> column6List;
};

struct SouthDipperBattleInfo
{
    int32_t id = 0;
    std::vector<int32_t> descIds; // entry s - 1: the description of star s
    int32_t column7Value = 0;
};

struct SouthDipperRewardInfo
{
    int32_t level = 0;
    int32_t lowScore = 0;  // inclusive
    int32_t highScore = 0; // inclusive; the progress bar is full here
    int32_t column3Value = 0;
    Tavik::String icon;
};

// The cards and the environments share one shape.
struct SouthDipperCardInfo
{
    int32_t id = 0;
    int32_t column1Value = 0;
    Tavik::String column2Text;
    Tavik::String icon;
    Tavik::String desc;
};
using SouthDipperEnvInfo = SouthDipperCardInfo;

struct SouthDipperMonsterInfo
{
    int32_t id = 0;
    Tavik::String column1Text;
    Tavik::String icon;
    std::vector<Tavik::String> textGroup1; // six star texts per row of the key
    std::vector<Tavik::String> textGroup2;
    std::vector<Tavik::String> textGroup3;
    std::vector<Tavik::String> textGroup4;
};

struct SouthDipperBattleDescInfo
{
    int32_t id = 0;
    Tavik::String text;
};

class ISouthDipperCfg : public IWarCfg
{
public:
    // Every loader, also after a failure; true when all eight files opened.
    virtual bool loadData() = 0;
    virtual const SouthDipperActvInfo* getActvInfo() const = 0;
    virtual const SouthDipperDayInfo* getDayInfo(int32_t day) const = 0;
    virtual const SouthDipperBattleInfo* getBattleInfo(int32_t id) const = 0;
    virtual const SouthDipperRewardInfo* getRewardInfo(int32_t level) const = 0;
    virtual const SouthDipperCardInfo* getCardInfo(int32_t id) const = 0;
    virtual const SouthDipperMonsterInfo* getMonsterInfo(int32_t id) const = 0;
    virtual const SouthDipperEnvInfo* getEnvInfo(int32_t id) const = 0;
    virtual const SouthDipperBattleDescInfo* getBattleDescInfo(int32_t id) const = 0;
    // The level holding the score, else the highest level wholly below it; 0 for a negative score.
    virtual int32_t getRewardLevel(int32_t score) const = 0;
    virtual const SouthDipperRewardInfo* getRewardInfoByScore(int32_t score) const = 0;
    // The star 1 to 6 of a battle description; 0 when none lists it.
    virtual int32_t getStarOfDesc(int32_t descId) const = 0;
    virtual const std::vector<int32_t>* getCardIds() const = 0;
    virtual const std::vector<int32_t>* getMonsterIds() const = 0;
    virtual const std::vector<int32_t>* getEnvIds() const = 0;

protected:
    ~ISouthDipperCfg() = default;
};
