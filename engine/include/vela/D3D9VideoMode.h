// The display modes of one adapter that the render system offers as its "Video Mode" option: each width,
// height and format once, with its highest refresh rate, 16-bit modes before 32-bit ones.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/String.h"

#include "plat/d3d9.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class D3D9Driver;

class D3D9VideoMode
{
public:
    explicit D3D9VideoMode(const plat::D3DDISPLAYMODE& mode) : displayMode(mode) {}

    uint32_t getWidth() const { return displayMode.Width; }
    uint32_t getHeight() const { return displayMode.Height; }
    plat::D3DFORMAT getFormat() const { return displayMode.Format; }
    uint32_t getRefreshRate() const { return displayMode.RefreshRate; }
    const plat::D3DDISPLAYMODE& getDisplayMode() const { return displayMode; }
    void increaseRefreshRate(uint32_t rate) { displayMode.RefreshRate = rate; }
    // 32 for the 24- and 32-bit RGB formats, else 16.
    uint32_t getColourDepth() const;
    // "800 x 600 @ 32-bit colour".
    String getDescription() const;

private:
    plat::D3DDISPLAYMODE displayMode;
};

class D3D9VideoModeList : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Enumerates at once; a null driver throws InvalidParametersException.
    explicit D3D9VideoModeList(D3D9Driver* driver);
    ~D3D9VideoModeList();

    size_t count() const { return modes.size(); }
    // The index must be below count().
    D3D9VideoMode* item(size_t index) { return &modes[index]; }
    // The first mode of that description, or null.
    D3D9VideoMode* item(const String& description);

private:
    D3D9Driver* driver;
    std::vector<D3D9VideoMode> modes;
};

} // namespace Vela
