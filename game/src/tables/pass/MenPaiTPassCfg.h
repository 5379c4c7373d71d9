#pragma once

#include "game/tables/pass/IMenPaiTPassCfg.h"

class MenPaiTPassCfg final : public IMenPaiTPassCfg
{
public:
    const MenPaiTPassConfig* getConfig() const override { return &config_; }
    // True also when the file is missing (logged).
    virtual bool initCfg();
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    MenPaiTPassConfig config_;
};
