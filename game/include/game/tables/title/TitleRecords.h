// The records of the title table ("GameConfig/csv/Title/Title.csv") and of the title-effect table
// ("GameConfig/csv/Title/TitleEffect.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

// A property attached to a title.
struct TitleAttribute
{
    int16_t propertyId = 0;       // -1 when the entity property table does not know the name
    int16_t isPerTenThousand = 0; // 1 for the kind "万分比"
    int32_t value = 0;
};

struct TitleRecord
{
    int32_t titleId = 0;
    Tavik::String name;       // shown over the head
    Tavik::String headEffect; // played above the head; empty: none
    Tavik::String description;
    int32_t param3 = 0;   // kept
    int64_t dateTime = 0; // a local date and time, seconds since 1970; 0 when the cell is no full date
    uint8_t colorR = 0;   // all three 0: the display's default colour
    uint8_t colorG = 0;
    uint8_t colorB = 0;
    int32_t param7a = 0; // kept
    int32_t param7b = 0; // kept
    std::vector<TitleAttribute> attributes;
    int32_t seriesId = 0; // titles of one non-zero series share one entry of the title window
    int32_t param10 = 0;  // kept
    int32_t param11 = 0;  // kept
    int32_t titleEffectId = 0;
    int32_t effectLastDay = 0; // the last day the head effect shows; 0 or less: no limit
};

// The side effects of a title: the left and right effect windows and the panel's extra height.
struct TitleEffectRecord
{
    int32_t effectId = 0;
    Tavik::String leftEffect;
    int32_t leftOffsetX = 0; // pixels to the left
    int32_t leftOffsetY = 0; // pixels up
    Tavik::String rightEffect;
    int32_t rightOffsetX = 0; // pixels to the right
    int32_t rightOffsetY = 0; // pixels down
    int32_t extraHeight = 0;  // added to 44
};
