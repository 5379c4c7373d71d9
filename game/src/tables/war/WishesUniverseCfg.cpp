#include "tables/war/WishesUniverseCfg.h"

#include "tables/CellLists.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kFolder = "GameConfig/csv/WarSystem/WishesUniverse/";
// A wider id range is a fault of the file, not a pool: it adds nothing.
constexpr int64_t kMaxPoolRange = 65536;

constexpr int32_t kMining = 1023;
constexpr int32_t kFishing = 1024;
constexpr int32_t kAlchemy = 1025;
constexpr int32_t kUnknownLevel = 0xFFFFF;

bool openIn(Tavik::Csv& csv, const char* name)
{
    return csv.open((String(kFolder) + name).c_str());
}

// a#b as two floats when there are exactly two pieces.
void floatPair(const String& text, float& low, float& high, bool asInts)
{
    const std::vector<String> p = split(text, "#");
    if (p.size() != 2)
        return;
    low = asInts ? static_cast<float>(p[0].toInt()) : p[0].toFloat();
    high = asInts ? static_cast<float>(p[1].toInt()) : p[1].toFloat();
}

template <class Records>
int32_t levelOf(const Records& records, const String& name)
{
    for (const auto& r : records)
        if (r.name == name)
            return r.gatherLevel;
    return kUnknownLevel;
}

} // namespace

void WishesUniverseCfg::create()
{
    if (loadPlays())
    {
        loadFishing();
        loadMining();
        loadAlchemy();
        loadCollectPositions();
        loadCommon();
    }
    runBusinessNpcs_.clear();
    loadRunBusinessNpcs();
}

bool WishesUniverseCfg::loadPlays()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "WishesUniverse.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        WishesPlayRecord r;
        r.bit = cellInt(csv, row, 0);
        r.playId = cellInt(csv, row, 1);
        r.name = cellText(csv, row, 2);
        r.missionId = cellInt(csv, row, 3);
        if (r.missionId == 0)
            r.missionId = -1;
        r.icon = cellText(csv, row, 4);
        exactPair(cellText(csv, row, 5), "#", r.minLevel, r.maxLevel);
        r.durablePerRun = cellInt(csv, row, 6);
        r.unitsPerRun = cellInt(csv, row, 7);
        r.maxRuns = cellInt(csv, row, 8);
        r.desc = cellText(csv, row, 9);
        plays_[r.playId] = std::move(r);
    }
    return true;
}

void WishesUniverseCfg::loadCommon()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "WishesUniverseCommon.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row) // every row overwrites the settings: the last wins
    {
        int32_t* const numbers[] = {&common_.unlockCost,     &common_.setting1,    &common_.yuanBaoPerStep,
                                    &common_.durablePerStep, &common_.setting4,    &common_.setting5,
                                    &common_.setting6,       &common_.resendCount, &common_.idleSeconds};
        for (int32_t col = 0; col < 9; ++col)
            *numbers[col] = cellInt(csv, row, col);
        common_.idPool.clear();
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, 9), ";", "#"))
            if (e.size() == 1)
                common_.idPool.push_back(e[0]);
            else if (e.size() == 2 && int64_t{e[1]} - e[0] < kMaxPoolRange)
                for (int64_t id = e[0]; id <= e[1]; ++id)
                    common_.idPool.push_back(static_cast<int32_t>(id));
    }
}

void WishesUniverseCfg::loadFishing()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "Fishing.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        WishesFishingRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        r.column4 = cellInt(csv, row, 4);
        r.column5 = cellInt(csv, row, 5);
        r.gatherLevel = cellInt(csv, row, 6);
        r.column7 = cellInt(csv, row, 7);
        r.column8 = cellInt(csv, row, 8);
        r.column9 = cellInt(csv, row, 9);
        exactPair(cellText(csv, row, 10), "#", r.pairLow, r.pairHigh);
        r.column11 = cellInt(csv, row, 11);
        fishingRecords_.push_back(std::move(r));
    }
}

void WishesUniverseCfg::loadMining()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "CaiKuang.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        WishesMiningRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        if (const std::vector<String> halves = split(cellText(csv, row, 4), "#"); halves.size() == 2)
        {
            exactPair(halves[0], ":", r.pairA.first, r.pairA.second);
            exactPair(halves[1], ":", r.pairB.first, r.pairB.second);
        }
        r.column5 = cellInt(csv, row, 5);
        r.column6 = cellInt(csv, row, 6);
        floatPair(cellText(csv, row, 7), r.rangeLow, r.rangeHigh, false);
        r.intList = intList(cellText(csv, row, 8), "#");
        r.column9 = cellInt(csv, row, 9);
        r.gatherLevel = cellInt(csv, row, 10);
        r.column11 = cellInt(csv, row, 11);
        r.column12 = cellInt(csv, row, 12);
        r.column13 = cellInt(csv, row, 13);
        r.column14 = cellInt(csv, row, 14);
        floatPair(cellText(csv, row, 15), r.floatLow, r.floatHigh, true);
        r.column16 = cellInt(csv, row, 16);
        miningRecords_.push_back(std::move(r));
    }
}

void WishesUniverseCfg::loadAlchemy()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "LianJin.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        WishesAlchemyRecord r;
        r.id = cellInt(csv, row, 0);
        if (r.id <= 0) // ends the file
            return;
        r.name = cellText(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        r.column3 = cellInt(csv, row, 3);
        r.intListA = intList(cellText(csv, row, 4), "#");
        floatPair(cellText(csv, row, 5), r.rangeLow, r.rangeHigh, false);
        r.intListB = intList(cellText(csv, row, 6), "#");
        r.column7 = cellInt(csv, row, 7);
        r.gatherLevel = cellInt(csv, row, 8);
        r.column9 = cellInt(csv, row, 9);
        r.column10 = cellInt(csv, row, 10);
        (void)cellInt(csv, row, 11); // read and not kept
        (void)cellInt(csv, row, 12);
        floatPair(cellText(csv, row, 13), r.floatLow, r.floatHigh, true);
        r.column14 = cellInt(csv, row, 14);
        alchemyRecords_.push_back(std::move(r));
    }
}

void WishesUniverseCfg::loadCollectPositions()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "CollectPosInfo.csv"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        std::vector<CollectPos>& list = collectPositions_[cellInt(csv, row, 1)];
        for (const std::vector<int32_t>& e : entryLists(cellText(csv, row, 3), ";", "#"))
        {
            // Four numbers each; one the entry lacks reads as 0.
            const auto at = [&](size_t i) { return i < e.size() ? e[i] : 0; };
            list.push_back({at(0), at(1), at(2), at(3), false});
        }
    }
}

void WishesUniverseCfg::loadRunBusinessNpcs()
{
    Tavik::Csv csv(',');
    if (!openIn(csv, "RunBussinessNpc.csv"))
        return;
    RunBusinessNpc r; // a row with fewer than three numbers keeps the previous row's place
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        r.npcId = cellInt(csv, row, 0);
        if (const std::vector<int32_t> v = intList(cellText(csv, row, 2), "#"); v.size() >= 3)
        {
            r.sceneId = v[0];
            r.x = v[1];
            r.y = v[2];
        }
        runBusinessNpcs_.push_back(r);
    }
}

std::map<int32_t, WishesPlayRecord> WishesUniverseCfg::buildPlayMap() const
{
    std::map<int32_t, WishesPlayRecord> out;
    for (const auto& [key, r] : plays_)
        out.try_emplace(r.playId, r);
    return out;
}

const WishesPlayRecord* WishesUniverseCfg::findPlay(int32_t playId) const
{
    return findIn(plays_, playId);
}

CollectPos* WishesUniverseCfg::getNextCollectPos(int32_t kind, int32_t* index)
{
    const auto it = collectPositions_.find(kind);
    if (it == collectPositions_.end() || it->second.empty())
        return nullptr;
    std::vector<CollectPos>& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
    {
        *index = static_cast<int32_t>(i);
        if (!list[i].used)
            return &list[i];
    }
    for (CollectPos& p : list)
        p.used = false;
    *index = 0;
    return &list.front();
}

void WishesUniverseCfg::markCollectPosUsed(int32_t kind, int32_t index)
{
    const auto it = collectPositions_.find(kind);
    if (it != collectPositions_.end() && index >= 0 && static_cast<size_t>(index) < it->second.size())
        it->second[static_cast<size_t>(index)].used = true;
}

int32_t WishesUniverseCfg::getGatherLevel(String name, int32_t kind) const
{
    switch (kind)
    {
    case kMining:
        return levelOf(miningRecords_, name);
    case kFishing:
        return levelOf(fishingRecords_, name);
    case kAlchemy:
        return levelOf(alchemyRecords_, name);
    default:
        return kUnknownLevel;
    }
}
