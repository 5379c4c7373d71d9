#include "tables/activity/BeatVasariActvCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/WarSystem/BeatVasariActv/BeatVasariActvCfg";

// Rows keyed by a positive column 0, the last row of an id standing; count numbers after the id.
template <class Record, size_t Count>
bool loadKeyed(const char* path, const char* function, std::map<int32_t, Record>& out)
{
    out.clear();
    Tavik::Csv csv(',');
    if (!csv.open(path))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CBeatVasariActvCfg::%s [%s]文件打开失败", function, path);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        if (id <= 0)
            continue;
        Record& r = out[id];
        r.id = id;
        for (size_t i = 0; i < Count; ++i)
            r.numbers[i] = cellInt(csv, row, static_cast<int32_t>(i + 1));
    }
    return true;
}

} // namespace

bool CBeatVasariActvCfg::LoadActvData()
{
    constexpr const char* kPath = "GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActv.csv";
    actv_ = {};
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CBeatVasariActvCfg::LoadActvData [%s]文件打开失败", kPath);
        return false;
    }
    BeatVasariActvRecord& r = actv_;
    const auto list = [&](int32_t col) { return intList(cellText(csv, 0, col), "#"); };
    for (int32_t i = 0; i < 4; ++i)
        r.numbers0[i] = cellInt(csv, 0, i);
    const std::vector<int32_t> time = list(4);
    if (time.size() >= 2)
    {
        const int64_t seconds = (static_cast<int64_t>(time[0]) * 60 + time[1]) * 60;
        r.dayTime = seconds < 0 || seconds >= 86400 ? 0 : static_cast<int32_t>(seconds);
    }
    r.numbers5[0] = cellInt(csv, 0, 5);
    r.numbers5[1] = cellInt(csv, 0, 6);
    r.list1 = list(7);
    r.number8 = cellInt(csv, 0, 8);
    r.list2 = list(9);
    r.number10 = cellInt(csv, 0, 10);
    r.list3 = list(11);
    leadingPair(cellText(csv, 0, 12), "#", r.pair1[0], r.pair1[1]);
    leadingPair(cellText(csv, 0, 13), "#", r.pair2[0], r.pair2[1]);
    for (int32_t i = 0; i < 8; ++i)
        r.numbers14[i] = cellInt(csv, 0, 14 + i);
    return true;
}

bool CBeatVasariActvCfg::LoadEggNPCData()
{
    return loadKeyed<BeatVasariEggNpcRecord, 2>("GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActvEggNPC.csv",
                                                "LoadEggNPCData", eggNpcs_);
}

bool CBeatVasariActvCfg::LoadBattleData()
{
    return loadKeyed<BeatVasariBattleRecord, 4>("GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariBattle.csv",
                                                "LoadBattleData", battles_);
}

const BeatVasariEggNpcRecord* CBeatVasariActvCfg::getEggNpc(int32_t id) const
{
    const auto it = eggNpcs_.find(id);
    return it == eggNpcs_.end() ? nullptr : &it->second;
}

const BeatVasariBattleRecord* CBeatVasariActvCfg::getBattle(int32_t id) const
{
    const auto it = battles_.find(id);
    return it == battles_.end() ? nullptr : &it->second;
}
