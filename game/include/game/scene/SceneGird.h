// The walkability grid of the current scene: one 32-bit cell per map tile, row-major, with two occupancy
// counters per cell. Filled from the scene's grid map when a scene loads, read by both route planners and by
// movement, changed while the scene runs by objects that block or free tiles. Cell bits are read and written
// only through the accessors below, each of which holds the tile mutex for its one access.
#pragma once

#include "game/routeplan/Point.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CMap;

namespace CellBits
{

inline constexpr uint32_t kValid = 0x001;       // part of the walkable area
inline constexpr uint32_t kOccupied = 0x002;    // the first occupancy counter is not 0
inline constexpr uint32_t kOccupied2 = 0x004;   // the second occupancy counter is not 0
inline constexpr uint32_t kBlock = 0x010;       // hard block (map file, setBlocked)
inline constexpr uint32_t kBlock2 = 0x020;      // hard block (map file)
inline constexpr uint32_t kBlock3 = 0x040;      // hard block (map file)
inline constexpr uint32_t kSoftBlock = 0x100;   // routed through, but paths are cut before it
inline constexpr uint32_t kObjectBlock = 0x200; // hard block laid by a scene object
inline constexpr uint32_t kHardBlockMask = 0x270;
inline constexpr uint32_t kStopMask = 0x370;
inline constexpr uint32_t kPictureMask = 0x070; // the blocked tiles the scene draws

// Locked reads and changes of one cell word (a cell of the grid or a caller's copy of one).
bool test(const uint32_t& cell, uint32_t mask);
// The whole word, read under the lock (the planners test several bits of one read).
uint32_t load(const uint32_t& cell);
void change(uint32_t& cell, uint32_t bit, bool on);

} // namespace CellBits

class SceneGird
{
public:
    SceneGird() = default;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Copies the cell; false, out untouched, outside the grid.
    bool getCell(int x, int y, uint32_t& out) const;
    const std::vector<uint32_t>& getCells() const { return cells_; }
    // The cell word itself, for the locked accessors; (x, y) must lie inside the grid.
    const uint32_t& cellRef(int x, int y) const { return cells_[index(x, y)]; }
    bool contains(Lindra::Point p) const { return p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_; }

    // The counters wrap modulo 65536; the cell's bit is set exactly while its counter is not 0.
    void changeOccupancy(int x, int y, int amount);
    void changeSecondOccupancy(int x, int y, int amount);
    bool setBlocked(int x, int y, bool on);
    // True outside the grid, without CellValid, or with a bit of the hard-block mask 0x270.
    bool isBlocked(int x, int y) const;
    bool setSoftBlock(int x, int y, bool on);
    // As isBlocked with the stop mask 0x370.
    bool isBlockedOrSoft(int x, int y) const;
    bool setObjectBlock(int x, int y, bool on);

    // Takes size and cells from a grid map; counters restart at 0. False without a map.
    bool init(const CMap* map);
    // The same from a size and a row-major cell list (tests, benchmarks, fuzzers).
    void assign(int width, int height, std::vector<uint32_t> cells);

private:
    bool inside(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    size_t index(int x, int y) const { return static_cast<size_t>(x) + static_cast<size_t>(y) * width_; }
    bool setBit(int x, int y, uint32_t bit, bool on);
    // One occupancy counter of a cell and the bit that shows it.
    void changeCounter(std::vector<uint16_t>& counters, uint32_t bit, int x, int y, int amount);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> cells_;
    std::vector<uint16_t> counters_;
    std::vector<uint16_t> counters2_;
};
