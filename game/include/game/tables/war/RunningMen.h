// The running-men race (activity 43), under "GameConfig/csv/WarSystem/RunningMen/": the race items by id
// ("RunningMenSkill.csv") and the atmosphere NPCs in file order ("RunningMenAtmosphereNpc.csv"), both by
// position.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct RunningMenSkillRecord
{
    int32_t id = 0;
    uint8_t targetType = 0; // 1 "自己", 2 "前四名", 3 "所有对手", 0 any other text
    uint8_t itemType = 0;   // 1 "加速道具", 2 "护盾道具", 3 "特殊道具", 4 "打击道具", 0 any other text
    int32_t column7 = 0;
    int16_t column9 = 0;
    int16_t column11 = 0;
    Tavik::String column1;
    Tavik::String iconName; // the skill slot's icon in the race window
    Tavik::String tipText;
    Tavik::String useText;                   // the main player's chat bubble
    std::vector<Tavik::String> modelEffects; // played on the main player's model
    Tavik::String modelEffect;
};

struct AtmosphereShout
{
    int16_t weight = 0; // parts of 10000
    Tavik::String text;
};

struct AtmosphereNpcRecord
{
    Tavik::String action; // empty: no action timer
    int16_t shoutInterval = 0;
    int16_t actionInterval = 0;
    std::vector<AtmosphereShout> shouts; // empty: no shout timer

    // The line of a draw of 0 to 9999: the first whose running sum of weights exceeds it; null when none does.
    const Tavik::String* shoutFor(int32_t draw) const;
};
