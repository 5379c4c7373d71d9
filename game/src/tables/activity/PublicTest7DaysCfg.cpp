#include "game/tables/activity/PublicTest7DaysCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/7DayPrizeCfg/PublicTest7DaysCfg";
constexpr const char* kParseFailed = " CPublicTest7DaysCfg::ParseCfgStr 公测全民七天乐活动配置解析失败";
constexpr const char* kItemCountFailed = " CPublicTest7DaysCfg::Init() 物品ID数量配置错误";

} // namespace

void CPublicTest7DaysCfg::ParseCfgStr(std::vector<int32_t>& out, const String& text)
{
    for (const String& piece : split(text, "#"))
        out.push_back(piece.toInt());
}

bool CPublicTest7DaysCfg::Init()
{
    constexpr const char* kPath = "GameConfig/csv/ActivePrize/PublicTest7Days.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, " CPublicTest7DaysCfg::Init() [%s]文件打开失败", kPath);
        return false;
    }
    PublicTest7DaysRecord r;
    struct ListColumn
    {
        int32_t col;
        std::vector<int32_t>* list;
        size_t count;
        const char* message;
    };
    const ListColumn lists[] = {
        {1, &r.beginTime, 5, kParseFailed},   {2, &r.endTime, 5, kParseFailed},
        {3, &r.itemIds, 8, kItemCountFailed}, {4, &r.slotListA, 8, kItemCountFailed},
        {5, &r.slotListB, 8, kParseFailed},   {6, &r.slotListC, 8, kParseFailed},
    };
    for (const ListColumn& c : lists)
    {
        ParseCfgStr(*c.list, cellText(csv, 0, c.col));
        if (c.list->size() != c.count)
        {
            TABLE_ERROR(kSourceFile, __LINE__, "%s", c.message);
            return false;
        }
    }
    r.slotEffects = split(cellText(csv, 0, 7), "#");
    if (r.slotEffects.size() != 8)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "%s", kParseFailed);
        return false;
    }
    ParseCfgStr(r.drawThresholds, cellText(csv, 0, 8));
    const int32_t beast = cellInt(csv, 0, 9);
    if (beast < 1 || static_cast<size_t>(beast) > r.slotListA.size())
    {
        TABLE_ERROR(kSourceFile, __LINE__, " CPublicTest7DaysCfg::ParseCfgStr 公测全民七天乐活动神兽位置配置解析失败");
        return false;
    }
    r.beastSlot = beast - 1;
    record_ = std::move(r);
    return true;
}
