#pragma once

#include "game/tables/activity/IChiYouWarCfg.h"

#include "tavik/Csv.h"

class ChiYouWarCfg final : public IChiYouWarCfg
{
public:
    const ChiYouWarCfgRecord* getChiYouWarCfg() const override { return &record_; }
    int32_t getSequenceIndex(int32_t value) const override;
    int32_t getFirstStageValue(int32_t key) const override;
    int32_t getSecondStageValue(int32_t key) const override;
    int32_t getNextInSequence(int32_t value) const override;
    bool create() override;

private:
    // The rows of one stage from column first on (id, time range, stage value, groups), until the first row
    // whose stage value is 0 or below.
    static void readStageRows(const Tavik::Csv& csv, int32_t first, std::vector<ChiYouWarStageRow>& rows,
                              ChiYouWarStageSettings& settings);
    // The settings of one stage from row 0, column first on, and its map from column first + 4.
    static void readStageSettings(const Tavik::Csv& csv, int32_t first, ChiYouWarStageSettings& settings);
    static void readStageMap(const Tavik::Csv& csv, int32_t col, std::map<int, int>& map);

    ChiYouWarCfgRecord record_;
};
