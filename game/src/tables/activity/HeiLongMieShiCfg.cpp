#include "tables/activity/HeiLongMieShiCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

void readTime(const String& text, std::tm& out)
{
    out = {};
    const std::vector<String> p = split(text, ":");
    if (p.size() == 2)
    {
        out.tm_hour = p[0].toInt();
        out.tm_min = p[1].toInt();
    }
}

void readEntries(const String& text, std::vector<HeiLongMieShiEntry>& out)
{
    out.clear();
    for (const std::vector<String>& p : groups(text, ";", "#"))
        if (p.size() == 5)
            out.push_back({p[0].toInt(), p[1].toInt(), static_cast<int16_t>(p[2].toInt()),
                           static_cast<int16_t>(p[3].toInt()), p[4]});
}

// real#integer, both as float; another shape sets nothing.
void readRowPair(const String& text, float& first, float& second)
{
    const std::vector<String> p = split(text, "#");
    if (p.size() != 2)
        return;
    first = p[0].toFloat();
    second = static_cast<float>(p[1].toInt());
}

} // namespace

bool HeiLongMieShiCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/WarSystem/HeiLongMieShi/HeiLongMieShi.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/HeiLongMieShi/HeiLongMieShiCfg", __LINE__,
                    "HeiLongMieShiCfg::bool HeiLongMieShiCfg::initCfg() [%s]文件打开失败", kPath);
        return false;
    }
    HeiLongMieShiCfgData& d = data_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    d.value0 = cellInt(csv, 0, 0);
    d.value1 = cellInt(csv, 0, 1);
    d.value2 = cellInt(csv, 0, 2);
    d.value3 = cellInt(csv, 0, 3);
    readTime(text(4), d.time4);
    readTime(text(5), d.time5);
    readTime(text(6), d.time6);
    for (int32_t v : intList(text(7), "#"))
        d.list7.push_back(v);
    d.value8 = cellInt(csv, 0, 8);
    int32_t position = 0;
    for (const String& group : split(text(9), ";"))
        d.lists9[++position] = intList(group, "#");
    d.value10 = cellInt(csv, 0, 10);
    d.value11 = cellInt(csv, 0, 11);
    d.triples12.clear();
    for (const std::vector<String>& p : groups(text(12), ";", "#"))
        if (p.size() == 4)
            d.triples12[p[0].toInt()] = {p[1].toInt(), p[2].toInt(), p[3].toInt()};
    readEntries(text(13), d.entries13);
    exactPair(text(14), "#", d.pair14First, d.pair14Second);
    readEntries(text(15), d.entries15);
    d.value16 = cellInt(csv, 0, 16);
    for (int32_t v : intList(text(17), "#"))
        d.list17.push_back(v);
    d.sextets18.clear();
    for (const std::vector<String>& p : groups(text(18), ";", "#"))
        if (p.size() == 6)
            d.sextets18.push_back(
                {p[0].toInt(), p[1].toInt(), p[2].toFloat(), p[3].toFloat(), p[4].toFloat(), p[5].toFloat()});
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HeiLongMieShiRow r;
        readRowPair(cellText(csv, row, 20), r.pair20A, r.pair20B);
        readRowPair(cellText(csv, row, 21), r.pair21A, r.pair21B);
        r.value22 = cellInt(csv, row, 22);
        readRowPair(cellText(csv, row, 23), r.pair23A, r.pair23B);
        readRowPair(cellText(csv, row, 24), r.pair24A, r.pair24B);
        r.value25 = cellInt(csv, row, 25);
        d.rows[cellInt(csv, row, 19)] = r;
    }
    const std::vector<String> tail = split(text(26), "#");
    if (tail.size() == 3)
    {
        d.tailInt = truncToInt(tail[0].toFloat());
        d.tailFloat1 = tail[1].toFloat();
        d.tailFloat2 = tail[2].toFloat();
    }
    return true;
}
