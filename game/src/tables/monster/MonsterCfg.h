#pragma once

#include "game/tables/monster/IMonsterCfg.h"

#include <unordered_map>

class MonsterCfg final : public IMonsterCfg
{
public:
    const MonsterPropertyRecord* getMonsterProperty(int32_t monsterId) const override;
    bool create() override;
    // The group rule: k, a, b, c from the "#" pieces of text (atof); fewer than two pieces store nothing.
    static void readGroup(const Tavik::String& text, CoefGroup& group);

private:
    std::unordered_map<int32_t, MonsterPropertyRecord> monsters_;
};
