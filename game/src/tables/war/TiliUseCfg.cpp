#include "tables/war/TiliUseCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using namespace tables;

void CTiliUseCfg::loadItemCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/UI/TiLiUse.csv"))
    {
        TABLE_ERROR("Common/WarSystem/UI/TiliUseCfg", __LINE__,
                    "CTiliUseCfg::loadItemCfg() [csv/WarSystem/UI/TiLiUse.csv]文件打开失败");
        return;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TiLiUseItem item;
        item.id = cellInt(csv, row, 0);
        item.name = cellText(csv, row, 1);
        item.buttonText = cellText(csv, row, 2);
        item.tiLi = cellInt(csv, row, 3);
        item.itemId = cellInt(csv, row, 4);
        byId_.emplace(item.id, item);
        rows_.push_back(std::move(item));
    }
}

const TiLiUseItem* CTiliUseCfg::getItemByIndex(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= rows_.size())
        return nullptr;
    return &rows_[static_cast<size_t>(index)];
}

const TiLiUseItem* CTiliUseCfg::getItemById(int32_t id) const
{
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &it->second;
}
