#include "tables/activity/VegCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/DefendVegetable/VegCfg";

bool openOrLog(Tavik::Csv& csv, const char* path, const char* owner)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(kSourceFile, __LINE__, "%s::initCfg [%s]文件打开失败", owner, path);
    return false;
}

} // namespace

bool VegCfg::initCfg()
{
    const bool settings = loadVegCfg();
    const bool paths = loadGuidePath();
    const bool monsters = loadMonster();
    return settings && paths && monsters;
}

bool VegCfg::loadVegCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/DefendVegetable/VegCfg.csv", "VegCfg"))
        return false;
    VegSettings& s = settings_;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto text = [&](int32_t col) -> const String& { return cellText(csv, row, col); };
        s.title = text(0);
        s.flag1 = cellInt(csv, row, 1) != 0;
        s.flag2 = cellInt(csv, row, 2) != 0;
        if (exactPair(text(3), "#", s.pairC[0], s.pairC[1]))
        {
            s.pairA[0] = s.pairC[0];
            s.pairA[1] = s.pairC[1];
        }
        exactPair(text(4), "#", s.pairE[0], s.pairE[1]);
        leadingPair(text(5), ":", s.pairB[0], s.pairB[1]);
        leadingPair(text(6), ":", s.pairD[0], s.pairD[1]);
        leadingPair(text(7), ":", s.pairF[0], s.pairF[1]);
        s.setting8 = cellInt(csv, row, 8);
        for (int32_t id : intList(text(9), "#"))
            s.idSet.insert(id);
        s.setting10 = cellInt(csv, row, 10);
    }
    return true;
}

bool VegCfg::loadGuidePath()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/DefendVegetable/VegGuidePath.csv", "DefendVegetable"))
        return false;
    // The points of one cell; false for an empty cell.
    const auto points = [](const String& text, std::vector<ShortPair>& out)
    {
        const std::vector<std::vector<String>> pieces = groups(text, ";", "#");
        if (pieces.empty())
            return false;
        for (const std::vector<String>& p : pieces)
            if (p.size() == 2)
                out.push_back({static_cast<int16_t>(p[0].toInt()), static_cast<int16_t>(p[1].toInt())});
        return true;
    };
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto id = static_cast<uint8_t>(cellInt(csv, row, 0));
        VegGuidePath path;
        for (int32_t c = 1; c <= csv.getFieldCount() - 1; c += 2)
        {
            std::vector<ShortPair> list;
            if (points(cellText(csv, row, c), list))
                path.firstLists[static_cast<uint8_t>(c)] = std::move(list);
            list.clear();
            if (points(cellText(csv, row, c + 1), list))
                path.secondLists[static_cast<uint8_t>(c)] = std::move(list);
        }
        guidePaths_[id] = std::move(path);
    }
    return true;
}

bool VegCfg::loadMonster()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/DefendVegetable/VegMonster.csv", "DefendVegetable"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        VegMonsterRecord r;
        r.value1 = cellInt(csv, row, 1);
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        for (const std::vector<String>& p : groups(cellText(csv, row, 5), ";", "#"))
            if (p.size() == 2)
                r.pairs5.emplace_back(p[0].toInt(), p[1].toInt());
        if (const std::vector<float> f = floatList(cellText(csv, row, 6), "#"); f.size() == 2)
            r.floats6 = f;
        r.float7 = cellFloat(csv, row, 7);
        r.float8 = cellFloat(csv, row, 8);
        r.value9 = cellInt(csv, row, 9);
        r.value10 = cellInt(csv, row, 10);
        r.text11 = cellText(csv, row, 11);
        monsters_[cellInt(csv, row, 0)] = std::move(r);
    }
    return true;
}

const VegMonsterRecord* VegCfg::getMonster(int32_t id) const
{
    const auto it = monsters_.find(id);
    return it == monsters_.end() ? nullptr : &it->second;
}

const VegGuidePath* VegCfg::getGuidePath(int32_t id) const
{
    const auto it = guidePaths_.find(static_cast<uint8_t>(id));
    return it == guidePaths_.end() ? nullptr : &it->second;
}

int32_t VegCfg::getRandomMonsterId() const
{
    if (monsters_.empty())
        return -1;
    auto it = monsters_.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(static_cast<size_t>(std::rand()) % monsters_.size()));
    return it->first;
}
