#include "tables/war/GuoYanCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

#include <iterator>

using Tavik::String;
using namespace tables;

namespace
{

enum Column
{
    kId,
    kDates,
    kStart,
    kEnd,
    kWaitMap,
    kActivityMap,
    kMaxPlayers,
    kReward,
    kExp,
    kSilver,
    kShoutNpc,
    kShoutTime,
    kObjectCount,
    kMinisterNpcs,
    kMinisterInterval,
    kMinisterShouts,
    kObjectPositions, // the second table, always tried
    kShouts,
    kNone,
};

Column columnOf(const char* name, bool allColumns)
{
    static const char* const kNames[] = {
        "序号",
        "活动日期",
        "开始时间和提示",
        "结束时间和提示",
        "等待地图",
        "活动地图",
        "场景人数上限",
        "每分钟奖励时间（开始时间s#刷新时间间隔s）",
        "每分钟奖励经验(ax+b)",
        "每分钟奖励银币(ax+b)",
        "喊话NPC",
        "喊话时间（开始时间s#刷新时间间隔s）",
        "逻辑物件数量(ax+b)x表示场景中的人数",
        "大臣npc",
        "大臣喊话间隔",
        "大臣喊话内容",
        "逻辑物件刷新位置",
        "喊话内容",
    };
    const String text(name);
    for (size_t i = allColumns ? 0 : kObjectPositions; i < std::size(kNames); ++i)
        if (text.compareNoCase(kNames[i]) == 0)
            return static_cast<Column>(i);
    return kNone;
}

// year#month#day at the given time of day; another shape sets nothing.
void readDate(const String& text, int hour, int minute, int second, std::tm& out)
{
    const std::vector<int32_t> v = intList(text, "#");
    if (v.size() != 3)
        return;
    out = {};
    out.tm_year = v[0];
    out.tm_mon = v[1];
    out.tm_mday = v[2];
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
}

void readClock(const String& text, std::tm& time, int32_t& notice)
{
    const std::vector<int32_t> v = intList(text, "#");
    if (v.size() != 3)
        return;
    time.tm_hour = v[0];
    time.tm_min = v[1];
    notice = v[2];
}

} // namespace

void GuoYanCfg::create()
{
    constexpr const char* kPath = "GameConfig/csv/WarSystem/GuoYan/GuoYan.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/WarSystem/GuoYan/GuoYanCfg", __LINE__, "%s [%s]文件打开失败", "GuoYanCfg::create", kPath);
        return;
    }
    GuoYanData& d = data_;
    bool allColumns = true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const auto text = [&]() -> const String& { return cellText(csv, row, col); };
            switch (columnOf(csv.getFieldName(col), allColumns))
            {
            case kId:
                d.id = cellInt(csv, row, col);
                break;
            case kDates:
                if (const std::vector<String> range = split(text(), "-"); range.size() == 2)
                {
                    readDate(range[0], 0, 0, 0, d.startDate);
                    readDate(range[1], 23, 59, 59, d.endDate);
                }
                break;
            case kStart:
                readClock(text(), d.startTime, d.startNotice);
                break;
            case kEnd:
                readClock(text(), d.endTime, d.endNotice);
                break;
            case kWaitMap:
                d.waitMap = cellInt(csv, row, col);
                break;
            case kActivityMap:
                d.activityMap = cellInt(csv, row, col);
                break;
            case kMaxPlayers:
                d.maxPlayers = cellInt(csv, row, col);
                break;
            case kReward:
                exactPair(text(), "#", d.rewardStart, d.rewardInterval);
                break;
            case kExp:
                exactPair(text(), "#", d.expA, d.expB);
                break;
            case kSilver:
                exactPair(text(), "#", d.silverA, d.silverB);
                break;
            case kShoutNpc:
                d.shoutNpc = text().toInt();
                break;
            case kShoutTime:
                exactPair(text(), "#", d.shoutStart, d.shoutInterval);
                break;
            case kObjectCount:
                exactPair(text(), "#", d.objectCountA, d.objectCountB);
                break;
            case kMinisterNpcs:
                for (int32_t npc : intList(text(), "#"))
                    d.ministerNpcs.push_back(npc);
                break;
            case kMinisterInterval:
                d.ministerShoutInterval = text().toInt();
                break;
            case kMinisterShouts:
                for (const std::vector<String>& p : groups(text(), ";", "#"))
                    if (p.size() == 2)
                        d.ministerShouts.emplace_back(p[0].toInt(), p[1]);
                allColumns = false; // the settings end here, for this row and every later one
                break;
            case kObjectPositions:
                for (const std::vector<String>& p : groups(text(), ";", "#"))
                    if (p.size() == 2)
                        d.objectPositions.push_back({p[0].toInt(), p[1].toInt()});
                break;
            case kShouts:
            {
                String line = text();
                if (line == "结束喊话")
                    line = "今日宴会圆满结束，感谢诸位爱卿及三界侠士的参与";
                d.shouts.emplace_back(std::move(line), cellText(csv, row, col + 1).toInt());
                break;
            }
            case kNone:
                break;
            }
        }
}
