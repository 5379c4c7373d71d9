#pragma once

#include "game/tables/activity/IProtectAnimalCfg.h"

#include "tavik/Csv.h"

class ProtectAnimalCfg final : public IProtectAnimalCfg
{
public:
    // Battles, awards, guide paths, monsters and main rows, in that order; false at the first file that does not
    // open and at a main row whose column 3 or 4 is not a:b. Nothing is emptied first.
    bool create() override;
    const ProtectAnimalMonsterRecord* getMonster(int32_t id) const override;
    const ProtectAnimalCfgRecord* getCfgRow(int32_t id) const override;
    const ProtectAnimalGuidePath* getGuidePath(int32_t pathId) const override;
    int32_t getRandomMonsterId() const override;
    int32_t getCfgRowCount() const override { return static_cast<int32_t>(rows_.size()); }
    const ProtectAnimalAwardRecord* getAward(int32_t id) const override;
    const ProtectAnimalBattleRecord* getBattle(int32_t id) const override;

private:
    bool loadRows(Tavik::Csv& csv);

    std::map<int32_t, ProtectAnimalCfgRecord> rows_;
    std::map<int32_t, ProtectAnimalMonsterRecord> monsters_;
    std::map<uint8_t, ProtectAnimalGuidePath> guidePaths_;
    std::map<int32_t, ProtectAnimalAwardRecord> awards_;
    std::map<int32_t, ProtectAnimalBattleRecord> battles_;
};
