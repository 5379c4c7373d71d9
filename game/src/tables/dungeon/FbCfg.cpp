#include "tables/dungeon/FbCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/FB/FbCfg";

} // namespace

const FbRecord* FbCfg::getFb(int32_t id) const
{
    return findIn(dungeons_, id);
}

bool FbCfg::isInIdList(int32_t id) const
{
    if (id <= 0)
        return false;
    for (const auto& [key, dungeon] : dungeons_)
        for (int32_t listed : dungeon.idList)
            if (listed == id)
                return true;
    return false;
}

bool FbCfg::load()
{
    const bool dungeons = loadFbCsv();
    const bool groups = loadFbRandomCsv();
    return dungeons && groups;
}

bool FbCfg::loadFbCsv()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/FB/FB.csv", kSourceFile, 77, "FbCfg::loadFbCsv [FB.csv]文件打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FbRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.param2 = cellInt(csv, row, 2);
        r.param3 = cellInt(csv, row, 3);
        r.param4 = cellInt(csv, row, 4);
        r.idList = intList(cellText(csv, row, 5), "#");
        r.param6 = cellInt(csv, row, 6);
        r.text7 = cellText(csv, row, 7);
        r.text8 = cellText(csv, row, 8);
        param2Values_.insert(r.param2);
        dungeons_[r.id] = std::move(r);
    }
    return true;
}

bool FbCfg::loadFbRandomCsv()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/FB/FBRandom.csv", kSourceFile, 118,
                   "FbCfg::loadFbRandomCsv [FBRandom.csv]文件打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FbRandomRecord r;
        r.entryId = cellInt(csv, row, 0);
        r.idList = intList(cellText(csv, row, 1), "#");
        r.groupKey = cellInt(csv, row, 2);
        r.param3 = cellInt(csv, row, 3);
        groups_[r.groupKey].push_back(std::move(r));
    }
    return true;
}
