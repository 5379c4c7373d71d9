#include "tables/war/BangPaiFuMoTaCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

namespace
{

// hour:minute as hour * 100 + minute, cut to 16 bits; a time without ":" sets nothing.
void readClock(const String& text, int16_t& out)
{
    const std::vector<int32_t> v = intList(text, ":");
    if (v.size() >= 2)
        out = static_cast<int16_t>(static_cast<int64_t>(v[0]) * 100 + v[1]);
}

void readParams(const String& text, FuMoTaParamGroup& out)
{
    const std::vector<String> p = split(text, "#");
    if (p.size() != 7)
        return;
    out = {p[0].toFloat(),
           static_cast<int16_t>(p[1].toInt()),
           static_cast<int16_t>(p[2].toInt()),
           static_cast<int16_t>(p[3].toInt()),
           static_cast<int16_t>(p[4].toInt()),
           p[5].toInt(),
           p[6].toInt()};
}

// A factor and a number joined by "#"; each piece sets only when the cut gives it.
void readFactor(const String& text, float& factor, int32_t& value)
{
    const std::vector<String> p = split(text, "#");
    if (p.size() >= 1)
        factor = p[0].toFloat();
    if (p.size() >= 2)
        value = p[1].toInt();
}

} // namespace

void CBangPaiFuMoTaCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/WarSystem/BangPaiFuMoTa/BangPaiFuMoTa.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/WarSystem/FuMoTa/BangPaiFuMoTaCfg", __LINE__, "CBangPaiFuMoTaCfg::initCfg [%s]文件打开失败",
                    kPath);
        return;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto text = [&](int32_t col) -> const String& { return cellText(csv, row, col); };
        const auto num = [&](int32_t col) { return text(col).toInt(); };
        id = num(0);
        for (int32_t v : intList(text(1), "#"))
            list1.push_back(static_cast<uint8_t>(v));
        const std::vector<String> window = split(text(2), "-");
        if (window.size() >= 1)
            readClock(window[0], startTime);
        if (window.size() >= 2)
            readClock(window[1], endTime);
        value3 = num(3);
        value4 = num(4);
        value5 = num(5);
        value6 = num(6);
        for (int32_t v : intList(text(7), "#"))
            list7.push_back(v);
        if (const std::vector<int32_t> v = intList(text(8), "#"); v.size() == 2)
        {
            value8a = v[0];
            value8b = v[1];
        }
        readParams(text(9), group9);
        readParams(text(10), group10);
        value11 = num(11);
        readFactor(text(12), factor12, value12);
        if (const std::vector<int32_t> v = intList(text(13), "#"); !v.empty())
        {
            value13a = v[0];
            if (v.size() >= 2)
                value13b = v[1];
        }
        for (const String& pair : split(text(14), ";"))
            if (const std::vector<int32_t> v = intList(pair, "#"); v.size() >= 2)
                list14.push_back({static_cast<uint8_t>(v[0]), v[1]});
        value15 = num(15);
        readFactor(text(16), factor16, value16);
        for (int32_t col = 17; col <= 25; ++col)
        {
            std::vector<FuMoTaNumberGroup> list;
            for (const String& group : split(text(col), ";"))
            {
                const std::vector<int32_t> v = intList(group, "#");
                if (v.empty())
                    continue; // an empty group between two ";"
                list.push_back({v[0], std::vector<int32_t>(v.begin() + 1, v.end())});
            }
            lists17To25.push_back(std::move(list));
        }
    }
}
