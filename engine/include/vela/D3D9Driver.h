// The display adapters Direct3D 9 reports, offered as the "Rendering Device" option: each adapter's identifier,
// its desktop mode at enumeration time, its mode list (made on first use) and the device made on it.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/D3D9VideoMode.h"
#include "vela/String.h"

#include "plat/d3d9.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vela
{

class D3D9Driver
{
public:
    D3D9Driver(plat::IDirect3D9* d3d, uint32_t adapterNumber, const plat::D3DADAPTER_IDENTIFIER9& identifier,
               const plat::D3DDISPLAYMODE& desktopMode);
    // A copy starts without a mode list.
    D3D9Driver(const D3D9Driver& other);
    D3D9Driver& operator=(const D3D9Driver& other);
    ~D3D9Driver();

    // The driver's file name.
    String DriverName() const;
    // The description with blanks, tabs and carriage returns trimmed at both ends.
    String DriverDescription() const;
    // Made on first call.
    D3D9VideoModeList* getVideoModeList();

    uint32_t getAdapterNumber() const { return adapterNumber; }
    const plat::D3DADAPTER_IDENTIFIER9& getAdapterIdentifier() const { return adapterIdentifier; }
    const plat::D3DDISPLAYMODE& getDesktopMode() const { return desktopDisplayMode; }
    plat::IDirect3D9* getD3D() const { return d3d; }
    plat::IDirect3DDevice9* getD3DDevice() const { return d3dDevice; }
    void setD3DDevice(plat::IDirect3DDevice9* device) { d3dDevice = device; }

private:
    plat::IDirect3D9* d3d;
    plat::IDirect3DDevice9* d3dDevice = nullptr;
    uint32_t adapterNumber;
    plat::D3DADAPTER_IDENTIFIER9 adapterIdentifier;
    plat::D3DDISPLAYMODE desktopDisplayMode;
    std::unique_ptr<D3D9VideoModeList> videoModeList;
};

class D3D9DriverList : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Enumerates at once; a null Direct3D object throws InvalidParametersException.
    explicit D3D9DriverList(plat::IDirect3D9* d3d);

    size_t count() const { return drivers.size(); }
    // An index beyond the list throws std::out_of_range.
    D3D9Driver* item(size_t index);
    // The first driver of that description, or null.
    D3D9Driver* item(const String& description);

private:
    std::vector<D3D9Driver> drivers;
};

} // namespace Vela
