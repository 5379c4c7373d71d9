// The pet-camp activity (the four files of "GameConfig/csv/WarSystem/PetCamp/"): the strengths that each camp
// offers with their level costs, the camps' renown levels, the camp missions and their ranges, the
// soul-binding rows and the award rows.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

// Attribute ids beyond the entity properties.
enum PetCampAttributeId : int16_t
{
    PET_CAMP_TOUGHNESS = 10001, // "阵营韧性"
    PET_CAMP_CRITICAL = 10002,  // "阵营暴击"
};

struct PetCampStrengthAttribute
{
    int16_t attributeId = 0;    // an entity property id, a camp attribute, or -1 for an unknown name
    int16_t perTenThousand = 0; // 1: value is a ratio in ten-thousandths
    float value = 0;
};

struct PetCampStrengthRecord
{
    int32_t id = 0;
    int32_t camp = 0;
    Tavik::String name;
    Tavik::String icon;
    int32_t column4 = 0;
    Tavik::String info;
    std::vector<PetCampStrengthAttribute> attributes;
};

struct PetCampStrengthCostRecord
{
    int32_t level = 0;
    int32_t silverCost = 0;
    int32_t renownCost = 0;
};

struct PetCampRenownLevelRecord
{
    int32_t level = 0;
    int32_t camp = 0;
    Tavik::String name;
    int32_t column15 = 0;
    int32_t renownRequired = 0;
    int32_t column17 = 0;
};

struct PetCampMissionRecord
{
    int32_t id = 0;
    Tavik::String icon;
    Tavik::String info;
    int32_t column4 = 0;
    int32_t goalCount = 0;
    Tavik::String awardInfo;
    float real1 = 0;
    float real2 = 0;
    float real3 = 0;
    float real4 = 0;
    int32_t number0 = 0;
    int32_t rangeLow = 0;
    int32_t rangeHigh = 0;
    int32_t starGrade = 0;
};

struct PetCampMissionRangeRecord
{
    int32_t key = 0;
    uint8_t kind = 0;
    int32_t firstMission = 0;
    int32_t lastMission = 0;
    Tavik::String icon;
    Tavik::String info;
    Tavik::String awardInfo;
    float real1 = 0;
    float real2 = 0;
    float real3 = 0;
    float real4 = 0;
    int32_t number0 = 0;
    int32_t number5 = 0;
};

struct PetCampFuLingRecord
{
    int32_t id = 0;
    uint8_t column1 = 0; // the low 8 bits of the cell
    Tavik::String column2;
    int32_t columns3[7] = {}; // columns 3 to 9
    Tavik::String column10;
};

struct PetCampAwardRecord
{
    int32_t id = 0;
    Tavik::String text;
    int32_t column2 = 0;
    int32_t rangeLow = 0; // low-high
    int32_t rangeHigh = 0;
};

class IPetCampCfg
{
public:
    using StrengthMap = std::map<int32_t, PetCampStrengthRecord>;
    using MissionRangeMap = std::map<int32_t, PetCampMissionRangeRecord>;

    virtual const PetCampStrengthRecord* getStrength(int16_t camp, int32_t id) const = 0;
    virtual const PetCampMissionRecord* getMission(int32_t id) const = 0;
    virtual const PetCampMissionRangeRecord* getMissionRange(int32_t key) const = 0;
    // A mission id drawn with rand() among the ids in ascending order; -1 when there are none.
    virtual int32_t getRandomMissionId() const = 0;
    virtual const MissionRangeMap& getMissionRanges() const = 0;
    virtual const StrengthMap* getCampStrengths(int16_t camp) const = 0;
    virtual int32_t getMaxStrengthLevel() const = 0;
    // The level reached with the renown (levels walked upwards until one needs more), or null.
    virtual const PetCampRenownLevelRecord* getRenownLevelByRenown(int16_t camp, int32_t renown) const = 0;
    // At most five keys of the ranges of the kind, shuffled with rand().
    virtual std::vector<int32_t> pickMissionRanges(int32_t kind) const = 0;
    virtual int32_t getMissionRangeFirstMission(int32_t key) const = 0;
    // A value of a table built into the client; 0 for an unknown key.
    virtual int32_t getFixedValue(int32_t key) const = 0;
    virtual bool isMissionCountReached(int32_t ignored, int32_t missionId, int32_t count) const = 0;
    virtual bool hasStrength(int16_t camp, int32_t id) const = 0;
    virtual const PetCampStrengthCostRecord* getStrengthCost(int16_t level) const = 0;
    virtual int32_t getRenownLevelValue(int16_t camp, int32_t renown) const = 0;
    // The level number reached (-1 for none), one more when next is set and it is not the camp's top level;
    // 0 for an absent camp.
    virtual int32_t getRenownLevelKey(int16_t camp, int32_t renown, bool next) const = 0;
    virtual const PetCampRenownLevelRecord* getRenownLevel(int16_t camp, int32_t level) const = 0;
    virtual std::vector<int32_t> getAllRenownLevelValues() const = 0;
    virtual const PetCampFuLingRecord* getFuLing(int32_t id) const = 0;
    virtual const PetCampAwardRecord* getAward(int32_t id) const = 0;
    virtual bool isMissionInRanges(int32_t missionId) const = 0;

protected:
    ~IPetCampCfg() = default;
};
