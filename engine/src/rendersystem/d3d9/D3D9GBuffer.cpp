#include "vela/D3D9GBuffer.h"

#include "rendersystem/d3d9/D3D9Names.h"

namespace Vela
{

bool D3D9GBuffer::getCustomAttribute(const TVelaName& attribute, void* data) const
{
    if (attribute == d3d9::names().gBuffer)
    {
        auto** out = static_cast<plat::IDirect3DSurface9**>(data);
        for (int i = 0; i < SLOTS; ++i)
            if (surfaces[i])
                out[i] = surfaces[i];
        return true;
    }
    const int mrt = d3d9::mrtIndex(attribute);
    if (mrt < 0)
        return false;
    *static_cast<plat::IDirect3DTexture9**>(data) = textures[mrt];
    return true;
}

} // namespace Vela
