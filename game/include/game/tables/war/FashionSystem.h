// The fashion system (activity 83), under "GameConfig/csv/Fascination/", all by position: the ladder of
// fascination positions ("FascinationPosition.csv"), the ChatBu rows ("ChatBu.csv") and the source texts of the
// fashion bag's entries ("FascinationCfgInfo.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct FascinationPositionCfg
{
    int32_t column0 = 0;
    int32_t column1 = 0;
    int32_t minValue = 0; // the lowest fascination value of the position
    Tavik::String name;
};

struct ChatBuCfg
{
    int32_t id = 0;
    int32_t column1 = 0;
    Tavik::String column2Text;
    Tavik::String column3Text;
    Tavik::String column4Text;
};

struct FascinationSourceCfg
{
    int32_t type = 0; // 1 fashion items, 2 mounts
    int32_t id = 0;
    Tavik::String sourceText;
};

// Beside IWarCfg: the position lookups of the fascination value, which the windows take the list as sorted by
// ascending minValue for.
class IFashionSystemCfg
{
public:
    // The name of the value's position, the progress within it and its width (see the table).
    virtual Tavik::String getPositionProgress(int32_t value, int32_t& progress, int32_t& width) const = 0;
    // The last position whose minValue is not above the value; null when none.
    virtual const FascinationPositionCfg* findPosition(int32_t value) const = 0;

protected:
    ~IFashionSystemCfg() = default;
};
