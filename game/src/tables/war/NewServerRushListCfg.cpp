#include "tables/war/NewServerRushListCfg.h"

#include "tables/CellLists.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\NewServerActv\\NewServerRushList\\NewServerRushListCfg";
constexpr const char* kFolder = "GameConfig/csv/WarSystem/NewServerActv/NewServerRushList/";

// item#count entries at ";"; an entry of fewer than two pieces is skipped, further pieces ignored.
RushListAwardList awardList(const String& cell)
{
    RushListAwardList out;
    for (const std::vector<int32_t>& e : entryLists(cell))
        if (e.size() >= 2)
            out.emplace_back(e[0], e[1]);
    return out;
}

// low#high#award, or rank#award for one rank; shorter entries are skipped.
std::vector<RushListRankRange> rangeList(const String& cell)
{
    std::vector<RushListRankRange> out;
    for (const std::vector<int32_t>& e : entryLists(cell))
        if (e.size() >= 3)
            out.push_back({e[0], e[1], e[2]});
        else if (e.size() == 2)
            out.push_back({e[0], e[0], e[1]});
    return out;
}

} // namespace

void CNewServerRushListCfg::loadCommonRankAward()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, (String(kFolder) + "CommonRankAward.csv").c_str(), kSource, 159,
                    "CNewServerRushListCfg::loadCommonRankAward", "CommonRankAward.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        awards_.push_back({cellInt(csv, row, 0), awardList(cellText(csv, row, 1)), awardList(cellText(csv, row, 2))});
}

void CNewServerRushListCfg::loadNewServerRushListRankCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, (String(kFolder) + "NewServerRushListRank.csv").c_str(), kSource, 183,
                    "CNewServerRushListCfg::loadNewServerRushListRankCfg", "NewServerRushListRank.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        NewServerRushListRankInfo r;
        r.column0Value = cellInt(csv, row, 0);
        r.dayOffset = cellInt(csv, row, 2); // column 1 is never read
        r.rankRanges = rangeList(cellText(csv, row, 3));
        r.column4Text = cellText(csv, row, 4);
        r.column5Text = cellText(csv, row, 5);
        r.tipText = cellText(csv, row, 6);
        ranks_.push_back(std::move(r));
    }
}

bool CNewServerRushListCfg::getCommonRankAward(CommonRankAwardInfo& out, int32_t awardId) const
{
    for (const CommonRankAwardInfo& r : awards_)
        if (r.awardId == awardId)
        {
            out = r;
            return true;
        }
    return false;
}

bool CNewServerRushListCfg::getRushListRank(int32_t index, NewServerRushListRankInfo& out) const
{
    if (index < 0 || static_cast<size_t>(index) >= ranks_.size())
        return false;
    out = ranks_[static_cast<size_t>(index)];
    return true;
}

bool CNewServerRushListCfg::findRankRange(int32_t index, RushListRankRange& out, int32_t rank) const
{
    if (index < 0 || static_cast<size_t>(index) >= ranks_.size())
        return false;
    for (const RushListRankRange& range : ranks_[static_cast<size_t>(index)].rankRanges)
        if (range.low <= rank && rank <= range.high)
        {
            out = range;
            return true;
        }
    return false;
}
