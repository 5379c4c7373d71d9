// Reads arbitrary bytes as a scene's grid map and its node data file, then asks both route planners for one
// path over the result.
//
// Input: bytes 0 and 1 the map file's length (little end), the map file, then start and goal (four u16), the
// walking mode (u8), and the node data file as the rest.
#include "game/mapio/CMapManager.h"
#include "game/routeplan/CRoutePlanerT.h"
#include "game/routeplan/HpaRoutePlanerT.h"
#include "game/scene/SceneGird.h"

#include "../../base/tests/NullLogger.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{

uint16_t readU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NullLogger::install();
    if (size < 2)
        return 0;
    const size_t mapLength = std::min<size_t>(readU16(data), size - 2);
    CMap map;
    if (!map.parse(data + 2, mapLength))
        return 0;
    SceneGird grid;
    if (!grid.init(&map))
        return 0;
    size_t pos = 2 + mapLength;
    if (size - pos < 9)
        return 0;
    const int startX = readU16(data + pos);
    const int startY = readU16(data + pos + 2);
    const int goalX = readU16(data + pos + 4);
    const int goalY = readU16(data + pos + 6);
    const int mode = data[pos + 8] % 4;
    pos += 9;

    std::vector<Lindra::Point> path;
    bool cut = false;
    CRoutePlanerT<SceneGird> plain;
    plain.init(grid);
    plain.findPath(startX, startY, goalX, goalY, path, 0, mode, true, cut);

    HpaRoutePlanerT<SceneGird> hpa;
    hpa.load(grid, nullptr);
    hpa.readNodeData(data + pos, size - pos);
    path.clear();
    hpa.findPath(startX, startY, goalX, goalY, path, 0, mode, true, cut);
    return 0;
}
