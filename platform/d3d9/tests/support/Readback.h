// Surfaces read back as RGBA8 images.
#pragma once

#include "support/Png.h"

#include "plat/d3d9.h"

namespace d3d9test
{

// Reads a surface (render target, back buffer or plain surface) as RGBA8 through GetRenderTargetData or a lock.
Rgba8Image readSurface(plat::IDirect3DDevice9* device, plat::IDirect3DSurface9* surface);

// ARGB of a pixel of an image.
plat::D3DCOLOR argbAt(const Rgba8Image& image, plat::UINT x, plat::UINT y);

} // namespace d3d9test
