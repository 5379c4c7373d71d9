#pragma once

#include "game/tables/war/CatchRunningAnimals.h"
#include "war/WarCfgClass.h"

class CatchRunningAnimalsCfg final : public WarCfgBase<CatchRunningAnimalsCfg, 95>
{
public:
    void create() override { loadCfg(); }
    // The id's value among the running animals, else (with the flag) among the extra ones; 0 otherwise.
    virtual int32_t getAnimalValue(int32_t id, bool extra) const;
    // Whether the id is a key or a value of the running animals.
    virtual bool isRunningAnimal(int32_t id) const;
    // Between the dates (both included) and from the opening time to before the closing time, local clock.
    virtual bool isOpenNow() const;
    // The next opening as a local time value; 0 once the last opening has passed.
    virtual int32_t getNextOpenTime() const;
    virtual int64_t getTodayCloseTime() const;

    const CatchRunningAnimalsInfo& getInfo() const { return info_; }
    int32_t getDailyCatchLimit() const { return info_.dailyCatchLimit; }

    void loadCfg();

private:
    CatchRunningAnimalsInfo info_;
};

WAR_CFG_CLASS(95, CatchRunningAnimalsCfg)
