#include "tables/activity/MiFangCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using namespace tables;

bool MiFangCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/MiFangSystem/MiFangCfg", __LINE__, "MiFangCfg::create [%s]文件打开失败",
                   path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MiFangCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.flag = csv.getBool(row, 1, false);
        r.value2 = cellInt(csv, row, 2);
        const std::vector<int32_t> types = intList(cellText(csv, row, 3), "#");
        for (size_t i = 0; i < types.size() && i < 10; ++i)
            if (types[i] >= 1 && types[i] <= 10)
                r.types.push_back(types[i]);
        leadingPair(cellText(csv, row, 4), ":", r.rangeA.first, r.rangeA.second);
        leadingPair(cellText(csv, row, 5), ":", r.rangeB.first, r.rangeB.second);
        r.param6 = cellInt(csv, row, 6);
        r.param7 = cellInt(csv, row, 7);
        r.param8 = cellInt(csv, row, 8);
        std::vector<MiFangIdValues>* const lists[] = {&r.list9, &r.list10, &r.list11, &r.list12, &r.list13, &r.list14};
        for (int32_t k = 0; k < 6; ++k)
            *lists[k] = keyedEntries<MiFangIdValues>(cellText(csv, row, 9 + k));
        r.param15 = cellInt(csv, row, 15);
        r.scale = cellFloat(csv, row, 16);
        r.offset = cellInt(csv, row, 17);
        r.messageText = cellText(csv, row, 18);
        r.otherText = cellText(csv, row, 19);
        r.param20 = cellInt(csv, row, 20);
        r.param21 = cellInt(csv, row, 21);
        r.param22 = cellInt(csv, row, 22);
        r.param23 = cellInt(csv, row, 23);
        record_ = std::move(r);
    }
    return true;
}
