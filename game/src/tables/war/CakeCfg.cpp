#include "tables/war/CakeCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

// a#b into both numbers, 0 and 0 for any other shape.
void readPair(const String& text, int32_t (&out)[2])
{
    out[0] = out[1] = 0;
    exactPair(text, "#", out[0], out[1]);
}

// h:m:s or h:m into the three numbers (seconds 0); 0 for any other shape.
void readClockTime(const String& text, CakeClockTime& out)
{
    out = {};
    const std::vector<int32_t> v = intList(text, ":");
    if (v.size() == 3 || v.size() == 2)
        out = {v[0], v[1], v.size() == 3 ? v[2] : 0};
}

// "year/month/day hours:minutes[:seconds]": each half sets its fields only when it has its shape.
void readCalendarTime(const String& text, std::tm& out)
{
    const std::vector<String> halves = split(text, " ");
    if (halves.size() != 2)
        return;
    if (const std::vector<int32_t> d = intList(halves[0], "/"); d.size() == 3)
    {
        out.tm_year = calendarYear(d[0]);
        out.tm_mon = calendarMonth(d[1]);
        out.tm_mday = d[2];
    }
    if (const std::vector<int32_t> t = intList(halves[1], ":"); t.size() == 3 || t.size() == 2)
    {
        out.tm_hour = t[0];
        out.tm_min = t[1];
        out.tm_sec = t.size() == 3 ? t[2] : 0;
    }
}

} // namespace

bool CCakeCfg::LoadCakeCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/Cake/Cake.csv", "Common/WarSystem/Cake/CakeCfg", __LINE__,
                    "CCakeCfg::LoadCakeCfg"))
        return false;
    stages_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CakeStageCfg r;
        r.id = cellInt(csv, row, 0);
        r.column1 = cellInt(csv, row, 1);
        if (const std::vector<String> p = split(cellText(csv, row, 2), "#"); p.size() == 4)
        {
            r.column2First = p[0].toInt();
            r.column2Second = p[1].toInt();
            r.column2Third = p[2].toInt();
            r.column2Text = p[3];
        }
        r.complete = cellInt(csv, row, 3) == 1;
        r.column4 = cellInt(csv, row, 4);
        readNumberMap(cellText(csv, row, 5), r.materials);
        (void)cellText(csv, row, 6); // read and not kept
        if (row == 0)
        {
            readPair(cellText(csv, 0, 7), calendar_.pairColumn7);
            readPair(cellText(csv, 0, 8), calendar_.pairColumn8);
            readCalendarTime(cellText(csv, 0, 9), calendar_.timeColumn9);
            readCalendarTime(cellText(csv, 0, 10), calendar_.timeColumn10);
            calendar_.rangeValues.clear();
            for (const std::array<int32_t, 3>& e : intEntries<3>(cellText(csv, 0, 11), ";", "#"))
                calendar_.rangeValues[{e[0], e[1]}] = e[2];
            if (const std::vector<String> p = split(cellText(csv, 0, 12), "#"); p.size() == 2)
            {
                readClockTime(p[0], clock_.clockColumn12First);
                readClockTime(p[1], clock_.clockColumn12Second);
            }
            else
            {
                clock_.clockColumn12First = {};
                clock_.clockColumn12Second = {};
            }
            clock_.column13 = cellInt(csv, 0, 13);
            clock_.column14 = cellInt(csv, 0, 14);
            readPair(cellText(csv, 0, 15), clock_.pairColumn15);
            readPair(cellText(csv, 0, 16), clock_.pairColumn16);
            readPair(cellText(csv, 0, 17), clock_.pairColumn17);
            clock_.column18 = cellInt(csv, 0, 18);
        }
        stages_[r.id] = std::move(r);
    }
    return true;
}

const CakeStageCfg* CCakeCfg::getCakeStageCfg(int32_t id) const
{
    return findIn(stages_, id);
}

int32_t CCakeCfg::findRangeValue(int32_t value) const
{
    for (const auto& [range, v] : calendar_.rangeValues)
        if (range.first <= value && value <= range.second)
            return v;
    return 0;
}
