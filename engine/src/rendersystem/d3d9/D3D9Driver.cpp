#include "vela/D3D9Driver.h"

#include "vela/Exception.h"
#include "vela/StringUtil.h"

#include "base/EngineInternal.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Vela
{

using detail::logDefault;
using namespace plat;

D3D9Driver::D3D9Driver(IDirect3D9* d3d, uint32_t adapterNumber, const D3DADAPTER_IDENTIFIER9& identifier,
                       const D3DDISPLAYMODE& desktopMode)
    : d3d(d3d), adapterNumber(adapterNumber), adapterIdentifier(identifier), desktopDisplayMode(desktopMode)
{
}

D3D9Driver::D3D9Driver(const D3D9Driver& other)
    : d3d(other.d3d), d3dDevice(other.d3dDevice), adapterNumber(other.adapterNumber),
      adapterIdentifier(other.adapterIdentifier), desktopDisplayMode(other.desktopDisplayMode)
{
}

D3D9Driver& D3D9Driver::operator=(const D3D9Driver& other)
{
    if (this != &other)
    {
        d3d = other.d3d;
        d3dDevice = other.d3dDevice;
        adapterNumber = other.adapterNumber;
        adapterIdentifier = other.adapterIdentifier;
        desktopDisplayMode = other.desktopDisplayMode;
        videoModeList.reset();
    }
    return *this;
}

D3D9Driver::~D3D9Driver() = default;

String D3D9Driver::DriverName() const
{
    return String(adapterIdentifier.Driver, strnlen(adapterIdentifier.Driver, sizeof adapterIdentifier.Driver));
}

String D3D9Driver::DriverDescription() const
{
    String text(adapterIdentifier.Description,
                strnlen(adapterIdentifier.Description, sizeof adapterIdentifier.Description));
    StringUtil::trim(text);
    return text;
}

D3D9VideoModeList* D3D9Driver::getVideoModeList()
{
    if (!videoModeList)
        videoModeList = std::make_unique<D3D9VideoModeList>(this);
    return videoModeList.get();
}

D3D9DriverList::D3D9DriverList(IDirect3D9* d3d)
{
    if (!d3d)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Direct3D9 interface pointer is NULL",
                    "D3D9DriverList::D3D9DriverList");
    logDefault("D3D9: Driver Detection Starts");
    for (UINT i = 0; i < d3d->GetAdapterCount(); ++i)
    {
        D3DADAPTER_IDENTIFIER9 identifier{};
        D3DDISPLAYMODE mode{};
        d3d->GetAdapterIdentifier(i, 0, &identifier);
        d3d->GetAdapterDisplayMode(i, &mode);
        drivers.emplace_back(d3d, i, identifier, mode);
    }
    logDefault("D3D9: Driver Detection Ends");
}

D3D9Driver* D3D9DriverList::item(size_t index)
{
    if (index >= drivers.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return &drivers[index];
}

D3D9Driver* D3D9DriverList::item(const String& description)
{
    for (D3D9Driver& driver : drivers)
        if (driver.DriverDescription() == description)
            return &driver;
    return nullptr;
}

uint32_t D3D9VideoMode::getColourDepth() const
{
    switch (displayMode.Format)
    {
    case D3DFMT_R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 32;
    default:
        return 16;
    }
}

String D3D9VideoMode::getDescription() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%d x %d @ %d-bit colour", int(displayMode.Width), int(displayMode.Height),
                  int(getColourDepth()));
    return text;
}

D3D9VideoModeList::D3D9VideoModeList(D3D9Driver* driver) : driver(driver)
{
    if (!driver)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "pDriver parameter is NULL", "D3D9VideoModeList::D3D9VideoModeList");
    IDirect3D9* d3d = driver->getD3D();
    const UINT adapter = driver->getAdapterNumber();
    for (D3DFORMAT format : {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8})
    {
        for (UINT i = 0; i < d3d->GetAdapterModeCount(adapter, format); ++i)
        {
            D3DDISPLAYMODE mode{};
            d3d->EnumAdapterModes(adapter, format, i, &mode);
            if (mode.Width < 640 || mode.Height < 400)
                continue;
            bool found = false;
            for (D3D9VideoMode& known : modes)
            {
                if (known.getWidth() == mode.Width && known.getHeight() == mode.Height &&
                    known.getFormat() == mode.Format)
                {
                    if (mode.RefreshRate > known.getRefreshRate())
                        known.increaseRefreshRate(mode.RefreshRate);
                    found = true;
                    break;
                }
            }
            if (!found)
                modes.emplace_back(mode);
        }
    }
}

D3D9VideoModeList::~D3D9VideoModeList()
{
    driver = nullptr;
}

D3D9VideoMode* D3D9VideoModeList::item(const String& description)
{
    for (D3D9VideoMode& mode : modes)
        if (mode.getDescription() == description)
            return &mode;
    return nullptr;
}

} // namespace Vela
