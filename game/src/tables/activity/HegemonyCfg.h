#pragma once

#include "game/tables/activity/IHegemonyCfg.h"

class HegemonyCfg : public IHegemonyCfg
{
public:
    const HegemonyCfgRecord* getHegemonyCfg(int32_t id) const override;
    int32_t findIdByRange(int32_t value) const override;
    int32_t getSecondSetValue(int32_t id, int32_t key) const override;
    std::map<int32_t, int32_t> getValue2Map() const override;
    bool hasMatchA(int32_t value) const override;
    bool hasMatchB(int32_t value) const override;
    int32_t getFirstSetValue(int32_t id, int32_t key) const override;
    bool findInSecondSet(int32_t value, int32_t* id, int32_t* key) const override;
    std::map<int32_t, std::pair<int32_t, int32_t>>* getFirstRecordPairMap() override;
    // True in every case; a missing file is logged and leaves the table as it was.
    virtual bool create();

private:
    Map records_;
};
