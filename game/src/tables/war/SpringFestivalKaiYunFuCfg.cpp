#include "tables/war/SpringFestivalKaiYunFuCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"
#include "tables/war/WarTableLoad.h"

#include <iterator>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\SpringFestivalKaiYunFu\\SpringFestivalKaiYunFuCfg";
constexpr const char* kPath = "GameConfig/csv/WarSystem/SpringFestivalKaiYunFu/SpringFestivalKaiYunFu.csv";

} // namespace

bool CSpringFestivalKaiYunFuCfg::parseCondition(const String& text, KaiYunFuTaskCfg& task)
{
    struct Keyword
    {
        const char* word;
        size_t parts; // the keyword included
    };
    static const Keyword kKeywords[] = {
        {"在线时长", 3}, {"完成师门任务", 2}, {"降妖", 2},
        {"十二生肖", 2}, {"九曜星官", 2},     {"新春累计登陆最终奖励", 2},
        {"年兽战斗", 2}, {"完成任务", 3},     {"三星连珠", 2},
        {"天降红包", 2},
    };
    const std::vector<String> p = split(text, "#");
    if (p.empty())
        return false;
    for (size_t kind = 0; kind < std::size(kKeywords); ++kind)
    {
        if (p[0].compareNoCase(kKeywords[kind].word) != 0)
            continue;
        if (p.size() != kKeywords[kind].parts)
            return false;
        task.kind = static_cast<int32_t>(kind);
        if (kind == 0)
            task.param = p[1].toInt();
        else if (kind == 7)
            task.missionText = p[1];
        task.target = p.back().toInt();
        return true;
    }
    return false;
}

void CSpringFestivalKaiYunFuCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, kPath, kSource, __LINE__, "CSpringFestivalKaiYunFuCfg::create"))
        return;
    tasks_.clear();
    envelopes_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        KaiYunFuTaskCfg task;
        task.id = cellInt(csv, row, 0);
        task.condition = cellText(csv, row, 1);
        if (!parseCondition(task.condition, task))
            TABLE_ERROR(kSource, __LINE__, "%s [%s]文件效果%s解析失败", "CSpringFestivalKaiYunFuCfg::create", kPath,
                        task.condition.c_str());
        task.desc = cellText(csv, row, 2);
        task.extraValue = cellInt(csv, row, 3);
        exactPair(cellText(csv, row, 4), "#", task.extraPairA[0], task.extraPairA[1]);
        exactPair(cellText(csv, row, 5), "#", task.extraPairB[0], task.extraPairB[1]);
        tasks_[task.id] = task;

        const KaiYunFuHongBaoCfg envelope{cellInt(csv, row, 7), cellInt(csv, row, 8), cellInt(csv, row, 9),
                                          cellText(csv, row, 10)};
        if (envelope.slot > 0)
            envelopes_[envelope.slot] = envelope;

        if (row != 0)
            continue;
        if (const std::vector<int32_t> d = intList(cellText(csv, 0, 12), "#"); d.size() >= 3)
        {
            activityDate_ = {};
            activityDate_.tm_year = calendarYear(d[0]);
            activityDate_.tm_mon = calendarMonth(d[1]);
            activityDate_.tm_mday = d[2];
            activityDate_.tm_hour = d.size() > 3 ? d[3] : 0;
            activityDate_.tm_min = d.size() > 4 ? d[4] : 0;
            activityDate_.tm_sec = d.size() > 5 ? d[5] : 0;
            activityDate_.tm_isdst = -1;
            std::tm calendar = activityDate_;
            activityTime_ = makeLocalTime(calendar);
        }
        steps_.clear();
        for (const std::array<int32_t, 3>& e : intEntries<3>(cellText(csv, 0, 13), ";", "#"))
            steps_[e[0]] = {e[1], e[2]};
        receivedIcon_ = cellText(csv, 0, 14);
        unreceivedIcon_ = cellText(csv, 0, 15);
    }
}

const KaiYunFuHongBaoCfg* CSpringFestivalKaiYunFuCfg::getHongBaoCfg(int32_t slot) const
{
    return findIn(envelopes_, slot);
}

const KaiYunFuTaskCfg* CSpringFestivalKaiYunFuCfg::getTaskCfg(int32_t id) const
{
    return findIn(tasks_, id);
}

void CSpringFestivalKaiYunFuCfg::getStepCfg(int32_t value, int32_t& first, int32_t& second) const
{
    const auto it = steps_.lower_bound(value);
    first = it == steps_.end() ? 0 : it->second.second;
    second = it == steps_.end() ? 0 : it->second.first;
}
