#pragma once

#include "game/tables/war/Candy.h"
#include "war/WarCfgClass.h"

#include <set>
#include <vector>

class CandyCfg final : public WarCfgBase<CandyCfg, 62>
{
public:
    void create() override;

    int32_t getProductItemId() const { return productItemId_; }
    bool isMaterialA(int32_t itemId) const { return materialAIds_.count(itemId) != 0; }
    bool isMaterialB(int32_t itemId) const { return materialBIds_.count(itemId) != 0; }
    std::set<int32_t> getMaterialAIds() const { return materialAIds_; }
    std::set<int32_t> getMaterialBIds() const { return materialBIds_; }
    // The first row's settings and every combination; no window reads them.
    const std::vector<int32_t>& getColumn5List() const { return column5List_; }
    const std::set<int32_t>& getColumn6Set() const { return column6Set_; }
    const std::vector<CandyCombineRecord>& getCombinations() const { return combinations_; }
    // The last combination of the two materials; null when there is none.
    const CandyCombineRecord* findCombination(int32_t a, int32_t b) const;

private:
    std::set<int32_t> column6Set_;
    std::vector<int32_t> column5List_;
    std::set<int32_t> materialAIds_;
    std::set<int32_t> materialBIds_;
    std::vector<CandyCombineRecord> combinations_;
    int32_t productItemId_ = 0;
};

WAR_CFG_CLASS(62, CandyCfg)
