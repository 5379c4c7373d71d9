#include "tables/mission/RandomTargetCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

#include <algorithm>
#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Mission/TargetRandomCfg";

template <class Map>
const typename Map::mapped_type* findIn(const Map& map, int32_t key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The first record, in id order, whose range holds the value (bounds compared unsigned).
template <class Map>
const typename Map::mapped_type* findUnsignedRange(const Map& map, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (const auto& [id, r] : map)
        if (static_cast<uint32_t>(r.low) <= v && v <= static_cast<uint32_t>(r.high))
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

// x#y into two numbers; a count other than two is logged with the cell and the first two pieces are taken.
void readPair(const String& cell, int32_t& first, int32_t& second, const char* message, int line)
{
    const std::vector<int32_t> v = intList(cell, "#");
    if (v.size() != 2)
        TABLE_ERROR(kSourceFile, line, message, cell.c_str());
    first = v.size() > 0 ? v[0] : 0;
    second = v.size() > 1 ? v[1] : 0;
}

} // namespace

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

// The loaders of the mission families' own tables read nothing yet: their tables stay empty and their
// lookups answer with their miss results.
void RandomTargetCfg::initCareerRandomTargetCfg() {}
void RandomTargetCfg::initGhostKillRandomTargetCfg() {}
void RandomTargetCfg::initTreasureRandomTargetCfg() {}
void RandomTargetCfg::initZhiYuanRandomTargetCfg() {}
void RandomTargetCfg::initRunExerciseRandomTargetCfg() {}
void RandomTargetCfg::initBanPaiDailyRandomTargetCfg() {}
void RandomTargetCfg::initMissionChainCfg() {}
void RandomTargetCfg::InitQiYuMissionCfg() {}
void RandomTargetCfg::InitQiYuBattleCfg() {}
void RandomTargetCfg::InitQiYuAwardCfg() {}
void RandomTargetCfg::InitZhuMoCfg() {}
void RandomTargetCfg::initRunBusinessCfg() {}
void RandomTargetCfg::initChiefMissionCfg() {}
void RandomTargetCfg::initXunChengMissionCfg() {}
void RandomTargetCfg::initQingHuaRandomTargetCfg() {}
void RandomTargetCfg::initNewYearCycleRandomTargetCfg() {}
void RandomTargetCfg::initFenQiZhiZhuiMissionCfg() {}
void RandomTargetCfg::initBanPaiShangYeRandomTargetCfg() {}

void RandomTargetCfg::initRandomWorldPosCfg()
{
    constexpr const char* path = "GameConfig/csv/Mission/RandomWorldPosition.csv";
    Tavik::Csv csv(',');
    if (!csv.open(path))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "RandomTargetCfg::initRandomWorldPosCfg [%s]文件打开失败", path);
        return;
    }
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

void RandomTargetCfg::initConvoyMissionCfg()
{
    constexpr const char* path = "GameConfig/csv/Mission/ConvoyMission.csv";
    Tavik::Csv csv(',');
    if (!csv.open(path))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "RandomTargetCfg::initConvoyMissionCfg [%s]文件打开失败", path);
        return;
    }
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
    return found.empty() ? nullptr : found[static_cast<size_t>(std::rand()) % found.size()];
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
    // The guild daily rows carry no pairs to draw from yet.
    return false;
}

const WorldPositionRecord* RandomTargetCfg::randomMapPosition(int32_t mapId, bool flagged, int32_t excludedId) const
{
    const auto& lists = flagged ? flaggedPositionsByMap_ : plainPositionsByMap_;
    const WorldPositions* list = findIn(lists, mapId);
    if (list == nullptr || list->empty())
        return nullptr;
    if (!flagged || excludedId == 0)
        return &(*list)[static_cast<size_t>(std::rand()) % list->size()];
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

// The chain, pursuit and support tables hold no rows to draw from yet.
bool RandomTargetCfg::makeMissionChainTarget(RandomTargetResult&, int32_t, int32_t, int32_t) const
{
    return false;
}

bool RandomTargetCfg::makeFenQiZhiZhuiTarget(RandomTargetResult&, int32_t, int32_t, int32_t) const
{
    return false;
}

bool RandomTargetCfg::makeZhiYuanTarget(RandomTargetResult&, int32_t, int32_t, int32_t) const
{
    return false;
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
        for (const QiYuBandEntry& entry : band.entries)
        {
            sum += entry.weight;
            if (sum < r)
                continue;
            // An entry without numbers draws nothing.
            if (entry.ids.empty())
                return 0;
            return entry.ids[static_cast<size_t>(std::rand()) % entry.ids.size()];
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

const CareerTargetRecord* RandomTargetCfg::getCareerTarget(int32_t value) const
{
    return findUnsignedRange(careerTargets_, value);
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
    const auto v = static_cast<uint32_t>(value);
    for (const auto& [id, r] : ghostKillTargets_)
        if (id < 1000 && static_cast<uint32_t>(r.low) <= v && v <= static_cast<uint32_t>(r.high))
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
    const auto a = static_cast<uint32_t>(first), b = static_cast<uint32_t>(second);
    for (const auto& [id, r] : runExerciseTargets_)
        if (static_cast<uint32_t>(r.low) <= a && a <= static_cast<uint32_t>(r.high) &&
            static_cast<uint32_t>(r.secondLow) <= b && b <= static_cast<uint32_t>(r.secondHigh))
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
