// A Direct3D 9 occlusion query. A result lost with the device reads as 100000 pixels, and the query is made
// again at once.
#pragma once

#include "vela/HardwareOcclusionQuery.h"

#include "plat/d3d9.h"

namespace Vela
{

class D3D9HardwareOcclusionQuery : public HardwareOcclusionQuery
{
public:
    // The count reported when the result was lost with the device.
    static constexpr uint32_t LOST_RESULT = 100000;

    // RenderingAPIException when the device has no occlusion queries.
    explicit D3D9HardwareOcclusionQuery(plat::IDirect3DDevice9* device);
    ~D3D9HardwareOcclusionQuery() override;

    void beginOcclusionQuery() override;
    void endOcclusionQuery() override;
    bool pullOcclusionQuery(uint32_t* numOfFragments) override;
    bool isStillOutstanding() override;

    // Around a device reset.
    void createQuery();
    void releaseQuery();
    plat::IDirect3DQuery9* getQuery() const { return query; }

private:
    plat::IDirect3DQuery9* query = nullptr;
    plat::IDirect3DDevice9* device;
};

} // namespace Vela
