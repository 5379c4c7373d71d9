#include "tables/pass/ThroughPassCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

// Three numbers cut at separator, as written; another count leaves the value all zero.
std::tm readTriple(const String& text, const char* separator, bool date)
{
    std::tm out{};
    const std::vector<int32_t> v = intList(text, separator);
    if (v.size() != 3)
        return out;
    (date ? out.tm_year : out.tm_hour) = v[0];
    (date ? out.tm_mon : out.tm_min) = v[1];
    (date ? out.tm_mday : out.tm_sec) = v[2];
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
        periods_.push_back({readTriple(cellText(csv, row, 0), "/", true), readTriple(cellText(csv, row, 1), "/", true),
                            readTriple(cellText(csv, row, 2), ":", false),
                            readTriple(cellText(csv, row, 3), ":", false)});
    ThroughPassConfig& c = config_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    c.clockTime = readTriple(text(4), ":", false);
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
