#include "tables/activity/NianShouActvCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using Tavik::String;
using namespace tables;
using IntList = NianShouActvInfo::IntList;

namespace
{

constexpr const char* kSourceFile = "Common/WarSystem/NianShouActv/NianShouActvCfg";

void parseKeyedValues(const String& text, const IntList& keys, std::map<int32_t, int32_t>& out)
{
    const IntList values = intList(text, "#");
    if (values.size() != keys.size())
        return;
    for (size_t i = 0; i < keys.size(); ++i)
        out[keys[i]] = values[i];
}

void parseListGroups(const String& text, std::vector<IntList>& out)
{
    for (const String& part : split(text, ";"))
        out.push_back(intList(part, "#"));
}

void parsePairMap(const String& text, std::map<int32_t, int32_t>& out)
{
    for (const String& part : split(text, ";"))
    {
        const IntList v = intList(part, "#");
        if (v.size() >= 2)
            out[v[0]] = v[1];
    }
}

void parsePairLists(const String& text, IntList& firsts, IntList& seconds)
{
    for (const String& part : split(text, ";"))
    {
        const IntList v = intList(part, "#");
        if (v.size() < 2)
            continue;
        firsts.push_back(v[0]);
        seconds.push_back(v[1]);
    }
}

void parseKeyedListGroups(const String& text, std::map<int32_t, std::vector<IntList>>& out)
{
    for (const String& part : split(text, ";"))
    {
        const IntList v = intList(part, "#");
        if (v.size() >= 2)
            out[v[0]].emplace_back(v.begin() + 1, v.end());
    }
}

} // namespace

bool CNianShouActvCfg::create()
{
    constexpr const char* kPath = "GameConfig/csv/WarSystem/NianShouActv/NianShouActv.csv";
    info_ = {};
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CNianShouActvCfg::create [%s]文件打开失败", kPath);
        return false;
    }
    NianShouActvInfo& r = info_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    const auto list = [&](int32_t col) { return intList(text(col), "#"); };
    r.id = cellInt(csv, 0, 0);
    r.keyList = list(1);
    parseKeyedValues(text(2), r.keyList, r.keyedValuesA);
    parseListGroups(text(3), r.listGroupA);
    parseKeyedValues(text(4), r.keyList, r.keyedValuesB);
    std::vector<String> pieces = split(text(5), "#");
    if (pieces.size() != 2)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CNianShouActvCfg::create 进入下一波条件错误");
        return false;
    }
    r.nextWaveRate = pieces[0].toFloat();
    r.nextWaveValue = pieces[1].toInt();
    pieces = split(text(6), "#");
    if (pieces.size() != 2)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CNianShouActvCfg::create 配置年兽出现时间错误");
        return false;
    }
    r.appearTime1 = pieces[0].toInt();
    r.appearTime2 = pieces[1].toInt();
    r.triple.push_back(cellInt(csv, 0, 7));
    r.triple.push_back(cellInt(csv, 0, 8));
    pieces = split(text(9), "#");
    if (pieces.size() != 5)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CNianShouActvCfg::create 配置年兽出现坐标错误");
        return false;
    }
    r.appearPos.posValue1 = pieces[0].toInt();
    r.appearPos.posValue2 = pieces[1].toInt();
    r.appearPos.x = static_cast<int16_t>(pieces[2].toInt());
    r.appearPos.y = static_cast<int16_t>(pieces[3].toInt());
    r.appearPos.posText = pieces[4];
    r.intListA = list(10);
    r.intListB = list(11);
    parsePairMap(text(12), r.pairMapA);
    r.extraNumber = cellInt(csv, 0, 13);
    parsePairLists(text(14), r.pairFirsts, r.pairSeconds);
    parseListGroups(text(15), r.listGroupB);
    parseKeyedListGroups(text(16), r.keyedListGroups);
    r.intListC = list(17);
    r.intListD = list(18);
    parsePairMap(text(19), r.pairMapB);
    r.triple.push_back(cellInt(csv, 0, 20));
    parseListGroups(text(21), r.listGroupC);
    parseListGroups(text(22), r.listGroupD);
    r.intListE = list(23);
    r.textA = text(24);
    r.textB = text(25);
    return true;
}

void CNianShouActvCfg::scaleKeyedPairs(int32_t percent)
{
    std::map<int32_t, int32_t> old = std::move(info_.pairMapA);
    info_.pairMapA.clear();
    if (percent <= 0)
        return;
    for (const auto& [key, value] : old)
        info_.pairMapA[truncToInt(key * (percent * 0.01))] = value;
}
