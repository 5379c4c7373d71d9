// The fly-up trial: its battle types with their goals ("GameConfig/csv/WarSystem/FlyUp/FlyUpTrialBattleType.csv")
// and its trial dungeons ("GameConfig/csv/WarSystem/FlyUp/FlyUpTrialFB.csv"), whose first row also carries a
// switch and numbered settings.
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <map>

// Goal kinds of a battle type (there is no 2).
enum FlyUpTrialGoalKind : int32_t
{
    FLYUP_GOAL_NONE = 0,
    FLYUP_GOAL_KILL_SUMMONED = 1,    // "击杀召唤怪"
    FLYUP_GOAL_KILL_IN_ROUNDS = 3,   // "限定回合击杀指定怪"
    FLYUP_GOAL_DEATHS = 4,           // "死亡次数"
    FLYUP_GOAL_KILL_EVIL_DEATHS = 5, // "击杀恶时善死亡数"
    FLYUP_GOAL_SEAL_BUFF = 6,        // "封印buff"
    FLYUP_GOAL_FULL_HP = 7,          // "全场满血或全场妙法莲花"
    FLYUP_GOAL_DUEL = 8,             // "决斗至死"
    FLYUP_GOAL_KILL_SPIRIT = 9,      // "主怪击杀灵气怪"
    FLYUP_GOAL_ESCAPE = 10,          // "怪物逃跑"
    FLYUP_GOAL_KILL_ELITE = 11,      // "击杀精英怪"
};

struct FlyUpTrialBattleTypeRecord
{
    int32_t id = 0;
    int32_t goalKind = FLYUP_GOAL_NONE;
    Tavik::String name;
    Tavik::String goalText; // the whole cell
    Tavik::String column3;
    std::array<int32_t, 3> params{};
};

struct FlyUpTrialFBRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t column2 = 0;
    std::map<int32_t, int32_t> pairs;
    int32_t column4 = 0;
    std::array<int32_t, 3> values{};
};

struct FlyUpTrialGlobalSetting
{
    int32_t key = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

class IFlyUpTrialCfg
{
public:
    virtual const FlyUpTrialBattleTypeRecord* getBattleTypeCfg(int32_t id) const = 0;
    virtual const FlyUpTrialFBRecord* getTrialFBCfg(int32_t id) const = 0;
    virtual const std::map<int32_t, FlyUpTrialFBRecord>* getTrialFBMap() const = 0;
    // Reads the switch afresh from the trial-dungeon file, keeps it and answers it; false (the kept switch
    // unchanged) when the file does not open.
    virtual bool isSwitchOn() = 0;
    virtual const FlyUpTrialGlobalSetting* getGlobalSetting(int32_t key) const = 0;

protected:
    ~IFlyUpTrialCfg() = default;
};
