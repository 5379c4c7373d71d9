#include "game/item/ItemManager.h"

const ItemCfgRecord* ItemManager::getItemCfg(int32_t id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}
