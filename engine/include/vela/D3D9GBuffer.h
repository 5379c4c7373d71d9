// The two extra floating-point render surfaces that windows and render textures own while the render system's
// "GBuffer" option is on, so that viewports can draw into them instead of the back buffer.
#pragma once

#include "vela/D3D9Mappings.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/PixelFormat.h"

#include "plat/d3d9.h"

#include <cstdint>

namespace Vela
{

class D3D9GBuffer
{
public:
    static constexpr int SLOTS = 4;

    D3D9GBuffer() = default;
    ~D3D9GBuffer() { release(); }
    D3D9GBuffer(const D3D9GBuffer&) = delete;
    D3D9GBuffer& operator=(const D3D9GBuffer&) = delete;

    // Two render-target textures of that size in the default pool and their top surfaces.
    void create(uint32_t w, uint32_t h, plat::IDirect3DDevice9* device)
    {
        release();
        width = w;
        height = h;
        for (int i = 0; i < 2; ++i)
        {
            plat::HRESULT hr = device->CreateTexture(w, h, 1, plat::D3DUSAGE_RENDERTARGET, D3D9Mappings::_getPF(format),
                                                     plat::D3DPOOL_DEFAULT, &textures[i], nullptr);
            if (hr >= 0)
                hr = textures[i]->GetSurfaceLevel(0, &surfaces[i]);
            if (hr < 0)
                VELA_D3D9_EXCEPT(hr, "Failed to get D3D9 Texture Surface 0 ", "D3D9RenderWindow::createD3DResources");
        }
    }

    void release()
    {
        for (int i = 0; i < SLOTS; ++i)
        {
            if (surfaces[i])
                surfaces[i]->Release();
            surfaces[i] = nullptr;
            if (textures[i])
                textures[i]->Release();
            textures[i] = nullptr;
        }
    }

    // "GBUFFER" (the surfaces that exist) and "MRT01" to "MRT04" (the textures); false for other names.
    bool getCustomAttribute(const TVelaName& attribute, void* data) const;

    plat::IDirect3DTexture9* textures[SLOTS] = {};
    plat::IDirect3DSurface9* surfaces[SLOTS] = {};
    PixelFormat format = PF_FLOAT16_RGBA;
    uint32_t width = 0;
    uint32_t height = 0;
};

} // namespace Vela
