#include "game/tables/map/MapCfg.h"

#include "tables/TableOpen.h"
#include "tables/TableRead.h"

bool MapCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!tables::openOrLog(csv, path, "Client/src/client/MapCfg", __LINE__, "MapCfg::create [%s]文件打开失败",
                           path ? path : ""))
        return false;
    const int32_t idColumn = csv.getFieldIndex("Map");
    const int32_t folderColumn = csv.getFieldIndex("服务器地图文件夹名字");
    struct TextColumn
    {
        int32_t index;
        Tavik::String MapCfgRecord::*field;
    };
    const TextColumn texts[] = {
        {csv.getFieldIndex("服务器导航网格名字"), &MapCfgRecord::navGrid},
        {csv.getFieldIndex("客户端资源名称"), &MapCfgRecord::scene},
        {csv.getFieldIndex("客户端夜晚资源名称"), &MapCfgRecord::nightScene},
        {csv.getFieldIndex("场景特效"), &MapCfgRecord::sceneEffect},
        {csv.getFieldIndex("场景音乐"), &MapCfgRecord::music},
    };
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MapCfgRecord r;
        r.mapId = idColumn < 0 ? 0 : tables::cellInt(csv, row, idColumn);
        if (folderColumn >= 0)
            r.serverFolder = tables::cellText(csv, row, folderColumn);
        for (const TextColumn& c : texts)
        {
            if (c.index >= 0)
                r.*c.field = tables::cellText(csv, row, c.index);
        }
        maps_[r.mapId] = std::move(r);
    }
    return true;
}
