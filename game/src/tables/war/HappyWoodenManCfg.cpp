#include "tables/war/HappyWoodenManCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "Common/WarSystem/HappyWoodenMan/HappyWoodenManCfg";

// x#y; any other shape logs and leaves the point as it was.
bool readPoint(const String& text, WoodenManPoint& out)
{
    int32_t xy[2];
    if (!readInts(text, "#", 2, xy))
    {
        TABLE_ERROR(kSource, __LINE__, "欢乐木头人活动点坐标配置错误！！！");
        return false;
    }
    out = {xy[0], xy[1]};
    return true;
}

// Points at ";", appended until the first bad one.
bool readPointList(const String& text, std::vector<WoodenManPoint>& out)
{
    for (const String& piece : split(text, ";"))
    {
        WoodenManPoint p;
        if (!readPoint(piece, p))
            return false;
        out.push_back(p);
    }
    return true;
}

bool readTriple(const String& text, WoodenManTriple& out)
{
    int32_t v[3];
    if (!readInts(text, "#", 3, v))
        return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// Whether the list holds fewer entries than the count, the count widened with its sign and then compared
// unsigned (a negative count is never met).
bool tooFew(size_t entries, int8_t count)
{
    return static_cast<uint64_t>(static_cast<int64_t>(count)) > entries;
}

} // namespace

bool CHappyWoodenManCfg::LoadGameSceneCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/HappyWoodenMan/HappyWoodenMan.csv", kSource, __LINE__,
                    "CHappyWoodenManCfg::LoadGameSceneCfg"))
        return false;
    HappyWoodenManSceneCfg& s = scene_;
    bool ok = true;
    int32_t col = 0; // moved on before every read: the first read is column 1
    const auto nextInt = [&] { return cellInt(csv, 0, ++col); };
    const auto nextText = [&]() -> const String& { return cellText(csv, 0, ++col); };
    s.column1 = low8s(nextInt());
    s.column2 = nextInt();
    s.column3 = nextInt();
    s.pointCount = low8s(nextInt());
    ok = readPointList(nextText(), s.pointsColumn5) && ok;
    s.firstMapId = nextInt();
    s.secondMapId = nextInt();
    s.column8 = nextInt();
    s.column9 = nextInt();
    s.column10 = nextInt();
    ok = readPointList(nextText(), s.pointsColumn11) && ok;
    s.weightedEntries.clear();
    for (const String& piece : split(nextText(), ";"))
    {
        WoodenManTriple t;
        ok = readTriple(piece, t) && ok;
        if (ok) // once anything failed, no further entry is stored
            s.weightedEntries[t.first] = t;
    }
    s.scoreRateSteps.clear();
    readNumberMap(nextText(), s.scoreRateSteps);
    ok = readPointList(nextText(), s.pointsColumn14) && ok;
    if (tooFew(s.pointsColumn14.size(), s.pointCount))
        return false;
    ok = readPointList(nextText(), s.pointsColumn15) && ok;
    s.idsColumn16 = intList(nextText(), "#");
    if (tooFew(s.idsColumn16.size(), s.pointCount))
        return false;
    s.column17 = cellFloat(csv, 0, ++col);
    readNumberMap(nextText(), s.mapColumn18);
    readNumberMap(nextText(), s.mapColumn19);
    exactPair(nextText(), "#", s.pairColumn20[0], s.pairColumn20[1]);
    s.column21 = nextInt();
    s.column22 = nextInt();
    s.column23 = nextInt();
    s.column24 = low8s(nextInt());
    s.column25 = nextInt();
    for (int32_t kind = 1; kind <= 4; ++kind)
        s.talkLines[kind] = split(nextText(), "#");
    ok = readPoint(nextText(), s.pointColumn30) && ok;
    s.faceDirectionState1 = nextText();
    s.faceDirectionOther = nextText();
    ok = readTriple(nextText(), s.tripleColumn33) && ok;
    ok = readTriple(nextText(), s.tripleColumn34) && ok;
    readNumberMap(nextText(), s.mapColumn35);
    s.column36 = nextInt();
    s.column37 = nextInt();
    return ok;
}

bool CHappyWoodenManCfg::isGameSceneMap(int32_t mapId) const
{
    return mapId == scene_.firstMapId || mapId == scene_.secondMapId;
}

int32_t CHappyWoodenManCfg::randomWeightedKey() const
{
    const int32_t draw = std::rand() % 10000;
    const auto& entries = scene_.weightedEntries;
    const auto it =
        firstAboveDraw(entries.begin(), entries.end(), draw, [](const auto& entry) { return entry.second.third; });
    return it == entries.end() ? 0 : it->first;
}

float CHappyWoodenManCfg::getScoreRate(int32_t count) const
{
    const auto& steps = scene_.scoreRateSteps;
    auto it = steps.upper_bound(count); // the first key above the count
    if (it == steps.begin())
        return 1.0f;
    const int32_t percent = std::prev(it)->second;
    return percent != 0 ? static_cast<float>(percent / 100.0) : 1.0f;
}

String CHappyWoodenManCfg::getRandomTalk(int32_t kind) const
{
    const std::vector<String>* lines = findIn(scene_.talkLines, kind);
    if (lines == nullptr || lines->empty())
        return String();
    return *pickAtRandom(*lines);
}
