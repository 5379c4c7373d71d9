#include "game/scene/SceneGird.h"

#include "game/mapio/CMapManager.h"
#include "game/scene/TileMutex.h"

namespace CellBits
{

bool test(const uint32_t& cell, uint32_t mask)
{
    TileMutex& m = TileMutex::instance();
    m.lock();
    const bool set = (cell & mask) != 0;
    m.unlock();
    return set;
}

uint32_t load(const uint32_t& cell)
{
    TileMutex& m = TileMutex::instance();
    m.lock();
    const uint32_t value = cell;
    m.unlock();
    return value;
}

void change(uint32_t& cell, uint32_t bit, bool on)
{
    TileMutex& m = TileMutex::instance();
    m.lock();
    cell = on ? (cell | bit) : (cell & ~bit);
    m.unlock();
}

} // namespace CellBits

bool SceneGird::getCell(int x, int y, uint32_t& out) const
{
    if (!inside(x, y))
        return false;
    out = cells_[index(x, y)];
    return true;
}

void SceneGird::changeCounter(std::vector<uint16_t>& counters, uint32_t bit, int x, int y, int amount)
{
    if (!inside(x, y))
        return;
    const size_t i = index(x, y);
    counters[i] = static_cast<uint16_t>(counters[i] + amount);
    CellBits::change(cells_[i], bit, counters[i] != 0);
}

void SceneGird::changeOccupancy(int x, int y, int amount)
{
    changeCounter(counters_, CellBits::kOccupied, x, y, amount);
}

void SceneGird::changeSecondOccupancy(int x, int y, int amount)
{
    changeCounter(counters2_, CellBits::kOccupied2, x, y, amount);
}

bool SceneGird::setBit(int x, int y, uint32_t bit, bool on)
{
    if (!inside(x, y))
        return false;
    CellBits::change(cells_[index(x, y)], bit, on);
    return true;
}

bool SceneGird::setBlocked(int x, int y, bool on)
{
    return setBit(x, y, CellBits::kBlock, on);
}

bool SceneGird::setSoftBlock(int x, int y, bool on)
{
    return setBit(x, y, CellBits::kSoftBlock, on);
}

bool SceneGird::setObjectBlock(int x, int y, bool on)
{
    return setBit(x, y, CellBits::kObjectBlock, on);
}

bool SceneGird::isBlocked(int x, int y) const
{
    if (!inside(x, y))
        return true;
    const uint32_t& cell = cells_[index(x, y)];
    return !CellBits::test(cell, CellBits::kValid) || CellBits::test(cell, CellBits::kHardBlockMask);
}

bool SceneGird::isBlockedOrSoft(int x, int y) const
{
    if (!inside(x, y))
        return true;
    const uint32_t& cell = cells_[index(x, y)];
    return !CellBits::test(cell, CellBits::kValid) || CellBits::test(cell, CellBits::kStopMask);
}

bool SceneGird::init(const CMap* map)
{
    if (map == nullptr)
        return false;
    // The map's cells fill its file exactly, so their count is bounded; a side alone can still be huge when the
    // other is 0, which the grid's signed sizes cannot hold.
    if (map->getWidth() > 0x7FFFFFFFu || map->getHeight() > 0x7FFFFFFFu)
        return false;
    int w = static_cast<int>(map->getWidth());
    int h = static_cast<int>(map->getHeight());
    // A map without cells is an empty grid: a long side kept beside a zero one would only send the planners
    // over millions of empty rows.
    if (w == 0 || h == 0)
        w = h = 0;
    std::vector<uint32_t> cells(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (uint32_t i = 0; i < cells.size(); ++i)
        map->getCell(i, cells[i]);
    assign(w, h, std::move(cells));
    return true;
}

void SceneGird::assign(int width, int height, std::vector<uint32_t> cells)
{
    width_ = width;
    height_ = height;
    cells_ = std::move(cells);
    cells_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    counters_.assign(cells_.size(), 0);
    counters2_.assign(cells_.size(), 0);
}
