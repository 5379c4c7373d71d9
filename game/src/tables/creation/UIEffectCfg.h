#pragma once

#include "game/tables/creation/ICreationScreenCfg.h"

class UIEffectCfg final : public IUIEffectCfg
{
public:
    // Replaces the records with the file's; the first row of an order id wins.
    bool init() override;
    const std::map<int32_t, UIEffectCfgRecord>& getEffects() const override { return records_; }
    const UIEffectCfgRecord* getEffect(int32_t orderId) const override;

    // The operations named by the "#" pieces of a cell, in piece order, ignoring case; pieces naming none are
    // dropped. withComboBox: whether "ComBox选中" counts (the movement table knows only the other two).
    static std::vector<UIOperationKind> parseOperations(const Tavik::String& cell, bool withComboBox);

private:
    std::map<int32_t, UIEffectCfgRecord> records_;
};
