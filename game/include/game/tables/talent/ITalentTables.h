// The career talents ("GameConfig/csv/PlayerTalent/CharTalent.csv"), the talents of the newer talent system
// with their parameter block ("GameConfig/csv/PlayerTalent/NewPlayerTalent.csv") and the talent points by id
// ("GameConfig/csv/PlayerTalent/MissonTalent.csv").
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct CharTalentCfgRecord
{
    int32_t id = 0;
    int32_t layer = 0; // tier in the talent tree
    Tavik::String name;
    Tavik::String icon; // in the image set "DynamicalIconImageSet"
    std::vector<std::pair<int32_t, int32_t>> pairs;
    float costFactors[6] = {}; // as in the player talent table
    std::vector<Tavik::String> levelTexts; // levels 1 to 5
    int32_t career = 0; // 0 when the career name is none of the eight
    int32_t extraValue = 0;
    int32_t needLevel = 0;
    std::vector<int32_t> levelSkills; // skill ids of levels 1 to 5
};

class ICharTalentCfg
{
public:
    virtual const CharTalentCfgRecord* getCharTalentCfg(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~ICharTalentCfg() = default;
};

// Grades of the newer talents.
enum NewTalentGrade : int32_t
{
    NEW_TALENT_BASIC = 0,    // "初级天赋"
    NEW_TALENT_HIGH = 1,     // "高级天赋"
    NEW_TALENT_ADVANCED = 2, // "进阶天赋"
};

struct NewPlayerTalentCfgRecord
{
    uint16_t id = 0;
    Tavik::String name;
    int32_t grade = NEW_TALENT_BASIC;
    Tavik::String activeIcon;   // shown once the talent has a level
    Tavik::String inactiveIcon; // shown while it has none
    EffectCfgItem effect;
    Tavik::String levelTexts[8];
    int32_t levelValues[8] = {};
};

// The 36 talent parameters that column 6 ("天赋" names) and column 7 ("进阶" names) of the rows set; 0 until a
// row names them.
struct NewPlayerTalentParams
{
    int32_t slots[36] = {};
};

class INewPlayerTalentCfg
{
public:
    using TalentMap = std::map<uint16_t, NewPlayerTalentCfgRecord>;

    virtual const NewPlayerTalentCfgRecord* getNewPlayerTalentCfg(uint16_t id) const = 0;
    // Every record in ascending id.
    virtual const TalentMap& getTalentMap() const = 0;

protected:
    ~INewPlayerTalentCfg() = default;
};

struct TalentPointCfgRecord
{
    int32_t id = 0;
    int32_t points = 0;
};

class ITalentPointCfg
{
public:
    using Map = std::map<int32_t, TalentPointCfgRecord>;

    virtual const TalentPointCfgRecord* getTalentPointCfg(int32_t id) const = 0;
    // Every record once, in ascending id.
    virtual Map::const_iterator begin() const = 0;
    virtual Map::const_iterator end() const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~ITalentPointCfg() = default;
};
