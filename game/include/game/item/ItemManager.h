// The item module's manager. So far it answers the one question the configuration tables ask: whether the item
// table holds an item. The item table itself comes with the item system; until then it holds no item.
#pragma once

#include <cstdint>
#include <unordered_map>

// An item's configuration record; its fields come with the item table.
struct ItemCfgRecord
{
    int32_t id = 0;
};

class ItemManager
{
public:
    // The item's configuration record, or null when the item table has no such id; changes nothing.
    const ItemCfgRecord* getItemCfg(int32_t id) const;

private:
    std::unordered_map<int32_t, ItemCfgRecord> items_;
};
