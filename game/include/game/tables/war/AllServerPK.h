// The all-server fight (activity 70), under "GameConfig/csv/WarSystem/AllServerPK/", all by position: one row
// of basic settings ("AllServerPKBasic.csv"), the score levels ("AllServerPKScoreLevel.csv") and the tips
// ("AllServerPKTip.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct AllServerPKBracket
{
    int32_t index = 0; // 1 to 3, the piece's place in the cell
    int32_t value = 0;
    int16_t lower = 0; // inclusive
    int16_t upper = 0; // inclusive
};

struct AllServerPKWinAward
{
    int32_t winsNeeded = 0;
    int32_t value1 = 0;
    int32_t value3 = 0;
    float rate2 = 0.0f;
    int32_t value5 = 0;
    float rate4 = 0.0f;
};

struct AllServerPKIntRow
{
    int32_t values[6] = {0, 0, 0, 0, 0, 0};
};

struct AllServerPKBasicCfg
{
    bool rankingClosed = false; // the ranking button shows a tip instead
    int32_t baseId = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value9 = 0;
    int8_t value10 = 0;
    int16_t value8 = 0;
    int16_t value5 = 0;
    int8_t value6 = 0;
    int32_t scoreCap = 0;
    int32_t value11 = 0;
    uint16_t maxFightCount = 0;
    int32_t value20a = 0;
    int32_t value20b = 0;
    int32_t value16 = 0;
    std::map<int32_t, int32_t> valueMap13;
    std::set<int32_t> listedIds;
    std::vector<AllServerPKBracket> brackets; // exactly three after a good load
    std::vector<std::pair<int32_t, int32_t>> pairList;
    std::map<int32_t, AllServerPKWinAward> winAwards; // by wins needed, at most eight
    std::vector<AllServerPKIntRow> rows17;
    std::vector<AllServerPKIntRow> rows18;
};

struct AllServerPKScoreLevel
{
    uint8_t level = 0; // the row's 1-based position in the file
    bool showStars = false;
    Tavik::String name;
    int32_t minScore = 0;                                // inclusive
    int32_t maxScore = 0;                                // inclusive, not below minScore
    std::vector<std::pair<int32_t, int32_t>> awardItems; // item id and count
    int32_t awardId = 0;                                 // positive when the level has an award to claim
    Tavik::String segmentImage;
    Tavik::String badgeImage;
    Tavik::String promoteEffect;
    Tavik::String demoteEffect;
    int32_t value10 = 0;
};
