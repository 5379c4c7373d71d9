// The records of the imperial-exam tables under "GameConfig/csv/KeJu/".
#pragma once

#include "tavik/String.h"

#include <cstdint>

// A time-of-day window, from a cell h:m#h:m.
struct KeJuTimeWindow
{
    int32_t startHour = 0;
    int32_t startMinute = 0;
    int32_t endHour = 0;
    int32_t endMinute = 0;
};

// An exam target; its key (column 0) is the map key.
struct KeJuMonsterRecord
{
    int32_t param1 = 0;         // kept
    Tavik::String locationText; // shown after the target's map position
    int32_t mapId = 0;
    int32_t gridX = 0;
    int32_t gridY = 0;
    Tavik::String text5; // kept
    Tavik::String direction = "右下";
};

// A statue position, from a cell a#b#c#text.
struct KeJuStatuePos
{
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Tavik::String text;
};
