// The 36 mouse states ("GameConfig/csv/MouseInfo.csv"): three texts and two numbers per state type 0..35.
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct MouseInfoItem
{
    int32_t m_nStateType = -1; // -1: no row set the entry
    Tavik::String text1;
    Tavik::String text2;
    Tavik::String text3;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

class IMouseInfoCfg
{
public:
    // The entry of a state type, null outside 0 .. the number of entries - 1.
    virtual const MouseInfoItem* getItem(int32_t stateType) const = 0;

protected:
    ~IMouseInfoCfg() = default;
};
