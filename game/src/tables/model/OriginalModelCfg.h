#pragma once

#include "game/tables/model/IOriginalModelCfg.h"

class OriginalModelCfg final : public IOriginalModelCfg
{
public:
    int32_t getModel(int32_t id, int32_t variant) const override;
    const std::map<int32_t, OriginalModelRecord>* getModelMap() const override { return &models_; }
    // Adds the rows (a later row of an id wins); false, without a line, when the file does not open.
    bool create();

private:
    std::map<int32_t, OriginalModelRecord> models_;
};
