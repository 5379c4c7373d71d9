#include "tables/mount/MountShoutCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

bool MountShoutCfg::init()
{
    constexpr const char* kPath = "GameConfig/csv/Mount/MountShout.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/Mount/MountShoutCfg", __LINE__, "MountShoutCfg::init %s打开失败", kPath);
        return false;
    }
    shoutById_.clear();
    shoutsByMountId_.clear();
    std::vector<int32_t> kinds; // 0 id, 1 mount id, 2 sign, -1 none
    for (int32_t col = 0; col < csv.getFieldCount(); ++col)
    {
        const String name(csv.getFieldName(col));
        kinds.push_back(name.compareNoCase("ID") == 0         ? 0
                        : name.compareNoCase("坐骑ID") == 0   ? 1
                        : name.compareNoCase("坐骑签名") == 0 ? 2
                                                              : -1);
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MountShoutRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(kinds.size()); ++col)
            switch (kinds[static_cast<size_t>(col)])
            {
            case 0:
                r.id = cellInt(csv, row, col);
                break;
            case 1:
                r.mountId = cellInt(csv, row, col);
                break;
            case 2:
                r.sign = cellText(csv, row, col);
                break;
            default:
                break;
            }
        shoutsByMountId_[r.mountId].push_back(r);
        shoutById_[r.id] = std::move(r);
    }
    return true;
}

const MountShoutRecord* MountShoutCfg::getMountShout(int32_t id) const
{
    const auto it = shoutById_.find(id);
    return it == shoutById_.end() ? nullptr : &it->second;
}

const std::vector<MountShoutRecord>* MountShoutCfg::getMountShoutList(int32_t mountId) const
{
    const auto it = shoutsByMountId_.find(mountId);
    return it == shoutsByMountId_.end() ? nullptr : &it->second;
}
