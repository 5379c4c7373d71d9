// The monster property coefficients ("GameConfig/csv/Biology/MonsterPropertyXiShu.csv"): per monster, a name,
// a level and fifteen groups of four coefficients that the windows evaluate at a level.
#pragma once

#include "tavik/String.h"

#include <cstdint>

// Four coefficients k, a, b, c. The windows use three forms at a level L: quadratic (a·L·L + b·L + c)·k,
// linear (a·L + b)·k and two-term k·L + a.
struct CoefGroup
{
    float k = 0;
    float a = 0;
    float b = 0;
    float c = 0;

    float quadratic(float level) const { return (a * level * level + b * level + c) * k; }
    float linear(float level) const { return (a * level + b) * k; }
    float twoTerm(float level) const { return k * level + a; }
};

struct MonsterPropertyRecord
{
    int32_t monsterId = 0;
    Tavik::String name;
    int32_t param2 = 0; // kept
    int32_t level = 0;
    int32_t param4 = 0;     // kept
    int32_t param5 = 0;     // kept
    int32_t param5Copy = 0; // column 5 again
    int32_t param6 = 0;     // kept
    float param7 = 0;
    CoefGroup coef9;
    CoefGroup coef10a; // quadratic
    CoefGroup coef10b;
    CoefGroup coef11; // quadratic
    CoefGroup coef12; // quadratic
    CoefGroup coef13; // linear
    CoefGroup coef14; // linear
    CoefGroup coef15; // linear
    int32_t param16 = 0;
    int32_t param17 = 0;
    int32_t param18 = 0;
    CoefGroup coef19;
    CoefGroup coef20;
    CoefGroup coef21;
    CoefGroup coef22;
    CoefGroup coef24; // two-term
    CoefGroup coef25; // two-term
    CoefGroup coef26;
    int32_t pair23a = 5; // 5 and 5 when column 23 is not two numbers
    int32_t pair23b = 5;
    int32_t param8 = 0; // kept
};

class IMonsterCfg
{
public:
    virtual const MonsterPropertyRecord* getMonsterProperty(int32_t monsterId) const = 0;
    // Replaces the table's content with the file's; false (content kept) when it does not open.
    virtual bool create() = 0;

protected:
    ~IMonsterCfg() = default;
};
