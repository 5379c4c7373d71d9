#pragma once

#include "game/tables/pass/ISuoYaoTa.h"

class SuoYaoTaCfg final : public ISuoYaoTa
{
public:
    bool initCfg() override;
    const std::unordered_map<int32_t, SuoYaoTaRecord>* getRecords() const override { return &records_; }
    const SuoYaoTaRecord* getRecord(int32_t id) const override;

private:
    std::unordered_map<int32_t, SuoYaoTaRecord> records_;
};
