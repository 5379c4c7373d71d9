#pragma once

#include "game/tables/war/CollectRes.h"
#include "war/WarCfgClass.h"

class CCollectResCfg final : public WarCfgBase<CCollectResCfg, 68, ICollectResCfg>
{
public:
    void create() override { LoadCollectResCfg(); }
    const CollectResRecord* getCollectResCfg(int32_t id) const override;
    int32_t getFirstRowValue13() const override { return firstRowValue13_; }
    int32_t getFirstRowValue12() const override { return firstRowValue12_; }

    bool LoadCollectResCfg();
    // a#b; any other shape gives (0, 0).
    static std::pair<int32_t, int32_t> parsePair(const Tavik::String& text);

private:
    std::map<int32_t, CollectResRecord> records_;
    int32_t firstRowValue12_ = 0;
    int32_t firstRowValue13_ = 0;
};

WAR_CFG_CLASS(68, CCollectResCfg)
