#pragma once

#include "game/tables/creation/ICreationScreenCfg.h"

class CameraPosInfoCfg final : public ICameraPosInfoCfg
{
public:
    const CameraPosInfoCfgRecord* getCameraPosInfo(int32_t id) const override;
    // Replaces the records with the file's; the first row of an id wins.
    bool init() override;
    virtual ~CameraPosInfoCfg() = default;

private:
    std::map<int32_t, CameraPosInfoCfgRecord> records_;
};
