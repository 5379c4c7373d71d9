#include "support/Readback.h"

namespace d3d9test
{

using namespace plat;

D3DCOLOR argbAt(const Rgba8Image& image, UINT x, UINT y)
{
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return D3DCOLOR_ARGB(p[3], p[0], p[1], p[2]);
}

Rgba8Image readSurface(IDirect3DDevice9* device, IDirect3DSurface9* surface)
{
    Rgba8Image image;
    D3DSURFACE_DESC desc;
    if (FAILED(surface->GetDesc(&desc)))
        return image;
    IDirect3DSurface9* plain = nullptr;
    if (desc.Usage & D3DUSAGE_RENDERTARGET)
    {
        if (FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &plain,
                                                       nullptr)) ||
            FAILED(device->GetRenderTargetData(surface, plain)))
        {
            if (plain)
                plain->Release();
            return image;
        }
    }
    else
    {
        plain = surface;
        plain->AddRef();
    }
    D3DLOCKED_RECT locked;
    if (SUCCEEDED(plain->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
    {
        image.width = desc.Width;
        image.height = desc.Height;
        image.pixels.resize(size_t(desc.Width) * desc.Height * 4);
        for (UINT y = 0; y < desc.Height; ++y)
            for (UINT x = 0; x < desc.Width; ++x)
            {
                const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch;
                uint8_t* o = &image.pixels[(size_t(y) * desc.Width + x) * 4];
                if (desc.Format == D3DFMT_A8R8G8B8 || desc.Format == D3DFMT_X8R8G8B8)
                {
                    const uint8_t* p = row + x * 4;
                    o[0] = p[2];
                    o[1] = p[1];
                    o[2] = p[0];
                    o[3] = desc.Format == D3DFMT_X8R8G8B8 ? 255 : p[3];
                }
                else if (desc.Format == D3DFMT_R5G6B5)
                {
                    const uint16_t p = uint16_t(row[x * 2] | (row[x * 2 + 1] << 8));
                    o[0] = uint8_t(((p >> 11) & 31) * 255 / 31);
                    o[1] = uint8_t(((p >> 5) & 63) * 255 / 63);
                    o[2] = uint8_t((p & 31) * 255 / 31);
                    o[3] = 255;
                }
            }
        plain->UnlockRect();
    }
    plain->Release();
    return image;
}

} // namespace d3d9test
