// The shape-change cards ("GameConfig/csv/Transfiguration/Transfiguration.csv"): name, level, grade, the skills
// that come with the shape, seven attribute bonuses and the spirit-point cost of enchanting with the card.
#pragma once

#include "tavik/String.h"

#include <cstdint>

// One attribute bonus: a flat value and a percentage.
struct ChangeShapeBonus
{
    int32_t flat = 0;
    float percent = 0;
};

enum ChangeShapeAttribute
{
    SHAPE_PHYSICAL_ATTACK, // "物理攻击"
    SHAPE_MAGIC_ATTACK,    // "法术攻击"
    SHAPE_PHYSICAL_DEFENCE,
    SHAPE_MAGIC_DEFENCE,
    SHAPE_HIT_POINTS, // "气血"
    SHAPE_SPEED,      // "速度"
    SHAPE_MANA,       // "魔法"
    SHAPE_ATTRIBUTE_COUNT
};

struct ChangeShapeCfgRecord
{
    int32_t id = 0;
    Tavik::String name; // shown as "%s变身卡"
    Tavik::String secondText;
    int32_t level = 0;
    int32_t values[3] = {};
    Tavik::String gradeText; // the grade as a Chinese numeral, "零" for 0 and below
    int32_t skillIds[2] = {}; // 0 or below: none
    ChangeShapeBonus bonuses[SHAPE_ATTRIBUTE_COUNT];
    int32_t enchantCost = 0; // spirit points ("灵气")
    bool flag = true;        // column 29 holds 0 or a negative number
    int32_t extraValues[6] = {}; // entries 1 to 4 from columns 25 to 28
};

class IChangeShapeCfg
{
public:
    virtual bool create() = 0;
    virtual const ChangeShapeCfgRecord* getChangeShapeCfg(int32_t id) const = 0;

protected:
    ~IChangeShapeCfg() = default;
};
