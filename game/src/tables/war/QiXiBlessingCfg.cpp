#include "tables/war/QiXiBlessingCfg.h"

#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "Common/WarSystem/QiXiBlessing/QiXiBlessingCfg";
constexpr const char* kPath = "GameConfig/csv/WarSystem/QiXiBlessing/QiXiBlessing.csv";

bool readDate(const String& text, QiXiDate& out)
{
    int32_t v[3];
    if (!readInts(text, "#", 3, v))
    {
        TABLE_ERROR(kSource, __LINE__, "%s 日期配置错误！！！", kPath);
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool readTime(const String& text, QiXiTime& out)
{
    const std::vector<int32_t> v = intList(text, "#");
    if (v.size() < 2)
    {
        TABLE_ERROR(kSource, __LINE__, "%s 时间配置错误！！！", kPath);
        return false;
    }
    out.hours = v[0];
    out.minutes = v[1];
    if (v.size() > 2)
        out.seconds = v[2];
    return true;
}

bool readSix(const String& text, int32_t (&out)[6])
{
    if (!readInts(text, "#", 6, out, Count::AtLeast))
    {
        TABLE_ERROR(kSource, __LINE__, "%s 时间配置错误！！！", kPath);
        return false;
    }
    return true;
}

// Every piece as a 64-bit number, kept as its low 32 bits; never fails.
std::vector<int32_t> numberList(const String& text)
{
    std::vector<int32_t> out;
    for (const String& piece : split(text, "#"))
        out.push_back(static_cast<int32_t>(static_cast<uint32_t>(piece.toInt64())));
    return out;
}

} // namespace

void CQiXiBlessingCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kPath, kSource, __LINE__, "CQiXiBlessingCfg::create"))
        return;
    QiXiBlessingSettings s;
    bool ok = true;
    ok = readDate(cellText(csv, 0, 1), s.dateColumn1) && ok;
    ok = readDate(cellText(csv, 0, 2), s.endDate) && ok;
    s.openDateText = cellText(csv, 0, 3);
    ok = readDate(s.openDateText, s.openDate) && ok;
    ok = readSix(cellText(csv, 0, 4), s.timeColumn4) && ok;
    ok = readTime(cellText(csv, 0, 5), s.timeColumn5) && ok;
    ok = readTime(cellText(csv, 0, 6), s.timeColumn6) && ok;
    s.blessingItems = numberList(cellText(csv, 0, 7));
    s.listColumn8 = numberList(cellText(csv, 0, 8));
    s.listColumn9 = numberList(cellText(csv, 0, 9));
    s.column10 = cellInt(csv, 0, 10);
    s.column11 = cellInt(csv, 0, 11);
    s.progressLevels = numberList(cellText(csv, 0, 12));
    s.listColumn13 = numberList(cellText(csv, 0, 13));
    s.listColumn14 = numberList(cellText(csv, 0, 14));
    const std::vector<String> itemGroups = split(cellText(csv, 0, 15), ";");
    if (itemGroups.size() == s.blessingItems.size())
        for (const String& group : itemGroups)
            for (int32_t v : numberList(group))
                s.itemGroupValues.push_back(v);
    else
        ok = false;
    s.column16 = cellInt(csv, 0, 16);
    s.column17 = cellInt(csv, 0, 17);
    s.blessLimit = cellInt(csv, 0, 18);
    s.column19 = cellInt(csv, 0, 19);
    s.shareLimit = cellInt(csv, 0, 20);
    if (ok)
        settings_ = std::move(s);
    else
        TABLE_ERROR(kSource, __LINE__, "%s 配置错误！！！", kPath);
}
