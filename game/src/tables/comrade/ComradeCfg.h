#pragma once

#include "game/tables/comrade/IComradeCfg.h"

#include "tavik/Csv.h"

class ComradeCfg final : public IComradeCfg
{
public:
    // The three files in order, each only after the previous one loaded; false when one does not open.
    bool create() override;
    const ComradeCfgRecord* getComradeCfg(int32_t id) const override;
    const std::map<int32_t, ComradeCfgRecord>& getComradeMap() const override { return comrades_; }
    const std::map<int32_t, ComradeGrowLevelCfgRecord>& getGrowLevelMap() const override { return growLevels_; }
    const std::map<int32_t, ComradeExtraGrowCfgRecord>& getExtraGrowMap() const override { return extraGrows_; }
    const std::map<int32_t, Tavik::String>& getAttributeNameMap() const override { return attributeNames_; }
    int32_t randomComrade() const override;
    int32_t getAttributeKey(int32_t column) const override;
    bool calcGrowAttributes(int32_t id, int32_t growLevel, int32_t level, std::map<int32_t, float>* out) const override;
    int32_t getAdvanceCount(int32_t growLevel, int32_t exp) const override;

private:
    bool loadComrades();
    bool loadGrowLevels();
    bool loadExtraGrows();
    // The eight growth columns from first on into attrs, naming the keys they give a value.
    void readGrowColumns(const Tavik::Csv& csv, int32_t row, int32_t first, std::map<int32_t, ComradeGrowAttr>& attrs);

    std::map<int32_t, ComradeCfgRecord> comrades_;
    std::map<int32_t, ComradeGrowLevelCfgRecord> growLevels_;
    std::map<int32_t, ComradeExtraGrowCfgRecord> extraGrows_;
    std::map<int32_t, Tavik::String> attributeNames_;
};
