#pragma once

#include "game/tables/activity/IActiveSystemCfg.h"

class ActiveSystemCfg final : public IActiveSystemCfg
{
public:
    const std::vector<ActiveRecord>& getActiveList() const override { return actives_; }
    const ActiveRecord* getActive(int32_t activeId) const override;
    const std::map<int32_t, SgdhConnectionEntry>& getSgdhConnections() const override { return connections_; }
    const HolidayFireFliesCfg& getHolidayFireFliesCfg() const override { return fireFlies_; }

    // The activity list, then the connection texts and the fireflies settings; false only when Active.csv does
    // not open (the other two are then not read). Rows are appended to the list, never replaced.
    bool create();
    void initSgdhCfg();
    void InitHolidayFireFliesCfg();

private:
    std::vector<ActiveRecord> actives_;
    std::map<int32_t, SgdhConnectionEntry> connections_;
    HolidayFireFliesCfg fireFlies_;
};

class LanternActiveRefreshMonsterCfg final : public ILanternActiveRefreshMonsterCfg
{
public:
    const LanternRefreshSettings* getSettings() const override { return &settings_; }
    // False when the file does not open, or (logged) at a column 8 that is not two pieces or a column 12 or 13
    // that is not three; what was read before stays.
    bool create();

private:
    LanternRefreshSettings settings_;
};
