#include "tables/race/RaceCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/RaceCfg/RaceCfg";

} // namespace

const RaceCfgRecord* RaceCfg::getRace(int32_t id) const
{
    for (const RaceCfgRecord& r : races_)
        if (r.id == id)
            return &r;
    return races_.empty() ? nullptr : &races_.front();
}

void RaceCfg::getCreatableRaces(std::vector<RaceCfgRecord>& races) const
{
    races.clear();
    for (const RaceCfgRecord& r : races_)
        if (r.creatable)
            races.push_back(r);
}

bool RaceCfg::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "RaceCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "RaceCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        RaceCfgRecord r;
        r.id = cellInt(csv, row, 0);
        for (int32_t career : intList(cellText(csv, row, 1), "#"))
            r.careers.push_back(static_cast<uint8_t>(career));
        r.itemId = cellInt(csv, row, 2);
        r.text3 = cellText(csv, row, 3);
        r.sex = cellInt(csv, row, 4);
        r.text5 = cellText(csv, row, 5);
        r.text6 = cellText(csv, row, 6);
        r.text7 = cellText(csv, row, 7);
        r.text8 = cellText(csv, row, 8);
        r.creationBackground = cellText(csv, row, 9);
        r.headImage = cellText(csv, row, 10);
        r.descriptionIcon = cellText(csv, row, 11);
        r.creatable = cellInt(csv, row, 12) == 1;
        races_.push_back(std::move(r));
    }
    return true;
}
