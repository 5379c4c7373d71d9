// The scripted dungeon actions shared by all dungeons ("GameConfig/csv/FB/CommonFBControl.csv").
#pragma once

#include "game/tables/dungeon/AIActionCfgRecord.h"

class ICommonFBCfg
{
public:
    // The action of that id, or null.
    virtual const AIActionCfgRecord* getActionCfg(int32_t id) const = 0;

protected:
    ~ICommonFBCfg() = default;
};
