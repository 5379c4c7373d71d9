#pragma once

#include "game/tables/ui/IMouseInfoCfg.h"

#include <vector>

class MouseInfoCfg final : public IMouseInfoCfg
{
public:
    static constexpr int32_t kStates = 36;

    const MouseInfoItem* getItem(int32_t stateType) const override;
    // Fills the 36 entries from the rows, then the states 28..35 from others; false (logged) when the file
    // does not open, a row names a state outside 0..35 or one of the states 0..27 has no row. A load starts
    // from 36 unset entries.
    bool create(const char* path);

    const std::vector<MouseInfoItem>& items() const { return m_vItems; }

private:
    std::vector<MouseInfoItem> m_vItems;
};
