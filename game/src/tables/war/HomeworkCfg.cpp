#include "tables/war/HomeworkCfg.h"

#include "tables/Lookup.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"
#include "tables/creation/HeaderColumns.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kPath = "GameConfig\\csv\\WarSystem\\Homework\\homework.csv";

enum Field
{
    kCategory,
    kId,
    kType,
    kDescription,
    kCount,
    kScore,
    kSilver,
    kExp,
    kDrop,
    kTitle,
    kOpen,
    kClose,
};

// year#month#day#hour#minute (at least five parts) of local time as seconds since 1970, kept in 32 bits, into
// a time still 0; anything else changes nothing.
void readActivityTime(const String& cell, int32_t& out)
{
    if (out != 0)
        return;
    const std::vector<int32_t> v = intList(cell, "#");
    if (v.size() < 5)
        return;
    std::tm t{};
    t.tm_year = calendarYear(v[0]);
    t.tm_mon = calendarMonth(v[1]);
    t.tm_mday = v[2];
    t.tm_hour = v[3];
    t.tm_min = v[4];
    t.tm_isdst = -1;
    out = static_cast<int32_t>(static_cast<uint32_t>(makeLocalTime(t))); // the low 32 bits, -1 included
}

} // namespace

int32_t HomeworkCfg::parseHomeworkType(const String& name)
{
    static const char* const kNames[] = {"完成任务", "降妖",     "完成飞行棋", "得到师傅奖励", "开学组队战斗",
                                         "九曜星官", "十二生肖", "分数",       "复习古书",     "班级竞赛"};
    return wordIndex(name, kNames, Match::Bytes);
}

void HomeworkCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kPath, "Common/WarSystem/Homework/HomeworkCfg", __LINE__, "HomeworkCfg::create"))
        return;
    const std::vector<int32_t> fields =
        matchHeaders(csv, {"成就类别", "ID", "达成类别", "任务描述", "次数", "获得分数", "完成银币奖励ax+b",
                           "完成经验奖励ax+b", "掉落id", "称谓id", "活动开启时间", "活动关闭时间"});
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HomeworkRecord r;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const int32_t field = fields[static_cast<size_t>(col)];
            if (field < 0)
                continue;
            switch (field)
            {
            case kCategory:
                r.category = cellInt(csv, row, col);
                break;
            case kId:
                r.id = cellInt(csv, row, col);
                break;
            case kType:
            {
                const std::vector<String> p = split(cellText(csv, row, col), "#");
                r.targets.clear();
                r.type = p.empty() ? -1 : parseHomeworkType(p[0]);
                for (size_t i = 1; i < p.size(); ++i)
                    r.targets.push_back(p[i].toInt());
                break;
            }
            case kDescription:
                r.description = cellText(csv, row, col);
                break;
            case kCount:
                r.count = cellInt(csv, row, col);
                break;
            case kScore:
                r.score = cellInt(csv, row, col);
                break;
            case kSilver:
            case kExp:
            {
                int32_t ab[2] = {0, 0};
                readInts(cellText(csv, row, col), "#", 2, ab, Count::AtLeast);
                (field == kSilver ? r.silverA : r.expA) = ab[0];
                (field == kSilver ? r.silverB : r.expB) = ab[1];
                break;
            }
            case kDrop:
                r.dropId = cellInt(csv, row, col);
                break;
            case kTitle:
                r.titleId = cellInt(csv, row, col);
                break;
            case kOpen:
                readActivityTime(cellText(csv, row, col), openTime_);
                break;
            case kClose:
                readActivityTime(cellText(csv, row, col), closeTime_);
                break;
            default:
                break;
            }
        }
        byCategory_[r.category].push_back(r);
        byType_[r.type].push_back(r);
        if (r.type == 0)
            for (size_t p = 0; p < r.targets.size(); ++p)
                byTarget_[r.targets[p]] = {r, static_cast<int32_t>(p)};
    }
}

const HomeworkRecord* HomeworkCfg::getHomework(int32_t category, int32_t id) const
{
    const std::vector<HomeworkRecord>* list = findIn(byCategory_, category);
    if (list != nullptr)
        for (const HomeworkRecord& r : *list)
            if (r.id == id)
                return &r;
    return nullptr;
}

size_t HomeworkCfg::categorySize(int32_t category) const
{
    const std::vector<HomeworkRecord>* list = findIn(byCategory_, category);
    return list ? list->size() : 0;
}

int32_t HomeworkCfg::getCategory12Count() const
{
    return static_cast<int32_t>(categorySize(1) + categorySize(2));
}

int32_t HomeworkCfg::getCategory1Count() const
{
    return static_cast<int32_t>(categorySize(1));
}

void HomeworkCfg::getActivityTime(int32_t& openTime, int32_t& closeTime) const
{
    openTime = openTime_;
    closeTime = closeTime_;
}

const std::vector<HomeworkRecord>* HomeworkCfg::getHomeworksByType(int32_t, int32_t type) const
{
    return findIn(byType_, type);
}

const HomeworkTargetEntry* HomeworkCfg::getHomeworkByTarget(int32_t targetId) const
{
    return findIn(byTarget_, targetId);
}
