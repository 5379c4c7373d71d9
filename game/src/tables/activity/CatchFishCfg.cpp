#include "tables/activity/CatchFishCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

#include "tavik/TrackedAlloc.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/CatchFinsh/CatchFishCfg";

void readHourMinute(const String& text, std::tm& out)
{
    const std::vector<int32_t> v = intList(text, ":");
    if (v.size() < 2)
        return;
    out.tm_hour = v[0];
    out.tm_min = v[1];
}

void readFloatQuad(const String& text, float (&out)[4])
{
    const std::vector<float> v = floatList(text, "#");
    if (v.size() == 4)
        std::copy(v.begin(), v.end(), out);
}

void readTriples(const String& text, std::vector<FishIntTriple>& out)
{
    for (const std::vector<String>& p : groups(text, ";", "#"))
        if (p.size() >= 3)
            out.push_back({p[0].toInt(), p[1].toInt(), p[2].toInt()});
}

// Piece 0 and piece 1 of a ";" cell, each filling its quad when it has exactly four numbers.
void readQuads(const String& text, int32_t (&first)[4], int32_t (&second)[4])
{
    const std::vector<String> pieces = split(text, ";");
    if (pieces.size() < 2)
        return;
    if (const std::vector<int32_t> v = intList(pieces[0], "#"); v.size() == 4)
        std::copy(v.begin(), v.end(), first);
    if (const std::vector<int32_t> v = intList(pieces[1], "#"); v.size() == 4)
        std::copy(v.begin(), v.end(), second);
}

int16_t low16(const String& text)
{
    return static_cast<int16_t>(text.toInt());
}

} // namespace

CatchFishCfg::~CatchFishCfg()
{
    for (auto& [id, group] : routeGroups_)
        Tavik::poolDelete<CatchFish_Active_Route_Group_ST>(group, Tavik::getMemPool());
}

bool CatchFishCfg::initCfg()
{
    const bool base = initFishBaseCfg();
    const bool routes = initFishRouteCfg();
    return base && routes;
}

bool CatchFishCfg::initFishBaseCfg()
{
    constexpr const char* kPath = "GameConfig/csv/CatchFish/CatchFishBaseCfg.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath, "Config"))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CatchFishCfg::bool CatchFishCfg::initFishBaseCfg() [%s]文件打开失败",
                    kPath);
        return false;
    }
    CatchFishBaseRecord& b = base_;
    const auto text = [&](int32_t col) -> const String& { return cellText(csv, 0, col); };
    b.settingA = static_cast<int16_t>(cellInt(csv, 0, 1));
    readHourMinute(text(2), b.openTime);
    readHourMinute(text(3), b.closeTime);
    b.settingB = cellInt(csv, 0, 4);
    leadingPair(text(5), "#", b.pairA[0], b.pairA[1]);
    exactPair(text(6), "#", b.pairB[0], b.pairB[1]);
    for (int32_t v : intList(text(7), "#"))
        b.idList.push_back(v);
    b.settingC = cellInt(csv, 0, 8);
    for (const std::vector<String>& p : groups(text(9), ";", "#"))
        if (p.size() >= 3)
        {
            b.displayMapA[p[0].toInt()] = low16(p[1]);
            b.displayMapB[p[0].toInt()] = low16(p[2]);
        }
    readFloatQuad(text(10), b.floatQuadA);
    readFloatQuad(text(11), b.floatQuadB);
    readTriples(text(12), b.tripleListA);
    readTriples(text(13), b.tripleListB);
    b.settingD = cellInt(csv, 0, 14);
    exactPair(text(15), "#", b.pairC[0], b.pairC[1]);
    for (const std::vector<String>& p : groups(text(16), ";", "#"))
        if (p.size() == 5)
            b.quintList.push_back({p[0].toInt(), low16(p[1]), p[2].toInt(), p[3].toInt(), p[4].toInt()});
    for (const std::vector<String>& p : groups(text(17), ";", "#"))
        if (p.size() == 3)
            b.tripleListC.push_back({p[0].toInt(), low16(p[1]), p[2].toInt()});
    b.settingE = static_cast<int16_t>(cellInt(csv, 0, 18));
    readNumberMap(text(19), b.timeTable);
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FishRecord f;
        f.fishId = cellInt(csv, row, 20);
        f.fishKind = static_cast<int16_t>(cellInt(csv, row, 21));
        f.fishSettingA = cellInt(csv, row, 22);
        readQuads(cellText(csv, row, 23), f.quadA, f.quadB);
        readQuads(cellText(csv, row, 24), f.quadC, f.quadD);
        f.actionName = cellText(csv, row, 25);
        exactPair(cellText(csv, row, 26), "#", f.fishPair[0], f.fishPair[1]);
        f.fishSettingB = cellInt(csv, row, 27);
        for (const std::vector<String>& p : groups(cellText(csv, row, 28), ";", "#"))
            if (p.size() == 2)
                f.fishPoints.push_back({low16(p[0]), low16(p[1])});
        b.fishTable[f.fishId] = std::move(f);
    }
    for (int16_t kind = 1; kind <= 4; ++kind)
        b.fishByKind[kind].clear();
    for (const auto& [id, fish] : b.fishTable)
        b.fishByKind[fish.fishKind].push_back(id);
    for (const FishQuint& q : b.quintList)
        b.quintThirdList.push_back(q.c);
    return true;
}

bool CatchFishCfg::initFishRouteCfg()
{
    constexpr const char* kPath = "GameConfig/csv/CatchFish/FishRoute.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath, "Config"))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "CatchFishCfg::bool CatchFishCfg::initFishRouteCfg() [%s]文件打开失败",
                    kPath);
        return false;
    }
    int32_t current = 0;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        const bool groupRow = id > 0;
        if (groupRow)
            current = id;
        CatchFish_Active_Route_Group_ST* group = getRouteGroup(current);
        if (group == nullptr)
        {
            group = Tavik::poolNew<CatchFish_Active_Route_Group_ST>(
                Tavik::getMemPool(), "CatchFish_Active_Route_Group_ST", kSourceFile, __LINE__);
            if (group == nullptr)
                continue;
            routeGroups_[current] = group;
        }
        if (groupRow)
        {
            group->groupSettingA = static_cast<int16_t>(cellInt(csv, row, 1));
            group->groupSettingB = cellInt(csv, row, 2);
            for (const std::vector<String>& p : groups(cellText(csv, row, 3), ";", "#"))
                if (p.size() >= 2)
                    group->groupValues[low16(p[0])] = p[1].toInt();
            for (int16_t kind = 1; kind <= 4; ++kind)
            {
                std::vector<RouteGroupEntry> entries;
                for (const std::vector<String>& p : groups(cellText(csv, row, 3 + kind), ";", "#"))
                    if (p.size() >= 4)
                        entries.push_back({kind, {p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()}});
                group->kindEntries[kind] = std::move(entries);
            }
        }
        CatchFishRoute route;
        route.routeNo = static_cast<int16_t>(cellInt(csv, row, 8));
        if (const std::vector<int32_t> v = intList(cellText(csv, row, 9), "#"); v.size() == 2)
        {
            route.routeArgs[0] = static_cast<int16_t>(v[0]);
            route.routeArgs[1] = static_cast<int16_t>(v[1]);
        }
        for (const std::vector<String>& p : groups(cellText(csv, row, 10), ";", "#"))
            if (p.size() >= 2)
                route.points.push_back({low16(p[0]), low16(p[1])});
        group->routes.push_back(std::move(route));
    }
    return true;
}

CatchFish_Active_Route_Group_ST* CatchFishCfg::getRouteGroup(int32_t id) const
{
    const auto it = routeGroups_.find(id);
    return it == routeGroups_.end() ? nullptr : it->second;
}
