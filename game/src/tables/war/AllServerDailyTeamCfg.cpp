#include "tables/war/AllServerDailyTeamCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"

using Tavik::String;
using namespace tables;

namespace
{

// a#b;c#d: the entries of exactly two pieces.
std::vector<std::pair<int32_t, int32_t>> pairList(const String& text)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const std::array<int32_t, 2>& e : intEntries<2>(text, ";", "#"))
        out.emplace_back(e[0], e[1]);
    return out;
}

int32_t entryOf(const int32_t (&list)[3], int32_t index)
{
    return index >= 0 && index < 3 ? list[index] : 0;
}

// hour * 10000 + minute * 100 (+ second), in 64 bits so that no file number overflows it.
int64_t clockNumber(int64_t hour, int64_t minute, int64_t second)
{
    return hour * 10000 + minute * 100 + second;
}

} // namespace

void CAllServerDailyTeamCfg::loadMatchCfg()
{
    matches_.clear();
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/AllServerDailyTeam/AllServerDailyTeamMatch.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AllServerDailyTeamMatchCfg r;
        r.id = cellInt(csv, row, 0);
        r.column1 = cellInt(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        r.column3Text = cellText(csv, row, 3);
        leadingPair(cellText(csv, row, 4), "#", r.minLevel, r.maxLevel);
        leadingPair(cellText(csv, row, 5), "#", r.column5First, r.column5Second);
        r.column6Pairs = pairList(cellText(csv, row, 6));
        r.name = cellText(csv, row, 7);
        r.column8 = cellInt(csv, row, 8);
        r.column9Pairs = pairList(cellText(csv, row, 9));
        matches_[r.id] = std::move(r);
    }
}

void CAllServerDailyTeamCfg::loadCommonCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/AllServerDailyTeam/AllServerDailyTeamCommon.csv"))
        return;
    AllServerDailyTeamCommonCfg& s = settings_;
    s.column0 = cellInt(csv, 0, 0);
    for (int32_t i = 0; i < 3; ++i)
        s.values[i] = cellInt(csv, 0, 1 + i);
    for (int32_t j = 0; j < 3; ++j)
    {
        s.pairFirst[j] = cellInt(csv, 0, 4 + 2 * j);
        s.pairSecond[j] = cellInt(csv, 0, 5 + 2 * j);
    }
    s.column10 = cellInt(csv, 0, 10);
    s.column11 = cellInt(csv, 0, 11);
    for (int32_t v : intList(cellText(csv, 0, 12), "#"))
        s.listedValues.insert(v);
    s.column13 = cellInt(csv, 0, 13);
    for (int32_t i = 0; i < 4; ++i)
        leadingPair(cellText(csv, 0, 14 + i), "#", s.times[i].hour, s.times[i].minute);
    s.column18 = cellInt(csv, 0, 18);
}

const AllServerDailyTeamMatchCfg* CAllServerDailyTeamCfg::getMatchCfg(int32_t id) const
{
    return findIn(matches_, id);
}

int32_t CAllServerDailyTeamCfg::getValue(int32_t index) const
{
    return entryOf(settings_.values, index);
}

int32_t CAllServerDailyTeamCfg::getPairFirst(int32_t index) const
{
    return entryOf(settings_.pairFirst, index);
}

int32_t CAllServerDailyTeamCfg::getPairSecond(int32_t index) const
{
    return entryOf(settings_.pairSecond, index);
}

bool CAllServerDailyTeamCfg::isInTimeWindow() const
{
    std::tm local{};
    if (!localCalendar(now(), local))
        return false;
    const int64_t current = clockNumber(local.tm_hour, local.tm_min, local.tm_sec);
    const ActivityTime& start = settings_.times[0];
    const ActivityTime& end = settings_.times[1];
    return clockNumber(start.hour, start.minute, 0) <= current && current <= clockNumber(end.hour, end.minute, 0);
}

void CAllServerDailyTeamCfg::getTime(int32_t index, ActivityTime& out) const
{
    if (index >= 0 && index < 4)
        out = settings_.times[index];
}
