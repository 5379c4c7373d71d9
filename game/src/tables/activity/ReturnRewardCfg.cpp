#include "tables/activity/ReturnRewardCfg.h"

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
    kLevel,
    kCoolDown,
    kExp,
    kSilver,
    kBuff,
    kTierActivity,
    kDrop1,
    kDrop2,
    kDrop3,
    kDrop4,
    kDrop5,
    kDoubleLoop,
    kBagSpaces,
    kShowList,
    kDescs,
    kActivityShow,
    kNone,
};

Column columnOf(const char* name)
{
    static const char* const kHeaders[] = {
        "id",
        "等级",
        "冷却天数",
        "经验(a*level*(档次+b)+c)",
        "银币ax+b(不分档次）",
        "回归buff",
        "档次活跃",
        "登录奖励1（dropID）",
        "登录奖励2（dropID）",
        "登录奖励3（dropID）",
        "登录奖励4（dropID）",
        "登录奖励5（dropID）",
        "双倍环线数量",
        "登录奖励所需包裹数量列表",
        "登录奖励显示列表",
        "登录奖励描述",
        "活跃度奖励显示",
    };
    const String text(name);
    for (size_t i = 0; i < std::size(kHeaders); ++i)
        if (text.compareNoCase(kHeaders[i]) == 0)
            return static_cast<Column>(i);
    return kNone;
}

void readColumn(Column column, const String& cell, int32_t number, ReturnRewardCfgRecord& r)
{
    switch (column)
    {
    case kId:
        r.id = number;
        break;
    case kLevel:
        exactPair(cell, "#", r.levelMin, r.levelMax);
        break;
    case kCoolDown:
        r.coolDownDays = number;
        break;
    case kExp:
        if (const std::vector<int32_t> v = intList(cell, "#"); v.size() == 3)
        {
            r.expA = v[0];
            r.expB = v[1];
            r.expC = v[2];
        }
        break;
    case kSilver:
        exactPair(cell, "#", r.silverA, r.silverB);
        break;
    case kBuff:
        r.returnBuff = number;
        break;
    case kTierActivity:
        for (const String& group : split(cell, ";"))
        {
            int32_t tier = 0, activity = 0;
            if (exactPair(group, "#", tier, activity))
                r.tierActivity[tier] = activity;
        }
        break;
    case kDrop1:
        r.loginDrop1 = number;
        break;
    case kDrop2:
        r.loginDrop2 = number;
        break;
    case kDrop3:
        r.loginDrop3 = number;
        break;
    case kDrop4:
        r.loginDrop4 = number;
        break;
    case kDrop5:
        r.loginDrop5 = number;
        break;
    case kDoubleLoop:
        r.doubleLoopCount = number;
        break;
    case kBagSpaces:
        r.loginBagSpaces = intList(cell, ";");
        break;
    case kShowList:
        for (const String& group : split(cell, ";"))
        {
            int32_t item = 0, count = 0;
            if (exactPair(group, "#", item, count))
                r.loginShowList.emplace_back(item, count);
        }
        break;
    case kDescs:
        for (String& text : split(cell, ";"))
            r.loginDescs.push_back(std::move(text));
        break;
    case kActivityShow:
        exactPair(cell, "#", r.activityShowA, r.activityShowB);
        break;
    case kNone:
        break;
    }
}

bool isNumberColumn(Column c)
{
    return c == kId || c == kCoolDown || c == kBuff || (c >= kDrop1 && c <= kDoubleLoop);
}

std::pair<int32_t, int32_t> rewardOf(const ReturnRewardCfgRecord& r, int32_t tier, int32_t level)
{
    const int64_t experience = (static_cast<int64_t>(tier) + r.expB) * r.expA * level + r.expC;
    const int64_t silver = static_cast<int64_t>(r.silverA) * level + r.silverB;
    return {clampToInt(experience), clampToInt(silver)};
}

} // namespace

bool ReturnRewardCfg::init()
{
    constexpr const char* kPath = "GameConfig/csv/ReturnReward/ReturnReward.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/ReturnRewardCfg/ReturnRewardCfg", __LINE__, "ReturnRewardCfg::init %s打开失败", kPath);
        return false;
    }
    records_.clear();
    std::vector<Column> columns;
    for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        columns.push_back(columnOf(csv.getFieldName(col)));
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ReturnRewardCfgRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
        {
            const Column column = columns[static_cast<size_t>(col)];
            if (column == kNone)
                continue;
            const bool number = isNumberColumn(column);
            readColumn(column, number ? emptyText() : cellText(csv, row, col), number ? cellInt(csv, row, col) : 0, r);
        }
        records_[r.id] = std::move(r);
    }
    return true;
}

const ReturnRewardCfgRecord* ReturnRewardCfg::getById(int32_t id) const
{
    const auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

const ReturnRewardCfgRecord* ReturnRewardCfg::getByLevel(int32_t level) const
{
    for (const auto& [id, r] : records_)
        if (r.levelMin <= level && level <= r.levelMax)
            return &r;
    return nullptr;
}

std::map<int32_t, std::pair<int32_t, int32_t>> ReturnRewardCfg::calcRewards(const ReturnRewardCfgRecord* record,
                                                                            int32_t activity, int32_t level,
                                                                            int32_t* reachedTier) const
{
    std::map<int32_t, std::pair<int32_t, int32_t>> result;
    if (reachedTier != nullptr)
        *reachedTier = 0;
    if (record == nullptr)
        return result;
    for (auto it = record->tierActivity.begin(); it != record->tierActivity.end(); ++it)
    {
        const auto [tier, threshold] = *it;
        result[tier] = rewardOf(*record, tier, level);
        const auto next = std::next(it);
        if (next == record->tierActivity.end())
        {
            if (activity >= threshold && reachedTier != nullptr)
                *reachedTier = tier;
            break;
        }
        if (threshold <= activity && activity < next->second)
        {
            result[next->first] = rewardOf(*record, next->first, level);
            if (reachedTier != nullptr)
                *reachedTier = tier;
            break;
        }
    }
    return result;
}
