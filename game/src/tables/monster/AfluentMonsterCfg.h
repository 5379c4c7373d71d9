#pragma once

#include "game/tables/monster/IAfluentMonsterCfg.h"

#include <unordered_map>

class AfluentMonsterCfg final : public IAfluentMonsterCfg
{
public:
    const AfluentMonsterCfgRecord* getAfluentMonster(int32_t id) const override;
    bool create() override;

private:
    std::unordered_map<int32_t, AfluentMonsterCfgRecord> monsters_;
};
