#include "tables/war/CYBaoJianCfg.h"

#include "game/core/GlobalProvider.h"
#include "tables/Lookup.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

#include <algorithm>
#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\CYBaoJian\\CYBaoJianCfg";

int32_t conditionKind(const String& name)
{
    struct Condition
    {
        const char* name;
        int32_t kind;
    };
    // In the order they are compared; note 6 before 5 and 15 before 14.
    static const Condition kConditions[] = {
        {"累计登陆", 1},
        {"师门任务", 2},
        {"帮派任务", 3},
        {"运镖", 4},
        {"每日答题", 6},
        {"世界答题", 5},
        {"完成所有日常任务", 7},
        {"除魔", 8},
        {"降妖", 9},
        {"双本", 10},
        {"十二生肖", 11},
        {"九耀星官", 12},
        {"完成所有周常任务", 13},
        {"消耗物品", 15},
        {"任务链环数", 14},
        {"打造装备", 16},
        {"捕捉宠物", 17},
        {"完成澄屿赛车", 18},
        {"消耗金币", 19},
        {"全民竞武胜利", 20},
        {"首席争霸胜利", 21},
        {"欢乐棋局胜利", 22},
        {"完成仙缘", 23},
        {"情花任务", 24},
        {"通关除魔卫道", 25},
    };
    for (const Condition& c : kConditions)
        if (name.compareNoCase(c.name) == 0)
            return c.kind;
    return 0;
}

// A value of rand() from 0 to at least bound - 1: further 15-bit draws widen it for a bound above 32768.
uint64_t drawBelow(uint64_t bound)
{
    uint64_t r = static_cast<uint64_t>(std::rand());
    for (uint64_t range = uint64_t{RAND_MAX} + 1; range < bound; range *= uint64_t{RAND_MAX} + 1)
        r = r * (uint64_t{RAND_MAX} + 1) + static_cast<uint64_t>(std::rand());
    return r % bound;
}

} // namespace

void CCYBaoJianCfg::create()
{
    loadAwardCfg();
    loadBaseCfg();
    loadLevelUpCfg();
    loadMissionCfg();
}

void CCYBaoJianCfg::parseIntPair(String text, String separator, int32_t* first, int32_t* second)
{
    int32_t v[2] = {0, 0};
    readInts(text, separator.c_str(), 2, v);
    *first = v[0];
    *second = v[1];
}

void CCYBaoJianCfg::parseIntTriple(String text, String separator, int32_t* first, int32_t* second, int32_t* third)
{
    int32_t v[3] = {0, 0, 0};
    readInts(text, separator.c_str(), 3, v);
    *first = v[0];
    *second = v[1];
    *third = v[2];
}

void CCYBaoJianCfg::parseMissionCondition(String text, BaoJianMissionCfg* mission)
{
    mission->conditionKind = 0;
    mission->targetCount = 0;
    mission->conditionParam = 0;
    const std::vector<String> p = split(text, "#");
    if (p.empty())
        return;
    mission->targetCount = 1;
    if (p.size() >= 2)
        mission->targetCount = p[1].toInt();
    if (p.size() >= 3)
    {
        mission->conditionParam = p[2].toInt();
        if (p[2].compareNoCase("普通") == 0)
            mission->conditionParam = 2;
        else if (p[2].compareNoCase("特效或特技") == 0)
            mission->conditionParam = 1;
    }
    mission->conditionKind = conditionKind(p[0]);
}

void CCYBaoJianCfg::loadAwardCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianAward.csv", kSource, 275,
                    "CCYBaoJianCfg::loadAwardCfg"))
        return;
    awardMap_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BaoJianAwardCfg r;
        r.id = cellInt(csv, row, 0);
        parseIntPair(cellText(csv, row, 1), "#", &r.basicItemId, &r.basicItemCount);
        parseIntPair(cellText(csv, row, 2), "#", &r.advancedItemId, &r.advancedItemCount);
        r.advancedExtraCount = cellInt(csv, row, 3);
        awardMap_[r.id] = r;
    }
}

void CCYBaoJianCfg::loadLevelUpCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianLevelUp.csv", kSource, 302,
                    "CCYBaoJianCfg::loadLevelUpCfg"))
        return;
    levelUpMap_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const BaoJianLevelUpCfg r{cellInt(csv, row, 0), cellInt(csv, row, 1)};
        levelUpMap_[r.level] = r;
    }
}

void CCYBaoJianCfg::loadBaseCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianConf.csv", kSource, 326,
                    "CCYBaoJianCfg::loadBaseCfg"))
        return;
    if (csv.rowCount() < 1)
        return; // only row 0 is acted on
    BaoJianBaseCfg& b = baseCfg_;
    parseIntTriple(cellText(csv, 0, 0), "#", &b.column0First, &b.column0Second, &b.column0Third);
    parseIntTriple(cellText(csv, 0, 1), "#", &b.endYear, &b.endMonth, &b.endDay);
    b.levelPrice = cellInt(csv, 0, 2);
    parseIntTriple(cellText(csv, 0, 3), "#", &b.unlockPrice1, &b.unlockExp1, &b.unlockRefreshes1);
    parseIntTriple(cellText(csv, 0, 4), "#", &b.unlockPrice2, &b.unlockExp2, &b.unlockRefreshes2);
    b.column5 = cellInt(csv, 0, 5);
    b.challengeProgressMax = cellInt(csv, 0, 6);
    b.altExpServers = split(cellText(csv, 0, 7), "#");
}

void CCYBaoJianCfg::loadMissionCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianMission.csv", kSource, 360,
                    "CCYBaoJianCfg::loadMissionCfg"))
        return;
    static const char* const kCategories[] = {"日常任务", "周常任务", "挑战任务"};
    missionMap_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BaoJianMissionCfg r;
        r.id = low8(cellInt(csv, row, 0));
        r.category = wordIndex(cellText(csv, row, 1), kCategories, Match::NoCase);
        parseMissionCondition(cellText(csv, row, 2), &r);
        r.title = cellText(csv, row, 3);
        r.description = cellText(csv, row, 4);
        r.awardExp = cellInt(csv, row, 5);
        r.altAwardExp = cellInt(csv, row, 6);
        r.icon = cellText(csv, row, 7);
        if (r.category >= 0) // a row of no known category is listed under none
            categoryMap_[low8(r.category)].push_back(r.id);
        missionMap_[r.id] = std::move(r);
    }
}

int32_t CCYBaoJianCfg::getMissionExp(uint8_t id) const
{
    const BaoJianMissionCfg* mission = getMissionCfg(id);
    if (mission == nullptr)
        return 0;
    const String server = global()->getServerName();
    for (const String& name : baseCfg_.altExpServers)
        if (name == server)
            return mission->altAwardExp;
    return mission->awardExp;
}

const BaoJianAwardCfg* CCYBaoJianCfg::getAwardCfg(int32_t id) const
{
    return findIn(awardMap_, id);
}

const BaoJianLevelUpCfg* CCYBaoJianCfg::getLevelUpCfg(int32_t level) const
{
    return findIn(levelUpMap_, level);
}

int32_t CCYBaoJianCfg::getMaxLevel() const
{
    int32_t max = 0;
    for (const auto& [level, r] : levelUpMap_)
        max = std::max(max, level);
    return max;
}

const BaoJianMissionCfg* CCYBaoJianCfg::getMissionCfg(uint8_t id) const
{
    return findIn(missionMap_, id);
}

std::vector<uint8_t> CCYBaoJianCfg::getCategoryMissions(uint8_t category) const
{
    const std::vector<uint8_t>* list = findIn(categoryMap_, category);
    return list ? *list : std::vector<uint8_t>();
}

uint8_t CCYBaoJianCfg::findMissionByCondition(int32_t kind) const
{
    for (const auto& [id, r] : missionMap_)
        if (r.conditionKind == kind)
            return id;
    return 0;
}

void CCYBaoJianCfg::pickMissions(std::vector<uint8_t>& out, uint8_t category, int32_t count) const
{
    const std::vector<uint8_t>* list = findIn(categoryMap_, category);
    if (list == nullptr)
        return;
    std::vector<uint8_t> candidates;
    for (uint8_t id : *list)
        if (const BaoJianMissionCfg* r = getMissionCfg(id); r && r->conditionKind != 7 && r->conditionKind != 13)
            candidates.push_back(id);
    for (size_t k = 1; k < candidates.size(); ++k)
        std::swap(candidates[k], candidates[drawBelow(k + 1)]);
    const size_t n = count > 0 ? std::min(candidates.size(), static_cast<size_t>(count)) : 0;
    out.insert(out.end(), candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(n));
    std::sort(out.begin(), out.end());
}
