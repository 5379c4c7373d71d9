#include "tables/war/CaiKuangCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using namespace tables;

void CCaiKuangCfg::loadLianJinMiFangCfg()
{
    constexpr const char* kPath = "GameConfig/csv/WarSystem/CaiKuang/LianJinMiFang.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/WarSystem/CaiKuang/CaiKuangCfg", __LINE__,
                    "CCaiKuangCfg::loadLianJinMiFangCfg [%s]文件打开失败", kPath);
        return;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        LianJinMiFangRecord r;
        r.id = cellInt(csv, row, 0);
        r.tip = cellText(csv, row, 1);
        r.text2 = cellText(csv, row, 2);
        r.needLevelName = cellText(csv, row, 3);
        r.introduction = cellText(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        for (int32_t col = 6; col <= 9; ++col)
        {
            LianJinMaterial m;
            if (exactPair(cellText(csv, row, col), "#", m.itemId, m.count))
                r.materials.push_back(m);
        }
        r.mainItemId = cellInt(csv, row, 10);
        recipes_[r.id] = std::move(r);
    }
}

const LianJinMiFangRecord* CCaiKuangCfg::getLianJinMiFang(int32_t id) const
{
    const auto it = recipes_.find(id);
    return it == recipes_.end() ? nullptr : &it->second;
}
