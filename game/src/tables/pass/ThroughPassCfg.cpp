#include "tables/pass/ThroughPassCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

// year/month/day as written; another count leaves the date all zero.
std::tm dateOf(const String& text)
{
    std::tm out{};
    const std::vector<int32_t> v = intList(text, "/");
    if (v.size() == 3)
    {
        out.tm_year = v[0];
        out.tm_mon = v[1];
        out.tm_mday = v[2];
    }
    return out;
}

// hour:minute:second; another count leaves the time all zero.
std::tm clockOf(const String& text)
{
    std::tm out{};
    readClock(text, out);
    return out;
}

} // namespace

bool ThroughPassCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/ThroughPass/ThroughPass.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/ThroughPassCfg/ThroughPassCfg", __LINE__, "ThroughPassCfg::initCfg [%s]文件打开失败",
                    kPath);
        return true;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        periods_.push_back({dateOf(cellText(csv, row, 0)), dateOf(cellText(csv, row, 1)),
                            clockOf(cellText(csv, row, 2)), clockOf(cellText(csv, row, 3))});
    ThroughPassConfig& c = config_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    c.clockTime = clockOf(text(4));
    c.singleValue = cellInt(csv, 0, 5);
    for (int32_t v : intList(text(6), "#"))
        c.valueListA.push_back(v);
    for (int32_t v : intList(text(7), "#"))
        c.valueListB.push_back(v);
    c.valuePair[0] = c.valuePair[1] = 0;
    exactPair(text(8), "#", c.valuePair[0], c.valuePair[1]);
    if (const std::vector<int32_t> v = intList(text(9), "#"); v.size() == 5)
        c.valueQuintet.insert(c.valueQuintet.end(), v.begin(), v.end());
    if (const std::vector<int32_t> v = intList(text(10), "#"); v.size() == 3)
        c.valueTriple.insert(c.valueTriple.end(), v.begin(), v.end());
    if (const std::vector<std::vector<String>> g = groups(text(11), ";", "#"); g.size() == 5)
        for (const std::vector<String>& p : g)
            if (p.size() == 4)
                c.quads.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()});
    if (const std::vector<int32_t> v = intList(text(12), "#"); v.size() == 3)
    {
        c.tripleFirst = v[0];
        c.tripleSecond = v[1];
        c.tripleThird = v[2];
    }
    if (const std::vector<String> p = split(text(13), "#"); p.size() == 5)
    {
        c.groupFirst = p[0].toInt();
        c.groupSecond = p[1].toInt();
        c.groupThird = p[2].toInt();
        c.groupFourth = p[3].toInt();
        c.groupText = p[4];
    }
    return true;
}
