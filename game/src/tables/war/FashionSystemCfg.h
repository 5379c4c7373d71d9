#pragma once

#include "game/tables/war/FashionSystem.h"
#include "war/WarCfgClass.h"

#include <map>
#include <vector>

class FashionSystemCfg final : public WarCfgBase<FashionSystemCfg, 83>, public IFashionSystemCfg
{
public:
    void create() override { loadFascinationCfg(); }
    Tavik::String getPositionProgress(int32_t value, int32_t& progress, int32_t& width) const override;
    const FascinationPositionCfg* findPosition(int32_t value) const override;

    // Empty for a type without rows; "来源暂未配置" for a type without that id.
    Tavik::String getSourceText(int32_t type, int32_t id) const;
    // "平平无奇" while there are no positions.
    Tavik::String getPositionName(int32_t value) const;
    int32_t getChatBuValue(int32_t id) const;
    static int32_t getCategoryCode(int32_t kind);

    // Stops at the first file that does not open; false then.
    bool loadFascinationCfg();

private:
    // The number of leading positions whose minValue is not above the value.
    size_t positionsReached(int32_t value) const;

    std::vector<FascinationPositionCfg> positions_;
    std::map<int32_t, ChatBuCfg> chatBu_;
    std::map<int32_t, std::vector<FascinationSourceCfg>> sources_;
};

WAR_CFG_CLASS(83, FashionSystemCfg)
