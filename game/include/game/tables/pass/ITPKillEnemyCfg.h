// Four pass challenges under "GameConfig/csv/ThroughPassKillEnemy/": the kill-enemy pass
// ("ThroughPassKillEnemy.csv"), the dragon-boat pass ("DuanWuPass.csv"), the hero-spirit challenge
// ("ChallengeTheDead.csv") and the find-the-one challenge ("FindTheOne.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <unordered_map>
#include <vector>

struct TPKillEnemyItem
{
    int32_t values[4] = {};
    Tavik::String text;
};

struct TPKillEnemyGroup
{
    int32_t key = 0;
    std::vector<int32_t> leadList; // the pieces the entry's count covers
    std::vector<int32_t> tailList;
};

struct TPKillEnemyPassInfo
{
    int32_t number0 = 0;
    int32_t number1 = 0;
    std::tm dayTime{};
    std::tm dates[2]{}; // first and last day (year - 1900, month - 1); the dragon-boat block only
    std::tm dayTimes[2]{};
    std::map<int32_t, int32_t> numberMap;
    std::vector<TPKillEnemyItem> items;
    std::unordered_map<int32_t, TPKillEnemyGroup> groups;
    std::vector<int32_t> numberList7;
    std::vector<int32_t> numberList11;
    float floatPairs[3][2] = {};
};

struct ChallengeTheDeadGrade
{
    int32_t values[4] = {};
    Tavik::String name;
    Tavik::String colour;
};

struct ChallengeTheDeadTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t value = 0;
};

struct ChallengeTheDeadInfo
{
    std::vector<ChallengeTheDeadGrade> grades;
    std::map<int32_t, int32_t> numberMap10;
    std::map<int32_t, int32_t> numberMap9;
    int32_t number8 = 0;
    int32_t number7 = 0;
    std::vector<ChallengeTheDeadTriple> triples;
    std::map<int32_t, int32_t> numberMap4;
    std::unordered_map<int32_t, TPKillEnemyGroup> groups;
    std::vector<int32_t> numberList3;
    float floatPair1[2] = {};
    float floatPair2[2] = {};
    int32_t numberPair5[2] = {};
};

struct FindTheOneInfo
{
    std::vector<std::vector<int32_t>> rowLists; // one per data row
    std::map<int32_t, int32_t> numberMap;
};

class ITPKillEnemyCfg
{
public:
    virtual const TPKillEnemyPassInfo* getThroughPassKillEnemy() const = 0;
    virtual const TPKillEnemyPassInfo* getDuanWuPass() const = 0;
    virtual const ChallengeTheDeadInfo* getChallengeTheDead() const = 0;
    virtual const FindTheOneInfo* getFindTheOne() const = 0;
    // The value of the first triple with these two numbers; 0 when none.
    virtual int32_t getChallengeTheDeadValue(int32_t first, int32_t second) const = 0;

protected:
    ~ITPKillEnemyCfg() = default;
};
