#pragma once

#include "game/tables/creation/ICreationScreenCfg.h"

class CareerInfoWhenCreateCfg final : public ICareerInfoWhenCreateCfg
{
public:
    const CareerInfoWhenCreateCfgRecord* getCareerInfo(int32_t career) const override;
    // Replaces the records with the file's; the first row of a career wins.
    bool init() override;

private:
    std::map<int32_t, CareerInfoWhenCreateCfgRecord> records_;
};
