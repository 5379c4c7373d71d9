// The courtyard resources (HouseRefresh.csv), the trader (HouseXiYuTrader.csv) and its buy-back list
// (HouseXiYuTraderRecycle.csv), the snowman event (HouseSnowMan.csv) and the house coefficients
// (HouseXiShu.csv).
#include "tables/house/HouseCfg.h"

#include "tables/TableTime.h"
#include "tables/house/HouseRead.h"

using Tavik::String;
using namespace tables;

namespace
{

int32_t resourceKind(const String& text)
{
    if (text == "矿石")
        return HOUSE_RESOURCE_ORE;
    if (text == "鱼群")
        return HOUSE_RESOURCE_FISH;
    if (text == "草药")
        return HOUSE_RESOURCE_HERB;
    return HOUSE_RESOURCE_OTHER;
}

// a#b entries of at least two pieces, each stored as (b, a).
std::vector<HouseIntPair> swappedPairs(const String& text)
{
    std::vector<HouseIntPair> out = intEntries<2>(text, ";", "#", Count::AtLeast);
    for (HouseIntPair& pair : out)
        std::swap(pair[0], pair[1]);
    return out;
}

void readTraderEntry(const String& text, XiYuTraderEntry& entry)
{
    const std::vector<String> pieces = split(text, "#");
    if (pieces.size() < 4)
        return;
    entry = {pieces[0].toInt(), pieces[1].toInt(), pieces[2].toInt(), pieces[3]};
}

// year#month#day into the local midnight of that day, carried over as mktime does; calendar keeps the
// normalised date for the next cell. False for another number of pieces.
bool readSnowManDate(const String& text, std::tm& calendar, int32_t& out)
{
    int32_t ymd[3];
    if (!readInts(text, "#", 3, ymd))
        return false;
    calendar.tm_year = calendarYear(ymd[0]);
    calendar.tm_mon = calendarMonth(ymd[1]);
    calendar.tm_mday = ymd[2];
    out = static_cast<int32_t>(makeLocalTime(calendar));
    return true;
}

} // namespace

void HouseCfg::loadHouseRefreshCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseRefresh.csv", "HouseCfg::loadHouseRefreshCfg [HouseRefresh.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        RefreshRecord r;
        r.kind = resourceKind(cellText(csv, row, 0));
        int32_t v[4];
        if (readInts(cellText(csv, row, 1), "#", 2, v))
        {
            r.pair1a = v[0];
            r.pair1b = v[1];
        }
        if (readInts(cellText(csv, row, 2), "#", 2, v))
        {
            r.pair2a = v[0];
            r.pair2b = v[1];
        }
        r.list3 = intEntries<2>(cellText(csv, row, 3), ";", "#");
        r.list4 = intEntries<2>(cellText(csv, row, 4), ";", "#");
        r.list5 = intEntries<2>(cellText(csv, row, 5), ";", "#");
        r.points6 = house::pointList(cellText(csv, row, 6));
        r.param7 = cellInt(csv, row, 7);
        r.param8 = cellFloat(csv, row, 8);
        if (readInts(cellText(csv, row, 9), "#", 4, v))
        {
            r.param9a = v[0];
            r.param9b = v[1];
            r.param9c = v[2];
            r.param9d = v[3];
        }
        r.speech10 = split(cellText(csv, row, 10), ";");
        resources_[r.kind] = std::move(r);
    }
}

void HouseCfg::loadHouseXiYuTraderCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseXiYuTrader.csv",
                         "HouseCfg::loadHouseXiYuTraderCfg [HouseXiYuTrader.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        readTraderEntry(cellText(csv, row, 0), trader_.entryA);
        readTraderEntry(cellText(csv, row, 1), trader_.entryB);
        trader_.stayHours = cellInt(csv, row, 2);
        int32_t v[2];
        if (readInts(cellText(csv, row, 3), "#", 2, v, Count::AtLeast))
        {
            trader_.param3a = v[0];
            trader_.param3b = v[1];
        }
        trader_.param4 = cellInt(csv, row, 4);
        if (readInts(cellText(csv, row, 5), "#", 2, v, Count::AtLeast))
        {
            trader_.param5a = v[0];
            trader_.param5b = v[1];
        }
        for (const HouseIntPair& pair : swappedPairs(cellText(csv, row, 6)))
            trader_.list6.push_back(pair);
        if (readInts(cellText(csv, row, 7), "#", 2, v, Count::AtLeast))
        {
            trader_.param7a = v[0];
            trader_.param7b = v[1];
        }
        for (const HouseIntTriple& triple : intEntries<3>(cellText(csv, row, 8), ";", "#", Count::AtLeast))
            trader_.list8.push_back(triple);
    }
}

void HouseCfg::loadHouseXiYuTraderRecycleCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseXiYuTraderRecycle.csv",
                         "HouseCfg::loadHouseXiYuTraderRecycleCfg [HouseXiYuTraderRecycle.csv]文件打开失败");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        XiYuTraderRecycleRecord r;
        int32_t range[2];
        if (readInts(cellText(csv, row, 0), "#", 2, range, Count::AtLeast))
        {
            r.rangeFrom = range[0];
            r.rangeTo = range[1];
        }
        r.pairs = swappedPairs(cellText(csv, row, 1));
        traderRecycle_.push_back(std::move(r));
    }
}

void HouseCfg::loadHouseSnowManCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseSnowMan.csv", "HouseCfg::loadHouseSnowManCfg [HouseSnowMan.csv]文件打开失败");
    std::tm calendar{};
    localCalendar(now(), calendar);
    calendar.tm_hour = calendar.tm_min = calendar.tm_sec = 0;
    readSnowManDate(cellText(csv, 0, 0), calendar, snowMan_.startTime);
    readSnowManDate(cellText(csv, 0, 1), calendar, snowMan_.endTime);
    snowMan_.param2 = cellInt(csv, 0, 2);
    int32_t v[2];
    if (readInts(cellText(csv, 0, 3), "#", 2, v))
    {
        snowMan_.param3a = v[0];
        snowMan_.param3b = v[1];
    }
    if (readInts(cellText(csv, 0, 4), "#", 2, v))
    {
        snowMan_.param4a = v[0];
        snowMan_.param4b = v[1];
    }
    for (const HouseIntPair& pair : intEntries<2>(cellText(csv, 0, 5), ";", "#"))
        snowMan_.list5.push_back(pair);
    if (readInts(cellText(csv, 0, 6), "#", 2, v))
    {
        snowMan_.param6a = v[0];
        snowMan_.param6b = v[1];
    }
}

void HouseCfg::loadHouseXiShuCfg()
{
    Tavik::Csv csv(',');
    HOUSE_OPEN_OR_RETURN(csv, "HouseXiShu.csv", "HouseCfg::loadHouseXiShuCfg [HouseXiShu.csv]文件打开失败");
    // Each fixed list has five places: pieces and entries past the fifth have none and are left out.
    constexpr size_t kPlaces = 5;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const std::vector<String> coefficients = split(cellText(csv, row, 0), "#");
        for (size_t j = 0; j < coefficients.size() && j < kPlaces; ++j)
            xiShu_.coefficients[j] = coefficients[j].toFloat();
        const std::vector<String> ranges = split(cellText(csv, row, 1), ";");
        for (size_t k = 0; k < ranges.size() && k < kPlaces; ++k)
        {
            int32_t fromTo[2];
            if (readInts(ranges[k], "#", 2, fromTo, Count::AtLeast))
            {
                xiShu_.fixedRanges[k].from = fromTo[0];
                xiShu_.fixedRanges[k].to = fromTo[1];
            }
        }
        forEachEntry(cellText(csv, row, 2), ";", "#",
                     [&](const std::vector<String>& pieces)
                     {
                         if (pieces.size() >= 3)
                             xiShu_.rangeList.push_back({pieces[0].toFloat(), pieces[1].toInt(), pieces[2].toInt()});
                     });
        for (int32_t col = 3; col <= 4; ++col)
        {
            std::array<int32_t, 5>& values = col == 3 ? xiShu_.values3 : xiShu_.values4;
            const std::vector<String> pieces = split(cellText(csv, row, col), "#");
            for (size_t j = 0; j < pieces.size() && j < kPlaces; ++j)
                values[j] = pieces[j].toInt();
        }
    }
}
