// The race table ("GameConfig/csv/Race.csv"): one record per playable race.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct RaceCfgRecord
{
    int32_t id = 0;
    std::vector<uint8_t> careers;
    int32_t itemId = 0;
    Tavik::String text3;
    int32_t sex = 0; // numbered as the player's sex property
    Tavik::String text5;
    Tavik::String text6;
    Tavik::String text7;
    Tavik::String text8;
    Tavik::String creationBackground; // image file of the creation page's background
    Tavik::String headImage;          // image file of the head portrait
    Tavik::String descriptionIcon;    // GUI image of the description icon
    bool creatable = false;
};

class IRaceCfg
{
public:
    // The first record of the id; the table's first record when none has it; null for an empty table.
    virtual const RaceCfgRecord* getRace(int32_t id) const = 0;
    // Empties races, then appends a copy of every creatable record in table order.
    virtual void getCreatableRaces(std::vector<RaceCfgRecord>& races) const = 0;

protected:
    ~IRaceCfg() = default;
};
