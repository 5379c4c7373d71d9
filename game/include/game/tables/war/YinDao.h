// The guide windows (activity 72): "GameConfig/csv/WarSystem/YinDao/YinDao.csv" by position, entries by guide
// id.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct YinDaoRecord
{
    int32_t id = 0;
    Tavik::String titleImage; // empty for none
    Tavik::String tipText;    // empty for none
    std::vector<Tavik::String> buttonTips;
    std::vector<Tavik::String> buttonImages;
    std::vector<int32_t> buttonActions;
};
