#include "tables/mission/RandomTargetCfg.h"

#include "config/TableLog.h"
#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/item/ItemManager.h"
#include "game/tables/biology/IBiologySystemCfg.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Mission/TargetRandomCfg";

bool monsterKnown(int32_t id)
{
    IConfigFileMgr* mgr = global()->getConfigFileMgr();
    return mgr != nullptr && mgr->getBiologySystemCfg()->getMonster(id) != nullptr;
}

bool itemKnown(int32_t id)
{
    return global()->getItemManager()->getItemCfg(id) != nullptr;
}

int64_t wallClockSeconds()
{
    return static_cast<int64_t>(std::time(nullptr));
}

// The first record, in key order, whose low..high holds the value (bounds compared unsigned).
template <class Map>
const typename Map::mapped_type* findUnsignedRange(const Map& map, int32_t value)
{
    for (const auto& [id, r] : map)
        if (inUnsignedRange(r.low, value, r.high))
            return &r;
    return nullptr;
}

template <class Map>
const typename Map::mapped_type* findSignedRange(const Map& map, int32_t value)
{
    for (const auto& [id, r] : map)
        if (r.low <= value && value <= r.high)
            return &r;
    return nullptr;
}

// A range lookup that falls back to the record of the smallest id.
template <class Map>
const typename Map::mapped_type* findRangeOrFirst(const Map& map, int32_t value)
{
    const auto* found = findUnsignedRange(map, value);
    return found || map.empty() ? found : &map.begin()->second;
}

// The element at rand() modulo the list's length; the list must not be empty.
template <class T>
const T& randomElement(const std::vector<T>& list)
{
    return list[static_cast<size_t>(std::rand()) % list.size()];
}

// x#y into two numbers; a count other than two is logged with the cell and the first two pieces are taken.
void readPair(const String& cell, int32_t& first, int32_t& second, const char* message, int line)
{
    const std::vector<int32_t> v = intList(cell, "#");
    if (v.size() != 2)
        TABLE_ERROR(kSourceFile, line, message, cell.c_str());
    first = v.size() > 0 ? v[0] : 0;
    second = v.size() > 1 ? v[1] : 0;
}

// The cell forms of the random-target files (pieces at "#", entries at ";").
std::vector<int32_t> numbers(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    return intList(cellText(csv, row, col), "#");
}

// The pieces of an exactly-n cell, or nothing (an empty vector) for another count.
std::vector<int32_t> exactly(const Tavik::Csv& csv, int32_t row, int32_t col, size_t n)
{
    std::vector<int32_t> v = numbers(csv, row, col);
    if (v.size() != n)
        v.clear();
    return v;
}

void readExactlyTwo(const Tavik::Csv& csv, int32_t row, int32_t col, int32_t& a, int32_t& b)
{
    exactPair(cellText(csv, row, col), "#", a, b);
}

void readExactlyTwo(const Tavik::Csv& csv, int32_t row, int32_t col, float& a, float& b)
{
    float v[2];
    if (!readFloats(cellText(csv, row, col), "#", 2, v))
        return;
    a = v[0];
    b = v[1];
}

// Head and tail: the first piece and every further one.
void readHeadTail(const Tavik::Csv& csv, int32_t row, int32_t col, int32_t& head, std::vector<int32_t>& tail)
{
    const std::vector<int32_t> v = numbers(csv, row, col);
    if (v.empty())
        return;
    head = v[0];
    tail.assign(v.begin() + 1, v.end());
}

std::vector<KeyedIntList> keyedLists(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    return keyedEntries<KeyedIntList>(cellText(csv, row, col));
}

std::vector<IntTriple> triples(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    std::vector<IntTriple> out;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, col)))
        if (e.size() == 3)
            out.push_back({e[0], e[1], e[2]});
    return out;
}

std::vector<IntPair> pairs(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    std::vector<IntPair> out;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, col)))
        if (e.size() == 2)
            out.push_back({e[0], e[1]});
    return out;
}

std::map<int32_t, int32_t> pairMap(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    std::map<int32_t, int32_t> out;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, col)))
        if (e.size() == 2)
            out[e[0]] = e[1];
    return out;
}

std::map<int32_t, std::vector<int32_t>> keyedListMap(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    std::map<int32_t, std::vector<int32_t>> out;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, col)))
        if (e.size() >= 2)
            out[e[0]].assign(e.begin() + 1, e.end());
    return out;
}

// Weighted groups: a weight followed by at least one id.
std::vector<RandomTargetGroup> targetGroups(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    return keyedEntries<RandomTargetGroup>(cellText(csv, row, col));
}

// Columns first+1 .. first+8 of a target rule: the chances and candidates.
void readRuleCandidates(const Tavik::Csv& csv, int32_t row, int32_t first, RandomTargetRule& r)
{
    r.itemChance = cellInt(csv, row, first + 1);
    r.itemGroups = targetGroups(csv, row, first + 2);
    r.petChance = cellInt(csv, row, first + 3);
    r.petGroups = targetGroups(csv, row, first + 4);
    r.monsterChance = cellInt(csv, row, first + 5);
    r.monsterIds = numbers(csv, row, first + 6);
    r.npcChance = cellInt(csv, row, first + 7);
    r.npcIds = numbers(csv, row, first + 8);
}

// Columns 0 to 6, which the guild daily and guild commerce rows share.
template <class Record>
void readGuildMissionHead(const Tavik::Csv& csv, int32_t row, Record& r)
{
    r.id = cellInt(csv, row, 0);
    r.low = cellInt(csv, row, 1);
    r.high = cellInt(csv, row, 2);
    r.column3 = cellInt(csv, row, 3);
    r.column4 = keyedLists(csv, row, 4);
    r.column5 = cellInt(csv, row, 5);
    r.column6 = numbers(csv, row, 6);
}

// The ids of a list without those equal to excluded, in order.
std::vector<int32_t> without(const std::vector<int32_t>& ids, int32_t excluded)
{
    std::vector<int32_t> out;
    for (int32_t id : ids)
        if (id != excluded)
            out.push_back(id);
    return out;
}

// h:m into the hours and minutes of an all-zero time.
std::tm clockTime(const String& cell)
{
    std::tm t{};
    const std::vector<int32_t> v = intList(cell, ":");
    if (v.size() >= 2)
    {
        t.tm_hour = v[0];
        t.tm_min = v[1];
    }
    return t;
}

} // namespace

RandomTargetCfg::RandomTargetCfg() : checks_{&monsterKnown, &itemKnown, &wallClockSeconds} {}

bool RandomTargetCfg::openTable(Tavik::Csv& csv, const char* path, const char* loader, int line)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(kSourceFile, line, "%s [%s]文件打开失败", loader, path);
    return false;
}

bool RandomTargetCfg::load()
{
    initRandomWorldPosCfg();
    initCareerRandomTargetCfg();
    initGhostKillRandomTargetCfg();
    initTreasureRandomTargetCfg();
    initZhiYuanRandomTargetCfg();
    initRunExerciseRandomTargetCfg();
    initBanPaiDailyRandomTargetCfg();
    initConvoyMissionCfg();
    initMissionChainCfg();
    InitQiYuMissionCfg();
    InitQiYuBattleCfg();
    InitQiYuAwardCfg();
    InitZhuMoCfg();
    initRunBusinessCfg();
    initChiefMissionCfg();
    initXunChengMissionCfg();
    initQingHuaRandomTargetCfg();
    initNewYearCycleRandomTargetCfg();
    initFenQiZhiZhuiMissionCfg();
    return true;
}

void RandomTargetCfg::initRandomWorldPosCfg()
{
    constexpr const char* path = "GameConfig/csv/Mission/RandomWorldPosition.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "RandomTargetCfg::initRandomWorldPosCfg [%s]文件打开失败", path))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        WorldPositionRecord r;
        r.id = cellInt(csv, row, 0);
        r.mapId = cellInt(csv, row, 1);
        readPair(cellText(csv, row, 2), r.showX, r.showY, "RandomTargetCfg::initRandomWorldPosCfg [%s]配置错误",
                 __LINE__);
        readPair(cellText(csv, row, 3), r.destX, r.destY, "RandomTargetCfg::initRandomWorldPosCfg [%s]配置错误",
                 __LINE__);
        r.flagged = cellInt(csv, row, 4) != 0;
        r.npcId = cellInt(csv, row, 5);
        worldPositions_[r.id] = r;
        if (r.npcId != 0)
            npcPositions_[r.npcId] = r;
        else if (r.flagged)
            flaggedPositionsByMap_[r.mapId].push_back(r);
        else
            plainPositionsByMap_[r.mapId].push_back(r);
    }
}

void RandomTargetCfg::initCareerRandomTargetCfg()
{
    constexpr const char* path = "GameConfig/csv/Mission/RandomCareerMission.csv";
    Tavik::Csv csv(',');
    if (!openTable(csv, path, "RandomTargetCfg::initCareerRandomTargetCfg", __LINE__))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CareerRandomTargetRecord r;
        r.number = cellInt(csv, row, 0);
        r.rangeLow = cellInt(csv, row, 1);
        r.rangeHigh = cellInt(csv, row, 2);
        readRuleCandidates(csv, row, 2, r);
        r.column11 = cellInt(csv, row, 11);
        r.column12Map = pairMap(csv, row, 12);
        r.column13 = cellInt(csv, row, 13);
        r.column14Triples = triples(csv, row, 14);
        r.column15 = cellInt(csv, row, 15);
        r.column16Triples = triples(csv, row, 16);
        r.column17 = cellInt(csv, row, 17);
        r.column18List = numbers(csv, row, 18);
        r.column19Lists = keyedListMap(csv, row, 19);
        r.column20 = cellInt(csv, row, 20);
        r.column21Map = pairMap(csv, row, 21);
        r.column22 = cellInt(csv, row, 22);
        r.column23List = numbers(csv, row, 23);
        r.column24List = numbers(csv, row, 24);
        r.column25 = cellInt(csv, row, 25);
        r.column26List = numbers(csv, row, 26);
        r.column27List = numbers(csv, row, 27);
        r.column28 = cellInt(csv, row, 28);
        r.column29List = numbers(csv, row, 29);
        r.column30List = numbers(csv, row, 30);
        r.column31List = numbers(csv, row, 31);
        r.column32Map = pairMap(csv, row, 32);
        careerTargets_[r.number] = std::move(r);
    }
}

void RandomTargetCfg::initGhostKillRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/RandomGhostKill.csv", "RandomTargetCfg::initGhostKillRandomTargetCfg",
                   978))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        GhostKillRecord r;
        r.id = cellInt(csv, row, 0);
        r.low = cellInt(csv, row, 1);
        r.high = cellInt(csv, row, 2);
        r.listA = numbers(csv, row, 3);
        r.listB = numbers(csv, row, 4);
        r.numberA = cellInt(csv, row, 5);
        r.matchKey = cellInt(csv, row, 6);
        ghostKillTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initTreasureRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/RandomTreasureFind.csv", "RandomTargetCfg::initTreasureRandomTargetCfg",
                   __LINE__))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TreasureFindRecord r;
        r.id = cellInt(csv, row, 0);
        r.low = cellInt(csv, row, 1);
        r.high = cellInt(csv, row, 2);
        r.listsA = entryLists(cellText(csv, row, 3));
        r.listsB = entryLists(cellText(csv, row, 4));
        treasureTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initZhiYuanRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/RandomZhiYuan.csv", "RandomTargetCfg::initZhiYuanRandomTargetCfg",
                   1124))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ZhiYuanRecord r;
        r.id = cellInt(csv, row, 0);
        r.low = cellInt(csv, row, 1);
        r.high = cellInt(csv, row, 2);
        r.monsterIds = numbers(csv, row, 3);
        r.secondIds = numbers(csv, row, 4);
        r.mapIds = numbers(csv, row, 5);
        readExactlyTwo(csv, row, 6, r.plainWeight, r.pairWeight);
        r.evenMonsterIds = numbers(csv, row, 7);
        r.evenMapIds = numbers(csv, row, 8);
        zhiYuanTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initRunExerciseRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/RandomRunExercise.csv",
                   "RandomTargetCfg::initRunExerciseRandomTargetCfg", 1220))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        RunExerciseRecord r;
        r.id = cellInt(csv, row, 0);
        r.secondLow = cellInt(csv, row, 1);
        r.secondHigh = cellInt(csv, row, 2);
        r.firstLow = cellInt(csv, row, 3);
        r.firstHigh = cellInt(csv, row, 4);
        r.column5 = cellInt(csv, row, 5);
        r.column6 = numbers(csv, row, 6);
        r.column7 = cellInt(csv, row, 7);
        r.column8 = keyedLists(csv, row, 8);
        r.column9 = numbers(csv, row, 9);
        r.column10 = cellInt(csv, row, 10);
        r.column11 = keyedLists(csv, row, 11);
        r.column12 = numbers(csv, row, 12);
        r.column13 = cellInt(csv, row, 13);
        r.column14 = numbers(csv, row, 14);
        r.column15 = cellInt(csv, row, 15);
        r.column16 = keyedLists(csv, row, 16);
        runExerciseTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initBanPaiDailyRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/RandomBanPaiDaily.csv",
                   "RandomTargetCfg::initBanPaiDailyRandomTargetCfg", 1465))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BanPaiDailyRecord r;
        readGuildMissionHead(csv, row, r);
        r.column7 = numbers(csv, row, 7);
        r.column8 = cellInt(csv, row, 8);
        r.column9 = numbers(csv, row, 9);
        r.column10 = numbers(csv, row, 10);
        r.column11 = cellInt(csv, row, 11);
        r.column12 = numbers(csv, row, 12);
        r.column13 = numbers(csv, row, 13);
        r.column14 = cellInt(csv, row, 14);
        r.column15 = numbers(csv, row, 15);
        r.column16 = cellInt(csv, row, 16);
        r.column17 = numbers(csv, row, 17);
        r.column18 = numbers(csv, row, 18);
        r.column19 = cellInt(csv, row, 19);
        r.column20 = numbers(csv, row, 20);
        r.column21 = numbers(csv, row, 21);
        r.column22 = cellInt(csv, row, 22);
        r.column23 = triples(csv, row, 23);
        r.column24 = cellInt(csv, row, 24);
        r.targetPairs = pairs(csv, row, 25);
        r.targetMaps = numbers(csv, row, 26);
        banPaiDailyTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initBanPaiShangYeRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/RandomBanPaiShangYe.csv",
                   "RandomTargetCfg::initBanPaiShangYeRandomTargetCfg", 1372))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BanPaiShangYeRecord r;
        readGuildMissionHead(csv, row, r);
        r.column7 = cellInt(csv, row, 7);
        r.column8 = numbers(csv, row, 8);
        r.column9 = numbers(csv, row, 9);
        banPaiShangYeTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initConvoyMissionCfg()
{
    constexpr const char* path = "GameConfig/csv/Mission/ConvoyMission.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "RandomTargetCfg::initConvoyMissionCfg [%s]文件打开失败", path))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ConvoyMissionRecord r;
        r.id = cellInt(csv, row, 0);
        r.firstNumber = cellInt(csv, row, 1);
        readPair(cellText(csv, row, 2), r.pairFirst, r.pairSecond, "RandomTargetCfg::initConvoyMissionCfg [%s]配置错误",
                 __LINE__);
        r.secondNumber = cellInt(csv, row, 3);
        r.firstList = intList(cellText(csv, row, 4), "#");
        r.thirdNumber = cellInt(csv, row, 5);
        r.secondList = intList(cellText(csv, row, 6), "#");
        for (const String& piece : split(cellText(csv, row, 7), ";"))
        {
            String text(piece);
            EffectCfgItem item;
            if (EffectCfgParse::getSingleton()->parseEffectCfg(text, item))
                r.effects.push_back(std::move(item));
        }
        convoyMissions_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initMissionChainCfg()
{
    constexpr const char* loader = "RandomTargetCfg::initMissionChainCfg";
    // One reader serves both files.
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/MissionChain/MissionChain.csv", loader, __LINE__))
        return;
    // A low#high cell; another count is logged with the cell and leaves the range 0 to 0.
    const auto readRange = [&](int32_t row, int32_t col, int32_t& low, int32_t& high)
    {
        const String& cell = cellText(csv, row, col);
        const std::vector<int32_t> v = intList(cell, "#");
        if (v.size() == 2)
        {
            low = v[0];
            high = v[1];
        }
        else
            TABLE_ERROR(kSourceFile, __LINE__, "%s [%s]配置错误", loader, cell.c_str());
    };
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MissionChainRecord chain;
        chain.id = cellInt(csv, row, 0);
        readRange(row, 1, chain.rangeLow, chain.rangeHigh);
        for (int32_t n = 1; n <= 2; ++n)
        {
            const int32_t first = 2 + 9 * (n - 1);
            RandomTargetRule rule;
            rule.number = n;
            readRange(row, first, rule.rangeLow, rule.rangeHigh);
            readRuleCandidates(csv, row, first, rule);
            chain.steps.push_back(std::move(rule));
        }
        missionChains_[chain.id] = std::move(chain);
    }
    csv.clear();
    if (!openTable(csv, "GameConfig/csv/MissionChain/MissionNpcPosition.csv", loader, __LINE__))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t positionId = cellInt(csv, row, 0);
        MissionNpcPositionRecord r;
        const std::vector<int32_t> v = numbers(csv, row, 1);
        if (v.size() == 4)
        {
            r.npcId = v[0];
            r.mapId = v[1];
            r.x = v[2];
            r.y = v[3];
        }
        r.randomPick = cellInt(csv, row, 2);
        if (positionId != 0)
            missionNpcPositions_[positionId] = r;
    }
}

void RandomTargetCfg::InitQiYuMissionCfg()
{
    constexpr const char* path = "GameConfig/csv/Mission/QiYuMission/QiYuMission.csv";
    Tavik::Csv csv(',');
    if (!openTable(csv, path, "RandomTargetCfg::InitQiYuMissionCfg", __LINE__))
        return;
    QiYuMissionSettings& s = qiYuMissionSettings_;
    s.startTime = clockTime(cellText(csv, 0, 0));
    s.endTime = clockTime(cellText(csv, 0, 1));
    const std::vector<int32_t> pair = numbers(csv, 0, 2);
    s.pairFirst = pair.size() >= 2 ? pair[0] : 50;
    s.pairSecond = pair.size() >= 2 ? pair[1] : 50;
    s.numberA = cellInt(csv, 0, 3);
    s.numberB = cellInt(csv, 0, 4);
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 5)))
        if (e.size() >= 2)
            s.groups.push_back({e[0], std::vector<int32_t>(e.begin() + 1, e.end())});
    for (int32_t n : numbers(csv, 0, 6))
        s.numberList.push_back(n);
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 7)))
        if (e.size() == 2)
            s.keyValues[e[0]] = e[1];
    s.numberC = cellInt(csv, 0, 8);
}

void RandomTargetCfg::InitQiYuBattleCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/QiYuMission/QiYuBattle.csv", "RandomTargetCfg::InitQiYuBattleCfg",
                   __LINE__))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        std::vector<QiYuLevelBand>& bands = qiYuBattles_[cellInt(csv, row, 0)];
        // A range cell without exactly two numbers leaves a band that holds no level.
        QiYuLevelBand band;
        readRangeOrNone(cellText(csv, row, 1), band.low, band.high);
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, 2)))
        {
            // An entry without ids weighs nothing and is never drawn from.
            if (e.size() >= 2)
                band.entries.push_back({e[0], std::vector<int32_t>(e.begin() + 1, e.end())});
            else
                band.entries.push_back({});
        }
        bands.push_back(std::move(band));
    }
}

void RandomTargetCfg::InitQiYuAwardCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/QiYuMission/QiYuAward.csv", "RandomTargetCfg::InitQiYuAwardCfg",
                   __LINE__))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        QiYuAwardRecord r;
        r.id = cellInt(csv, row, 0);
        r.text = cellText(csv, row, 1);
        r.awardPairA = exactly(csv, row, 2, 2);
        r.awardPairB = exactly(csv, row, 3, 2);
        r.awardPairC = exactly(csv, row, 4, 2);
        qiYuAwards_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::InitZhuMoCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/ZhuMo/zhumomission.csv", "RandomTargetCfg::InitZhuMoCfg", __LINE__))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ZhuMoRecord r;
        readExactlyTwo(csv, row, 1, r.low, r.high);
        r.numbers = numbers(csv, row, 2);
        ZhuMoFactors& f = zhuMoFactors_;
        f.factorA = cellFloat(csv, row, 3);
        f.factorB = cellFloat(csv, row, 4);
        f.factorC = cellFloat(csv, row, 5);
        f.factorD = cellFloat(csv, row, 6);
        f.factorE = cellFloat(csv, row, 7);
        f.factorF = cellFloat(csv, row, 8);
        zhuMoMissions_[cellInt(csv, row, 0)] = std::move(r);
    }
}

void RandomTargetCfg::initRunBusinessCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/RunBusinessCfg.csv", "RandomTargetCfg::initRunBusinessCfg", 3471))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        RunBusinessRecord r;
        r.id = cellInt(csv, row, 0);
        readExactlyTwo(csv, row, 1, r.low, r.high);
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.value6 = cellInt(csv, row, 6);
        r.value7 = cellInt(csv, row, 7);
        r.value8 = cellInt(csv, row, 8);
        runBusinessTargets_[r.id] = r;
    }
}

void RandomTargetCfg::initChiefMissionCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/ChiefMissionCfg.csv", "RandomTargetCfg::initChiefMissionCfg", __LINE__))
        return;
    ChiefMissionSettings& s = chiefMissionSettings_;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 0)))
        if (e.size() == 2)
            s.keyValuesA[e[0]] = e[1];
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 1)))
        if (e.size() == 3)
        {
            ChiefMissionEntry& entry = s.entries[e[0]];
            entry.valueB = e[1];
            entry.valueA = e[2];
        }
    // An empty entry names no key and is skipped.
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 2)))
        if (!e.empty())
            s.entries[e[0]].listA.assign(e.begin() + 1, e.end());
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 3)))
        if (e.size() == 9)
        {
            std::vector<int32_t>& listB = s.entries[e[0]].listB;
            listB.insert(listB.end(), e.begin() + 1, e.end());
        }
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 4)))
        if (e.size() == 2)
            s.keyValuesB[e[0]] = e[1];
    s.numberA = cellInt(csv, 0, 5);
    s.numberB = cellInt(csv, 0, 6);
    readExactlyTwo(csv, 0, 7, s.pairAFirst, s.pairASecond);
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 8)))
        if (e.size() == 2)
            s.pairList.push_back({e[0], e[1]});
    int32_t running = 0;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 9)))
        if (e.size() == 2)
        {
            running = saturatingAdd(running, e[1]);
            s.weightedList.push_back({e[0], running});
        }
    readExactlyTwo(csv, 0, 10, s.pairBFirst, s.pairBSecond);
}

void RandomTargetCfg::initXunChengMissionCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/XunCheng.csv", "RandomTargetCfg::initXunChengMissionCfg", __LINE__))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        XunChengMissionRecord r;
        r.outerKey = cellInt(csv, row, 0);
        r.innerKey = cellInt(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        r.column4List = numbers(csv, row, 4);
        r.column5List = numbers(csv, row, 5);
        r.column6List = numbers(csv, row, 6);
        r.column7 = cellInt(csv, row, 7);
        xunChengMissions_[r.outerKey][r.innerKey] = std::move(r);
    }
}

void RandomTargetCfg::initQingHuaRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/QingHua.csv", "RandomTargetCfg::initQingHuaRandomTargetCfg", 395))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        QingHuaRecord r;
        r.id = cellInt(csv, row, 0);
        r.low = cellInt(csv, row, 1);
        r.high = cellInt(csv, row, 2);
        r.column3 = keyedLists(csv, row, 3);
        readExactlyTwo(csv, row, 4, r.column4A, r.column4B);
        const std::vector<int32_t> five = exactly(csv, row, 5, 3);
        if (!five.empty())
        {
            r.column5A = five[0];
            r.column5B = five[1];
            r.column5C = five[2];
        }
        readExactlyTwo(csv, row, 6, r.column6A, r.column6B);
        r.column7 = numbers(csv, row, 7);
        readHeadTail(csv, row, 8, r.column8First, r.column8Rest);
        readHeadTail(csv, row, 9, r.column9First, r.column9Rest);
        readHeadTail(csv, row, 10, r.column10First, r.column10Rest);
        readHeadTail(csv, row, 11, r.column11First, r.column11Rest);
        int32_t second = 0;
        readExactlyTwo(csv, row, 12, r.column12A, second);
        r.column12B = static_cast<uint8_t>(second);
        r.column13 = cellInt(csv, row, 13);
        r.column14 = numbers(csv, row, 14);
        r.column15 = cellInt(csv, row, 15);
        readHeadTail(csv, row, 16, r.column16First, r.column16Rest);
        r.column17 = cellInt(csv, row, 17);
        readExactlyTwo(csv, row, 18, r.column18A, r.column18B);
        readExactlyTwo(csv, row, 19, r.column19A, r.column19B);
        readExactlyTwo(csv, row, 20, r.column20A, r.column20B);
        r.column21 = cellInt(csv, row, 21);
        qingHuaTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initNewYearCycleRandomTargetCfg()
{
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/NewYearCycle.csv", "RandomTargetCfg::initNewYearCycleRandomTargetCfg",
                   646))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        NewYearCycleRecord r;
        r.id = cellInt(csv, row, 0);
        r.low = cellInt(csv, row, 1);
        r.high = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        r.column4 = numbers(csv, row, 4);
        r.column5 = cellInt(csv, row, 5);
        r.column6 = keyedLists(csv, row, 6);
        r.column7 = numbers(csv, row, 7);
        r.column8 = cellInt(csv, row, 8);
        r.column9 = keyedLists(csv, row, 9);
        r.column10 = numbers(csv, row, 10);
        r.column11 = cellInt(csv, row, 11);
        r.column12 = numbers(csv, row, 12);
        r.column13 = numbers(csv, row, 13);
        r.column14 = cellInt(csv, row, 14);
        r.column15 = numbers(csv, row, 15);
        r.column16 = numbers(csv, row, 16);
        r.column17 = cellInt(csv, row, 17);
        r.column18 = triples(csv, row, 18);
        r.column19 = cellInt(csv, row, 19);
        r.column20 = numbers(csv, row, 20);
        r.column21 = numbers(csv, row, 21);
        readExactlyTwo(csv, row, 22, r.column22A, r.column22B);
        readExactlyTwo(csv, row, 23, r.column23A, r.column23B);
        r.column24 = cellInt(csv, row, 24);
        readExactlyTwo(csv, row, 25, r.column25A, r.column25B);
        readExactlyTwo(csv, row, 26, r.column26A, r.column26B);
        r.column27 = cellInt(csv, row, 27);
        newYearCycleTargets_[r.id] = std::move(r);
    }
}

void RandomTargetCfg::initFenQiZhiZhuiMissionCfg()
{
    constexpr const char* loader = "RandomTargetCfg::initFenQiZhiZhuiMissionCfg";
    FenQiZhiZhuiSettings& s = fenQiZhiZhuiSettings_;
    // Each container is emptied just before its own file opens.
    s.rows.clear();
    {
        Tavik::Csv csv(',');
        if (!openTable(csv, "GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhui.csv", loader, 3831))
            return;
        for (int32_t row = 0; row < csv.rowCount(); ++row)
        {
            FenQiZhiZhuiRecord r;
            r.id = cellInt(csv, row, 0);
            readExactlyTwo(csv, row, 1, r.column1A, r.column1B);
            r.column2 = cellInt(csv, row, 2);
            readExactlyTwo(csv, row, 3, r.column3A, r.column3B);
            readExactlyTwo(csv, row, 4, r.column4A, r.column4B);
            s.rows.push_back(r);
        }
    }
    s.chains.clear();
    {
        Tavik::Csv csv(',');
        if (!openTable(csv, "GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhuiChain.csv", loader, 3881))
            return;
        for (int32_t row = 0; row < csv.rowCount(); ++row)
        {
            FenQiChainRecord r;
            r.id = cellInt(csv, row, 0);
            readExactlyTwo(csv, row, 1, r.low, r.high);
            for (int32_t c = 2; c <= 6; c += 2)
            {
                FenQiChainBand band;
                readExactlyTwo(csv, row, c, band.low, band.high);
                band.npcIds = numbers(csv, row, c + 1);
                r.bands.push_back(std::move(band));
            }
            s.chains.push_back(std::move(r));
        }
    }
    s.npcPositions.clear();
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiNpcPosition.csv", loader, 3936))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t rowId = cellInt(csv, row, 0);
        const std::vector<int32_t> v = numbers(csv, row, 1);
        if (v.size() >= 2)
            s.npcPositions[v[0]] = {rowId, v[0], v[1]};
    }
}

const GeneralTargetRecord* RandomTargetCfg::getGeneralTarget(int32_t id) const
{
    return findIn(generalTargets_, id);
}

const GeneralTargetRecord* RandomTargetCfg::randomGeneralTarget(int32_t value, int32_t kind, bool flag) const
{
    std::vector<const GeneralTargetRecord*> found;
    for (const auto& [id, r] : generalTargets_)
        if (r.low <= value && value <= r.high && r.kind == kind && (r.flag != 0) == flag)
            found.push_back(&r);
    return found.empty() ? nullptr : randomElement(found);
}

bool RandomTargetCfg::makeBanPaiDailyTarget(int32_t a1, int32_t value, int32_t kind, RandomTargetResult& result,
                                            int32_t a5, int32_t a6, int32_t a7, int32_t mode) const
{
    if (mode == 0 || kind != 113)
        return makeTarget(a1, value, kind, result, a5, a6, a7);
    const BanPaiDailyRecord* record = getBanPaiDailyTarget(value);
    if (record == nullptr)
        return false;
    result.sourceId = record->id;
    if (mode != 56)
        return makeTarget(a1, value, 113, result, a5, a6, a7);
    if (record->targetPairs.empty() || record->targetMaps.empty())
        return false;
    result.kind = 56;
    const IntPair& pair = randomElement(record->targetPairs);
    result.targetId = pair.first;
    result.extra = pair.second;
    const WorldPositionRecord* position = randomMapPosition(randomElement(record->targetMaps), true, 0);
    if (position == nullptr)
        return false;
    result.positionId = static_cast<int16_t>(position->id);
    return true;
}

const WorldPositionRecord* RandomTargetCfg::randomMapPosition(int32_t mapId, bool flagged, int32_t excludedId) const
{
    const auto& lists = flagged ? flaggedPositionsByMap_ : plainPositionsByMap_;
    const WorldPositions* list = findIn(lists, mapId);
    if (list == nullptr || list->empty())
        return nullptr;
    if (!flagged || excludedId == 0)
        return &randomElement(*list);
    for (const WorldPositionRecord& r : *list)
        if (r.id != excludedId)
            return &r;
    return nullptr;
}

const WorldPositionRecord* RandomTargetCfg::getRandomTarget(int32_t positionId) const
{
    return findIn(worldPositions_, positionId);
}

bool RandomTargetCfg::collectMapPositions(int32_t mapId, WorldPositions& out) const
{
    out.clear();
    for (const auto* lists : {&flaggedPositionsByMap_, &plainPositionsByMap_})
        if (const WorldPositions* list = findIn(*lists, mapId))
            out.insert(out.end(), list->begin(), list->end());
    return !out.empty();
}

const WorldPositionRecord* RandomTargetCfg::getNpcPosition(int32_t npcId) const
{
    return findIn(npcPositions_, npcId);
}

bool RandomTargetCfg::randomMapPositions(int32_t mapId, int32_t count, WorldPositions& out) const
{
    WorldPositions all;
    if (!collectMapPositions(mapId, all))
        return false;
    const size_t n = all.size();
    std::vector<size_t> remaining(n);
    for (size_t i = 0; i < n; ++i)
        remaining[i] = i;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!remaining.empty())
        {
            const size_t k = static_cast<size_t>(std::rand()) % remaining.size();
            const size_t picked = remaining[k];
            out.push_back(all[picked]);
            remaining.erase(std::find(remaining.begin(), remaining.end(), picked));
        }
        else
            out.push_back(all[static_cast<size_t>(std::rand()) % n]);
    }
    return true;
}

const ConvoyMissionRecord* RandomTargetCfg::getConvoyMission(int32_t id) const
{
    return findIn(convoyMissions_, id);
}

const MissionChainRecord* RandomTargetCfg::findMissionChain(int32_t value) const
{
    for (const auto& [id, chain] : missionChains_)
        if (chain.rangeLow <= value && value <= chain.rangeHigh)
            return &chain;
    return nullptr;
}

int32_t RandomTargetCfg::pickMissionNpcPosition(int32_t npcId, int32_t excludedPositionId) const
{
    if (npcId > 0)
    {
        for (const auto& [id, position] : missionNpcPositions_)
            if (position.npcId == npcId)
                return id;
        return 0;
    }
    std::vector<int32_t> candidates;
    for (const auto& [id, position] : missionNpcPositions_)
        if (id != excludedPositionId && position.npcId != 0 && position.randomPick == 1)
            candidates.push_back(id);
    return candidates.empty() ? 1 : randomElement(candidates);
}

bool RandomTargetCfg::makeMissionChainTarget(RandomTargetResult& result, int32_t stepValue, int32_t chainValue,
                                             int32_t excludedPositionId) const
{
    result.extra = 0;
    const MissionChainRecord* chain = findMissionChain(chainValue);
    if (chain == nullptr)
        return false;
    result.sourceId = chain->id;
    const RandomTargetRule* rule = nullptr;
    for (const RandomTargetRule& step : chain->steps)
        if (inUnsignedRange(step.rangeLow, stepValue, step.rangeHigh))
        {
            rule = &step;
            break;
        }
    if (rule == nullptr)
        return false;
    const int32_t excludedNpc = getMissionNpcValue(excludedPositionId);
    const int32_t draw = std::rand() % 10000;

    int32_t drawnNpc = 0;
    int32_t drawnPosition = -1;
    const std::vector<int32_t> npcs = without(rule->npcIds, excludedNpc);
    if (!npcs.empty())
    {
        drawnNpc = randomElement(npcs);
        drawnPosition = pickMissionNpcPosition(drawnNpc, excludedPositionId);
    }

    int32_t threshold = rule->itemChance;
    if (static_cast<uint32_t>(draw) < static_cast<uint32_t>(threshold))
    {
        const int32_t groupDraw = std::rand() % 10000;
        int32_t sum = 0;
        for (const RandomTargetGroup& group : rule->itemGroups)
        {
            sum = saturatingAdd(sum, group.weight);
            if (groupDraw >= sum || group.ids.empty())
                continue;
            result.kind = 30;
            result.targetId = randomElement(group.ids);
            if (checks_.itemExists(result.targetId) && drawnPosition != -1)
            {
                result.positionId = static_cast<int16_t>(drawnPosition);
                result.extra = static_cast<int32_t>(checks_.nowSeconds() + 1200);
                return true;
            }
        }
    }

    threshold = saturatingAdd(threshold, rule->petChance);
    if (draw < threshold)
    {
        const int32_t groupDraw = std::rand() % 10000;
        int32_t sum = 0;
        for (const RandomTargetGroup& group : rule->petGroups)
        {
            sum = saturatingAdd(sum, group.weight);
            if (groupDraw < sum && drawnPosition != -1 && !group.ids.empty())
            {
                result.kind = 29;
                result.targetId = randomElement(group.ids);
                result.positionId = static_cast<int16_t>(drawnPosition);
                return true;
            }
        }
    }

    threshold = saturatingAdd(threshold, rule->monsterChance);
    if (draw < threshold && !rule->monsterIds.empty())
    {
        result.kind = 44;
        const std::vector<int32_t> monsters = without(rule->monsterIds, excludedNpc);
        if (monsters.empty())
            return false;
        result.targetId = randomElement(monsters);
        if (checks_.monsterExists(result.targetId))
        {
            result.positionId = static_cast<int16_t>(pickMissionNpcPosition(result.targetId, excludedPositionId));
            return true;
        }
    }

    if (draw < saturatingAdd(threshold, rule->npcChance) && !rule->npcIds.empty() && drawnPosition != -1)
    {
        result.kind = 32;
        result.targetId = drawnNpc;
        result.positionId = static_cast<int16_t>(drawnPosition);
        return true;
    }
    return false;
}

bool RandomTargetCfg::makeFenQiZhiZhuiTarget(RandomTargetResult& result, int32_t band, int32_t chain,
                                             int32_t previousId) const
{
    result.extra = 0;
    const FenQiChainRecord* found = nullptr;
    for (const FenQiChainRecord& c : fenQiZhiZhuiSettings_.chains)
        if (c.low <= chain && chain <= c.high)
        {
            found = &c;
            break;
        }
    if (found == nullptr)
        return false;
    result.sourceId = found->id;
    const FenQiChainBand* chosen = nullptr;
    for (const FenQiChainBand& b : found->bands)
        if (b.low <= band && band <= b.high)
        {
            chosen = &b;
            break;
        }
    if (chosen == nullptr || chosen->npcIds.empty())
        return false;
    result.kind = 32;
    const std::vector<int32_t>& ids = chosen->npcIds;
    size_t i = static_cast<size_t>(std::rand()) % ids.size();
    if (ids[i] == previousId)
        i = i + 1 < ids.size() ? i + 1 : 0;
    const int32_t id = ids[i];
    if (!checks_.monsterExists(id))
        return false;
    result.targetId = id;
    if (const FenQiNpcPositionRecord* position = findIn(fenQiZhiZhuiSettings_.npcPositions, id))
        result.positionId = static_cast<int16_t>(position->position);
    return true;
}

const ZhiYuanRecord* RandomTargetCfg::findZhiYuanTarget(int32_t value) const
{
    return findUnsignedRange(zhiYuanTargets_, value);
}

bool RandomTargetCfg::makeZhiYuanTarget(RandomTargetResult& result, int32_t mapId, int32_t value,
                                        int32_t selector) const
{
    const ZhiYuanRecord* r = findZhiYuanTarget(value);
    if (r == nullptr)
        return false;
    result.sourceId = r->id;
    if (selector % 2 == 1)
    {
        const int32_t total = saturatingAdd(r->plainWeight, r->pairWeight);
        if (r->monsterIds.empty() || r->mapIds.empty() || total <= 0)
            return false;
        const int32_t draw = std::rand() % total;
        if (draw >= r->plainWeight && !r->secondIds.empty())
        {
            result.kind = 51;
            result.targetId = randomElement(r->secondIds);
            result.secondTargetId = randomElement(r->monsterIds);
            if (!checks_.monsterExists(result.secondTargetId))
                return false;
            const WorldPositionRecord* position = randomMapPosition(randomElement(r->mapIds), false, 0);
            if (position == nullptr)
                return false;
            result.secondPositionId = static_cast<int16_t>(position->id);
            return true;
        }
        result.kind = 32;
        result.targetId = randomElement(r->monsterIds);
        if (!checks_.monsterExists(result.targetId))
            return false;
        const WorldPositionRecord* position = randomMapPosition(randomElement(r->mapIds), false, 0);
        if (position == nullptr)
            return false;
        result.positionId = static_cast<int16_t>(position->id);
        return true;
    }
    if (r->evenMonsterIds.empty() || r->evenMapIds.empty())
        return false;
    result.kind = 32;
    result.targetId = randomElement(r->evenMonsterIds);
    if (!checks_.monsterExists(result.targetId))
        return false;
    const WorldPositionRecord* position = randomMapPosition(mapId, false, 0);
    if (position == nullptr)
        position = randomMapPosition(randomElement(r->evenMapIds), false, 0);
    if (position == nullptr)
        return false;
    result.positionId = static_cast<int16_t>(position->id);
    return true;
}

const MissionNpcPositionRecord* RandomTargetCfg::getMissionNpcPosition(int32_t positionId) const
{
    return findIn(missionNpcPositions_, positionId);
}

int32_t RandomTargetCfg::getMissionNpcValue(int32_t positionId) const
{
    const MissionNpcPositionRecord* r = getMissionNpcPosition(positionId);
    return r ? r->npcId : 0;
}

int32_t RandomTargetCfg::pickQiYuBattle(int32_t key, int32_t level) const
{
    const std::vector<QiYuLevelBand>* bands = findIn(qiYuBattles_, key);
    if (bands == nullptr)
        return 0;
    for (const QiYuLevelBand& band : *bands)
    {
        if (level < band.low || level > band.high || band.entries.empty())
            continue;
        const int32_t r = std::rand() % 10000 + 1;
        int64_t sum = 0;
        for (const QiYuWeightedIds& entry : band.entries)
        {
            sum += entry.weight;
            if (sum < r)
                continue;
            // An entry without numbers draws nothing.
            if (entry.ids.empty())
                return 0;
            return randomElement(entry.ids);
        }
    }
    return 0;
}

const QiYuAwardRecord* RandomTargetCfg::getQiYuAward(int32_t id) const
{
    return findIn(qiYuAwards_, id);
}

const std::vector<int32_t>* RandomTargetCfg::getZhuMoMission(int32_t value) const
{
    const ZhuMoRecord* r = findSignedRange(zhuMoMissions_, value);
    return r ? &r->numbers : nullptr;
}

const CareerRandomTargetRecord* RandomTargetCfg::getCareerTarget(int32_t value) const
{
    for (const auto& [id, r] : careerTargets_)
        if (inUnsignedRange(r.rangeLow, value, r.rangeHigh))
            return &r;
    return nullptr;
}

const RunBusinessRecord* RandomTargetCfg::getRunBusinessTarget(int32_t value) const
{
    return findSignedRange(runBusinessTargets_, value);
}

const RunBusinessRecord* RandomTargetCfg::getRunBusinessTargetById(int32_t id) const
{
    return findIn(runBusinessTargets_, id);
}

const QingHuaRecord* RandomTargetCfg::getQingHuaTarget(int32_t value) const
{
    return findRangeOrFirst(qingHuaTargets_, value);
}

int32_t RandomTargetCfg::countMapPositions(int32_t mapId, bool flagged) const
{
    const WorldPositions* list = findIn(flagged ? flaggedPositionsByMap_ : plainPositionsByMap_, mapId);
    return list ? static_cast<int32_t>(list->size()) : 0;
}

const NewYearCycleRecord* RandomTargetCfg::getNewYearCycleTarget(int32_t value) const
{
    return findRangeOrFirst(newYearCycleTargets_, value);
}

const GhostKillRecord* RandomTargetCfg::getGhostKillTarget(int32_t value) const
{
    for (const auto& [id, r] : ghostKillTargets_)
        if (id < 1000 && inUnsignedRange(r.low, value, r.high))
            return &r;
    return nullptr;
}

const GhostKillRecord* RandomTargetCfg::getGhostKillTargetByKey(int32_t value) const
{
    for (const auto& [id, r] : ghostKillTargets_)
        if (r.matchKey == value && id >= 1000)
            return &r;
    return nullptr;
}

const TreasureFindRecord* RandomTargetCfg::getTreasureTarget(int32_t value) const
{
    return findUnsignedRange(treasureTargets_, value);
}

const RunExerciseRecord* RandomTargetCfg::getRunExerciseTarget(int32_t first, int32_t second) const
{
    for (const auto& [id, r] : runExerciseTargets_)
        if (inUnsignedRange(r.firstLow, first, r.firstHigh) && inUnsignedRange(r.secondLow, second, r.secondHigh))
            return &r;
    return nullptr;
}

const BanPaiShangYeRecord* RandomTargetCfg::getBanPaiShangYeTarget(int32_t value) const
{
    return findUnsignedRange(banPaiShangYeTargets_, value);
}

const BanPaiDailyRecord* RandomTargetCfg::getBanPaiDailyTarget(int32_t value) const
{
    return findUnsignedRange(banPaiDailyTargets_, value);
}
