#pragma once

#include "game/tables/pet/IPetTradeCfg.h"

#include <map>
#include <unordered_map>

class PetTradeCfg final : public IPetTradeCfg
{
public:
    // Replaces both containers when the file opens; false when it does not.
    bool load() override;
    // The load the manager's sequences run.
    bool create() { return load(); }
    const PetTradeCfgRecord* getPetTradeRecord(int32_t itemId, int32_t groupId) const override;
    const std::vector<PetTradeCfgRecord>& getPetTradeList(int32_t groupId) const override;

private:
    std::map<int32_t, std::unordered_map<int32_t, PetTradeCfgRecord>> records_;
    std::map<int32_t, std::vector<PetTradeCfgRecord>> lists_;
};
