#include "game/mapio/CMapManager.h"

#include "tavik/ResourceStream.h"
#include "tavik/TrackedAlloc.h"

#include <cstring>
#include <memory>

bool CMap::getCell(uint32_t index, uint32_t& out) const
{
    if (index >= cells_.size())
        return false;
    out = cells_[index];
    return true;
}

bool CMap::parse(const unsigned char* data, size_t size)
{
    if (size < 12)
        return false;
    MapHeader h;
    std::memcpy(&h.fileSize, data, 4);
    std::memcpy(&h.width, data + 4, 4);
    std::memcpy(&h.height, data + 8, 4);
    const uint64_t count = uint64_t{h.width} * h.height;
    if (count > (size - 12) / 4 || count * 4 != size - 12)
        return false;
    header_ = h;
    cells_.resize(static_cast<size_t>(count));
    if (count != 0) // an empty map has no cell storage to copy into
        std::memcpy(cells_.data(), data + 12, static_cast<size_t>(count) * 4);
    return true;
}

bool CMap::load(const char* name)
{
    name_ = name;
    std::unique_ptr<Tavik::IResourceInputStream> stream = Tavik::openResourceStream(name, "World");
    if (!stream)
        return false;
    const size_t size = stream->size();
    if (size == 0)
        return false;
    std::vector<unsigned char> block(size);
    const size_t got = stream->read(block.data(), size);
    stream->close();
    return parse(block.data(), got);
}

void CMap::release()
{
    Tavik::poolDelete<CMap>(this, Tavik::getMemPool());
}

CMap* CMapManager::loadMap(const char* name)
{
    if (name == nullptr)
        return nullptr;
    CMap* map = Tavik::poolNew<CMap>(Tavik::getMemPool(), "CMap", __FILE__, __LINE__);
    if (map == nullptr)
        return nullptr;
    if (!map->load(name))
    {
        map->release();
        return nullptr;
    }
    return map;
}

void CMapManager::release()
{
    Tavik::poolDelete<CMapManager>(this, Tavik::getMemPool());
}
