#include "tables/activity/DailyFuZhanCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

Tavik::String DailyFuZhanCfg::getServerName(int32_t serverId) const
{
    const auto it = data_.serverNames.find(serverId);
    return it == data_.serverNames.end() ? String("未知服务器") : it->second;
}

int32_t DailyFuZhanCfg::getServerId(const String& name) const
{
    for (const auto& [id, serverName] : data_.serverNames)
        if (serverName == name)
            return id;
    return 0;
}

bool DailyFuZhanCfg::create()
{
    constexpr const char* path = "GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/WarSystem/DialyFuZhan/DialyFuZhanCfg", __LINE__,
                   "DailyFuZhanCfg::create [%s]文件打开失败", path))
        return true;
    DailyFuZhanCfgData& d = data_;
    d.value2 = static_cast<int16_t>(cellInt(csv, 0, 2));
    d.startDay = static_cast<int16_t>(cellInt(csv, 0, 3));
    d.endDay = static_cast<int16_t>(cellInt(csv, 0, 4));
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 5)))
        if (e.size() == 3)
        {
            d.firstById[e[0]] = e[1];
            d.secondById[e[0]] = e[2];
        }
    d.value6 = static_cast<int16_t>(cellInt(csv, 0, 6));
    d.value7 = static_cast<int16_t>(cellInt(csv, 0, 7));
    d.value8 = cellInt(csv, 0, 8);
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 9);
        if (id >= 1)
            d.serverNames[id] = cellText(csv, row, 10);
    }
    for (int32_t k = 0; k < 8; ++k)
    {
        const std::vector<int32_t> v = intList(cellText(csv, 0, 11 + k), ":");
        if (v.size() == 2)
            d.times[k] = {static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1])};
    }
    const std::vector<int32_t> t19 = intList(cellText(csv, 0, 19), "#");
    if (t19.size() == 3)
        for (int i = 0; i < 3; ++i)
            d.triple19[i] = static_cast<int16_t>(t19[i]);
    d.value20 = cellInt(csv, 0, 20);
    d.value21 = cellInt(csv, 0, 21);
    for (int32_t k = 0; k < 7; ++k)
    {
        const std::vector<String> pieces = split(cellText(csv, 0, 22 + k), ";");
        if (pieces.size() < 4)
            continue;
        DailyFuZhanStageCfg& stage = d.stages[k];
        float* const pairs[3] = {stage.pair0, stage.pair1, stage.pair2};
        for (int i = 0; i < 3; ++i)
        {
            const std::vector<float> v = floatList(pieces[i], "#");
            if (v.size() >= 2)
            {
                pairs[i][0] = v[0];
                pairs[i][1] = v[1];
            }
        }
        stage.number = pieces[3].toInt();
    }
    d.value29 = cellInt(csv, 0, 29);
    d.value30 = cellInt(csv, 0, 30);
    d.value31 = cellInt(csv, 0, 31);
    const std::vector<int32_t> t32 = intList(cellText(csv, 0, 32), "#");
    if (t32.size() == 3)
        for (int i = 0; i < 3; ++i)
            d.triple32[i] = t32[i];
    return true;
}
