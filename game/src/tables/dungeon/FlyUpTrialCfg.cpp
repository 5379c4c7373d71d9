#include "tables/dungeon/FlyUpTrialCfg.h"

#include "tables/Lookup.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kBattleTypePath = "GameConfig/csv/WarSystem/FlyUp/FlyUpTrialBattleType.csv";
constexpr const char* kTrialFBPath = "GameConfig/csv/WarSystem/FlyUp/FlyUpTrialFB.csv";

struct GoalWord
{
    int32_t kind;
    const char* word;
};

const GoalWord kGoalWords[] = {
    {FLYUP_GOAL_KILL_SUMMONED, "击杀召唤怪"},
    {FLYUP_GOAL_KILL_IN_ROUNDS, "限定回合击杀指定怪"},
    {FLYUP_GOAL_DEATHS, "死亡次数"},
    {FLYUP_GOAL_KILL_EVIL_DEATHS, "击杀恶时善死亡数"},
    {FLYUP_GOAL_SEAL_BUFF, "封印buff"},
    {FLYUP_GOAL_FULL_HP, "全场满血或全场妙法莲花"},
    {FLYUP_GOAL_DUEL, "决斗至死"},
    {FLYUP_GOAL_KILL_SPIRIT, "主怪击杀灵气怪"},
    {FLYUP_GOAL_ESCAPE, "怪物逃跑"},
    {FLYUP_GOAL_KILL_ELITE, "击杀精英怪"},
};

bool isYes(const String& text)
{
    return text.compareNoCase("是") == 0;
}

} // namespace

const FlyUpTrialBattleTypeRecord* FlyUpTrialCfg::getBattleTypeCfg(int32_t id) const
{
    return findIn(battleTypes_, id);
}

const FlyUpTrialFBRecord* FlyUpTrialCfg::getTrialFBCfg(int32_t id) const
{
    return findIn(trialFBs_, id);
}

const FlyUpTrialGlobalSetting* FlyUpTrialCfg::getGlobalSetting(int32_t key) const
{
    return findIn(globalSettings_, key);
}

int32_t FlyUpTrialCfg::parseBattleGoalKind(const String& text)
{
    const std::vector<String> pieces = split(text, "#");
    if (pieces.empty())
        return FLYUP_GOAL_NONE;
    for (const GoalWord& goal : kGoalWords)
        if (pieces[0].compareNoCase(goal.word) == 0)
            return goal.kind;
    return FLYUP_GOAL_NONE;
}

bool FlyUpTrialCfg::create()
{
    if (!loadBattleTypeCfg())
        return false;
    return loadTrialFBCfg();
}

bool FlyUpTrialCfg::loadBattleTypeCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open(kBattleTypePath))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FlyUpTrialBattleTypeRecord r;
        r.id = csv.getInt(row, 0, -1);
        r.name = cellText(csv, row, 1);
        r.goalText = cellText(csv, row, 2);
        r.goalKind = parseBattleGoalKind(r.goalText);
        r.column3 = cellText(csv, row, 3);
        const std::vector<String> params = split(cellText(csv, row, 4), "#");
        if (params.size() == 3)
            readInts(params, 3, r.params.data());
        else if (params.size() == 1)
            r.params[0] = params[0].toInt();
        battleTypes_[r.id] = std::move(r);
    }
    return true;
}

bool FlyUpTrialCfg::loadTrialFBCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open(kTrialFBPath))
        return false;
    switchOn_ = false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FlyUpTrialFBRecord r;
        r.id = csv.getInt(row, 0, -1);
        r.name = cellText(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        for (const std::array<int32_t, 2>& pair : intEntries<2>(cellText(csv, row, 3), ";", "#"))
            r.pairs[pair[0]] = pair[1];
        r.column4 = cellInt(csv, row, 4);
        readInts(cellText(csv, row, 5), "#", 3, r.values.data());
        trialFBs_[r.id] = std::move(r);
        if (row != 0)
            continue;
        switchOn_ = isYes(cellText(csv, 0, 6));
        globalSettings_.clear();
        for (const std::array<int32_t, 3>& setting : intEntries<3>(cellText(csv, 0, 7), ";", "#"))
            globalSettings_[setting[0]] = {setting[0], setting[1], setting[2]};
    }
    return true;
}

bool FlyUpTrialCfg::isSwitchOn()
{
    Tavik::Csv csv(',');
    if (!csv.open(kTrialFBPath))
        return false;
    // A file without rows reads the empty default, quietly: the switch is then off.
    switchOn_ = csv.rowCount() > 0 && isYes(cellText(csv, 0, 6));
    return switchOn_;
}
