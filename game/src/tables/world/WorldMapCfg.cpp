#include "tables/world/WorldMapCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include <algorithm>
#include <iterator>

using Tavik::String;
using namespace tables;

bool WorldMapCfg::create(const char* path)
{
    constexpr const char* source = "Common/WorldMap/WorldMapCfg";
    if (path == nullptr)
    {
        TABLE_ERROR(source, __LINE__, "WorldMapCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, source, __LINE__, "WorldMapCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        WorldMapCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.text1 = cellText(csv, row, 1);
        r.text2 = cellText(csv, row, 2);
        r.text3 = cellText(csv, row, 3);
        r.value1 = cellInt(csv, row, 4);
        r.value2 = cellInt(csv, row, 5);
        r.value3 = cellInt(csv, row, 6);
        r.value4 = cellInt(csv, row, 7);
        records_[r.id] = std::move(r);
    }
    return true;
}

const WorldMapCfgRecord* WorldMapCfg::getWorldMapCfg(int32_t id) const
{
    return findIn(records_, id);
}

bool ReturnToCityCfg::create()
{
    constexpr const char* path = "GameConfig/csv/ReturnToCityOPenLevel.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/ReturnToCIty/ReturnToCityCfg", __LINE__,
                   "ReturnToCityCfg::create [%s]文件打开失败", path))
        return false;
    // What each column holds, decided once by its header (0: nothing).
    std::vector<int> fields(static_cast<size_t>(csv.getFieldCount()), 0);
    static const char* const kHeaders[] = {"ID", "等级", "名称", "mappointID"};
    for (size_t col = 0; col < fields.size(); ++col)
    {
        const String name(csv.getFieldName(static_cast<int32_t>(col)));
        for (size_t h = 0; h < std::size(kHeaders) && fields[col] == 0; ++h)
            if (name.compareNoCase(kHeaders[h]) == 0)
                fields[col] = static_cast<int>(h) + 1;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ReturnToCityCfgRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(fields.size()); ++col)
            switch (fields[static_cast<size_t>(col)])
            {
            case 1:
                r.id = cellInt(csv, row, col);
                break;
            case 2:
                r.level = cellInt(csv, row, col);
                break;
            case 3:
                r.name = cellText(csv, row, col);
                break;
            case 4:
                r.mapPointId = cellInt(csv, row, col);
                break;
            }
        records_.emplace(r.id, std::move(r));
    }
    return true;
}

bool ReturnToCityCfg::isOpen(int32_t level, int32_t id) const
{
    const auto it = records_.find(id);
    return it != records_.end() && level >= it->second.level;
}

bool OpenshopAreaCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/OpenshopArea.csv", "Common/OpenshopArea/OpenshopAreaCfg", __LINE__,
                   "文件打开失败GameConfig/csv/OpenshopArea.csv"))
        return false;
    const int32_t columns = csv.getFieldCount();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        std::vector<OpenshopArea> list;
        for (int32_t col = 1; col < columns; ++col)
        {
            const std::vector<int32_t> v = intList(cellText(csv, row, col), "#");
            if (v.size() != 4)
                continue;
            list.push_back({std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])});
        }
        areas_[cellInt(csv, row, 0)] = std::move(list);
    }
    return true;
}

const std::vector<OpenshopArea>* OpenshopAreaCfg::getOpenshopArea(int32_t id) const
{
    return findIn(areas_, id);
}
