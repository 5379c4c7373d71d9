#pragma once

#include "game/tables/pet/IChiefDiscipleCfg.h"

#include <map>

class ChiefDiscipleCfg final : public IChiefDiscipleCfg
{
public:
    const ChiefDiscipleCfgRecord* getFirstRecord() const override;
    // Adds the rows (a later row of an id replaces the earlier whole); false when the file does not open.
    bool create(const char* path) override;

private:
    std::map<int32_t, ChiefDiscipleCfgRecord> records_;
};
