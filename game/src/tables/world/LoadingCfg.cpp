#include "tables/world/LoadingCfg.h"

#include "tables/RowGroups.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

// Every piece of the cell at "#", empty ones between two "#" included, after trimming spaces when asked.
std::vector<String> names(const String& cell, bool trimmed)
{
    if (!trimmed)
        return split(cell, "#");
    String text(cell);
    text.trim(" ");
    return split(text, "#");
}

} // namespace

bool LoadingCfg::load()
{
    constexpr const char* path = "GameConfig/csv/Loading.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/LoginCfg/LoadingCfg", __LINE__, "LoadingCfgUnit::Init [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        LoadingCfgRecord r;
        // Bounds that do not read file the record under a range that holds no number.
        if (readRangeOrNone(cellText(csv, row, 0), r.low, r.high))
        {
            r.backgrounds = names(cellText(csv, row, 1), true);
            r.flaggedBackgrounds = names(cellText(csv, row, 2), true);
            r.tips = names(cellText(csv, row, 3), false);
        }
        LoadingCfgGroup& group = groupOf(groups_, index_, {r.low, r.high},
                                         [&] {
                                             return LoadingCfgGroup{r.low, r.high, {}};
                                         });
        group.records.push_back(std::move(r));
    }
    return true;
}

const LoadingCfgRecord* LoadingCfg::getLoadingRecord(int32_t number) const
{
    for (const LoadingCfgGroup& g : groups_)
        if (g.low <= number && number <= g.high && !g.records.empty())
            return &g.records[static_cast<size_t>(std::rand()) % g.records.size()];
    return nullptr;
}
