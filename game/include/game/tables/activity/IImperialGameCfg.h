// What the imperial game shows for each of its mini-game kinds ("GameConfig/csv/ImperialGame/ImperialGameShow.csv"):
// a row names its kind in any cell and every other non-empty cell is one text.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

enum ImperialGameKind : int32_t
{
    IMPERIAL_GAME_QUICK_PICTURE = 1, // "快速识图"
    IMPERIAL_GAME_JIGSAW = 2,        // "拼图"
    IMPERIAL_GAME_FLIP = 3,          // "翻图"
};

struct ImperialGameShowRecord
{
    int32_t kind = 0;
    std::vector<Tavik::String> texts;
};

class IImperialGameCfg
{
public:
    virtual const ImperialGameShowRecord* getShowCfg(int32_t kind) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IImperialGameCfg() = default;
};
