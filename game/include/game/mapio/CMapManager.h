// Grid maps: a rectangle of 32-bit cells in a small file of its own (12-byte header: u32 file size, u32 width,
// u32 height; then width x height u32 cells, row-major). The scene loader reads the map of a scene by name and
// copies it into the scene grid, then releases the map.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct MapHeader
{
    uint32_t fileSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

class CMap
{
public:
    CMap() = default;

    // Reads the file through the resource group "World" (else from disk); false when it cannot be opened, is
    // shorter than its header or its cell bytes are not exactly width x height x 4.
    bool load(const char* name);
    // Clears the map and frees it.
    void release();

    bool getHeader(MapHeader& out) const
    {
        out = header_;
        return true;
    }
    uint32_t getWidth() const { return header_.width; }
    uint32_t getHeight() const { return header_.height; }
    bool getCell(uint32_t index, uint32_t& out) const;
    bool getCellAt(uint32_t column, uint32_t row, uint32_t& out) const
    {
        return getCell(column + row * header_.width, out);
    }

    // Parses a file image; the same checks as load.
    bool parse(const unsigned char* data, size_t size);

private:
    MapHeader header_;
    std::vector<uint32_t> cells_;
    Tavik::String name_;
};

class CMapManager
{
public:
    // A new map read from the file of that name, or null.
    CMap* loadMap(const char* name);
    // Frees the manager.
    void release();
};
