#include "tables/activity/UnionGoodsRobCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;

namespace
{

void appendAll(const String& text, std::vector<int32_t>& out)
{
    for (int32_t v : intList(text, "#"))
        out.push_back(v);
}

std::vector<ShortPair> shortPairs(const String& text)
{
    std::vector<ShortPair> out;
    for (const std::vector<String>& p : groups(text, ";", "#"))
        if (p.size() == 2)
            out.push_back({static_cast<int16_t>(p[0].toInt()), static_cast<int16_t>(p[1].toInt())});
    return out;
}

} // namespace

bool UnionGoodsRobCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/UnionGoodsRob/UnionGoodRob.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/UnionGoodsRobCfg/UnionGoodsRobCfg", __LINE__, "UnionGoodsRobCfg::initCfg [%s]文件打开失败",
                    kPath);
        return true;
    }
    UnionGoodsRobData& d = data_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    const auto num = [&](int32_t col) { return cellInt(csv, 0, col); };
    d.setting1 = num(1);
    d.setting2 = num(2);
    appendAll(text(3), d.list3);
    readClock(text(4), d.time4);
    readClock(text(5), d.time5);
    readClock(text(6), d.time6);
    d.setting7 = num(7);
    d.setting8 = num(8);
    d.setting9 = cellFloat(csv, 0, 9);
    d.setting10 = num(10);
    d.setting11 = num(11);
    readNumberMap(text(12), d.map12);
    d.setting13 = num(13);
    d.setting14 = num(14);
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t key = cellInt(csv, row, 0);
        std::vector<ShortPair> pairs = shortPairs(cellText(csv, row, 15));
        if (key > 0 && !pairs.empty())
            d.pairsById[key] = std::move(pairs);
    }
    appendAll(text(16), d.list16);
    appendAll(text(17), d.list17);
    for (const std::vector<String>& p : groups(text(18), ";", "#"))
        if (p.size() == 2)
        {
            d.keys18.push_back(p[0].toInt());
            d.map18[p[0].toInt()] = p[1].toInt();
        }
    d.setting19 = num(19);
    if (const std::vector<String> p = split(text(20), "#"); p.size() == 3)
    {
        d.triple20Int = p[0].toInt();
        d.triple20First = p[1].toFloat();
        d.triple20Second = p[2].toFloat();
    }
    exactPair(text(21), "#", d.pair21[0], d.pair21[1]);
    appendAll(text(22), d.list22);
    for (const ShortPair& pair : shortPairs(text(23)))
        d.pairs23.push_back(pair);
    d.setting24 = num(24);
    d.setting25 = num(25);
    exactPair(text(26), "#", d.pair26[0], d.pair26[1]);
    d.setting27 = num(27);
    exactPair(text(28), "#", d.pair28[0], d.pair28[1]);
    exactPair(text(29), "#", d.pair29[0], d.pair29[1]);
    exactPair(text(30), "#", d.pair30[0], d.pair30[1]);
    appendAll(text(31), d.list31);
    d.setting32 = num(32);
    if (const std::vector<String> p = split(text(33), "#"); p.size() == 2)
    {
        d.floatPair33[0] = p[0].toFloat();
        d.floatPair33[1] = p[1].toFloat();
    }
    d.setting34 = num(34);
    d.setting35 = num(35);
    return true;
}
