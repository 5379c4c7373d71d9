#include "tables/activity/MasqueradeCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

bool MasqueradeCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/Hzwh/HzwhCfg.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/MasqueradeParty/MasqueradeCfg", __LINE__, "HzwhCfg::initCfg [%s]文件打开失败", kPath);
        return false;
    }
    HzwhCfgRecord& r = record_;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto text = [&](int32_t col) -> const String& { return cellText(csv, row, col); };
        r.title = text(0);
        const std::vector<String> head = split(text(1), "#");
        if (head.size() == 5)
        {
            for (size_t i = 0; i < 4; ++i)
                r.headNumbers[i] = head[i].toInt();
            r.headText = head[4];
        }
        r.mainValue = cellInt(csv, row, 2);
        for (const std::vector<String>& p : groups(text(3), ";", "#"))
            if (p.size() == 4)
                r.entries.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3]});
        if (exactPair(text(4), "#", r.pairA[0], r.pairA[1]))
        {
            r.pairC[0] = r.pairA[0];
            r.pairC[1] = r.pairA[1];
        }
        exactPair(text(5), "#", r.pairE[0], r.pairE[1]);
        leadingPair(text(6), ":", r.pairB[0], r.pairB[1]);
        leadingPair(text(7), ":", r.pairD[0], r.pairD[1]);
        leadingPair(text(8), ":", r.pairF[0], r.pairF[1]);
        for (int32_t v : intList(text(9), "#"))
            r.listA.push_back(v);
        for (int32_t v : intList(text(10), "#"))
            r.listB.push_back(v);
        for (int32_t v : intList(text(12), "#"))
            r.listC.push_back(v);
        r.tailValue = cellInt(csv, row, 13);
    }
    return true;
}
