#include "tables/activity/ChuYouCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using namespace tables;

namespace
{

// year#month#day as year*10000 + month*100 + day; a cell of another shape sets nothing.
void readDate(const Tavik::String& text, int32_t& out)
{
    const std::vector<int32_t> v = intList(text, "#");
    if (v.size() == 3)
        out = clampToInt(static_cast<int64_t>(v[0]) * 10000 + static_cast<int64_t>(v[1]) * 100 + v[2]);
}

} // namespace

bool ChuYouCfg::init()
{
    constexpr const char* kPath = "GameConfig/csv/ChuYou.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/ChuYouCfg/ChuYouCfg", __LINE__, "ChuYou::init %s 打开失败", kPath);
        return false;
    }
    const int32_t columns = csv.getFieldCount();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ChuYouCfgRecord r;
        // Every group of nine columns writes the same record.
        for (int32_t c = 0; c == 0 || c < columns; c += 9)
        {
            r.id = cellInt(csv, row, c);
            r.param1 = cellInt(csv, row, c + 2);
            r.param3 = cellInt(csv, row, c + 3);
            r.hasParam3 = r.param3 != 0;
            r.param2 = cellInt(csv, row, c + 4);
            r.text = cellText(csv, row, c + 5);
            readDate(cellText(csv, row, c + 6), r.beginDate);
            readDate(cellText(csv, row, c + 7), r.endDate);
        }
        records_.push_back(std::move(r));
    }
    return true;
}

const ChuYouCfgRecord* ChuYouCfg::findRecord(int32_t id, int32_t date) const
{
    for (const ChuYouCfgRecord& r : records_)
        if (r.id == id && r.beginDate <= date && date < r.endDate)
            return &r;
    return nullptr;
}
